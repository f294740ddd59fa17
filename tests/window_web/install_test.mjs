// The page as an app to install, in Chromium: its manifest read by the browser without an error,
// nothing that stops Chromium offering to install it, the form's colour from the control table
// as its title bar's and splash screen's (the manifest's theme_color and background_color, the
// page's theme-color), and a maskable icon: square, green to every edge, with the icon's face
// within the circle that every shape a phone cuts keeps (40 % of the size around the middle).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { cases, openForm1, pageFolder, startChromium, stopChromium } from './driver.mjs';
import { decodePng } from './png.mjs';

const formColour = `#${cases()
  .formColour.map((channel) => channel.toString(16).padStart(2, '0'))
  .join('')}`;
const manifest = JSON.parse(readFileSync(join(pageFolder, 'manifest.webmanifest'), 'utf8'));

let started;
let page;
before(async () => {
  started = await startChromium();
  page = await openForm1(started.browser, started.server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
});
after(() => stopChromium(started));

test('Chromium reads the manifest and would offer to install the page', async () => {
  const cdp = await page.context().newCDPSession(page);
  const read = await cdp.send('Page.getAppManifest');
  assert.deepEqual(read.errors, []);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
});

test("the title bar and the splash screen take the form's colour", async () => {
  const theme = await page.evaluate(
    () => document.querySelector('meta[name="theme-color"]')?.content,
  );
  assert.deepEqual(
    [manifest.theme_color, manifest.background_color, theme],
    [formColour, formColour, formColour],
  );
});

test('the maskable icon is green to its edges, its face inside the safe circle', () => {
  const maskable = manifest.icons.filter((icon) => icon.purpose === 'maskable');
  assert.equal(maskable.length, 1);
  const image = decodePng(readFileSync(join(pageFolder, maskable[0].src)));
  assert.deepEqual([image.width, image.height, maskable[0].sizes], [512, 512, '512x512']);
  const green = cases().formColour;
  const outside = [];
  let face = 0;
  for (let y = 0; y < image.height; y += 1) {
    for (let x = 0; x < image.width; x += 1) {
      const at = 4 * (y * image.width + x);
      const pixel = [...image.data.subarray(at, at + 4)];
      const isGreen = pixel.slice(0, 3).every((value, channel) => value === green[channel]);
      const radius =
        Math.hypot(x + 0.5 - image.width / 2, y + 0.5 - image.height / 2) / image.width;
      if (pixel[3] !== 255 || (radius > 0.4 && !isGreen)) {
        outside.push([x, y, pixel]);
      }
      face += isGreen ? 0 : 1;
    }
  }
  assert.deepEqual(
    outside.slice(0, 5),
    [],
    `${outside.length} pixels transparent, or not green beyond the safe circle`,
  );
  assert.ok(face > image.width * image.height * 0.1, `only ${face} pixels of the face`);
});
