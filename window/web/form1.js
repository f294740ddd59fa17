// Form1 on the page: the display and the buttons, which the page draws from its HTML and CSS
// (written from the control table when it is built), brought to life: each click and key turned
// into the core's press, paste or copy, and the outcome shown as the desktop windows show it: the
// display's text as the core gives it for the label, the focus moved to "√" when the core says
// so, and the new display announced when the core says so. A refusal's sign goes at the next key,
// touch or click, or a paste that lands. Input that came before is taken over from early.js, in
// order.
import { createClipboard } from './clipboard.js';
import { keyOf, keystrokeOf } from './keystroke.js';
import { createMenu } from './menu.js';
import { createSpeech } from './speech.js';
import { createTooltip } from './tooltip.js';

// Keys that are only held with others leave a refusal's sign: on some systems Ctrl, still held
// after the Ctrl+V that was refused, repeats.
const modifiers = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta'];

export function buildForm1(core, document, takeEarlyInput) {
  const layout = core.layout();
  const form = document.getElementById('Form1');
  const display = document.getElementById('Label1');
  const shown = display.querySelector('.shown');
  const tip = form.querySelector('.tooltip');

  const buttons = Array.from(form.querySelectorAll(':scope > button'));
  const speech = createSpeech(display, form.querySelector('.refusal'));
  const tooltip = createTooltip(document, display, tip, core.tooltipText);

  // The label's text, and its width in ems of its font as --shown-ems, with which the style sheet
  // draws a long text smaller where the arrangement's display does (page_markup.cpp): how wide
  // characters are is the font's, known once they are laid out. Measured at the size the text
  // has, then again at each size that gives while the text comes out wider than measured: an
  // engine that rounds sizes and widths to whole pixels (WebKitGTK) makes a text relatively wider
  // at some sizes than at others.
  const showText = () => {
    shown.textContent = core.shownText();
    let ems = 0;
    for (let pass = 0; pass < 4; pass += 1) {
      const measured =
        shown.getBoundingClientRect().width / parseFloat(getComputedStyle(shown).fontSize);
      if (measured <= ems) {
        break;
      }
      ems = measured;
      display.style.setProperty('--shown-ems', String(ems));
    }
  };

  const showOutcome = (outcome) => {
    speech.withdrawRefusal();
    // The focus moves first, so that the display, announced after, is what is heard last.
    if (outcome.focusToRoot) {
      buttons[layout.rootButton - 1].focus();
    }
    showText();
    if (outcome.announce) {
      speech.announce(core.spokenText());
    } else if (core.displayLength() === 0) {
      speech.silence();
    }
    tooltip.displayChanged();
  };
  const press = (number) => showOutcome(core.press(number));

  // A click gives the button the focus before it presses, in every browser.
  const click = (button) => {
    if (document.activeElement !== button) {
      button.focus();
    }
    press(buttons.indexOf(button) + 1);
  };
  buttons.forEach((button) => button.addEventListener('click', () => click(button)));

  const clipboard = createClipboard(document, core, {
    pasted: showOutcome,
    refused: speech.refuse,
  });
  const menu = createMenu(document, {
    form,
    display,
    menu: form.querySelector('.menu'),
    captions: layout.menu,
    actions: { copy: clipboard.copy, paste: clipboard.paste },
    canPaste: clipboard.canPaste,
  });

  // Tab and Shift+Tab go round the buttons in table order, as in the desktop windows, rather than
  // out of the page after the last. The page moves the focus itself, every time: an engine's own
  // move cannot be relied on (WebKitGTK's Shift+Tab after a click moves nothing). The browser's
  // own keys (F6, Ctrl+L) still reach its address bar.
  const goRound = (event) => {
    if (keyOf(event) !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    event.preventDefault();
    const count = buttons.length;
    const from = buttons.indexOf(document.activeElement);
    // From outside the buttons, Tab comes to the first and Shift+Tab to the last.
    const at = from < 0 ? (event.shiftKey ? 0 : count - 1) : from;
    buttons[(at + (event.shiftKey ? count - 1 : 1)) % count].focus();
  };

  const kinds = layout.commands;
  // Every key reaches the page before the focused button, as it reaches Form1 on the desktop.
  const keydown = (event) => {
    if (!modifiers.includes(event.key)) {
      speech.withdrawRefusal();
    }
    if (event.isComposing || menu.isOpen()) {
      return;
    }
    goRound(event);
    const command = core.commandFor(keystrokeOf(event, layout.keys));
    switch (command.kind) {
      case kinds.PressButton:
        press(command.button); // the key goes on to the button, which does nothing with it
        break;
      case kinds.PressFocused:
        event.preventDefault();
        if (buttons.includes(document.activeElement)) {
          document.activeElement.click();
        }
        break;
      case kinds.Swallow:
        event.preventDefault();
        break;
      case kinds.Copy:
        clipboard.copyFromKey(event);
        break;
      case kinds.Paste:
        clipboard.pasteFromKey();
        break;
      case kinds.ShowContextMenu:
        event.preventDefault();
        menu.openAtDisplay();
        break;
      default:
        break;
    }
  };
  window.addEventListener('keydown', keydown, { capture: true });

  document.addEventListener('pointerdown', speech.withdrawRefusal, { capture: true });
  // As in a desktop window, a press on the display or the form around the buttons leaves the
  // focus where it is: only buttons take it.
  document.addEventListener('mousedown', (event) => {
    if (!(event.target instanceof HTMLButtonElement)) {
      event.preventDefault();
    }
  });

  // What came before: keys and clicks in their order, and the text of a paste that followed a key.
  // A menu key is left out: the browser has shown its own menu for it, if any, which had the keys
  // after it; the page's opening now would take those that come.
  const opensMenu = (event) =>
    core.commandFor(keystrokeOf(event, layout.keys)).kind === kinds.ShowContextMenu;
  for (const input of takeEarlyInput()) {
    if (input.type === 'click') {
      click(input.button);
    } else if (input.type === 'activate') {
      if (buttons.includes(document.activeElement)) {
        click(document.activeElement);
      }
    } else if (input.type === 'paste') {
      clipboard.pasteEvent(input.text);
    } else if (!opensMenu(input.event)) {
      keydown(input.event);
    }
  }
  if (!buttons.includes(document.activeElement)) {
    buttons[0].focus();
  }
  form.setAttribute('data-started', '');
}
