// The seeded random sequences of the desktop windows' model test, by real key presses and mouse
// clicks in Chromium: after every action the display the page draws and the focused button must
// be what the reference model expects (tests/model/window_model.h, through web_cases). A failure
// names the seed and the actions up to it; QUELMIRA_MODEL_SEED=N at build time writes that one.
// The first sequence starts on a page just loaded; each later one after "消" and Tab to "１",
// which leave the entry and the focus as a fresh page has them (and far sooner than a reload).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { buttonCentres, cases, launchChromium, openForm1, pressKey, servePage, state } from './driver.mjs';

let server;
let browser;
before(async () => {
  server = await servePage();
  browser = await launchChromium();
});
after(async () => {
  await browser.close();
  await server.close();
});

test('random clicks and keys follow the model', async () => {
  const page = await openForm1(browser, server.url);
  const centres = await buttonCentres(page);
  const sequences = cases().sequences;
  for (const [index, { seed, steps }] of sequences.entries()) {
    if (index > 0) {
      await page.mouse.click(centres.Command12.x, centres.Command12.y);
      while ((await state(page)).focus !== 'Command1') {
        await page.keyboard.press('Tab');
      }
      assert.deepEqual(await state(page), { display: '', focus: 'Command1', spoken: '' });
    }
    const done = [];
    for (const step of steps) {
      done.push(step.name);
      if (step.click) {
        await page.mouse.click(centres[step.click].x, centres[step.click].y);
      } else {
        await pressKey(page, step.press);
      }
      const now = await state(page);
      assert.deepEqual(
        { display: now.display, focus: now.focus },
        { display: step.display, focus: step.focus },
        `seed ${seed}, action ${done.length}\nactions: ${done.join(', ')}`,
      );
    }
  }
  assert.deepEqual(page.errors, []);
  console.log(`${sequences.length} sequences of ${sequences[0].steps.length} actions`);
});
