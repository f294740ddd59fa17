// Keys in Chromium beyond the model's: the keypad's decimal key whatever it types, modifiers
// that silence a key, characters outside the key map, held keys, copy and paste keys, Command
// in place of Ctrl on Apple's systems, and Tab round the buttons in table order.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  awaitClipboard,
  buttonCentres,
  displayShows,
  heard,
  listen,
  openForm1,
  pressKey,
  resetForm1,
  sendKey,
  setClipboard,
  startChromium,
  state,
  stopChromium,
} from './driver.mjs';

const alt = 1;
const ctrl = 2;
const meta = 4;
const shift = 8;

// Command with a letter, as a Mac sends it.
const commandKey = (letter) => ({
  key: letter,
  code: `Key${letter.toUpperCase()}`,
  windowsVirtualKeyCode: letter.toUpperCase().charCodeAt(0),
  modifiers: meta,
});

let server;
let browser;
before(async () => {
  ({ server, browser } = await startChromium());
});
after(() => stopChromium({ server, browser }));

// Each row: keys typed first (Playwright's names), the key sent, the display it leaves.
const keyRows = [
  [
    'keypad decimal typing a comma',
    '1',
    { key: ',', code: 'NumpadDecimal', text: ',', keyCode: 110, location: 3 },
    '1.',
  ],
  [
    'keypad decimal typing a point',
    '1',
    { key: '.', code: 'NumpadDecimal', text: '.', keyCode: 110, location: 3 },
    '1.',
  ],
  [
    'keypad decimal with Num Lock off',
    '1',
    { key: 'Delete', code: 'NumpadDecimal', keyCode: 46, location: 3 },
    '1',
  ],
  ['keypad digit', '1', { key: '7', code: 'Numpad7', text: '7', keyCode: 103, location: 3 }, '17'],
  ['full-width digit from an input method', '1', { key: '２', text: '２' }, '1'],
  ['a key an input method holds', '1', { key: 'Process', code: 'Digit2', keyCode: 229 }, '1'],
  ['Ctrl with a digit', '1', { key: '2', code: 'Digit2', keyCode: 50, modifiers: ctrl }, '1'],
  ['Ctrl with the point', '1', { key: '.', code: 'Period', keyCode: 190, modifiers: ctrl }, '1'],
  [
    'Alt with a digit',
    '1',
    { key: '2', code: 'Digit2', text: '2', keyCode: 50, modifiers: alt },
    '1',
  ],
  [
    'Meta with a digit',
    '1',
    { key: '2', code: 'Digit2', text: '2', keyCode: 50, modifiers: meta },
    '1',
  ],
  [
    'Alt with Backspace',
    '16',
    { key: 'Backspace', code: 'Backspace', keyCode: 8, modifiers: alt },
    '16',
  ],
  [
    'Alt with Enter presses nothing',
    '16',
    { key: 'Enter', code: 'Enter', text: '\r', keyCode: 13, modifiers: alt },
    '16',
  ],
  [
    'keypad Enter presses the focused button',
    '16',
    { key: 'Enter', code: 'NumpadEnter', text: '\r', keyCode: 13, location: 3 },
    '4',
  ],
];

test('keys beyond the key map', async (t) => {
  const page = await openForm1(browser, server.url);
  const centres = await buttonCentres(page);
  for (const [name, typed, key, display] of keyRows) {
    await t.test(name, async () => {
      await resetForm1(page, centres);
      for (const character of typed) {
        await pressKey(page, character);
      }
      await sendKey(page, key);
      assert.equal((await state(page)).display, display);
    });
  }
});

test('a held key presses once for each time it repeats', async () => {
  const page = await openForm1(browser, server.url);
  const cdp = await browser.newCDPSession(page);
  const five = { key: '5', code: 'Digit5', text: '5', windowsVirtualKeyCode: 53 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...five });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', autoRepeat: true, ...five });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', autoRepeat: true, ...five });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...five });
  assert.deepEqual(await state(page), { display: '555', focus: 'Command13', spoken: '555' });
});

// Reads the clipboard, once it holds text, with the page allowed to for the moment: the paste
// keys below meet a page that may not read it, as a browser's page is by default.
async function clipboardText(page, text) {
  await browser.grantPermissions(['clipboard-read'], { origin: server.url });
  try {
    return await awaitClipboard(page, text);
  } finally {
    await browser.clearPermissions();
  }
}

// A key as the browser gets it from the system, with the editing commands that the system's own
// key bindings give it (Command+V is "paste" on a Mac, which a Chromium for Linux lacks).
async function sendKeyWithCommands(page, { commands, ...key }) {
  const cdp = await browser.newCDPSession(page);
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', commands, ...key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  await cdp.detach();
}

test('copy keys', async () => {
  const page = await openForm1(browser, server.url);
  for (const digit of '625') {
    await pressKey(page, digit);
  }
  for (const copyKey of ['Control+C', 'Control+Insert']) {
    await setClipboard(page, '');
    await page.keyboard.press(copyKey);
    assert.equal(await clipboardText(page, '625'), '625', copyKey);
  }
});

// The page may not read the clipboard: what a paste key pastes comes with the browser's paste
// event. Keys that are not the rules' paste keys leave nothing for later, so the display is
// read at once after them.
test("paste keys take the paste event's text, with no leave to read the clipboard", async () => {
  const page = await openForm1(browser, server.url);
  await listen(page);
  const read = () =>
    navigator.clipboard.readText().then(
      () => 'read',
      (error) => error.name,
    );
  assert.equal(await page.evaluate(read), 'NotAllowedError');
  const rows = [
    ['Shift+Insert', '49', '49'],
    ['Control+Shift+V', '81', '49'],
    ['Alt+V', '81', '49'],
    ['Control+V', '1.5E+3', '1500'],
  ];
  for (const [key, clipboard, display] of rows) {
    await setClipboard(page, clipboard);
    await page.keyboard.press(key);
    await displayShows(page, display);
  }
  assert.deepEqual(await heard(page), { texts: ['49', '1500'], replaced: [], refusals: 0 });
});

test('on Apple systems Command copies and pastes, and Control with C or V does not', async () => {
  const page = await browser.newPage();
  await page.addInitScript(() => {
    Object.defineProperty(Navigator.prototype, 'platform', { get: () => 'MacIntel' });
  });
  await page.goto(server.url);
  await page.waitForSelector('#Form1[data-started]');
  await pressKey(page, '9');
  await setClipboard(page, '');
  await page.keyboard.press('Control+C');
  assert.equal(await clipboardText(page, ''), '');
  await sendKeyWithCommands(page, { ...commandKey('c'), commands: ['copy'] });
  assert.equal(await clipboardText(page, '9'), '9');
  await setClipboard(page, '16');
  await page.keyboard.press('Control+V');
  assert.equal((await state(page)).display, '9');
  await sendKeyWithCommands(page, { ...commandKey('v'), commands: ['paste'] });
  await displayShows(page, '16');
  await page.close();
});

test('Tab and Shift+Tab go round the buttons in table order', async () => {
  const page = await openForm1(browser, server.url);
  const visited = [];
  for (let step = 0; step < 13; step += 1) {
    await page.keyboard.press('Tab');
    visited.push((await state(page)).focus);
  }
  const order = Array.from({ length: 13 }, (_, index) => `Command${((index + 1) % 13) + 1}`);
  assert.deepEqual(visited, order);
  const back = [];
  for (let step = 0; step < 13; step += 1) {
    await page.keyboard.press('Shift+Tab');
    back.push((await state(page)).focus);
  }
  assert.deepEqual(back, [...order].reverse().slice(1).concat(['Command1']));
});
