// Form1's layout in Chromium: every control where the control table's arrangement for the
// viewport's shape puts it, with its caption's size, from a phone held upright (360 pixels wide)
// to a large screen; nothing beyond the viewport; big targets; and a phone's touch: taps, no
// double-tap zoom, and a long touch on the display for its menu.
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

// The form as the page's style sheet sizes it, from the arrangements of the control table: the
// desktop one with its proportions kept, no larger than the desktop window at 16-pixel text
// (15 twips a pixel), centred; the upright one where the viewport is taller than wide,
// stretched to fill it.
function expectedForm(width, height) {
  const upright = height > width;
  const arrangement = all.arrangements[upright ? 'upright' : 'desktop'];
  const [, , areaWidth, areaHeight] = arrangement.clientArea;
  if (upright) {
    return { arrangement, x: width / areaWidth, y: height / areaHeight, left: 0 };
  }
  const formWidth = Math.min(width, (height * areaWidth) / areaHeight, areaWidth / 15);
  const scale = formWidth / areaWidth;
  return { arrangement, x: scale, y: scale, left: (width - formWidth) / 2 };
}

// A caption's size: the table's as the same share of the form, but never into the focus ring
// (the button's border, the 3-pixel ring inside it and a pixel clear of it on each side).
const ringRoom = 10;

for (const [width, height] of [
  [694, 346],
  [1280, 800],
  [740, 360],
  [360, 640],
  [360, 740],
  [320, 480],
  [768, 1024],
]) {
  test(`every control in its place at ${width} × ${height}`, async () => {
    const page = await openForm1(browser, server.url);
    await page.setViewportSize({ width, height });
    const { arrangement, x, y, left } = expectedForm(width, height);
    const controls = [
      { name: 'Label1', rect: arrangement.display, font: Math.min(arrangement.displayFont * x, arrangement.displayFont * y) },
      ...all.buttons.map(({ name }, index) => {
        const rect = arrangement.buttons[index];
        const font = Math.min(arrangement.buttonFont * x, arrangement.buttonFont * y, rect[2] * x - ringRoom, rect[3] * y - ringRoom);
        return { name, rect, font };
      }),
    ];
    for (const { name, rect, font } of controls) {
      const { box, fontSize } = await page.locator(`#${name}`).evaluate((element) => ({
        box: element.getBoundingClientRect().toJSON(),
        fontSize: parseFloat(getComputedStyle(element).fontSize),
      }));
      const expected = [rect[0] * x, rect[1] * y, rect[2] * x, rect[3] * y];
      const got = [box.x - left, box.y, box.width, box.height];
      got.forEach((value, index) => {
        assert.ok(Math.abs(value - expected[index]) < 1, `${name}: ${got} for ${expected}`);
      });
      assert.ok(Math.abs(fontSize - font) < 0.5, `${name}: font ${fontSize} px for ${font}`);
      if (name !== 'Label1') {
        assert.ok(Math.min(box.width, box.height) >= 44, `${name} is ${box.width} × ${box.height} pixels`);
      }
    }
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
