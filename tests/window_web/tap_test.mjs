// Taps on a phone held upright, in the engine QUELMIRA_ENGINE names (engines.mjs), given a touch
// screen: a tooltip that covers keys never takes a tap, which hides it and presses the key under
// it; a tap takes away a refusal's sign. Not in WebKitGTK, whose WebDriver sends no touch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { buttonCentres, servePage, state } from './driver.mjs';
import { engineName, startEngine, touchScreens, until } from './engines.mjs';

let server;
let engine;
let page;
let centres;
before(async () => {
  if (!touchScreens) {
    return;
  }
  server = await servePage();
  engine = await startEngine(engineName, { touch: true });
  page = await engine.open(server.url, { viewport: { width: 360, height: 740 } });
  centres = await buttonCentres(page);
  centres.Label1 = await page.evaluate(() => {
    const box = document.getElementById('Label1').getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  });
});
after(async () => {
  if (!touchScreens) {
    return;
  }
  assert.deepEqual(await page.errors(), []);
  await page.close();
  await engine.close();
  await server.close();
});

const tap = (name) => page.perform([{ tap: centres[name] }]);
const tooltipShown = () => page.evaluate(() => !document.querySelector('.tooltip').hidden);

test(
  `a tooltip over the keys hides at the next tap, which presses the key under it, in ${engineName}`,
  { skip: !touchScreens && 'no touches' },
  async () => {
    await tap('Command12');
    await page.setClipboard('1'.repeat(300));
    await page.perform([{ press: 'Control+V' }]);
    await until('the paste', () =>
      page.evaluate(() => document.querySelector('#Label1 .shown').textContent !== '' || null),
    );
    await tap('Label1');
    await until('the tooltip', async () => (await tooltipShown()) || null);
    // The tooltip lies over "２": a tap there must press it all the same.
    const covered = await page.evaluate(({ x, y }) => {
      const box = document.querySelector('.tooltip').getBoundingClientRect();
      return x > box.left && x < box.right && y > box.top && y < box.bottom;
    }, centres.Command2);
    assert.ok(covered, 'the tooltip covers "２"');
    await tap('Command2');
    const now = await state(page);
    assert.deepEqual(
      [now.display.slice(-3), now.focus, await tooltipShown()],
      ['112', 'Command13', false],
    );
  },
);

test(
  `a tap takes away the sign of a refused paste in ${engineName}`,
  { skip: !touchScreens && 'no touches' },
  async () => {
    await page.perform([{ press: 'Escape' }]); // no tooltip left over the keys
    await tap('Command12');
    await page.setClipboard('abc');
    await page.perform([{ press: 'Control+V' }]);
    const sign = () => page.evaluate(() => document.querySelector('.refusal').textContent);
    await until("the refusal's sign", async () => ((await sign()) !== '' ? true : null));
    await tap('Command5');
    assert.deepEqual([await sign(), (await state(page)).display], ['', '5']);
  },
);
