// The display's tooltip: the whole display text as the core gives it for reading (long numbers
// shortened past what anyone reads), shown while the mouse is over the display or the tip, or
// after a tap on the display until the next touch of it (a long touch, which opens the menu,
// too); Escape hides it. It follows the display while it shows.
export function createTooltip(document, display, tip, textOf) {
  let shown = false;
  let hidingTouch = null; // the touch that hid the tip, which shows nothing when it lifts

  const hide = () => {
    shown = false;
    tip.hidden = true;
    tip.textContent = '';
  };
  const show = () => {
    const text = textOf();
    if (text === '') {
      hide();
      return;
    }
    shown = true;
    tip.textContent = text;
    tip.hidden = false;
  };
  const hideUnlessHovered = (event) => {
    if (event.pointerType === 'mouse' && !display.matches(':hover') && !tip.matches(':hover')) {
      hide();
    }
  };

  display.addEventListener('pointerenter', (event) => {
    if (event.pointerType === 'mouse') {
      show();
    }
  });
  display.addEventListener('pointerleave', hideUnlessHovered);
  tip.addEventListener('pointerleave', hideUnlessHovered);
  display.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse' && shown) {
      hide();
      hidingTouch = event.pointerId;
    }
  });
  display.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'mouse') {
      if (event.pointerId === hidingTouch) {
        hidingTouch = null;
      } else {
        show();
      }
    }
  });
  display.addEventListener('pointercancel', () => {
    hidingTouch = null;
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && shown) {
      hide();
    }
  });

  return {
    displayChanged() {
      if (shown) {
        show();
      }
    },
  };
}
