// Form1's layout in the engine QUELMIRA_ENGINE names (engines.mjs), against the control table's
// two arrangements as the cases give them: a viewport at least as tall as wide, a square one too,
// holds the upright one, stretched to fill it exactly (x by width / its width, y by height / its
// height); a wider one the desktop's, proportions kept, at the top centre, no wider than the
// viewport, than its height allows, or than the desktop window's natural 694 px at the default
// text size. On a touch screen (a phone or a tablet held sideways) the desktop's fills the
// viewport instead, proportions kept, in its middle: no wider than the viewport or than its
// height allows. Captions are the arrangement's size as the same share of the form, but never
// more than the button less 8 px. Everywhere: every control in its place and inside the viewport,
// none over another, nothing to scroll; on a phone (360 × 640) keys of at least 64 px either way.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { cases, servePage } from './driver.mjs';
import { engineName, startEngine, touchScreens } from './engines.mjs';

const { arrangements } = cases();
const names = ['Label1', ...Array.from({ length: 13 }, (_, index) => `Command${index + 1}`)];

let server;
before(async () => {
  server = await servePage();
});
after(() => server.close());

// Where the form and its controls should be in a viewport, in CSS pixels: [left, top, width,
// height], with the display's and the buttons' font sizes.
function expectedLayout(width, height, rem, touch) {
  const upright = height >= width;
  const arrangement = upright ? arrangements.upright : arrangements.desktop;
  const [, , areaWidth, areaHeight] = arrangement.clientArea;
  let form;
  if (upright) {
    form = [0, 0, width, height];
  } else {
    const natural = touch ? Infinity : 43.375 * rem;
    const formWidth = Math.min(width, (height * areaWidth) / areaHeight, natural);
    const formHeight = (formWidth * areaHeight) / areaWidth;
    form = [(width - formWidth) / 2, touch ? (height - formHeight) / 2 : 0, formWidth, formHeight];
  }
  const [scaleX, scaleY] = [form[2] / areaWidth, form[3] / areaHeight];
  const share = Math.min(scaleX, scaleY);
  const place = ([left, top, w, h]) => [
    form[0] + left * scaleX,
    form[1] + top * scaleY,
    w * scaleX,
    h * scaleY,
  ];
  const controls = {
    Label1: { box: place(arrangement.display), font: arrangement.displayFont * share },
  };
  arrangement.buttons.forEach((rect, index) => {
    const box = place(rect);
    // Never into the focus ring: the border, the 3-pixel ring and a pixel clear of it each side,
    // less the 2 % by which a bold caption's ink may pass its em box, and a little more.
    const font = Math.min(
      arrangement.buttonFont * share,
      ((Math.min(box[2], box[3]) - 10) * 20) / 21,
    );
    controls[`Command${index + 1}`] = { box, font };
  });
  return { arrangement: upright ? 'upright' : 'desktop', form, controls };
}

// What the page lays out: the form's and each control's box and font size, the viewport and
// what the document would scroll.
function layoutNow(names) {
  const boxOf = (element) => {
    const box = element.getBoundingClientRect();
    return [box.left, box.top, box.width, box.height];
  };
  const controls = {};
  for (const name of names) {
    const element = document.getElementById(name);
    controls[name] = { box: boxOf(element), font: parseFloat(getComputedStyle(element).fontSize) };
  }
  const root = document.documentElement;
  return {
    form: boxOf(document.getElementById('Form1')),
    controls,
    viewport: [innerWidth, innerHeight],
    scroll: [root.scrollWidth, root.scrollHeight],
    rem: parseFloat(getComputedStyle(root).fontSize),
  };
}

const near = (got, wanted, within) =>
  got.every((value, index) => Math.abs(value - wanted[index]) <= within);
const round = (values) => values.map((value) => Math.round(value * 10) / 10);

// With a mouse: upright at least as tall as wide, the desktop's natural size at most otherwise.
const sizes = [
  [360, 640], // a phone held upright
  [320, 568],
  [412, 915],
  [600, 960],
  [360, 740],
  [320, 480],
  [768, 1024], // a tablet held upright
  [600, 600], // square: upright
  [694, 346], // the desktop window's own size
  [740, 360], // a phone on its side
  [900, 300], // the height sets the width
  [1280, 800],
];

// On a touch screen: upright the same; held sideways, as large as the screen allows.
const touchSizes = [
  [360, 640],
  [600, 600],
  [1024, 768], // a tablet held sideways: as wide as the screen
  [740, 360], // a phone held sideways: as high as the screen
  [1366, 1024],
];

function checkLayouts(screen, sizesOf, touch) {
  let engine;
  let page;
  before(async () => {
    engine = await startEngine(engineName, { touch });
    page = await engine.open(server.url);
  });
  after(async () => {
    await page?.close();
    await engine?.close();
  });
  for (const [width, height] of sizesOf) {
    test(`the form at ${width} × ${height} ${screen} in ${engineName}`, async (t) => {
      const got = await page.setViewport({ width, height });
      if (got.width !== width || got.height !== height) {
        t.skip(`${engine.version} shows no viewport of that size (${got.width} × ${got.height})`);
        return;
      }
      assert.deepEqual(await layoutProblems(page, width, height, touch), []);
    });
  }
}

async function layoutProblems(page, width, height, touch) {
  const now = await page.evaluate(layoutNow, names);
  const wanted = expectedLayout(width, height, now.rem, touch);
  const problems = [];
  if (!near(now.form, wanted.form, 1)) {
    problems.push(
      `the form at ${round(now.form)}, not ${round(wanted.form)} (${wanted.arrangement})`,
    );
  }
  for (const name of names) {
    const { box, font } = now.controls[name];
    const expected = wanted.controls[name];
    if (!near(box, expected.box, 1)) {
      problems.push(`${name} at ${round(box)}, not ${round(expected.box)}`);
    }
    if (Math.abs(font - expected.font) > 0.5) {
      problems.push(`${name}'s text ${font.toFixed(1)} px, not ${expected.font.toFixed(1)}`);
    }
    const [left, top, w, h] = box;
    if (left < -0.5 || top < -0.5 || left + w > width + 0.5 || top + h > height + 0.5) {
      problems.push(`${name} beyond the viewport: ${round(box)}`);
    }
    if (wanted.arrangement === 'upright' && name !== 'Label1' && (w < 64 || h < 64)) {
      problems.push(`${name} is ${w.toFixed(1)} × ${h.toFixed(1)} px, under 64`);
    }
  }
  names.forEach((a, index) => {
    for (const b of names.slice(index + 1)) {
      const [ax, ay, aw, ah] = now.controls[a].box;
      const [bx, by, bw, bh] = now.controls[b].box;
      const across = Math.min(ax + aw, bx + bw) - Math.max(ax, bx);
      const down = Math.min(ay + ah, by + bh) - Math.max(ay, by);
      if (across > 0.5 && down > 0.5) {
        problems.push(`${a} and ${b} overlap by ${across.toFixed(1)} × ${down.toFixed(1)} px`);
      }
    }
  });
  if (now.scroll[0] > width || now.scroll[1] > height) {
    problems.push(`the page scrolls: ${now.scroll.join(' × ')} in ${width} × ${height}`);
  }
  return problems;
}

describe('with a mouse', () => checkLayouts('with a mouse', sizes, false));
if (touchScreens) {
  describe('on a touch screen', () => checkLayouts('on a touch screen', touchSizes, true));
} else {
  test(`on a touch screen in ${engineName}`, (t) =>
    t.skip('no touch screen to be had in this engine'));
}
