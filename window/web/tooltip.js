// The display's tooltip: the whole display text as the core gives it for reading (long numbers
// shortened past what anyone reads), shown while the mouse is over the display or the tip, or
// after a tap on the display until the next touch anywhere; Escape hides it. It follows the
// display while it shows. Shown by a touch, the tip takes no touch itself (style.css): the touch
// that hides it reaches what lies under it, so that a tap on a key it covers presses the key.
export function createTooltip(document, display, tip, textOf) {
  let shown = false;
  let hidingTouch = null; // the touch that hid the tip, which shows nothing when it lifts

  const hide = () => {
    shown = false;
    tip.hidden = true;
    tip.textContent = '';
  };
  const show = (byTouch) => {
    const text = textOf();
    if (text === '') {
      hide();
      return;
    }
    shown = true;
    tip.toggleAttribute('data-touch', byTouch);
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
      show(false);
    }
  });
  display.addEventListener('pointerleave', hideUnlessHovered);
  tip.addEventListener('pointerleave', hideUnlessHovered);
  // Before anything else the touch does, wherever it lands.
  document.addEventListener(
    'pointerdown',
    (event) => {
      if (event.pointerType !== 'mouse') {
        hidingTouch = shown ? event.pointerId : null;
        if (shown) {
          hide();
        }
      }
    },
    { capture: true },
  );
  display.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'mouse' && event.pointerId !== hidingTouch) {
      show(true);
    }
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && shown) {
      hide();
    }
  });

  return {
    displayChanged() {
      if (shown) {
        show(tip.hasAttribute('data-touch'));
      }
    },
  };
}
