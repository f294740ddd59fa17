// How a new release of the page reaches a browser that keeps an older one, in Chromium, on hosts
// as they are commonly set up: release A, then release B put in its place, first half uploaded,
// then whole; each visit must get the files of one release, every one of them as that release
// has it, never a mix; A's copy must serve, online and offline, until B's worker has installed,
// and from the next visit on B, whole. Then: two copies of the page in two folders of one host,
// and hosts that redirect index.html or serve "clean URLs". And where things go: A's copy kept
// when B's worker activates with no page open; the copy deleted while the worker stays, and
// made again; an index.html kept by a browser (without a service worker) whose release the host
// no longer has.
//
// Release A is the page as built. Release B is A with a comment line added to the end of every
// script of its folder, assembled again by the build's own assemble_page.cmake: it differs from A
// in those, and so in the release's name wherever it appears, and in nothing else.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  appendFileSync,
  cpSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  utimesSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { launchChromiumContexts, pageFolder, pressKey, servePage } from './driver.mjs';

// Set by CTest (tests/window_web/CMakeLists.txt): cmake, and the page's sources (window/web).
const cmake = process.env.QUELMIRA_CMAKE || 'cmake';
const sources = process.env.QUELMIRA_WEB_SOURCES;

const work = mkdtempSync(join(tmpdir(), 'quelmira-releases-'));
const chromium = await launchChromiumContexts();
after(async () => {
  await chromium.close();
  rmSync(work, { recursive: true, force: true });
});

const releaseIn = (folder) => readdirSync(folder).find((name) => /^[0-9a-f]{16}$/.test(name));

// Every file of the folder, dated as the release zip dates them: all at one time.
function dateFiles(folder, time) {
  for (const entry of readdirSync(folder, { recursive: true })) {
    utimesSync(join(folder, entry), time, time);
  }
}

const a = join(work, 'a');
cpSync(pageFolder, a, { recursive: true });
const b = join(work, 'b');
{
  const files = join(work, 'b-files');
  cpSync(join(pageFolder, releaseIn(pageFolder)), files, { recursive: true });
  for (const name of readdirSync(files).filter((file) => file.endsWith('.js'))) {
    appendFileSync(join(files, name), '\n// release B\n');
  }
  const templates = ['index.html.in', 'manifest.webmanifest.in'].map((name) => join(sources, name));
  // The files that A's worker does not keep, B's does not either.
  const aWorker = readFileSync(join(pageFolder, 'sw.js'), 'utf8');
  const [kept, unkept] = [true, false].map((keeps) =>
    readdirSync(files)
      .filter((name) => aWorker.includes(`/${name}"`) === keeps)
      .map((name) => join(files, name))
      .join(';'),
  );
  execFileSync(cmake, [
    `-DPAGE_DIR=${b}`,
    `-DFILES=${kept}`,
    `-DUNKEPT_FILES=${unkept}`,
    `-DTEMPLATES=${templates.join(';')}`,
    `-DSERVICE_WORKER=${join(sources, 'sw.js.in')}`,
    `-DEARLY_SCRIPT=${join(sources, 'early.js')}`,
    // The form's pieces that the build wrote from the control table, in its tree beside the page.
    `-DMARKUP=${join(pageFolder, '..', 'window', 'web', 'markup')}`,
    '-P',
    join(sources, 'assemble_page.cmake'),
  ]);
}
// Dates long past, B's a month after A's: a browser may keep such files for weeks on their
// dates alone (heuristic freshness), unless told otherwise.
const day = 24 * 3600;
const releaseTime = Math.floor(Date.now() / 1000) - 400 * day;
dateFiles(a, releaseTime);
dateFiles(b, releaseTime + 30 * day);
// B half uploaded: its module cut in half, as a host serves a file still being copied.
const bHalf = join(work, 'b-half');
cpSync(b, bHalf, { recursive: true });
{
  const module = join(bHalf, releaseIn(b), 'quelmira.wasm');
  const whole = readFileSync(module);
  writeFileSync(module, whole.subarray(0, whole.length >> 1));
  dateFiles(bHalf, releaseTime + 30 * day);
}
const releases = { A: a, B: b };

