// How the page starts, whatever comes of its files, in the engine QUELMIRA_ENGINE names:
// - with every file of the release held back by the test's server (a link that brings nothing
//   after index.html for a while), the form is drawn from index.html alone, and the opening of
//   the first model sequence (Tab, clicks, digits, a point, Space, Enter) given to it, then
//   Shift+F10 and Escape, is done once the files are let through: the display and the focus the
//   reference model gives (tests/model/window_model.h, through web_cases), no menu open;
//   meanwhile, from about five seconds on, words say that the start takes long, gone once it
//   has started;
// - where a file the start needs does not come (the host lost it, or the network is down), words
//   in place of the form say which, or that the network is, not the browser.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { buttonCentres, cases, servePage } from './driver.mjs';
import { engineName, startEngine, until } from './engines.mjs';

const late =
  '読み込みに時間がかかっています。このまましばらくお待ちください。起動しないときは、接続を確かめてから再読み込みしてください。';
const missing = (file) =>
  `ページのファイル「${file}」がサーバーにないため、起動できません。しばらくしてから再読み込みしてください。`;
const network =
  'ネットワークにつながらないため、起動できません。接続を確かめてから再読み込みしてください。';

let engine;
const servers = [];
before(async () => {
  engine = await startEngine(engineName, { loading: true });
});
after(async () => {
  await engine.close();
  for (const server of servers) {
    server.release();
    await server.close();
  }
});

async function serve(host) {
  const server = await servePage(host);
  servers.push(server);
  return server;
}

// Run in the page before its own scripts: when it was first painted, and when each of the words
// first showed (ms from the navigation's start), looked at every frame.
function watchStart() {
  const seen = {};
  window.quelmiraSeen = seen;
  const shown = (element) => {
    const style = element && getComputedStyle(element);
    return Boolean(
      style && style.display !== 'none' && style.visibility === 'visible' && element.textContent,
    );
  };
  const look = () => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    if (paint && seen.paint === undefined) {
      seen.paint = paint.startTime;
    }
    for (const name of ['late', 'failure']) {
      if (seen[name] === undefined && shown(document.querySelector(`.${name}`))) {
        seen[name] = performance.now();
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// What the page shows of itself: the form started and drawn, what it displays, the focus, the
// menu, and the words shown (those in view, with their role) with what of them lies in view.
function pageNow() {
  const form = document.getElementById('Form1');
  const first = document.getElementById('Command1');
  const box = first.getBoundingClientRect();
  const words = [...document.querySelectorAll('.late, .failure, .no-script')]
    .filter(
      (element) =>
        getComputedStyle(element).display !== 'none' &&
        getComputedStyle(element).visibility === 'visible',
    )
    .map((element) => {
      const place = element.getBoundingClientRect();
      const inView =
        place.top >= 0 &&
        place.left >= 0 &&
        place.bottom <= innerHeight &&
        place.right <= innerWidth;
      return { text: element.textContent, role: element.getAttribute('role'), inView };
    });
  return {
    formShown: box.width > 0 && box.height > 0 && getComputedStyle(first).visibility === 'visible',
    started: form.hasAttribute('data-started'),
    display: document.querySelector('#Label1 .shown').textContent,
    focus: document.activeElement ? document.activeElement.id : '',
    menuOpen: !document.querySelector('.menu').hidden,
    words,
    seen: window.quelmiraSeen,
  };
}

// Tab, two clicks, digits, a point, Space and Enter on the focused button: the opening of the
// first seeded sequence; then the display's menu asked for and closed, which changes nothing.
const steps = cases().sequences[0].steps.slice(0, 8);

test(`what is typed and clicked before the files come is done once they have, in ${engineName}`, async () => {
  assert.ok(
    steps.some((step) => step.click) && steps.some((step) => step.press),
    'clicks and keys',
  );
  const release = /^\/[0-9a-f]{16}\//;
  const server = await serve({ held: (path) => release.test(path) });
  const page = await engine.open(server.url, {
    initScript: watchStart,
    ready: '#Command1',
    whileLoading: true,
  });
  await until('the form painted', async () =>
    (await page.evaluate(pageNow)).seen.paint >= 0 ? true : null,
  );
  const painted = await page.evaluate(pageNow);
  assert.ok(server.held() > 0, "the release's files held back");
  assert.deepEqual(
    [painted.formShown, painted.started, painted.words],
    [true, false, []],
    'drawn, not started, no words',
  );

  const centres = await buttonCentres(page);
  const input = steps.map((step) =>
    step.click ? { click: centres[step.click] } : { press: step.press },
  );
  await page.perform([...input, { press: 'Shift+F10' }, { press: 'Escape' }]);
  assert.equal((await page.evaluate(pageNow)).started, false, 'still not started after the input');

  // The words that the start takes long, shown by the style alone: every file is still held.
  const waiting = await until('the words of a long start', async () => {
    const now = await page.evaluate(pageNow);
    return now.seen.late ? now : null;
  });
  assert.deepEqual(waiting.words, [{ text: late, role: 'alert', inView: true }]);
  const delay = waiting.seen.late - waiting.seen.paint;
  assert.ok(
    delay >= 4500 && delay < 9000,
    `the words ${Math.round(delay)} ms after the first paint`,
  );
  assert.ok(server.held() > 0, "the release's files still held back");

  server.release();
  const last = steps.at(-1);
  const wanted = { display: last.display, focus: last.focus, menuOpen: false, words: [] };
  // A replay may end a moment after the start is marked.
  const now = await until(
    'the display and focus after the replay',
    async () => {
      const { started, display, focus, menuOpen, words } = await page.evaluate(pageNow);
      const got = { display, focus, menuOpen, words };
      return started && JSON.stringify(got) === JSON.stringify(wanted) ? got : null;
    },
    15,
  ).catch(async () => {
    const { display, focus, menuOpen, words } = await page.evaluate(pageNow);
    return { display, focus, menuOpen, words };
  });
  assert.deepEqual(
    now,
    wanted,
    `after ${steps.map((step) => step.name).join(', ')}, Shift+F10, Escape`,
  );
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

const wasm = (path) => path.endsWith('/quelmira.wasm');
const failures = [
  ['main.js missing', { missing: (path) => path.endsWith('/main.js') }, missing('main.js')],
  ['the WebAssembly missing', { missing: wasm }, missing('quelmira.wasm')],
  ['the network down for the WebAssembly', { cut: wasm }, network],
];

for (const [name, host, words] of failures) {
  test(`${name}: words in place of the form say so, in ${engineName}`, async (t) => {
    const server = await serve(host);
    const page = await engine.open(server.url, {
      initScript: watchStart,
      ready: '.failure:not(:empty)',
      whileLoading: true,
    });
    const now = await page.evaluate(pageNow);
    assert.deepEqual(
      { formShown: now.formShown, started: now.started, words: now.words },
      { formShown: false, started: false, words: [{ text: words, role: 'alert', inView: true }] },
    );
    t.diagnostic(`the words ${Math.round(now.seen.failure)} ms after the navigation started`);
    await page.close();
  });
}
