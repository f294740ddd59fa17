// Keys typed on a slow mobile link, in Chromium with the link emulated (DevTools' network
// conditions, which WebDriver gives neither Firefox nor WebKitGTK), the host sending text with
// gzip: each row a first visit in a browser context of its own, its keys typed as soon as the form
// is first painted, before the page has started; once Form1 has started, the display, the focus
// and the menu must be what the keys give on a started page. The rows of a link load at once.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { fastInput, launchChromiumContexts, servePage } from './driver.mjs';

const links = [
  ['2 s and 20 KB/s', { latency: 2000, downloadThroughput: 20_000, uploadThroughput: 20_000 }],
  // DevTools' own profile.
  ['"Slow 4G"', { latency: 562.5, downloadThroughput: 180_000, uploadThroughput: 84_375 }],
];

const digitDone = { display: '3', focus: 'Command13', menuOpen: false };
const rows = [
  ['Backspace', ['9', 'Backspace'], digitDone],
  ['Tab', ['Tab', 'Tab'], { display: '', focus: 'Command3', menuOpen: false }],
  ['Enter', ['Tab', 'Tab', 'Enter'], digitDone],
  ['Space', ['Tab', 'Tab', 'Space'], digitDone],
  [
    'Ctrl+V',
    ['Control+V', 'Backspace'],
    { display: '9', focus: 'Command13', menuOpen: false },
    '81',
  ],
  // The browser's own menu, where it shows one, has the keys until Escape; the page's does not open.
  [
    'Shift+F10',
    ['9', 'Shift+F10', 'Escape', '8'],
    { display: '98', focus: 'Command13', menuOpen: false },
  ],
  [
    'the Menu key',
    ['9', 'ContextMenu', 'Escape', '8'],
    { display: '98', focus: 'Command13', menuOpen: false },
  ],
];

let server;
let chromium;
before(async () => {
  server = await servePage({ compress: true });
  chromium = await launchChromiumContexts();
});
after(async () => {
  await chromium.close();
  await server.close();
});

function formNow() {
  return {
    display: document.querySelector('#Label1 .shown').textContent,
    focus: document.activeElement ? document.activeElement.id : '',
    menuOpen: !document.querySelector('.menu').hidden,
  };
}

// One first visit on the link: the keys typed at the first paint, and what they give.
async function typedAtFirstPaint(conditions, keys, clipboard) {
  const context = await chromium.newContext({ viewport: { width: 694, height: 346 } });
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
    const page = await context.newPage();
    // Whether Form1 had started when each key reached the page, recorded before any listener of
    // the page's own.
    await page.addInitScript(() => {
      window.quelmiraKeysAtStart = [];
      window.addEventListener(
        'keydown',
        () => {
          const form = document.getElementById('Form1');
          window.quelmiraKeysAtStart.push(Boolean(form && form.hasAttribute('data-started')));
        },
        true,
      );
    });
    const input = await fastInput(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...conditions });
    await page.goto(server.url, { waitUntil: 'commit' });
    // The first frame with the form in it: no frame is drawn while the page waits for a style
    // sheet, so that the form is there at the first frame when it is drawn as it comes.
    const drawn = () => document.getElementById('Command1') !== null;
    await page.waitForFunction(drawn, null, { polling: 'raf', timeout: 60_000 });
    if (clipboard) {
      await page.evaluate((text) => navigator.clipboard.writeText(text), clipboard);
    }
    await input.perform(keys.map((press) => ({ press })));
    // The keys kept are done in the task that marks the start.
    await page.waitForSelector('#Form1[data-started]', { timeout: 60_000 });
    const { display, focus, menuOpen } = await page.evaluate(formNow);
    const started = await page.evaluate(() => window.quelmiraKeysAtStart);
    return {
      typedBeforeStart: started.length === keys.length && !started.includes(true),
      display,
      focus,
      menuOpen,
    };
  } finally {
    await context.close();
  }
}

// A row whose keys came only after the start, the test being slower than the link (both cores
// busy), is visited again, up to three times in all.
async function typedBeforeStart(conditions, keys, clipboard) {
  let result;
  for (let visit = 0; visit < 3 && !result?.typedBeforeStart; visit += 1) {
    result = await typedAtFirstPaint(conditions, keys, clipboard);
  }
  return result;
}

for (const [link, conditions] of links) {
  test(`keys typed at the first paint on a link of ${link} are all done`, async () => {
    const results = await Promise.all(
      rows.map(([, keys, , clipboard]) => typedBeforeStart(conditions, keys, clipboard)),
    );
    const got = {};
    const wanted = {};
    rows.forEach(([name, keys, outcome], i) => {
      const row = `${name}: ${keys.join(', ')}`;
      got[row] = results[i];
      wanted[row] = { typedBeforeStart: true, ...outcome };
    });
    assert.deepEqual(got, wanted);
  });
}