// The file a folder of the page holds at a path of the page's address (its folder's own
// address, index.html and index being the page), or undefined.
function fileAt(folder, path) {
  const name = path === '' || path === 'index' ? 'index.html' : path;
  try {
    return readFileSync(join(folder, name));
  } catch {
    return undefined;
  }
}

// Watches for a new worker in every page the browser opens: update gives the state of the last
// one found ('installing', 'installed', 'activating', 'activated', or 'redundant' if its install
// failed), 'none' until one is.
function watchUpdates() {
  window.quelmiraUpdate = 'none';
  const follow = (worker) => {
    window.quelmiraUpdate = worker.state;
    worker.addEventListener('statechange', () => {
      window.quelmiraUpdate = worker.state;
    });
  };
  navigator.serviceWorker.getRegistration().then((registration) => {
    if (registration) {
      registration.addEventListener('updatefound', () => follow(registration.installing));
      if (registration.installing) {
        follow(registration.installing);
      }
    }
  });
}

// A browser that has never seen the page, and a host that serves it.
async function openBrowser(host) {
  const server = await servePage(host);
  const browser = await chromium.newContext({ viewport: { width: 694, height: 346 } });
  await browser.addInitScript(watchUpdates);
  const page = await browser.newPage();
  return { server, browser, page, close: () => browser.close().then(server.close) };
}

// A visit to address (a reload if none): every file the page got, as [path under the page's
// folder, contents], once it works: "2" and Backspace give the root of 2.
async function visit(page, folder, address) {
  const loaded = [];
  const take = (response) => loaded.push(response);
  page.on('response', take);
  try {
    await (address ? page.goto(address) : page.reload());
    await page.waitForSelector('#Command13');
    await pressKey(page, '2');
    await pressKey(page, 'Backspace');
    await page.waitForFunction(
      () => document.querySelector('#Label1 .shown')?.textContent === '1.4142135623731',
      null,
      { timeout: 10000 },
    );
  } finally {
    page.off('response', take);
  }
  return Promise.all(
    loaded.map(async (response) => [
      new URL(response.url()).pathname.slice(folder.length),
      await response.body(),
    ]),
  );
}

// Asserts that a visit got release name's files, all of them: each file exactly as that release
// has it at that address, and every script of it.
function assertWhole(loaded, name, when) {
  const of = (path, body) =>
    Object.keys(releases)
      .filter((release) => fileAt(releases[release], path)?.equals(body))
      .join('') || 'no release';
  const got = loaded.map(([path, body]) => `${path || './'}: ${of(path, body)}`);
  const release = releaseIn(releases[name]);
  const needed = readdirSync(join(releases[name], release))
    .filter((file) => file.endsWith('.js'))
    .map((file) => `${release}/${file}: ${name}`);
  assert.deepEqual(
    {
      wrong: got.filter((line) => !line.endsWith(`: ${name}`)),
      missing: needed.filter((line) => !got.includes(line)),
    },
    { wrong: [], missing: [] },
    `${when}: the files of release ${name} expected, got\n${got.join('\n')}`,
  );
}

async function visitOffline(opened, address) {
  await opened.browser.setOffline(true);
  try {
    return await visit(opened.page, '/', address);
  } finally {
    await opened.browser.setOffline(false);
  }
}

// Whether the page gets the file at address, asked for past the HTTP cache.
function loads(address) {
  return fetch(address, { cache: 'no-store' }).then(
    (response) => response.ok,
    () => false,
  );
}

// Reads until what is read satisfies done, or until the deadline; gives what was read last.
async function settled(read, done, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let value = await read();
  while (!done(value) && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    value = await read();
  }
  return value;
}

// The worker found on the last visit, once it has installed or failed to, and no other install
// is under way (the browser may try again at once).
async function updated(page, outcome) {
  const update = await settled(
    () =>
      page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const busy = Boolean(registration.installing || registration.waiting);
        return { state: window.quelmiraUpdate, busy };
      }),
    ({ state, busy }) => !busy && ['activated', 'redundant'].includes(state),
    30000,
  );
  assert.deepEqual(update, { state: outcome, busy: false });
}

// Waits until the origin's caches are those named, in any order.
async function cachesBecome(page, names) {
  const wanted = [...names].sort();
  const now = await settled(
    () => page.evaluate(async () => (await caches.keys()).sort()),
    (keys) => JSON.stringify(keys) === JSON.stringify(wanted),
  );
  assert.deepEqual(now, wanted);
}

