// Form1 on the page: the display and the buttons made from the control table, each click and key
// turned into the core's press, paste or copy, and the outcome shown as the desktop windows show
// it: the display's leading characters, the focus moved to "√" when the core says so, and the
// new display announced when the core says so.
import { createClipboard } from './clipboard.js';
import { keyOf, keystrokeOf } from './keystroke.js';
import { createMenu } from './menu.js';
import { createSpeech } from './speech.js';
import { createTooltip } from './tooltip.js';

// The system colours of the high-contrast stand-ins, as CSS names them.
const systemColours = { Window: 'Canvas', WindowText: 'CanvasText', ButtonFace: 'ButtonFace' };

const rgb = ({ rgb: [red, green, blue] }) => `rgb(${red} ${green} ${blue})`;

// Places and sizes in per cent of the client area, fonts as the same share of the form's width,
// which style.css makes the smaller of the viewport's width and the width its height allows.
function scaler(area) {
  const share = (twips, whole) => `${(100 * twips) / whole}%`;
  return {
    place(element, rect) {
      element.style.left = share(rect.left, area.width);
      element.style.top = share(rect.top, area.height);
      element.style.width = share(rect.width, area.width);
      element.style.height = share(rect.height, area.height);
    },
    font(element, font) {
      const widths = (100 * font.twips) / area.width;
      const heights = (100 * font.twips) / area.height;
      element.style.fontSize = `min(${widths}vw, calc(${heights} * var(--unit-height)))`;
      element.style.fontWeight = String(font.weight);
    },
  };
}

function setColours(root, layout) {
  const colours = {
    'form-background': layout.background,
    'display-background': layout.display.background,
    'display-text': layout.display.text,
  };
  for (const [name, colour] of Object.entries(colours)) {
    root.style.setProperty(`--${name}`, rgb(colour));
    root.style.setProperty(`--${name}-high-contrast`, systemColours[colour.highContrast]);
  }
}

function setShape(root, layout) {
  root.style.setProperty('--client-width', String(layout.clientArea.width));
  root.style.setProperty('--client-height', String(layout.clientArea.height));
  root.style.setProperty('--font-family', JSON.stringify(layout.fontFamily));
  root.style.setProperty('--stand-in-font-family', JSON.stringify(layout.standInFontFamily));
}

export function buildForm1(core, document) {
  const layout = core.layout();
  const root = document.documentElement;
  const form = document.getElementById('Form1');
  const display = document.getElementById(layout.display.name);
  const shown = display.querySelector('.shown');
  const tip = form.querySelector('.tooltip');
  const scale = scaler(layout.clientArea);

  document.title = layout.title;
  document.getElementById('title').textContent = layout.title;
  setShape(root, layout);
  setColours(root, layout);
  scale.place(display, layout.display.rect);
  scale.font(display, layout.display.font);
  const below = layout.display.rect.top + layout.display.rect.height;
  scale.place(tip, { left: layout.display.rect.left, top: below, width: 0, height: 0 });
  tip.style.width = tip.style.height = '';

  const speech = createSpeech(display, form.querySelector('.refusal'));
  const tooltip = createTooltip(document, display, tip, core.tooltipText);
  const buttons = [];

  const showOutcome = (outcome) => {
    // The focus moves first, so that the display, announced after, is what is heard last.
    if (outcome.focusToRoot) {
      buttons[layout.rootButton - 1].focus();
    }
    shown.textContent = core.shownText();
    if (outcome.announce) {
      speech.announce(core.spokenText());
    } else if (core.displayLength() === 0) {
      speech.silence();
    }
    tooltip.displayChanged();
  };
  const press = (number) => showOutcome(core.press(number));

  layout.buttons.forEach((row, index) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = row.name;
    button.textContent = row.caption;
    button.setAttribute('aria-label', row.spokenName);
    scale.place(button, row.rect);
    scale.font(button, row.font);
    // A click gives the button the focus before it presses, in every browser.
    button.addEventListener('click', () => {
      if (document.activeElement !== button) {
        button.focus();
      }
      press(index + 1);
    });
    buttons.push(button);
  });
  display.after(...buttons);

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
  window.addEventListener(
    'keydown',
    (event) => {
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
    },
    { capture: true },
  );

  // As in a desktop window, a press on the display or the form around the buttons leaves the
  // focus where it is: only buttons take it.
  document.addEventListener('mousedown', (event) => {
    if (!(event.target instanceof HTMLButtonElement)) {
      event.preventDefault();
    }
  });

  buttons[0].focus();
}
