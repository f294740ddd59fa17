// The seeded random sequences of the desktop windows' model test, by real key presses and mouse
// clicks in Chromium: after every action the display the page draws and the focused button must
// be what the reference model expects (tests/model/window_model.h, through web_cases). A failure
// names the seed and the actions up to it; QUELMIRA_MODEL_SEED=N at build time writes that one.
// The first sequence starts on a page just loaded; each later one after "消" and Tab to "１",
// which leave the entry and the focus as a fresh page has them (and far sooner than a reload).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { buttonCentres, cases, fastInput, startChromium, stopChromium } from './driver.mjs';

let server;
let browser;
before(async () => {
  ({ server, browser } = await startChromium());
});
after(() => stopChromium({ server, browser }));

// Run before the page's own scripts, so that it sees each key and mouse press first: the state
// the page is in when an action starts is the state the action before left.
function recordStates() {
  window.quelmiraStates = [];
  const record = () => {
    const shown = document.querySelector('#Label1 .shown');
    const focus = document.activeElement ? document.activeElement.id : '';
    window.quelmiraStates.push({ display: shown ? shown.textContent : '', focus });
  };
  window.addEventListener('keydown', record, { capture: true });
  window.addEventListener('mousedown', record, { capture: true });
}

// The states recorded since the last call, and the state now.
function takeStates() {
  const states = window.quelmiraStates;
  window.quelmiraStates = [];
  const focus = document.activeElement ? document.activeElement.id : '';
  states.push({ display: document.querySelector('#Label1 .shown').textContent, focus });
  return states;
}

test('random clicks and keys follow the model', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript(recordStates);
  await page.goto(server.url);
  await page.waitForSelector('#Command13');
  const centres = await buttonCentres(page);
  const input = await fastInput(page);
  const sequences = cases().sequences;
  await page.evaluate(takeStates);
  for (const [index, { seed, steps }] of sequences.entries()) {
    if (index > 0) {
      await input.click(centres.Command12);
      while ((await page.evaluate(takeStates)).at(-1).focus !== 'Command1') {
        await input.press('Tab');
      }
    }
    for (const step of steps) {
      await (step.click ? input.click(centres[step.click]) : input.press(step.press));
    }
    // states[i] is what the page showed before action i, the last one after them all.
    const [start, ...states] = await page.evaluate(takeStates);
    assert.deepEqual(start, { display: '', focus: 'Command1' }, `seed ${seed}: the start`);
    steps.forEach((step, action) => {
      assert.deepEqual(
        states[action],
        { display: step.display, focus: step.focus },
        `seed ${seed}, action ${action + 1}\nactions: ${steps.slice(0, action + 1).map((s) => s.name).join(', ')}`,
      );
    });
  }
  assert.deepEqual(errors, []);
  console.log(`${sequences.length} sequences of ${sequences[0].steps.length} actions`);
});