const hosts = [
  ['old Last-Modified dates and no Cache-Control', { dates: true }],
  [
    'Cache-Control: max-age=3600 on scripts',
    { headers: (name) => (name.endsWith('.js') ? { 'Cache-Control': 'max-age=3600' } : {}) },
  ],
];

for (const [name, host] of hosts) {
  test(`a new release, half uploaded and then whole, on a host that sends ${name}`, async (t) => {
    const opened = await openBrowser({ ...host, folders: { '/': a } });
    const { server, page } = opened;
    try {
      assertWhole(await visit(page, '/', server.url), 'A', 'the first visit');
      await page.waitForFunction(() => navigator.serviceWorker.controller, null, {
        timeout: 30000,
      });
      assertWhole(await visitOffline(opened), 'A', 'offline');

      server.host.folders = { '/': bHalf };
      assertWhole(await visit(page, '/'), 'A', 'the visit that finds B half uploaded');
      await updated(page, 'redundant');
      assertWhole(await visitOffline(opened), 'A', 'offline, after B failed to install');

      server.host.folders = { '/': b };
      assertWhole(await visit(page, '/'), 'A', 'the visit that finds B whole');
      const asked = server.requests.length;
      await updated(page, 'activated');
      const install = server.requests.slice(asked).filter((path) => path !== '/sw.js');
      assert.deepEqual(install, [...new Set(install)], 'a file fetched twice');
      // The page of A, still open under B's worker now, asks for a file of A again, past the
      // browser's own caches, as one still loading would: it gets it, offline too.
      await opened.browser.setOffline(true);
      const file = `${releaseIn(a)}/core.js`;
      assert.ok(await page.evaluate(loads, file), `${file} offline, under B's worker`);
      await opened.browser.setOffline(false);
      assertWhole(await visit(page, '/'), 'B', 'the next visit');
      t.diagnostic('B shows from the first visit after the one that found it whole');
      assertWhole(await visitOffline(opened), 'B', 'offline');
      await cachesBecome(page, [`quelmira ${server.url} ${releaseIn(b)}`]);
    } finally {
      await opened.close();
    }
  });
}

test('two copies of the page in two folders of one host, each its own offline copy', async () => {
  const opened = await openBrowser({ folders: { '/a/': a, '/b/': b } });
  const { server, page } = opened;
  try {
    // Caches there before: those of the page's first worker, for /a/ and for /b/, and one of
    // another page of the host.
    await page.goto(`${server.url}elsewhere`);
    await page.evaluate(async (url) => {
      const put = async (name, address) =>
        (await caches.open(name)).put(`${url}${address}`, new Response('x'));
      await put('quelmira-0123456789abcdef', 'a/');
      await put('quelmira-0123456789abcdef', 'a/main.js');
      await put('quelmira-fedcba9876543210', 'b/');
      await put('another page', 'c/');
    }, server.url);
    const kept = (folder, release) => `quelmira ${server.url}${folder}/ ${releaseIn(release)}`;
    for (const [folder, release, others] of [
      ['a', a, ['quelmira-fedcba9876543210', 'another page']],
      ['b', b, [kept('a', a), 'another page']],
    ]) {
      await visit(page, `/${folder}/`, `${server.url}${folder}/`);
      await page.waitForFunction(() => navigator.serviceWorker.controller, null, {
        timeout: 30000,
      });
      // The first worker's cache for this folder goes once a page of this one has loaded.
      await visit(page, `/${folder}/`);
      await cachesBecome(page, [kept(folder, release), ...others]);
    }
    await opened.browser.setOffline(true);
    for (const [folder, release] of [
      ['a', 'A'],
      ['b', 'B'],
    ]) {
      const loaded = await visit(page, `/${folder}/`, `${server.url}${folder}/`);
      assertWhole(loaded, release, `/${folder}/ offline`);
    }
  } finally {
    await opened.close();
  }
});

// On a host that moves index.html, the page by the addresses it may be opened by besides its
// folder's, online once the worker has installed, and offline.
const movers = [
  [
    'redirects index.html to its folder',
    { redirects: { '/index.html': '/' } },
    ['index.html', '?from=home'],
  ],
  ['serves clean URLs', { cleanUrls: true }, ['index.html', 'index?from=home']],
];

