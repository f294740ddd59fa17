// What screen readers hear. The display is a live region: after a press that the core says to
// announce, its text as the core shortens it for speech goes into one of two live regions in
// turn, the other emptied, so that a text heard before (a paste of the same number, the root of
// 1) is heard again. An emptied display empties both and says nothing. A refused paste shows and
// speaks the refusal's alert for a few seconds; so does a copy or a read of the clipboard that the
// browser refuses, with the alert's text of that name.
const refusalSeconds = 4;

export function createSpeech(display, refusal) {
  const regions = display.querySelectorAll('.spoken');
  let current = 0;
  let refusalTimer = 0;

  return {
    announce(text) {
      regions[current].textContent = '';
      current = 1 - current;
      regions[current].textContent = text;
    },

    silence() {
      regions.forEach((region) => {
        region.textContent = '';
      });
    },

    refuse(sign = 'message') {
      clearTimeout(refusalTimer);
      refusal.textContent = '';
      // A new text in the alert, a frame later, is spoken again however often it comes.
      requestAnimationFrame(() => {
        refusal.textContent = refusal.dataset[sign];
        refusalTimer = setTimeout(() => {
          refusal.textContent = '';
        }, refusalSeconds * 1000);
      });
    },
  };
}
