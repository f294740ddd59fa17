// The seeded random sequences of the desktop windows' model test, by real key presses and mouse
// clicks in the engine QUELMIRA_ENGINE names (engines.mjs): after every action the display the
// page draws and the focused button must be what the reference model expects
// (tests/model/window_model.h, through web_cases). A failure names the seed and the actions up to
// it; QUELMIRA_MODEL_SEED=N at build time writes that one. The first sequence starts on a page
// just loaded; each later one after "消" and Tab twice, which leave the entry and the focus as a
// fresh page has them (and far sooner than a reload). Each sequence goes to the browser as one
// list of input, where the engine takes one.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { buttonCentres, cases, servePage } from './driver.mjs';
import { engineName, startEngine } from './engines.mjs';

let server;
let engine;
before(async () => {
  server = await servePage();
  engine = await startEngine();
});
after(async () => {
  await engine.close();
  await server.close();
});

// Run before the page's own scripts, so that it sees each key and mouse press first: the state
// the page is in when an action starts is the state the action before left. A modifier going
// down is part of the key that follows it.
function recordStates() {
  window.quelmiraStates = [];
  const record = (event) => {
    if (['Shift', 'Control', 'Alt', 'Meta'].includes(event.key)) {
      return;
    }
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

test(`random clicks and keys follow the model in ${engineName}`, async () => {
  const page = await engine.open(server.url, { initScript: recordStates });
  const centres = await buttonCentres(page);
  const sequences = cases().sequences;
  const reset = [{ click: centres.Command12 }, { press: 'Tab' }, { press: 'Tab' }];
  const started = Date.now();
  await page.evaluate(takeStates);
  for (const [index, { seed, steps }] of sequences.entries()) {
    const actions = steps.map((step) =>
      step.click ? { click: centres[step.click] } : { press: step.press },
    );
    await page.perform(index > 0 ? [...reset, ...actions] : actions);
    // states[i] is what the page showed before action i, the last one after them all.
    const recorded = await page.evaluate(takeStates);
    const [start, ...states] = recorded.slice(index > 0 ? reset.length : 0);
    assert.equal(
      recorded.length,
      (index > 0 ? reset.length : 0) + steps.length + 1,
      `seed ${seed}: one state for each action`,
    );
    assert.deepEqual(start, { display: '', focus: 'Command1' }, `seed ${seed}: the start`);
    steps.forEach((step, action) => {
      assert.deepEqual(
        states[action],
        { display: step.display, focus: step.focus },
        `seed ${seed}, action ${action + 1}\nactions: ${steps
          .slice(0, action + 1)
          .map((s) => s.name)
          .join(', ')}`,
      );
    });
  }
  assert.deepEqual(await page.errors(), []);
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  console.log(
    `${engine.version}: ${sequences.length} sequences of ${sequences[0].steps.length} actions in ${seconds} s`,
  );
});
