// The web page's speed and weight in Debian's headless Chromium (scripts/bench-web.sh runs it),
// against a bare page of the same controls (bench/web/bare: HTML and CSS, no script), both served
// as hosts serve pages now (HTTP/2 over TLS, text with gzip -9, Last-Modified and no
// Cache-Control):
// - first visits, in turn, each in a Chromium just started with a new profile, the order
//   swapped every run, on loopback and on Chromium's "Slow 4G" profile (its network emulation:
//   562.5 ms added to every request, 180,000 bytes a second down): navigation to the first
//   contentful paint, and for the page to Form1 taking keys and the first key's handling; on
//   loopback, the page opened again in the same browser (the service worker's copy);
// - the bytes of the page's first visit, from what the host was asked for (the service worker's
//   install included): text as static hosts send it, gzip -9 and brotli -q 11, pictures as they
//   are;
// - one typed digit on a display of 10 and of 1,000,000 digits: the page's own handling of the
//   key, from the first to the last keydown listener, with the layout it causes.
// Medians with min and max over QUELMIRA_WEB_RUNS runs (default 15) of each link, after one
// unmeasured.
import { execFileSync } from 'node:child_process';
import { readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  launchChromium,
  pageFolder,
  servePage,
  testCertificate,
} from '../../tests/window_web/driver.mjs';

const runs = Number(process.env.QUELMIRA_WEB_RUNS || 15);
const bareFolder = join(dirname(fileURLToPath(import.meta.url)), 'bare');
// The byte budget of a first visit.
const budget = 51200;

// A page whose index.html carries the form already takes keys once the module has attached
// (#Form1[data-started]); one that builds the form takes them once its last button stands.
const prerendered = readFileSync(join(pageFolder, 'index.html'), 'utf8').includes('id="Command13"');

// Marks, from a script the browser runs before the page's own (not part of the page): when
// Form1 takes keys, and each keydown's start and end around every listener of the page.
function instrument(prerendered) {
  window.quelmiraBench = { ready: 0, keys: [] };
  const ready = prerendered
    ? () => document.querySelector('#Form1[data-started]')
    : () => document.getElementById('Command13');
  new MutationObserver((_, observer) => {
    if (ready()) {
      window.quelmiraBench.ready = performance.now();
      // Told on the console, which the benchmark waits for without running anything in the page.
      console.debug('quelmira-bench-ready');
      observer.disconnect();
    }
  }).observe(document, { childList: true, subtree: true, attributes: true });
  let start = 0;
  window.addEventListener(
    'keydown',
    () => {
      start = performance.now();
    },
    { capture: true },
  );
  window.addEventListener('keydown', () => {
    document.getElementById('Label1').offsetWidth; // the layout the key causes
    window.quelmiraBench.keys.push(performance.now() - start);
  });
}

const firstPaint = (page) =>
  page
    .waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0)
    .then(() =>
      page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime),
    );

// The link a page's requests go over: loopback as it is, or emulated.
const links = [
  { name: 'loopback', goals: { paint: 1.1, keys: 1.3 } },
  {
    name: '"Slow 4G"',
    conditions: {
      offline: false,
      latency: 562.5,
      downloadThroughput: 180_000,
      uploadThroughput: 84_375,
    },
    goals: { paint: 0.8, keys: 1.3 },
  },
];

async function openOver(context, link) {
  const page = await context.newPage();
  if (link.conditions) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', link.conditions);
  }
  // The same marks on both pages, so that their cost is on both sides; the bare page never
  // starts Form1, so they only watch there.
  await page.addInitScript(instrument, prerendered);
  return page;
}

async function visitPage(context, url, link) {
  const page = await openOver(context, link);
  // Playwright's first wait in a page compiles its own script there, tens of milliseconds of the
  // page's main thread: the page is let start before the benchmark runs anything in it.
  const ready = page.waitForEvent('console', {
    predicate: (message) => message.text() === 'quelmira-bench-ready',
    timeout: 60_000,
  });
  await page.goto(url, { waitUntil: 'commit' });
  await ready;
  await page.keyboard.press('2');
  await page.waitForFunction(() => window.quelmiraBench.keys.length > 0);
  // Chromium may file the paint entry after the key is handled on a fast machine.
  const paint = await firstPaint(page);
  const marks = await page.evaluate(() => ({
    ready: window.quelmiraBench.ready,
    key: window.quelmiraBench.keys[0],
  }));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  return { paint, ...marks };
}

async function visitBare(context, url, link) {
  const page = await openOver(context, link);
  await page.goto(url);
  const paint = await firstPaint(page);
  await page.close();
  return { paint };
}

// A file as a static host sends it: text compressed, pictures as they are.
const sizes = new Map();
function sent(file) {
  if (!sizes.has(file)) {
    const bytes = statSync(file).size;
    sizes.set(
      file,
      file.endsWith('.png')
        ? { bytes, gzip: bytes, brotli: bytes }
        : {
            bytes,
            gzip: execFileSync('gzip', ['-9', '-n', '-c', file]).length,
            brotli: execFileSync('brotli', ['-q', '11', '-c', file]).length,
          },
    );
  }
  return sizes.get(file);
}
const fileOf = (folder, path) => join(folder, path.endsWith('/') ? `${path}index.html` : path);

