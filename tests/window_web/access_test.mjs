// What screen readers and keyboard users get in Chromium: the buttons' names in the
// accessibility tree, what the display's live regions say after each press, the focus mark
// measured from the screen against WCAG 2.2's focus appearance, the display's tooltip, and an
// axe-core audit of the page in each of its states.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import {
  alertShown,
  buttonCentres,
  cases,
  fastInput,
  heard,
  pressKey,
  repeats,
  resetForm1,
  saidSomething,
  setClipboard,
  startForm1,
  state,
  stopChromium,
} from './driver.mjs';

let server;
let browser;
let page;
let centres;
const all = cases();

before(async () => {
  ({ server, browser, page, centres } = await startForm1());
});
after(async () => {
  assert.deepEqual(page.errors, []);
  await stopChromium({ server, browser });
});

const click = (name) => page.mouse.click(centres[name].x, centres[name].y);

// The buttons lie in a toolbar of an application named by the title: screen readers hand an
// application every key (NVDA's guide, Orca), and Orca a toolbar's buttons too, also when the
// page loads with one of them focused (scripts/ci/screen-reader.sh listens to it).
test('the accessibility tree names the page and the buttons as the desktop windows do', async () => {
  const cdp = await browser.newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const shown = nodes.filter((node) => !node.ignored);
  const buttons = shown.filter((node) => node.role && node.role.value === 'button');
  assert.deepEqual(
    buttons.map((node) => node.name.value),
    all.buttons.map((button) => button.spokenName),
  );
  const byId = new Map(shown.map((node) => [node.nodeId, node]));
  const ancestors = (node) => {
    const found = [];
    for (let up = byId.get(node.parentId); up; up = byId.get(up.parentId)) {
      found.push(`${up.role.value} ${up.name ? up.name.value : ''}`.trim());
    }
    return found;
  };
  for (const button of buttons) {
    assert.deepEqual(
      ancestors(button).slice(0, 2),
      ['toolbar', 'application Quelmira'],
      button.name.value,
    );
  }
  assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.title]), [
    'ja',
    'Quelmira',
  ]);
});

// What a finger on a touch screen or a reading of the screen finds where the display is drawn:
// its text as a screen reader speaks it, not the hidden text drawn.
test('the text a screen reader reads of the display lies where the display is drawn', async () => {
  await resetForm1(page, centres);
  for (const key of ['2', 'Backspace']) {
    await pressKey(page, key);
  }
  const found = await page.evaluate(() => {
    const box = document.getElementById('Label1').getBoundingClientRect();
    const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return { text: hit.textContent.trim(), hidden: hit.closest('[aria-hidden="true"]') !== null };
  });
  assert.deepEqual(found, { text: '1.4142135623731', hidden: false });
});

// The shared cases of what a screen reader hears (web_cases' "announcements"): after the keys
// typed first, the key, "消" or the paste puts exactly the text announced into an empty live
// region, or nothing. No text may be the same as the one heard before it, which Orca would drop:
// the same result twice is heard twice, as is a second refusal.
test('the live regions announce every change and every root once, and nothing for an empty display', async () => {
  const input = await fastInput(page);
  const listened = async ({ name, typedBefore }, action, announced) => {
    await resetForm1(page, centres);
    for (const key of typedBefore) {
      await input.perform([{ press: key }]);
    }
    await heard(page);
    await action();
    const said = await heard(page);
    assert.deepEqual(said.texts, announced === null ? [] : [announced], name);
    assert.deepEqual(said.replaced, [], `${name}: each text goes into an empty region`);
  };
  const { keys, clears, pastes } = all.announcements;
  for (const row of keys) {
    await listened(row, () => input.perform([{ press: row.key }]), row.announced);
  }
  for (const row of clears) {
    await listened(row, () => click('Command12'), null);
  }
  for (const row of pastes) {
    const paste = async () => {
      await setClipboard(page, row.clipboard);
      await page.keyboard.press('Control+V');
      await saidSomething(page);
    };
    await listened(row, paste, row.announced);
  }
  await setClipboard(page, 'x');
  let refusals = 0;
  for (let count = 0; count < 2; count += 1) {
    await heard(page);
    await page.keyboard.press('Control+V');
    await saidSomething(page);
    refusals += (await heard(page)).refusals;
  }
  assert.equal(refusals, 2);
  assert.deepEqual(await repeats(page), [], 'a text the same as the one before it');
  await click('Command12');
  assert.equal((await state(page)).spoken, '', 'an empty display leaves nothing to read');
});

