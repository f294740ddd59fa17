// The page as it treats the network and the browser's storage, in Chromium: on the first visit
// it asks for its own files only, and after that for nothing while it is used; its policy stops
// any connection it would make; it keeps no cookie and nothing in storage but its service
// worker's copy of its own files, each once; and a reload with the network cut (the server gone,
// the browser offline) opens the page from that copy, and it works. (How a new release of the
// page replaces that copy: update_test.)
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  displayShows,
  pageFolder,
  pressKey,
  setClipboard,
  startChromium,
  state,
  stopChromium,
} from './driver.mjs';

let server;
let browser;
let page;
const requested = [];

before(async () => {
  ({ server, browser } = await startChromium({ clipboard: true }));
  browser.on('request', (request) => {
    if (!request.url().startsWith('data:')) {
      requested.push(request.url());
    }
  });
  page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForSelector('#Form1[data-started]');
  await page.evaluate(() => navigator.serviceWorker.ready);
});
after(() => stopChromium({ server, browser }));

// index.html, sw.js and the manifest, and the release's files in its folder.
const pageFiles = readdirSync(pageFolder, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile())
  .map((entry) => join(entry.parentPath ?? entry.path, entry.name).slice(pageFolder.length + 1))
  .sort();

test('the first visit asks for the page\'s own files, and using the page asks for nothing', async () => {
  const asked = new Set(server.requests.map((path) => (path === '/' ? 'index.html' : path.slice(1))));
  for (const name of asked) {
    assert.ok(pageFiles.includes(name), `asked for ${name}`);
  }
  const before_ = [server.requests.length, requested.length];
  for (const key of ['2', 'Backspace', 'Control+C', 'Shift+F10', 'Escape']) {
    await pressKey(page, key);
  }
  await setClipboard(page, '1E+3');
  await page.keyboard.press('Control+V');
  await displayShows(page, '1000');
  const box = await page.locator('#Label1').boundingBox();
  await page.mouse.move(box.x + 20, box.y + 20);
  await page.mouse.click(box.x + 20, box.y + 20, { button: 'right' });
  await page.keyboard.press('Escape');
  assert.equal((await state(page)).display, '1000');
  assert.deepEqual([server.requests.length, requested.length], before_);
});

test('the page\'s policy stops every connection it would make', async () => {
  const blocked = await page.evaluate(async (url) => {
    const violations = [];
    document.addEventListener('securitypolicyviolation', (event) => violations.push(event.effectiveDirective));
    const fetched = await fetch(`${url}probe`).then(
      () => 'fetched',
      () => 'refused',
    );
    const beacon = navigator.sendBeacon(`${url}beacon`, 'x');
    // The beacon's refusal is reported when the browser comes to send it.
    const refused = () => violations.filter((directive) => directive === 'connect-src').length >= 2;
    for (const deadline = performance.now() + 5000; !refused() && performance.now() < deadline; ) {
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    return { fetched, beacon, violations };
  }, server.url);
  assert.equal(blocked.fetched, 'refused');
  assert.deepEqual(blocked.violations, ['connect-src', 'connect-src']);
  assert.ok(!server.requests.some((path) => path === '/probe' || path === '/beacon'));
});

test('no cookie, nothing in storage but the service worker\'s copy of the page\'s files', async () => {
  const kept = await page.evaluate(async () => {
    const caches_ = await caches.keys();
    const files = [];
    for (const name of caches_) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        files.push(new URL(request.url).pathname.slice(1) || './');
      }
    }
    return {
      cookie: document.cookie,
      local: localStorage.length,
      session: sessionStorage.length,
      databases: (await indexedDB.databases()).length,
      caches: caches_,
      files: files.sort(),
    };
  });
  assert.deepEqual(
    { cookie: kept.cookie, local: kept.local, session: kept.session, databases: kept.databases },
    { cookie: '', local: 0, session: 0, databases: 0 },
  );
  // One cache, named after the page's folder and its release; the page once, by that folder's
  // address, whatever address it was opened by.
  const release = pageFiles.find((name) => name.includes('/')).split('/')[0];
  assert.deepEqual(kept.caches, [`quelmira ${server.url} ${release}`]);
  const cached = ['./', ...pageFiles.filter((name) => name !== 'sw.js' && name !== 'index.html')];
  assert.deepEqual(kept.files, cached.sort());
});

test('a reload with the network cut opens the page from the service worker, and it works', async () => {
  await server.close();
  await browser.setOffline(true);
  await page.reload();
  await page.waitForSelector('#Form1[data-started]');
  await pressKey(page, '2');
  await pressKey(page, 'Backspace');
  assert.equal((await state(page)).display, '1.4142135623731');
  await browser.setOffline(false);
});