// Both served as hosts serve them.
const host = { dates: true, compress: true, http2: true };
const pageHost = await servePage(host);
const bareHost = await servePage({ ...host, folders: { '/': bareFolder } });
const certificate = testCertificate();
let asked = [];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const shown = (value) => value.toFixed(value < 10 ? 2 : 1);
const line = (name, values, unit = 'ms') =>
  console.log(
    `${name.padEnd(52)}${shown(median(values)).padStart(9)} ${unit}` +
      `  (${shown(Math.min(...values))}–${shown(Math.max(...values))})`,
  );

for (const link of links) {
  const series = { page: [], again: [], bare: [] };
  for (let run = 0; run < runs + 1; run += 1) {
    const order = run % 2 === 0 ? ['page', 'bare'] : ['bare', 'page'];
    const measured = {};
    for (const which of order) {
      const browser = await launchChromium({ certificate });
      if (which === 'page') {
        const before = pageHost.requests.length;
        measured.page = await visitPage(browser, pageHost.url, link);
        asked = pageHost.requests.slice(before);
        if (!link.conditions) {
          measured.again = await visitPage(browser, pageHost.url, link);
        }
      } else {
        measured.bare = await visitBare(browser, bareHost.url, link);
      }
      await browser.close();
    }
    if (run > 0) {
      // the first run warms the caches of the machine
      for (const [name, marks] of Object.entries(measured)) {
        series[name].push(marks);
      }
    }
  }

  console.log(
    `== ${link.name}: ${runs} runs, each page in a Chromium just started with a new profile, in turn`,
  );
  const paint = (name) => series[name].map((marks) => marks.paint);
  line('bare page: navigation to first paint', paint('bare'));
  line('first visit: navigation to first paint', paint('page'));
  line(
    'first visit: navigation to Form1 taking keys',
    series.page.map((marks) => marks.ready),
  );
  line(
    "first visit: the first key's handling",
    series.page.map((marks) => marks.key),
  );
  if (series.again.length > 0) {
    line('again (service worker): navigation to first paint', paint('again'));
    line(
      'again: navigation to Form1 taking keys',
      series.again.map((marks) => marks.ready),
    );
    line(
      "again: the first key's handling",
      series.again.map((marks) => marks.key),
    );
  }
  const bare = median(paint('bare'));
  const ratio = (value, goal) => `${(value / bare).toFixed(2)} (goal ≤ ${goal})`;
  console.log(
    `first paint / bare page's first paint: ${ratio(median(paint('page')), link.goals.paint)}`,
  );
  console.log(
    `taking keys / bare page's first paint: ${ratio(median(series.page.map((m) => m.ready)), link.goals.keys)}`,
  );
}

console.log('== what the last first visit was sent, each address as often as it was asked for');
console.log(
  `${'address'.padEnd(40)}${'bytes'.padStart(9)}${'gzip'.padStart(9)}${'brotli'.padStart(9)}`,
);
const total = { bytes: 0, gzip: 0, brotli: 0 };
for (const path of asked) {
  const size = sent(fileOf(pageFolder, path));
  console.log(
    `${path.padEnd(40)}${[size.bytes, size.gzip, size.brotli].map((n) => String(n).padStart(9)).join('')}`,
  );
  for (const key of Object.keys(total)) {
    total[key] += size[key];
  }
}
console.log(
  `${'total'.padEnd(40)}${[total.bytes, total.gzip, total.brotli].map((n) => String(n).padStart(9)).join('')}`,
);
console.log(
  `against ${budget.toLocaleString('en')} bytes: gzip ${(total.gzip / budget).toFixed(2)}, ` +
    `brotli ${(total.brotli / budget).toFixed(2)}`,
);

// One digit typed on a long display: the key's handling, 200 keys each.
const browser = await launchChromium({ certificate });
await browser.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: pageHost.url });
const page = await browser.newPage();
await page.addInitScript(instrument, prerendered);
await page.goto(pageHost.url);
await page.waitForFunction(() => window.quelmiraBench.ready > 0);
console.log('== typing');
for (const digits of [10, 1_000_000]) {
  await page.evaluate(
    (text) => navigator.clipboard.writeText(text),
    '1234567890'.repeat(digits / 10),
  );
  await page.keyboard.press('Control+V');
  await page.waitForFunction(
    (length) =>
      document.querySelector('#Label1 .spoken:not(:empty)') &&
      document.querySelector('#Label1 .shown').textContent.length === Math.min(length, 256),
    digits,
  );
  await page.evaluate(() => {
    window.quelmiraBench.keys = [];
  });
  for (let key = 0; key < 200; key += 1) {
    await page.keyboard.press('7');
  }
  line(
    `one digit typed on ${digits.toLocaleString('en')} digits`,
    await page.evaluate(() => window.quelmiraBench.keys),
  );
}
await browser.close();
await pageHost.close();
await bareHost.close();
