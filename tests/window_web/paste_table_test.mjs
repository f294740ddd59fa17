// The shared table of pastes (tests/model/paste_cases.h) by Ctrl+V, in the engine QUELMIRA_ENGINE
// names (engines.mjs): the display, the focus and what is announced, or the refusal's alert, then
// what typing does afterwards. The page is not allowed to read the clipboard: the text comes with
// the paste event that the key brings, which asks the user nothing, and is put on the clipboard
// as another program puts it.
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
  until('an announcement or a refusal after Ctrl+V', () =>
    page.evaluate(() => window.quelmiraSaid.texts.length + window.quelmiraSaid.refusals > 0 || null),
  10);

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