for (const [name, host, addresses] of movers) {
  test(`a host that ${name}`, async () => {
    const opened = await openBrowser({ ...host, folders: { '/': a } });
    const { server, page } = opened;
    try {
      await visit(page, '/', server.url);
      await page.waitForFunction(() => navigator.serviceWorker.controller, null, {
        timeout: 30000,
      });
      for (const offline of [false, true]) {
        await opened.browser.setOffline(offline);
        for (const address of addresses) {
          const loaded = await visit(page, '/', `${server.url}${address}`);
          assertWhole(loaded, 'A', `${address} ${offline ? 'offline' : 'online'}`);
        }
      }
    } finally {
      await opened.close();
    }
  });
}

test("no activation drops the copy of the release before: B's worker, activated with no page open, leaves A's", async () => {
  const opened = await openBrowser({ folders: { '/app/': a } });
  const { server, browser } = opened;
  try {
    const page = await browser.newPage();
    await visit(page, '/app/', `${server.url}app/`);
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 30000 });
    await page.close();
    await opened.page.close();
    // B found by a page of the host outside the page's folder, none of the folder's open.
    server.host.folders = { '/app/': b };
    const outside = await browser.newPage();
    await outside.goto(`${server.url}elsewhere`);
    await outside.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration('/app/');
      await registration.update();
      const worker = registration.installing || registration.waiting || registration.active;
      if (worker.state !== 'activated') {
        await new Promise((resolve, reject) =>
          worker.addEventListener('statechange', () => {
            if (worker.state === 'activated') {
              resolve();
            } else if (worker.state === 'redundant') {
              reject(new Error('B did not install'));
            }
          }),
        );
      }
    });
    const kept = (release) => `quelmira ${server.url}app/ ${releaseIn(release)}`;
    assert.deepEqual(
      (await outside.evaluate(() => caches.keys())).sort(),
      [kept(a), kept(b)].sort(),
    );
    // A page of B, the only one open, lets A's copy go.
    assertWhole(await visit(outside, '/app/', `${server.url}app/`), 'B', 'the next visit');
    await cachesBecome(outside, [kept(b)]);
  } finally {
    await opened.close();
  }
});

test('the copy of the release deleted while its worker stays is made again on the next visit with a network', async () => {
  const opened = await openBrowser({ folders: { '/': a } });
  const { server, page } = opened;
  try {
    await visit(page, '/', server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 30000 });
    const copy = [`quelmira ${server.url} ${releaseIn(a)}`];
    await cachesBecome(page, copy);
    await page.evaluate(async () =>
      Promise.all((await caches.keys()).map((name) => caches.delete(name))),
    );
    assertWhole(await visit(page, '/'), 'A', 'the visit after the copy went');
    await cachesBecome(page, copy);
    assertWhole(await visitOffline(opened), 'A', 'offline, after the copy was made again');
  } finally {
    await opened.close();
  }
});

test("an index.html kept by the browser whose release the host no longer has loads the host's release", async () => {
  // A browser without the page's service worker (as Firefox's private windows) that has kept
  // index.html and nothing else of A: a host whose pages may be kept an hour, its other files
  // only to be asked for again.
  const server = await servePage({
    folders: { '/': a },
    headers: (name) => ({ 'Cache-Control': name === 'index.html' ? 'max-age=3600' : 'no-cache' }),
  });
  const browser = await chromium.newContext({
    serviceWorkers: 'block',
    viewport: { width: 694, height: 346 },
  });
  try {
    const page = await browser.newPage();
    await visit(page, '/', server.url);
    server.host.folders = { '/': b };
    const asked = server.requests.length;
    await page.goto(`${server.url}`);
    // A's index.html, from the browser's cache, finds its main.js gone and the host's index.html
    // naming B, and loads again.
    await page.waitForFunction(
      (release) => document.querySelector('script[type="module"]')?.src.includes(release),
      releaseIn(b),
      { timeout: 15000 },
    );
    await page.waitForSelector('#Form1[data-started]');
    await page.waitForLoadState('load');
    const since = server.requests.slice(asked);
    assert.ok(since.includes(`/${releaseIn(a)}/main.js`), `A's main.js asked for: ${since}`);
    assertWhole(await visit(page, '/'), 'B', 'the visit after');
  } finally {
    await browser.close();
    await server.close();
  }
});
