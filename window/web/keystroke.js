// A KeyboardEvent described as Form1's key rules take a key press (window/keystroke.h): the named
// key, the one character it types, and the modifiers held. What the key then does is the core's
// to say (core.commandFor).

// Apple's systems copy and paste with Command, so there it is the Control of the rules and the
// Control key their Meta, as Qt has them on a Mac.
const apple = /^(Mac|iPhone|iPad|iPod)/.test(navigator.platform || '');

// Keys of their own name that the rules know, by KeyboardEvent.key.
const namedKeys = new Map([
  ['Enter', 'Enter'],
  [' ', 'Space'],
  ['Insert', 'Insert'],
  ['F10', 'F10'],
  ['ContextMenu', 'Menu'],
]);

// Keys that type a control character, by KeyboardEvent.key.
const controlCharacters = new Map([
  ['Backspace', 8],
  ['Tab', 9],
  ['Enter', 13],
  ['Escape', 27],
]);

// Keys by their place, for an engine that cannot name them: WebKitGTK hands Shift+Tab over as
// "Unidentified" (X calls it ISO_Left_Tab) with the code "Tab". The keys here type the same, or
// nothing, on every layout.
const keysByCode = new Map([
  ['Tab', 'Tab'],
  ['Enter', 'Enter'],
  ['NumpadEnter', 'Enter'],
  ['Backspace', 'Backspace'],
  ['Escape', 'Escape'],
  ['Space', ' '],
  ['Insert', 'Insert'],
  ['F10', 'F10'],
  ['ContextMenu', 'ContextMenu'],
]);

// KeyboardEvent.key, or where the engine gives none, what the key's place says.
export function keyOf(event) {
  if (event.key && event.key !== 'Unidentified') {
    return event.key;
  }
  return keysByCode.get(event.code) || 'Unidentified';
}

// C and V as the key's letter, or where the layout's letters are not Latin, its place.
function latinLetter(key, code) {
  if (/^[a-zA-Z]$/.test(key)) {
    return key.toLowerCase();
  }
  return key.length === 1 && /^Key[A-Z]$/.test(code) ? code.slice(3).toLowerCase() : '';
}

function namedKey(event, key) {
  // The keypad's decimal key, whatever the layout makes it type ("." or ","), or nothing with
  // Num Lock off.
  if (event.code === 'NumpadDecimal') {
    return 'KeypadDecimal';
  }
  if (namedKeys.has(key)) {
    return namedKeys.get(key);
  }
  const letter = latinLetter(key, event.code);
  return letter === 'c' ? 'LetterC' : letter === 'v' ? 'LetterV' : 'Other';
}

// One UTF-16 unit typed, or -1: a key of a longer name types none, and nor does a character
// outside the basic plane.
function characterOf(key) {
  if (controlCharacters.has(key)) {
    return controlCharacters.get(key);
  }
  return key.length === 1 ? key.charCodeAt(0) : -1;
}

// keys: NamedKey's values by name, from the core's layout.
export function keystrokeOf(event, keys) {
  const control = apple ? event.metaKey : event.ctrlKey;
  const meta = apple ? event.ctrlKey : event.metaKey;
  const key = keyOf(event);
  return {
    key: keys[namedKey(event, key)],
    character: characterOf(key),
    shift: event.shiftKey ? 1 : 0,
    control: control ? 1 : 0,
    alt: event.altKey ? 1 : 0,
    meta: meta ? 1 : 0,
  };
}
