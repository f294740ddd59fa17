// What screen readers hear. The display is a live region: after a press that the core says to
// announce, its text as the core shortens it for speech goes into one of two live regions in
// turn, the other emptied, so that every announcement is a text added to an empty region. An
// emptied display empties both and says nothing. A refused paste shows and speaks the refusal's
// alert for a few seconds, or until the user's next step; so does a copy or a read of the
// clipboard that the browser refuses, with the alert's text of that name.
//
// A screen reader may drop a text equal to the last one it spoke, whatever region it came from
// (Orca does): the root of 1, a paste of the number shown, a second refusal in a row. So every
// other text spoken ends with a no-break space, which screen readers pass over as they pass over
// any blank at the end of a text; it is not drawn, so that the refusal's sign keeps its width.
const refusalSeconds = 4;
const noBreakSpace = '\u00a0';

export function createSpeech(display, refusal) {
  const regions = display.querySelectorAll('.spoken');
  let current = 0;
  let refusalTimer = 0;
  let refusalFrame = 0;
  let marked = false;

  // Puts text into a live region, unlike the last text put into any.
  const say = (region, text) => {
    marked = !marked;
    region.textContent = text;
    if (marked) {
      const blank = region.ownerDocument.createElement('span');
      blank.className = 'unseen';
      blank.textContent = noBreakSpace;
      region.append(blank);
    }
  };

  // The refusal's sign, shown or about to be, taken away: the user has gone on.
  const withdrawRefusal = () => {
    cancelAnimationFrame(refusalFrame);
    clearTimeout(refusalTimer);
    if (refusal.textContent !== '') {
      refusal.textContent = '';
    }
  };

  return {
    announce(text) {
      regions[current].textContent = '';
      current = 1 - current;
      say(regions[current], text);
    },

    silence() {
      regions.forEach((region) => {
        region.textContent = '';
      });
    },

    refuse(sign = 'message') {
      withdrawRefusal();
      // A new text in the alert, a frame later, is spoken again however often it comes.
      refusalFrame = requestAnimationFrame(() => {
        say(refusal, refusal.dataset[sign]);
        refusalTimer = setTimeout(() => {
          refusal.textContent = '';
        }, refusalSeconds * 1000);
      });
    },

    withdrawRefusal,
  };
}
