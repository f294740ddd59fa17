// Form1's layout in Chromium: every control where the control table puts it, scaled to the
// viewport with its proportions kept, from a phone held upright (360 pixels wide) to a large
// screen; nothing beyond the viewport; big targets; and a phone's touch: taps, no double-tap
// zoom, and a long touch on the display for its menu.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { cases, openForm1, startChromium, state, stopChromium } from './driver.mjs';

const all = cases();
let server;
let browser;
before(async () => {
  ({ server, browser } = await startChromium());
});
after(() => stopChromium({ server, browser }));

const [, , areaWidth, areaHeight] = all.clientArea;

for (const [width, height] of [
  [694, 346],
  [360, 740],
  [740, 360],
  [1280, 800],
]) {
  test(`every control in its place at ${width} × ${height}`, async () => {
    const page = await openForm1(browser, server.url);
    await page.setViewportSize({ width, height });
    const scale = Math.min(width / areaWidth, height / areaHeight);
    const controls = [{ name: 'Label1', rect: all.display }, ...all.buttons];
    for (const { name, rect } of controls) {
      const box = await page.locator(`#${name}`).boundingBox();
      const expected = rect.map((twips) => twips * scale);
      const got = [box.x - (width - areaWidth * scale) / 2, box.y, box.width, box.height];
      got.forEach((value, index) => {
        assert.ok(Math.abs(value - expected[index]) < 1, `${name}: ${got} for ${expected}`);
      });
      if (name !== 'Label1') {
        assert.ok(box.width >= 44, `${name} is ${box.width} pixels wide`);
      }
    }
    const fontSize = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('Label1')).fontSize));
    assert.ok(Math.abs(fontSize - 1995 * scale) < 0.5, `display font ${fontSize} px`);
    const overflow = await page.evaluate(() => [
      document.documentElement.scrollWidth - window.innerWidth,
      document.documentElement.scrollHeight - window.innerHeight,
    ]);
    assert.deepEqual(overflow, [0, 0], 'nothing beyond the viewport');
    await page.close();
  });
}

test('on a phone: taps press, two quick taps press twice without zooming, a long touch opens the menu', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'quelmira-phone-'));
  const phone = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.QUELMIRA_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update'],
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
