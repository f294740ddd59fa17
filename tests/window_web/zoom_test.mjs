// Browser zoom and the browser's text size enlarge the form, as they enlarge any page, up to the
// viewport, in Chromium (or Firefox ESR, QUELMIRA_ENGINE=firefox): a 1280 × 800 window (device
// pixels) zoomed as the browser zooms (a CSS viewport of the device size / zoom, zoom device
// pixels to a CSS pixel), and a text size of 32 px set in the profile's preferences. The desktop
// window's natural size at 100 %: 89-pixel keys.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { launchChromiumContexts, servePage } from './driver.mjs';
import { engineName } from './engines.mjs';

const window = { width: 1280, height: 800 };

// Firefox ESR as the engine layer starts it, with preferences of its own.
const launchFirefox = (prefs = {}) =>
  puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.QUELMIRA_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: prefs,
    protocolTimeout: 60_000,
  });

let server;
let browser;
before(async () => {
  server = await servePage();
  browser = engineName === 'firefox' ? await launchFirefox() : await launchChromiumContexts();
});
after(async () => {
  await browser.close();
  await server.close();
});

// The first key's and the form's sizes in device pixels, and the viewport's.
function sizesNow() {
  const scale = devicePixelRatio;
  const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
  const key = document.getElementById('Command1').getBoundingClientRect();
  const form = document.getElementById('Form1').getBoundingClientRect();
  const device = (box) => ({
    left: box.left * scale,
    top: box.top * scale,
    right: box.right * scale,
    bottom: box.bottom * scale,
    width: box.width * scale,
    height: box.height * scale,
  });
  return {
    key: device(key),
    form: device(form),
    viewport: { width: innerWidth * scale, height: innerHeight * scale },
    rem,
  };
}

async function measure(context, viewport) {
  const page = await context.newPage();
  if (viewport) {
    await page.setViewport(viewport);
  }
  await page.goto(server.url);
  await page.waitForSelector('#Form1[data-started]');
  const sizes = await page.evaluate(sizesNow);
  await page.close();
  return sizes;
}

// The sizes at a zoom: a context of that viewport and scale in Chromium, a page's in Firefox.
async function zoomed(zoom) {
  const viewport = { width: window.width / zoom, height: window.height / zoom };
  if (engineName === 'firefox') {
    return measure(browser, { ...viewport, deviceScaleFactor: zoom });
  }
  const context = await browser.newContext({ viewport, deviceScaleFactor: zoom });
  const sizes = await measure(context);
  await context.close();
  return sizes;
}

// The sizes with the browser's text size at 32 pixels, in a browser of its own.
async function atTextSize32() {
  if (engineName === 'firefox') {
    // The page is Japanese: its language group's size, and the Western one's.
    const large = await launchFirefox({
      'font.size.variable.ja': 32,
      'font.size.variable.x-western': 32,
    });
    try {
      return await measure(large, window);
    } finally {
      await large.close();
    }
  }
  const profile = mkdtempSync(join(tmpdir(), 'quelmira-text-size-'));
  mkdirSync(join(profile, 'Default'));
  writeFileSync(
    join(profile, 'Default', 'Preferences'),
    JSON.stringify({ webkit: { webprefs: { default_font_size: 32 } } }),
  );
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.QUELMIRA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
    viewport: window,
  });
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    await page.goto(server.url);
    await page.waitForSelector('#Form1[data-started]');
    return await page.evaluate(sizesNow);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// The form inside the viewport, both in device pixels.
function assertWithin({ form, viewport }, what) {
  assert.ok(
    form.left >= -1 &&
      form.top >= -1 &&
      form.right <= viewport.width + 1 &&
      form.bottom <= viewport.height + 1,
    `${what}: the form ${JSON.stringify(form)} beyond the viewport ${JSON.stringify(viewport)}`,
  );
}

test('browser zoom enlarges the keys, 89 device pixels at 100 %, up to the viewport', async () => {
  const keys = {};
  for (const zoom of [0.5, 1, 2]) {
    const sizes = await zoomed(zoom);
    assertWithin(sizes, `at ${zoom * 100} %`);
    keys[zoom] = sizes.key;
    console.log(
      `zoom ${zoom * 100} %: key ${sizes.key.width.toFixed(1)} × ${sizes.key.height.toFixed(1)}, form ${sizes.form.width.toFixed(1)} device px wide`,
    );
    if (zoom === 2) {
      const widest = Math.min(window.width, (window.height * 10410) / 5190);
      assert.ok(
        Math.abs(sizes.form.width - widest) <= 2,
        `at 200 % the form is ${sizes.form.width} px wide, not the viewport's ${widest}`,
      );
    }
  }
  assert.ok(
    Math.abs(keys[1].width - 89) <= 1 && Math.abs(keys[1].height - 89) <= 1,
    `at 100 % a key of ${keys[1].width} × ${keys[1].height}`,
  );
  assert.ok(
    keys[0.5].width < keys[1].width && keys[1].width < keys[2].width,
    `keys of ${keys[0.5].width}, ${keys[1].width}, ${keys[2].width} px at 50, 100, 200 %`,
  );
});

test('a text size of 32 pixels enlarges the keys, up to the viewport', async () => {
  const usual = await zoomed(1);
  const sizes = await atTextSize32();
  assert.equal(sizes.rem, 32, 'the profile sets the text size');
  console.log(
    `text size 32 px: key ${sizes.key.width.toFixed(1)} px (${usual.key.width.toFixed(1)} at 16), form ${sizes.form.width.toFixed(1)} px wide`,
  );
  assertWithin(sizes, 'at 32 px');
  assert.ok(
    sizes.key.width > usual.key.width + 1,
    `a key of ${sizes.key.width} px at a text size of 32, ${usual.key.width} at 16`,
  );
});
