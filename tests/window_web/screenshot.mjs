// Draws the page's screenshots for docs/ in Chromium: the desktop arrangement in a 1280 × 800
// window after 2 and √; the upright one on a 360 × 640 phone after 3 and √, the root drawn smaller
// to show whole; and a 1024 × 768 tablet held sideways, the desktop arrangement filling its touch
// screen, after 3 and √. The page's folder is QUELMIRA_WEB_PAGE; the pictures go to the folder
// given (docs/ unless given).
// usage: node screenshot.mjs [FOLDER]
import { join, resolve } from 'node:path';
import { launchChromiumContexts, servePage } from './driver.mjs';

const folder = resolve(process.argv[2] || new URL('../../docs', import.meta.url).pathname);
const shots = [
  {
    file: 'screenshot-web.png',
    viewport: { width: 1280, height: 800 },
    digit: '2',
    root: '1.4142135623731',
  },
  {
    file: 'screenshot-web-upright.png',
    viewport: { width: 360, height: 640 },
    digit: '3',
    root: '1.73205080756888',
    touch: true,
  },
  {
    file: 'screenshot-web-tablet.png',
    viewport: { width: 1024, height: 768 },
    digit: '3',
    root: '1.73205080756888',
    touch: true,
  },
];

const server = await servePage();
const browser = await launchChromiumContexts();
try {
  for (const { file, viewport, digit, root, touch = false } of shots) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1, hasTouch: touch });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('#Form1[data-started]');
    await page.keyboard.press(digit);
    await page.keyboard.press('Backspace');
    await page.waitForFunction(
      (text) => document.querySelector('#Label1 .shown').textContent === text,
      root,
    );
    // The mouse away from the buttons, so that none shows as hovered or pressed.
    await page.mouse.move(0, viewport.height - 1);
    await page.screenshot({ path: join(folder, file) });
    console.log(`${join(folder, file)}: ${viewport.width} × ${viewport.height}`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
