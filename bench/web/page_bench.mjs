// The web page's speed in Debian's headless Chromium (scripts/bench-web.sh runs it):
// - first visit, in a browser just started with a new profile, and a visit again (the service
//   worker's copy): navigation to the first contentful paint (the form drawn) and to Form1
//   standing with its keys handled, and how long the first key takes;
// - the start of such a browser itself, to the page's first paint;
// - one typed digit on a display of 10 and of 1,000,000 digits: the page's own handling of the
//   key, from the first to the last keydown listener, with the layout it causes.
// Medians with min and max over QUELMIRA_WEB_RUNS runs (default 15).
import { launchChromium, servePage } from '../../tests/window_web/driver.mjs';

const runs = Number(process.env.QUELMIRA_WEB_RUNS || 15);

// Marks, from a script the browser runs before the page's own (not part of the page): when
// Form1 stands (its last button made, in the task that also listens for keys), and each
// keydown's start and end around every listener of the page.
function instrument() {
  window.quelmiraBench = { ready: 0, keys: [] };
  new MutationObserver((_, observer) => {
    if (document.getElementById('Command13')) {
      window.quelmiraBench.ready = performance.now();
      observer.disconnect();
    }
  }).observe(document, { childList: true, subtree: true });
  let start = 0;
  window.addEventListener('keydown', () => { start = performance.now(); }, { capture: true });
  window.addEventListener('keydown', () => {
    document.getElementById('Label1').offsetWidth; // the layout the key causes
    window.quelmiraBench.keys.push(performance.now() - start);
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const line = (name, values, unit = 'ms') => {
  const shown = (value) => value.toFixed(value < 10 ? 2 : 1);
  console.log(`${name.padEnd(44)}${shown(median(values)).padStart(9)} ${unit}` +
    `  (${shown(Math.min(...values))}–${shown(Math.max(...values))})`);
};

async function visit(context, url) {
  const page = await context.newPage();
  await page.addInitScript(instrument);
  await page.goto(url);
  await page.waitForFunction(() => window.quelmiraBench.ready > 0);
  await page.keyboard.press('2');
  await page.waitForFunction(() => window.quelmiraBench.keys.length > 0);
  // Chromium may file the paint entry after the key is handled on a fast machine.
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
  const marks = await page.evaluate(() => ({
    paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    ready: window.quelmiraBench.ready,
    key: window.quelmiraBench.keys[0],
  }));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  return marks;
}

const server = await servePage();
const series = { first: [], again: [], browser: [] };
for (let run = 0; run < runs + 1; run += 1) {
  const started = performance.now();
  const browser = await launchChromium();
  const launched = performance.now() - started;
  const first = await visit(browser, server.url);
  const again = await visit(browser, server.url);
  await browser.close();
  if (run > 0) { // the first run warms the caches of the machine
    series.first.push(first);
    series.again.push(again);
    series.browser.push(launched + first.paint);
  }
}
console.log(`${runs} runs, each in a Chromium just started with a new profile, after one unmeasured`);
for (const [name, visits] of [['first visit', series.first], ['visit again (service worker)', series.again]]) {
  line(`${name}: navigation to first paint`, visits.map((v) => v.paint));
  line(`${name}: navigation to Form1 taking keys`, visits.map((v) => v.ready));
  line(`${name}: the first key's handling`, visits.map((v) => v.key));
}
line('browser start to first paint of a first visit', series.browser);

// One digit typed on a long display: the key's handling, 200 keys each.
const browser = await launchChromium();
await browser.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
const page = await browser.newPage();
await page.addInitScript(instrument);
await page.goto(server.url);
await page.waitForFunction(() => window.quelmiraBench.ready > 0);
for (const digits of [10, 1_000_000]) {
  await page.evaluate((text) => navigator.clipboard.writeText(text), '1234567890'.repeat(digits / 10));
  await page.keyboard.press('Control+V');
  await page.waitForFunction((length) => document.querySelector('#Label1 .spoken:not(:empty)')
    && document.querySelector('#Label1 .shown').textContent.length === Math.min(length, 256), digits);
  await page.evaluate(() => { window.quelmiraBench.keys = []; });
  for (let key = 0; key < 200; key += 1) {
    await page.keyboard.press('7');
  }
  line(`one digit typed on ${digits.toLocaleString('en')} digits`, await page.evaluate(() => window.quelmiraBench.keys));
}
await browser.close();
await server.close();
