// The display's text on a phone held upright, in the engine QUELMIRA_ENGINE names (engines.mjs):
// every root shows whole, at the arrangement's size where it fits and otherwise just small
// enough to; what is typed keeps its last characters in view, its text growing no larger (but
// for the half pixel by which an engine that rounds sizes may go back and forth) and no smaller than the
// arrangement's floor, where 21 characters of 0.7 em fill the display (the text fitted to 96 %
// of its width: its sides and room for rounding); a text longer than the label
// holds still shows the digit just typed. The desktop arrangement draws a root as before: at its
// own size, from the display's left edge.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { buttonCentres, cases, servePage } from './driver.mjs';
import { engineName, startEngine, until } from './engines.mjs';

const all = cases();
const { displayFloorEms } = all.arrangements.upright;

// The longest roots of the cases, and one of each shorter length.
const roots = (() => {
  const byLength = new Map();
  for (const root of all.roots) {
    byLength.set(root.root.length, [...(byLength.get(root.root.length) ?? []), root]);
  }
  const lengths = [...byLength.keys()].sort((a, b) => b - a);
  return [
    ...byLength.get(lengths[0]).slice(0, 4),
    ...lengths.slice(1).map((length) => byLength.get(length)[0]),
  ];
})();

const upright = [
  [320, 568],
  [360, 640],
  [412, 915],
  [768, 1024],
  [600, 600],
];

let server;
let engine;
let page;
let centres;
before(async () => {
  server = await servePage();
  engine = await startEngine();
  page = await engine.open(server.url);
});
after(async () => {
  assert.deepEqual(await page.errors(), []);
  await page.close();
  await engine.close();
  await server.close();
});

// The display's text now: its box, the display's width and the box between its sides, the text's
// size and the display's own, in CSS pixels.
function textNow() {
  const display = document.getElementById('Label1');
  const shown = display.querySelector('.shown');
  const look = getComputedStyle(display);
  const box = display.getBoundingClientRect();
  const text = shown.getBoundingClientRect();
  return {
    text: shown.textContent,
    width: box.width,
    inner: [box.left + parseFloat(look.paddingLeft), box.right - parseFloat(look.paddingRight)],
    textBox: [text.left, text.right],
    font: parseFloat(getComputedStyle(shown).fontSize),
    base: parseFloat(look.fontSize),
  };
}

const floorOf = (now) => (now.width * 0.96) / displayFloorEms;
const shownWhole = (now) =>
  now.textBox[0] >= now.inner[0] - 0.5 && now.textBox[1] <= now.inner[1] + 0.5;
const describe = (now) =>
  `'${now.text}' at ${now.font.toFixed(1)} px (the display's ${now.base.toFixed(1)}, floor ${floorOf(now).toFixed(1)}), ` +
  `from ${now.textBox.map((x) => x.toFixed(1)).join(' to ')} in ${now.inner.map((x) => x.toFixed(1)).join(' to ')}`;

// A viewport of the size asked for, or null (WebKitGTK's window is never narrower than 447 px: a
// narrower viewport is a frame loaded anew), with the buttons' centres there.
async function viewport(t, width, height) {
  const got = await page.setViewport({ width, height });
  if (got.width !== width || got.height !== height) {
    t.skip(`${engine.version} shows no viewport of ${width} × ${height}`);
    return false;
  }
  centres = await buttonCentres(page);
  return true;
}

const shows = (text) =>
  until(`the display showing ${text.length > 40 ? `${text.length} characters` : `'${text}'`}`, () =>
    page.evaluate(
      (expected) => document.querySelector('#Label1 .shown').textContent === expected || null,
      text,
    ),
  );

// "消", then text pasted (Ctrl+V), as a user would, until the display shows something.
async function paste(text) {
  await page.perform([{ click: centres.Command12 }]);
  await page.setClipboard(text);
  await page.perform([{ press: 'Control+V' }]);
  await until('a paste', () =>
    page.evaluate(() => document.querySelector('#Label1 .shown').textContent !== '' || null),
  );
}

for (const [width, height] of upright) {
  test(`every root whole at ${width} × ${height} in ${engineName}`, async (t) => {
    if (!(await viewport(t, width, height))) {
      return;
    }
    const problems = [];
    for (const { clipboard, root } of roots) {
      await paste(clipboard);
      await page.perform([{ press: 'Backspace' }]);
      await shows(root);
      const now = await page.evaluate(textNow);
      const fits =
        now.font >= now.base - 0.5 ||
        now.textBox[1] - now.textBox[0] >= 0.9 * (now.inner[1] - now.inner[0]);
      if (!shownWhole(now) || now.font > now.base + 0.5 || now.font < floorOf(now) - 0.5 || !fits) {
        problems.push(describe(now));
      }
    }
    assert.deepEqual(problems, []);
  });
}

for (const [width, height] of [
  [320, 568],
  [412, 915],
]) {
  test(`typing at ${width} × ${height} in ${engineName}: the text shrinks to its floor, its end in view`, async (t) => {
    if (!(await viewport(t, width, height))) {
      return;
    }
    await page.perform([{ click: centres.Command12 }]);
    const problems = [];
    let typed = '';
    let before_ = Infinity;
    for (let count = 0; count < 40; count += 1) {
      const digit = String((count + 1) % 10);
      await page.perform([{ press: digit }]);
      typed += digit;
      await shows(typed);
      const now = await page.evaluate(textNow);
      const endInView = Math.abs(now.textBox[1] - now.inner[1]) <= 1;
      const cutOnlyAtTheFloor = shownWhole(now) || Math.abs(now.font - floorOf(now)) <= 0.5;
      if (
        !endInView ||
        !cutOnlyAtTheFloor ||
        now.font > before_ + 0.5 ||
        now.font < floorOf(now) - 0.5
      ) {
        problems.push(describe(now));
      }
      before_ = now.font;
    }
    assert.deepEqual(problems, []);
    const last = await page.evaluate(textNow);
    assert.ok(
      !shownWhole(last) && Math.abs(last.font - floorOf(last)) <= 0.5,
      `40 digits: ${describe(last)}`,
    );
  });
}

test(`a digit typed after 300 shows at the display's end in ${engineName}`, async (t) => {
  if (!(await viewport(t, 412, 915))) {
    return;
  }
  const digits = '1234567890'.repeat(30);
  const label = (text) => text.slice(0, 128) + text.slice(-128);
  await paste(digits);
  await shows(label(digits));
  await page.perform([{ press: '5' }]);
  await shows(label(`${digits}5`));
  const now = await page.evaluate(textNow);
  assert.ok(Math.abs(now.textBox[1] - now.inner[1]) <= 1, describe(now));
});

test(`the desktop arrangement draws a root at its own size from the left in ${engineName}`, async (t) => {
  if (!(await viewport(t, 694, 346))) {
    return;
  }
  const { clipboard, root } = roots[0];
  await paste(clipboard);
  await page.perform([{ press: 'Backspace' }]);
  await shows(root);
  const now = await page.evaluate(textNow);
  assert.ok(
    Math.abs(now.font - now.base) <= 0.01 && Math.abs(now.textBox[0] - now.inner[0]) <= 0.5,
    describe(now),
  );
});
