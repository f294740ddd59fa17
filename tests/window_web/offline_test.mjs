// The page as it treats the network and the browser's storage, in Chromium: on the first visit,
// served as a static host serves it, it asks for its own files only, each once, and after that
// for nothing while it is used; its policy stops any connection it would make to another host; it keeps no cookie and nothing in storage but its service
// worker's copy of its own files, each once; and a reload with the network cut (the server gone,
// the browser offline) opens the page from that copy, and it works. (How a new release of the
// page replaces that copy: update_test.)
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  displayShows,
  launchChromium,
  pageFolder,
  pressKey,
  servePage,
  setClipboard,
  state,
  stopChromium,
} from './driver.mjs';

let server;
let browser;
let page;
const requested = [];

before(async () => {
  // As a static host serves it: each file with its time as Last-Modified, no Cache-Control.
  server = await servePage({ dates: true });
  browser = await launchChromium();
  await browser.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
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

// The icons that the manifest names, for installing the page.
const manifest = JSON.parse(readFileSync(join(pageFolder, 'manifest.webmanifest'), 'utf8'));
const installIcons = manifest.icons.map((icon) => icon.src);

test("the first visit asks for the page's own files, each once, and using the page asks for nothing", async () => {
  const asked = server.requests.map((path) => (path === '/' ? 'index.html' : path.slice(1)));
  for (const name of asked) {
    assert.ok(pageFiles.includes(name), `asked for ${name}`);
  }
  const twice = asked.filter((name, i) => asked.indexOf(name) !== i);
  assert.deepEqual(twice, [], 'asked for more than once');
  // The browser asks for one of them itself, the one it would show to offer installing the page;
  // the page and its worker ask for none.
  const icons = installIcons.filter((name) => asked.includes(name));
  assert.ok(icons.length <= 1, `icons for installing asked for: ${icons}`);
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

test("the page's policy stops every connection it would make but to its own host", async () => {
  // The same server by another name: another origin, whose requests the server would log.
  const elsewhere = server.url.replace('127.0.0.1', 'localhost');
  const blocked = await page.evaluate(async (url) => {
    const violations = [];
    document.addEventListener('securitypolicyviolation', (event) =>
      violations.push(event.effectiveDirective),
    );
    const fetched = await Promise.all(
      [`${url}probe`, 'data:text/plain,x'].map((address) =>
        fetch(address).then(
          () => 'fetched',
          () => 'refused',
        ),
      ),
    );
    const beacon = navigator.sendBeacon(`${url}beacon`, 'x');
    // The beacon's refusal is reported when the browser comes to send it.
    const refused = () => violations.filter((directive) => directive === 'connect-src').length >= 3;
    for (const deadline = performance.now() + 5000; !refused() && performance.now() < deadline;) {
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    return { fetched, beacon, violations };
  }, elsewhere);
  assert.deepEqual(blocked.fetched, ['refused', 'refused']);
  assert.deepEqual(blocked.violations, ['connect-src', 'connect-src', 'connect-src']);
  assert.ok(!server.requests.some((path) => path === '/probe' || path === '/beacon'));
});

test("no cookie, nothing in storage but the service worker's copy of the page's files", async () => {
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
  // address, whatever address it was opened by; none of the icons for installing.
  const release = pageFiles.find((name) => name.includes('/')).split('/')[0];
  assert.deepEqual(kept.caches, [`quelmira ${server.url} ${release}`]);
  const cached = [
    './',
    ...pageFiles.filter((name) => !['sw.js', 'index.html', ...installIcons].includes(name)),
  ];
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

test('the module compiles as it arrives where the host sends it as WebAssembly, else from the whole file', async (t) => {
  const wasm = /\.wasm$/;
  for (const [type, fallsBack] of [
    ['application/wasm', false],
    ['application/octet-stream', true],
  ]) {
    await t.test(type, async () => {
      const host = await servePage({
        headers: (name) => (wasm.test(name) ? { 'Content-Type': type } : {}),
      });
      const other = await launchChromium();
      try {
        const opened = await other.newPage();
        const said = [];
        opened.on('console', (message) => said.push(message.text()));
        await opened.goto(host.url);
        await opened.waitForSelector('#Command13');
        await pressKey(opened, '2');
        await pressKey(opened, 'Backspace');
        assert.equal((await state(opened)).display, '1.4142135623731');
        assert.equal(
          said.some((text) => text.includes('falling back to ArrayBuffer')),
          fallsBack,
          said.join('\n'),
        );
        if (!fallsBack) {
          assert.equal(host.requests.filter((path) => wasm.test(path)).length, 1);
        }
      } finally {
        await other.close();
        await host.close();
      }
    });
  }
});
