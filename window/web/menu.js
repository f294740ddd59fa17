// The display's menu, "コピー" and "貼り付け" as the control table names them: opened by the
// right button or a long touch on the display, and by Shift+F10 and the Menu key (which the key
// rules say open it), at the display's centre. Arrow keys move between its items, Enter and Space
// choose, Escape, Tab or a press elsewhere close it, and the focus goes back where it was. An item
// the browser cannot carry out ("貼り付け" where the page cannot read the clipboard) is greyed:
// it can be reached, as in a desktop menu, and chosen it does nothing.
import { keyOf } from './keystroke.js';

const longTouchMilliseconds = 600;

export function createMenu(document, { form, display, menu, captions, actions, canPaste }) {
  const items = [
    { caption: captions.copy, run: actions.copy, available: true },
    { caption: captions.paste, run: actions.paste, available: canPaste },
  ].map(({ caption, run, available }) => {
    const item = document.createElement('button');
    item.type = 'button';
    item.setAttribute('role', 'menuitem');
    item.textContent = caption;
    if (!available) {
      item.setAttribute('aria-disabled', 'true');
    }
    item.addEventListener('click', () => {
      if (available) {
        close();
        run();
      }
    });
    menu.append(item);
    return item;
  });
  let focusBefore = null;
  let touchTimer = 0;
  // The touch that opened the menu, until it ends: its end is the menu's alone.
  let heldPointer = null;
  let heldTouch = false;

  function close() {
    if (menu.hidden) {
      return;
    }
    menu.hidden = true;
    if (focusBefore) {
      focusBefore.focus();
    }
  }

  // Opens the menu with its top left corner at x, y of the viewport, kept within the form.
  function openAt(x, y) {
    if (menu.hidden) {
      focusBefore = document.activeElement;
    }
    menu.hidden = false;
    const area = form.getBoundingClientRect();
    const left = Math.min(x - area.left, area.width - menu.offsetWidth);
    const top = Math.min(y - area.top, area.height - menu.offsetHeight);
    menu.style.left = `${Math.max(0, left)}px`;
    menu.style.top = `${Math.max(0, top)}px`;
    items[0].focus();
  }

  menu.addEventListener('keydown', (event) => {
    const index = items.indexOf(document.activeElement);
    const key = keyOf(event);
    if (key === 'ArrowDown' || key === 'ArrowUp') {
      const step = key === 'ArrowDown' ? 1 : items.length - 1;
      items[(index + step) % items.length].focus();
    } else if (key === 'Escape' || key === 'Tab') {
      close();
    } else {
      return;
    }
    event.preventDefault();
  });
  document.addEventListener('pointerdown', (event) => {
    if (!menu.hidden && !menu.contains(event.target)) {
      close();
    }
  });
  document.addEventListener('contextmenu', (event) => {
    if (menu.contains(event.target)) {
      event.preventDefault();
    } else if (display.contains(event.target)) {
      event.preventDefault();
      openAt(event.clientX, event.clientY);
    }
  });
  display.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') {
      heldPointer = null;
      heldTouch = false;
      touchTimer = setTimeout(() => {
        heldPointer = event.pointerId;
        heldTouch = true;
        openAt(event.clientX, event.clientY);
      }, longTouchMilliseconds);
    }
  });
  for (const ending of ['pointerup', 'pointercancel', 'pointerleave']) {
    display.addEventListener(ending, () => clearTimeout(touchTimer));
  }
  // When the finger that opened the menu lifts, the display does not take it for a tap (which
  // shows its tooltip), and the browser makes no click of it (which would land on the item under
  // the finger).
  window.addEventListener(
    'pointerup',
    (event) => {
      if (event.pointerId === heldPointer) {
        heldPointer = null;
        event.stopPropagation();
      }
    },
    { capture: true },
  );
  window.addEventListener('pointercancel', (event) => {
    if (event.pointerId === heldPointer) {
      heldPointer = null;
    }
  });
  display.addEventListener('touchend', (event) => {
    if (heldTouch) {
      heldTouch = false;
      event.preventDefault();
    }
  });
  display.addEventListener('touchcancel', () => {
    heldTouch = false;
  });

  return {
    isOpen: () => !menu.hidden,
    openAtDisplay() {
      const place = display.getBoundingClientRect();
      openAt(place.left + place.width / 2, place.top + place.height / 2);
    },
  };
}
