// Copy and paste in Chromium beyond the shared table of pastes (paste_table_test.mjs, in every
// engine): a refusal's sign; the display's menu; a million digits pasted, shown, spoken and
// copied; and numbers of every size pasted and rooted, against this machine's own core.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  awaitClipboard,
  cases,
  displayShows,
  heard,
  pressKey,
  resetForm1,
  saidSomething,
  setClipboard,
  startForm1,
  state,
  stopChromium,
} from './driver.mjs';

let server;
let browser;
let page;
let centres;
const all = cases();

before(async () => {
  ({ server, browser, page, centres } = await startForm1());
});
after(async () => {
  assert.deepEqual(page.errors, []);
  await stopChromium({ server, browser });
});

// Ctrl+V with text on the clipboard, until the page has pasted it or refused it.
async function paste(text) {
  await setClipboard(page, text);
  await heard(page);
  await page.keyboard.press('Control+V');
  await saidSomething(page);
}

test('a refused paste shows its sign and says it', async () => {
  await paste('-4');
  const sign = await page.evaluate(() => {
    const refusal = document.querySelector('.refusal');
    const box = refusal.getBoundingClientRect();
    return {
      role: refusal.getAttribute('role'),
      text: refusal.textContent.trim(),
      width: box.width,
    };
  });
  assert.equal(sign.role, 'alert');
  assert.equal(sign.text, '数でないため貼り付けられません');
  assert.ok(sign.width > 100, `the sign is ${sign.width} px wide`);
});

test('the display menu copies and pastes through the clipboard API', async () => {
  await resetForm1(page, centres);
  await pressKey(page, '9');
  const display = await page.locator('#Label1').boundingBox();
  await page.mouse.click(display.x + 20, display.y + 20, { button: 'right' });
  const items = await page.getByRole('menuitem').allTextContents();
  assert.deepEqual(items, ['コピー', '貼り付け']);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'コピー');
  await setClipboard(page, '');
  await page.keyboard.press('Enter');
  assert.equal(await awaitClipboard(page, '9'), '9');
  assert.equal((await state(page)).focus, 'Command13');

  await setClipboard(page, '1E+3');
  await page.keyboard.press('Shift+F10');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Space');
  await displayShows(page, '1000');
  assert.deepEqual(await state(page), { display: '1000', focus: 'Command13', spoken: '1000' });

  await page.keyboard.press('ContextMenu');
  assert.equal(await page.getByRole('menu').isVisible(), true);
  await page.keyboard.press('Escape');
  assert.equal(await page.getByRole('menu').isVisible(), false);
  assert.equal((await state(page)).focus, 'Command13');
});

test('a million digits paste whole, show their start, are heard shortened and copy whole', async () => {
  const long = all.long;
  const digits = long.pattern.repeat(long.repeat);
  await heard(page);
  await paste(digits);
  const now = await state(page);
  assert.equal(now.display, long.shown);
  assert.deepEqual(await heard(page), { texts: [long.spoken], replaced: [], refusals: 0 });
  await page.keyboard.press('Control+C');
  assert.equal(await awaitClipboard(page, digits), digits);
  await pressKey(page, 'Backspace');
  assert.equal((await state(page)).display, long.root);
});

test("numbers of every size root as this machine's core roots them", async () => {
  const wrong = [];
  for (const { clipboard, root } of all.roots) {
    await paste(clipboard);
    await pressKey(page, 'Backspace');
    const shown = (await state(page)).display;
    if (shown !== root) {
      wrong.push(`${clipboard}: ${shown}, expected ${root}`);
    }
  }
  assert.deepEqual(wrong, []);
  console.log(`${all.roots.length} roots`);
});
