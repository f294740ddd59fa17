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

// C and V as the key's letter, or where the layout's letters are not Latin, its place.
function latinLetter(event) {
  if (/^[a-zA-Z]$/.test(event.key)) {
    return event.key.toLowerCase();
  }
  return event.key.length === 1 && /^Key[A-Z]$/.test(event.code)
    ? event.code.slice(3).toLowerCase()
    : '';
}

function namedKey(event) {
  // The keypad's decimal key, whatever the layout makes it type ("." or ","), or nothing with
  // Num Lock off.
  if (event.code === 'NumpadDecimal') {
    return 'KeypadDecimal';
  }
  if (namedKeys.has(event.key)) {
    return namedKeys.get(event.key);
  }
  const letter = latinLetter(event);
  return letter === 'c' ? 'LetterC' : letter === 'v' ? 'LetterV' : 'Other';
}

// One UTF-16 unit typed, or -1: a key of a longer name types none, and nor does a character
// outside the basic plane.
function characterOf(event) {
  if (controlCharacters.has(event.key)) {
    return controlCharacters.get(event.key);
  }
  return event.key.length === 1 ? event.key.charCodeAt(0) : -1;
}

// keys: NamedKey's values by name, from the core's layout.
export function keystrokeOf(event, keys) {
  const control = apple ? event.metaKey : event.ctrlKey;
  const meta = apple ? event.ctrlKey : event.metaKey;
  return {
    key: keys[namedKey(event)],
    character: characterOf(event),
    shift: event.shiftKey ? 1 : 0,
    control: control ? 1 : 0,
    alt: event.altKey ? 1 : 0,
    meta: meta ? 1 : 0,
  };
}
