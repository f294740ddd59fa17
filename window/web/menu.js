// The display's menu, "コピー" and "貼り付け" as the control table names them: opened by the
// right button or a long touch on the display, and by Shift+F10 and the Menu key (which the key
// rules say open it), at the display's centre. Arrow keys move between its items, Enter and Space
// choose, Escape, Tab or a press elsewhere close it, and the focus goes back where it was.
import { keyOf } from './keystroke.js';

const longTouchMilliseconds = 600;

export function createMenu(document, { form, display, menu, captions, actions }) {
  const items = [
    { caption: captions.copy, run: actions.copy },
    { caption: captions.paste, run: actions.paste },
  ].map(({ caption, run }) => {
    const item = document.createElement('button');
    item.type = 'button';
    item.setAttribute('role', 'menuitem');
    item.textContent = caption;
    item.addEventListener('click', () => {
      close();
      run();
    });
    menu.append(item);
    return item;
  });
  let focusBefore = null;
  let touchTimer = 0;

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
      touchTimer = setTimeout(() => openAt(event.clientX, event.clientY), longTouchMilliseconds);
    }
  });
  for (const ending of ['pointerup', 'pointercancel', 'pointerleave']) {
    display.addEventListener(ending, () => clearTimeout(touchTimer));
  }

  return {
    isOpen: () => !menu.hidden,
    openAtDisplay() {
      const place = display.getBoundingClientRect();
      openAt(place.left + place.width / 2, place.top + place.height / 2);
    },
  };
}
