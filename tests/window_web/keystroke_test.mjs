// Keys that an engine hands over without a name (KeyboardEvent.key "Unidentified", as WebKitGTK
// does with Shift+Tab), sent through Chromium's input: each is taken by its place (its code) for
// the key it is, and Tab and Shift+Tab move the focus round the buttons wherever the focus is.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  buttonCentres,
  openForm1,
  resetForm1,
  sendKey,
  startChromium,
  state,
  stopChromium,
} from './driver.mjs';

const shift = 8;
const unnamed = (code, keyCode, modifiers = 0) => ({
  key: 'Unidentified',
  code,
  keyCode,
  modifiers,
});

let server;
let browser;
let page;
let centres;
before(async () => {
  ({ server, browser } = await startChromium());
  page = await openForm1(browser, server.url);
  centres = await buttonCentres(page);
});
after(async () => {
  assert.deepEqual(page.errors, []);
  await stopChromium({ server, browser });
});

// Where the page is after each: the display, the focused button (none in the menu) and whether
// the display's menu is open.
async function where() {
  const { display, focus } = await state(page);
  return {
    display,
    focus,
    menu: await page.evaluate(() => !document.querySelector('.menu').hidden),
  };
}

// Each row: what is done first (keys by Playwright's names, "click NAME"), the key with no name,
// and where the page is after it.
const rows = [
  ['Tab', [], unnamed('Tab', 9), { display: '', focus: 'Command2', menu: false }],
  [
    'Shift+Tab after a click',
    ['click Command11'],
    unnamed('Tab', 9, shift),
    { display: '.', focus: 'Command10', menu: false },
  ],
  [
    'Shift+Tab round from the first button',
    [],
    unnamed('Tab', 9, shift),
    { display: '', focus: 'Command13', menu: false },
  ],
  [
    'Tab round from the last button',
    ['Shift+Tab'],
    unnamed('Tab', 9),
    { display: '', focus: 'Command1', menu: false },
  ],
  [
    'Enter presses the focused button',
    ['1', '6'],
    unnamed('Enter', 13),
    { display: '4', focus: 'Command13', menu: false },
  ],
  [
    "the keypad's Enter",
    ['1', '6'],
    unnamed('NumpadEnter', 13),
    { display: '4', focus: 'Command13', menu: false },
  ],
  [
    'Backspace roots',
    ['1', '6'],
    unnamed('Backspace', 8),
    { display: '4', focus: 'Command13', menu: false },
  ],
  [
    'Shift+F10 opens the menu',
    ['9'],
    unnamed('F10', 121, shift),
    { display: '9', focus: '', menu: true },
  ],
  [
    'the Menu key opens the menu',
    ['9'],
    unnamed('ContextMenu', 93),
    { display: '9', focus: '', menu: true },
  ],
  [
    'Escape closes the menu',
    ['9', 'Shift+F10'],
    unnamed('Escape', 27),
    { display: '9', focus: 'Command13', menu: false },
  ],
  [
    'Shift+Tab closes the menu',
    ['9', 'Shift+F10'],
    unnamed('Tab', 9, shift),
    { display: '9', focus: 'Command13', menu: false },
  ],
];

test('keys with no name are taken for the keys they are', async (t) => {
  for (const [name, first, key, expected] of rows) {
    await t.test(name, async () => {
      await resetForm1(page, centres);
      for (const action of first) {
        if (action.startsWith('click ')) {
          const { x, y } = centres[action.slice(6)];
          await page.mouse.click(x, y);
        } else {
          await page.keyboard.press(action);
        }
      }
      await sendKey(page, key);
      assert.deepEqual(await where(), expected);
    });
  }
});
