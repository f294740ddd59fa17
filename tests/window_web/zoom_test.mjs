// Browser zoom and the browser's text size enlarge the form, as they enlarge any page, up to the
// viewport, in Chromium: a 1280 × 800 window (device pixels) zoomed as the browser zooms (a CSS
// viewport of the device size / zoom, zoom device pixels to a CSS pixel), and a text size of 32
// px set in the profile's preferences. The desktop window's natural size at 100 %: 89-pixel keys.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { launchChromiumContexts, servePage } from './driver.mjs';

const window = { width: 1280, height: 800 };

let server;
let browser;
before(async () => {
  server = await servePage();
  browser = await launchChromiumContexts();
});
after(async () => {
  await browser.close();
  await server.close();
});

// The first key's and the form's sizes in device pixels, and the viewport's.
function sizesNow() {
  const scale = devicePixelRatio;
  const key = document.getElementById('Command1').getBoundingClientRect();
  const form = document.getElementById('Form1').getBoundingClientRect();
  const device = (box) => ({ left: box.left * scale, top: box.top * scale, right: box.right * scale, bottom: box.bottom * scale, width: box.width * scale, height: box.height * scale });
  return { key: device(key), form: device(form), viewport: { width: innerWidth * scale, height: innerHeight * scale } };
}

async function measure(context) {
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('#Form1[data-started]');
  const sizes = await page.evaluate(sizesNow);
  await page.close();
  return sizes;
}

// The form inside the viewport, both in device pixels.
function assertWithin({ form, viewport }, what) {
  assert.ok(
    form.left >= -1 && form.top >= -1 && form.right <= viewport.width + 1 && form.bottom <= viewport.height + 1,
    `${what}: the form ${JSON.stringify(form)} beyond the viewport ${JSON.stringify(viewport)}`,
  );
}

test('browser zoom enlarges the keys, 89 device pixels at 100 %, up to the viewport', async () => {
  const keys = {};
  for (const zoom of [0.5, 1, 2]) {
    const context = await browser.newContext({
      viewport: { width: window.width / zoom, height: window.height / zoom },
      deviceScaleFactor: zoom,
    });
    const sizes = await measure(context);
    await context.close();
    assertWithin(sizes, `at ${zoom * 100} %`);
    keys[zoom] = sizes.key;
    console.log(`zoom ${zoom * 100} %: key ${sizes.key.width.toFixed(1)} × ${sizes.key.height.toFixed(1)}, form ${sizes.form.width.toFixed(1)} device px wide`);
    if (zoom === 2) {
      const widest = Math.min(window.width, (window.height * 10410) / 5190);
      assert.ok(Math.abs(sizes.form.width - widest) <= 2, `at 200 % the form is ${sizes.form.width} px wide, not the viewport's ${widest}`);
    }
  }
  assert.ok(Math.abs(keys[1].width - 89) <= 1 && Math.abs(keys[1].height - 89) <= 1, `at 100 % a key of ${keys[1].width} × ${keys[1].height}`);
  assert.ok(keys[0.5].width < keys[1].width && keys[1].width < keys[2].width, `keys of ${keys[0.5].width}, ${keys[1].width}, ${keys[2].width} px at 50, 100, 200 %`);
});

test('a text size of 32 pixels enlarges the keys, up to the viewport', async () => {
  const plain = await browser.newContext({ viewport: window });
  const usual = await measure(plain);
  await plain.close();
  const profile = mkdtempSync(join(tmpdir(), 'quelmira-text-size-'));
  mkdirSync(join(profile, 'Default'));
  writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({ webkit: { webprefs: { default_font_size: 32 } } }));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.QUELMIRA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: window,
  });
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('#Form1[data-started]');
    const rem = await page.evaluate(() => parseFloat(getComputedStyle(document.documentElement).fontSize));
    assert.equal(rem, 32, 'the profile sets the text size');
    const sizes = await page.evaluate(sizesNow);
    console.log(`text size 32 px: key ${sizes.key.width.toFixed(1)} px (${usual.key.width.toFixed(1)} at 16), form ${sizes.form.width.toFixed(1)} px wide`);
    assertWithin(sizes, 'at 32 px');
    assert.ok(sizes.key.width > usual.key.width + 1, `a key of ${sizes.key.width} px at a text size of 32, ${usual.key.width} at 16`);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
