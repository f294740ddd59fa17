// Copy and paste with the browser's clipboard: the whole display text out, a clipboard text in
// through the core's paste rule. Ctrl+V takes the text the browser hands to the page's paste
// event, which asks the user nothing; where no such event follows the key, and from the menu,
// the asynchronous clipboard API reads it (the browser may ask the user first). Copying writes
// with the asynchronous API, or in a page without it (not served over https) through the copy
// event. The browser's own copy and paste events for keys that the key rules give no such
// meaning (Ctrl+Shift+V, Ctrl+C on a Mac) do nothing. A copy or a read that the browser refuses,
// or cannot do at all, is refused with a sign of its own, as a text that is no number is: the
// desktop windows ring for both.
export function createClipboard(document, core, { pasted, refused }) {
  let keyAwaitsPaste = false;
  let copyAwaited = false;

  // Without it (plain http from another host, Firefox before 125) only the paste event pastes.
  const canRead = Boolean(navigator.clipboard && navigator.clipboard.readText);
  const canWrite = Boolean(navigator.clipboard && navigator.clipboard.writeText);
  const copyFailed = () => refused('copyFailed');
  const readFailed = () => refused('readFailed');

  const paste = (text) => {
    const outcome = core.paste(text);
    if (outcome) {
      pasted(outcome);
    } else {
      refused();
    }
  };

  const pasteFromClipboard = async () => {
    if (!canRead) {
      readFailed();
      return;
    }
    let text;
    try {
      text = await navigator.clipboard.readText();
    } catch {
      readFailed(); // not allowed, by the user or the browser
      return;
    }
    paste(text);
  };

  // The copy event's way, in the task of a user's input: whether the page's handler below wrote
  // the text (a browser may refuse the command, or give no event).
  const copyThroughEvent = () => {
    copyAwaited = true;
    try {
      document.execCommand('copy');
    } catch {
      // refused: the text stays unwritten
    }
    const copied = !copyAwaited;
    copyAwaited = false;
    return copied;
  };

  // The text of the browser's paste event, which pastes only after Ctrl+V.
  const pasteEvent = (text) => {
    if (keyAwaitsPaste) {
      keyAwaitsPaste = false;
      paste(text);
    }
  };
  document.addEventListener('paste', (event) => {
    event.preventDefault();
    pasteEvent(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
  });
  document.addEventListener('copy', (event) => {
    event.preventDefault();
    if (copyAwaited && event.clipboardData) {
      event.clipboardData.setData('text/plain', core.displayText());
      copyAwaited = false;
    }
  });

  return {
    canPaste: canRead,

    // Ctrl+C. The key's own copy, left to the browser, comes to the copy event before any timer
    // runs; without one, the page asks for it.
    copyFromKey(event) {
      if (canWrite) {
        event.preventDefault();
        navigator.clipboard.writeText(core.displayText()).catch(copyFailed);
        return;
      }
      copyAwaited = true;
      setTimeout(() => {
        if (copyAwaited && !copyThroughEvent()) {
          copyFailed();
        }
      }, 0);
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
      if (canWrite) {
        navigator.clipboard.writeText(core.displayText()).catch(copyFailed);
      } else if (!copyThroughEvent()) {
        copyFailed();
      }
    },

    paste: pasteFromClipboard,
    pasteEvent,
  };
}
