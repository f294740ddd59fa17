// Keys and clicks given to the form before its module has started are not lost: the page is
// served with the module's loader (quelmira.js) held back,
// a short sequence of the shared model's actions is given to the painted form, and once the module
// is let through, the display and the focus are what the reference model gives after them
// (tests/model/window_model.h, through web_cases). In the engine QUELMIRA_ENGINE names.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { buttonCentres, cases, servePage } from './driver.mjs';
import { engineName, startEngine, until } from './engines.mjs';

let server;
let engine;
before(async () => {
  // The module's loader held back, without which the module cannot start. The WebAssembly
  // itself comes: the page asks for it with a preload, which holds the page's load until it is
  // in, and WebKitGTK's WebDriver runs no script before the load.
  server = await servePage({ held: (path) => path.endsWith('/quelmira.js') });
  engine = await startEngine();
});
after(async () => {
  server.release();
  await engine.close();
  await server.close();
});

// Tab, two clicks, digits, a point, Space and Enter on the focused button: the opening of the
// first seeded sequence.
const steps = cases().sequences[0].steps.slice(0, 8);

function formNow() {
  const form = document.getElementById('Form1');
  const first = document.getElementById('Command1');
  const box = first ? first.getBoundingClientRect() : { width: 0, height: 0 };
  return {
    painted: box.width > 0 && box.height > 0 && getComputedStyle(first).visibility === 'visible',
    started: form.hasAttribute('data-started'),
    display: document.querySelector('#Label1 .shown').textContent,
    focus: document.activeElement ? document.activeElement.id : '',
  };
}

test(`what is typed and clicked before the module starts is done once it has, in ${engineName}`, async () => {
  assert.ok(steps.some((step) => step.click) && steps.some((step) => step.press), 'clicks and keys');
  const page = await engine.open(server.url, { ready: '#Command1', whileLoading: true });
  await until('the form painted', async () => ((await page.evaluate(formNow)).painted ? true : null));
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));
  assert.ok(server.held() > 0, 'the module held back');
  assert.equal((await page.evaluate(formNow)).started, false, 'the module not started yet');

  const centres = await buttonCentres(page);
  await page.perform(steps.map((step) => (step.click ? { click: centres[step.click] } : { press: step.press })));
  assert.equal((await page.evaluate(formNow)).started, false, 'still not started after the input');

  server.release();
  await until('the module started', async () => ((await page.evaluate(formNow)).started ? true : null));
  const last = steps.at(-1);
  const wanted = { display: last.display, focus: last.focus };
  // A replay may end a moment after the start is marked.
  const now = await until('the display and focus after the replay', async () => {
    const { display, focus } = await page.evaluate(formNow);
    return display === wanted.display && focus === wanted.focus ? { display, focus } : null;
  }, 10).catch(async () => {
    const { display, focus } = await page.evaluate(formNow);
    return { display, focus };
  });
  assert.deepEqual(now, wanted, `after ${steps.map((step) => step.name).join(', ')}`);
  assert.deepEqual(await page.errors(), []);
  await page.close();
});
