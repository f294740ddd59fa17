// Form1 on a phone in Chromium: taps, no double-tap zoom, and a long touch on the display for its
// menu. Where the controls stand at each size is arrangement_test's, in every engine.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { openForm1, startChromium, state, stopChromium } from './driver.mjs';

let server;
let browser;
before(async () => {
  ({ server, browser } = await startChromium());
});
after(() => stopChromium({ server, browser }));

test('on a phone: taps press, two quick taps press twice without zooming, a long touch opens the menu', async () => {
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
    const tap = async (name) => page.touchscreen.tap(...(await centre(name)));
    await tap('Command1');
    await tap('Command1');
    assert.equal((await state(page)).display, '11');
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1);
    for (const name of ['Command12', 'Command4', 'Command13']) {
      await tap(name);
    }
    assert.deepEqual(await state(page), { display: '2', focus: 'Command13', spoken: '2' });

    const [x, y] = await centre('Label1');
    const cdp = await phone.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await page.getByRole('menu').waitFor(); // held until the menu shows: the time is under test
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.equal(await page.getByRole('menu').isVisible(), true);
    const buttonLook = await page.evaluate(() => {
      const look = getComputedStyle(document.getElementById('Command1'));
      return [look.touchAction, look.userSelect];
    });
    assert.deepEqual(buttonLook, ['manipulation', 'none']);
    assert.deepEqual(page.errors, []);
  } finally {
    await phone.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
