// The display under a finger, in Chromium emulating a phone, with touches sent as a touch screen
// sends them: a tap shows the tooltip and the next tap hides it; a long touch opens the menu
// alone, whether the tooltip showed before or not, and its lifting chooses nothing.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { openForm1, servePage, state } from './driver.mjs';

let server;
before(async () => {
  server = await servePage();
});
after(() => server.close());

test('a tap on the display shows the tooltip, and a long touch opens the menu alone', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'quelmira-phone-'));
  const phone = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.QUELMIRA_CHROMIUM || '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
    ],
    viewport: { width: 360, height: 740 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  try {
    const page = await openForm1(phone, server.url);
    const centre = async (name) => {
      const box = await page.locator(`#${name}`).boundingBox();
      return [box.x + box.width / 2, box.y + box.height / 2];
    };
    for (const name of ['Command1', 'Command6']) {
      await page.touchscreen.tap(...(await centre(name)));
    }
    assert.equal((await state(page)).display, '16');
    const tip = page.locator('.tooltip');
    const menu = page.getByRole('menu');
    const [x, y] = await centre('Label1');
    await page.touchscreen.tap(x, y);
    assert.deepEqual(
      [await tip.isVisible(), await tip.textContent()],
      [true, '16'],
      'a tap shows the tooltip',
    );
    await page.touchscreen.tap(x, y);
    assert.equal(await tip.isVisible(), false, 'the next tap hides it');

    await page.evaluate(() => {
      window.menuClicks = 0;
      document
        .querySelector('.menu')
        .addEventListener('click', () => (window.menuClicks += 1), true);
    });
    const cdp = await phone.newCDPSession(page);
    // The tap that closes the menu shows the tooltip for the second long touch.
    for (const tipBefore of [false, true]) {
      assert.equal(await tip.isVisible(), tipBefore);
      // Held until the menu shows: the time it takes is what is under test.
      const start = Date.now();
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await menu.waitFor();
      const held = Date.now() - start;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      const what = `tooltip ${tipBefore ? 'shown' : 'hidden'} before`;
      assert.ok(held >= 600, `${what}: the menu opened after ${held} ms`);
      assert.deepEqual(
        [await menu.isVisible(), await tip.isVisible()],
        [true, false],
        `${what}: the menu open, the tooltip not`,
      );
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'コピー', what);
      // A tap on the display beside the menu closes it; a click made of the long touch would
      // come before.
      const [display, opened] = [
        await page.locator('#Label1').boundingBox(),
        await menu.boundingBox(),
      ];
      const besideX = opened.x > display.x + 10 ? display.x + 5 : display.x + display.width - 5;
      await page.touchscreen.tap(besideX, y);
      await menu.waitFor({ state: 'hidden' });
      assert.equal(await page.evaluate(() => window.menuClicks), 0, `${what}: nothing chosen`);
    }
    assert.equal((await state(page)).display, '16');
    assert.deepEqual(page.errors, []);
  } finally {
    await phone.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
