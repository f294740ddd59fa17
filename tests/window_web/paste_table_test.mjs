// The shared table of pastes (tests/model/paste_cases.h) by Ctrl+V, in the engine QUELMIRA_ENGINE
// names (engines.mjs): the display, the focus and what is announced, or the refusal's alert, then
// what typing does afterwards. The page is not allowed to read the clipboard: the text comes with
// the paste event that the key brings, which asks the user nothing, and is put on the clipboard
// as another program puts it. A refusal's sign goes at the next key, click or paste that lands.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { buttonCentres, cases, heard, listen, servePage, state } from './driver.mjs';
import { engineName, startEngine, until } from './engines.mjs';

let server;
let engine;
let page;
let centres;

before(async () => {
  server = await servePage();
  engine = await startEngine();
  page = await engine.open(server.url);
  centres = await buttonCentres(page);
  await listen(page);
});
after(async () => {
  assert.deepEqual(await page.errors(), []);
  await engine.close();
  await server.close();
});

// Until the page has said something: an announcement or the refusal's alert.
const somethingSaid = () =>
  until(
    'an announcement or a refusal after Ctrl+V',
    () =>
      page.evaluate(
        () => window.quelmiraSaid.texts.length + window.quelmiraSaid.refusals > 0 || null,
      ),
    10,
  );

test(`the table of pastes, by Ctrl+V, in ${engineName}`, async (t) => {
  for (const paste of cases().pastes) {
    await t.test(paste.name, async () => {
      // "消", then Tab round to "１", as a page starts.
      await page.perform([{ click: centres.Command12 }, { press: 'Tab' }, { press: 'Tab' }]);
      await page.perform(paste.clicksBefore.map((name) => ({ click: centres[name] })));
      const before_ = await state(page);
      await heard(page);
      await page.setClipboard(paste.clipboard);
      await page.perform([{ press: 'Control+V' }]);
      await somethingSaid();
      const after_ = await state(page);
      const said = await heard(page);
      if (paste.pasted !== null) {
        assert.equal(after_.display, paste.pasted);
        assert.equal(after_.focus, 'Command13');
        assert.deepEqual(said, { texts: [paste.pasted], replaced: [], refusals: 0 });
      } else {
        assert.deepEqual(after_, before_);
        assert.deepEqual(said, { texts: [], replaced: [], refusals: 1 });
      }
      await page.perform(paste.typedAfter.map((key) => ({ press: key })));
      assert.equal((await state(page)).display, paste.displayAfter);
    });
  }
  console.log(`${engine.version}: ${cases().pastes.length} pastes`);
});

test(`a refusal's sign goes at the next key, click or good paste, in ${engineName}`, async () => {
  const sign = () => page.evaluate(() => document.querySelector('.refusal').textContent.trim());
  const paste = async (text) => {
    await page.setClipboard(text);
    await page.perform([{ press: 'Control+V' }]);
  };
  const refused = async () => {
    await paste('abc');
    await until("the refusal's sign", async () => ((await sign()) !== '' ? true : null));
  };
  await page.perform([{ click: centres.Command12 }]);
  const left = [];
  await refused();
  // Ctrl alone, as it repeats while held after Ctrl+V on some systems, leaves it.
  await page.perform([{ press: 'Control' }, { press: 'Control' }]);
  left.push(['after Ctrl alone', await sign()]);
  await paste('81');
  await until('81 pasted', () =>
    page.evaluate(() => document.querySelector('#Label1 .shown').textContent === '81' || null),
  );
  left.push(['after a good paste', await sign()]);
  await refused();
  await page.perform([{ press: '5' }]);
  left.push(['after a key', await sign()]);
  await refused();
  await page.perform([{ click: centres.Command1 }]);
  left.push(['after a click', await sign()]);
  const refusal = await page.evaluate(() => document.querySelector('.refusal').dataset.message);
  assert.deepEqual(left, [
    ['after Ctrl alone', refusal],
    ['after a good paste', ''],
    ['after a key', ''],
    ['after a click', ''],
  ]);
});
