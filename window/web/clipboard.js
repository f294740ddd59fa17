// Copy and paste with the browser's clipboard: the whole display text out, a clipboard text in
// through the core's paste rule. Ctrl+V takes the text the browser hands to the page's paste
// event, which asks the user nothing; where no such event follows the key, and from the menu,
// the asynchronous clipboard API reads it (the browser may ask the user first). Copying writes
// with the asynchronous API, or in a page without it (not served over https) through the copy
// event. The browser's own copy and paste events for keys that the key rules give no such
// meaning (Ctrl+Shift+V, Ctrl+C on a Mac) do nothing.
export function createClipboard(document, core, { pasted, refused }) {
  let keyAwaitsPaste = false;
  let copyAwaited = false;

  const paste = (text) => {
    const outcome = core.paste(text);
    if (outcome) {
      pasted(outcome);
    } else {
      refused();
    }
  };

  const pasteFromClipboard = async () => {
    if (!navigator.clipboard || !navigator.clipboard.readText) {
      return;
    }
    let text;
    try {
      text = await navigator.clipboard.readText();
    } catch {
      return; // the user did not allow it: nothing was pasted, nothing refused
    }
    paste(text);
  };

  document.addEventListener('paste', (event) => {
    event.preventDefault();
    if (keyAwaitsPaste) {
      keyAwaitsPaste = false;
      paste(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
    }
  });
  document.addEventListener('copy', (event) => {
    event.preventDefault();
    if (copyAwaited) {
      copyAwaited = false;
      event.clipboardData.setData('text/plain', core.displayText());
    }
  });

  return {
    // Ctrl+C. The key's own copy, left to the browser, comes to the copy event.
    copyFromKey(event) {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        event.preventDefault();
        navigator.clipboard.writeText(core.displayText()).catch(() => {});
      } else {
        copyAwaited = true;
      }
    },

    // Ctrl+V. The browser's paste event follows the key before any timer runs.
    pasteFromKey() {
      keyAwaitsPaste = true;
      setTimeout(() => {
        if (keyAwaitsPaste) {
          keyAwaitsPaste = false;
          pasteFromClipboard();
        }
      }, 0);
    },

    copy() {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(core.displayText()).catch(() => {});
      } else {
        copyAwaited = true;
        document.execCommand('copy');
        copyAwaited = false;
      }
    },

    paste: pasteFromClipboard,
  };
}