// WCAG's contrast ratio of two sRGB colours.
function contrast(a, b) {
  const luminance = ([red, green, blue]) => {
    const linear = (value) => {
      const c = value / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// The pixels of a screenshot, decoded by the browser in a blank tab of its own.
async function pixelsOf(png) {
  const decoder = await browser.newPage();
  const image = await decoder.evaluate(async (base64) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${base64}`;
    await picture.decode();
    const canvas = document.createElement('canvas');
    canvas.width = picture.width;
    canvas.height = picture.height;
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    return {
      width: picture.width,
      data: [...context.getImageData(0, 0, picture.width, picture.height).data],
    };
  }, png.toString('base64'));
  await decoder.close();
  return image;
}

const colourAt = (image, index) => image.data.slice(4 * index, 4 * index + 3);

async function buttonPixels(name) {
  const box = await page.locator(`#${name}`).boundingBox();
  return { box, image: await pixelsOf(await page.screenshot({ clip: box })) };
}

// The focused button's pixels that differ by 3:1 or more from its unfocused look must cover at
// least a 2-pixel outline of the button: 2 × (2 × width + 2 × height).
for (const [width, height] of [
  [694, 346],
  [360, 740],
]) {
  test(`the focus mark meets WCAG 2.2's focus appearance at ${width} pixels wide`, async (t) => {
    await page.setViewportSize({ width, height });
    t.after(async () => {
      await page.setViewportSize({ width: 694, height: 346 });
      centres = await buttonCentres(page);
    });
    await resetForm1(page, await buttonCentres(page));
    for (const name of ['Command1', 'Command12', 'Command13']) {
      await page.focus(`#${name === 'Command1' ? 'Command2' : 'Command1'}`);
      const unfocused = await buttonPixels(name);
      await page.focus(`#${name}`);
      const focused = await buttonPixels(name);
      const count = focused.image.data.length / 4;
      let changed = 0;
      for (let index = 0; index < count; index += 1) {
        changed +=
          contrast(colourAt(focused.image, index), colourAt(unfocused.image, index)) >= 3 ? 1 : 0;
      }
      const { width: w, height: h } = focused.box;
      const needed = 2 * (2 * Math.round(w) + 2 * Math.round(h));
      assert.ok(changed >= needed, `${name}: ${changed} pixels changed by 3:1, ${needed} needed`);
      console.log(
        `${width} px wide, ${name} (${Math.round(w)} × ${Math.round(h)}): ${changed} of ${needed} pixels`,
      );
    }
  });
}

test('the display draws black on yellow, far beyond 4.5:1', async () => {
  await resetForm1(page, centres);
  await pressKey(page, '8');
  const box = await page.locator('#Label1').boundingBox();
  const image = await pixelsOf(await page.screenshot({ clip: box }));
  const colours = new Map();
  for (let index = 0; index < image.data.length / 4; index += 1) {
    const key = colourAt(image, index).join(',');
    colours.set(key, (colours.get(key) || 0) + 1);
  }
  const [[background]] = [...colours].sort((a, b) => b[1] - a[1]);
  assert.equal(background, '255,255,0');
  assert.ok(colours.has('0,0,0'), 'black ink');
  assert.ok(contrast([0, 0, 0], [255, 255, 0]) > 19);
});

test('hovering the display shows the whole number as the core gives it, and follows it', async () => {
  const tip = page.locator('.tooltip');
  const box = await page.locator('#Label1').boundingBox();
  for (const { clipboard, text } of all.tooltips) {
    await page.mouse.move(0, box.y + box.height + 60);
    await setClipboard(page, clipboard);
    await heard(page);
    await page.keyboard.press('Control+V');
    await saidSomething(page);
    await page.mouse.move(box.x + 30, box.y + 30);
    assert.equal(await tip.textContent(), text);
    const shown = await tip.boundingBox();
    assert.ok(shown.x >= 0 && shown.x + shown.width <= 694 + 0.5, 'within the page');
  }
  await setClipboard(page, '12');
  await heard(page);
  await page.keyboard.press('Control+V');
  await saidSomething(page);
  assert.equal(await tip.textContent(), '12');
  await pressKey(page, '3');
  assert.equal(await tip.textContent(), '123', 'follows a key typed while it shows');
  await page.keyboard.press('Escape');
  assert.equal(await tip.isVisible(), false);
  await click('Command12');
  await page.mouse.move(0, box.y + box.height + 60);
  await page.mouse.move(box.x + 30, box.y + 30);
  assert.equal(await tip.isVisible(), false, 'nothing for an empty display');
  await page.mouse.move(0, box.y + box.height + 60);
});

test('axe-core finds no violation in any state of the page', async () => {
  const require = createRequire(import.meta.url);
  const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const audit = async (what) => {
    // Evaluated through the browser's own debugging protocol, which the page's policy of
    // scripts does not bind.
    await page.evaluate(axeSource);
    const { violations } = await page.evaluate(() => window.axe.run(document));
    const found = violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
    assert.deepEqual(found, [], what);
    console.log(`axe-core ${await page.evaluate(() => window.axe.version)}, ${what}: no violation`);
  };
  await page.goto(server.url);
  await page.waitForSelector('#Form1[data-started]');
  await audit('as loaded');
  await pressKey(page, '2');
  await pressKey(page, 'Backspace');
  await audit('after a root');
  await setClipboard(page, 'x');
  await page.keyboard.press('Control+V');
  await alertShown(page);
  await audit('a refused paste signed');
  const box = await page.locator('#Label1').boundingBox();
  await page.mouse.move(box.x + 30, box.y + 30);
  await audit('the tooltip shown');
  await page.keyboard.press('Shift+F10');
  await audit('the menu open');
  await page.keyboard.press('Escape');
  await page.setViewportSize({ width: 360, height: 740 });
  await audit('at 360 pixels wide');
});
