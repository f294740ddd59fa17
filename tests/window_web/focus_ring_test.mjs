// Every caption keeps clear of the focus ring, measured in the pixels the engine draws
// (QUELMIRA_ENGINE, engines.mjs): for each button, a picture unfocused and one focused; the ring
// is what differs, the caption the ink of the caption's colour inside the button's border in the
// unfocused picture, and at least one device pixel lies clear between the two. From a small
// phone to a large screen, in both arrangements: upright in a viewport at least as tall as wide,
// the desktop's in one wider than tall.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { servePage } from './driver.mjs';
import { engineName, startEngine } from './engines.mjs';
import { crop, decodePng } from './png.mjs';

const sizes = [
  // at least as tall as wide: upright
  [320, 568],
  [360, 640],
  [412, 732],
  [768, 960],
  [1024, 1366],
  // wider than tall: the desktop's
  [320, 240],
  [412, 300],
  [768, 432],
  [1024, 640],
  [1280, 800],
];

let server;
let engine;
let page;
before(async () => {
  server = await servePage();
  engine = await startEngine(engineName, { screenshots: true });
  page = await engine.open(server.url);
});
after(async () => {
  await page.close();
  await engine.close();
  await server.close();
});

// What the page says of the buttons, in device pixels: each one's box, the width of its border
// and corners, and the caption's colour.
function buttonsNow() {
  const scale = devicePixelRatio;
  return [...document.querySelectorAll('#Form1 > button')].map((button) => {
    const box = button.getBoundingClientRect();
    const look = getComputedStyle(button);
    return {
      name: button.id,
      box: {
        x: box.left * scale,
        y: box.top * scale,
        width: box.width * scale,
        height: box.height * scale,
      },
      border: parseFloat(look.borderTopWidth) * scale,
      corner: parseFloat(look.borderTopLeftRadius) * scale,
      ink: look.color
        .match(/[\d.]+/g)
        .slice(0, 3)
        .map(Number),
    };
  });
}

const colourAt = (image, index) => [
  image.data[4 * index],
  image.data[4 * index + 1],
  image.data[4 * index + 2],
];
const difference = (a, b) => Math.max(...a.map((value, channel) => Math.abs(value - b[channel])));

// The most frequent colour of the pixels for which inside(x, y) holds: the button's face.
function commonColour(image, inside) {
  const counts = new Map();
  for (let y = 0; y < image.height; y += 1) {
    for (let x = 0; x < image.width; x += 1) {
      if (inside(x, y)) {
        const key = colourAt(image, y * image.width + x).join(',');
        counts.set(key, (counts.get(key) || 0) + 1);
      }
    }
  }
  return [...counts]
    .sort((a, b) => b[1] - a[1])[0][0]
    .split(',')
    .map(Number);
}

// The least distance (in pixels, counting diagonal steps as one) between a caption pixel and a
// ring pixel of one button, or null when either is missing; with how many there are of each.
function clearance(unfocused, focused, { box, border, corner, ink }) {
  const { width, height } = unfocused;
  // The border's inner edge in the picture (cut from whole pixels around the box); a pixel is
  // inside when the whole of it is, and clear of the rounded corners' antialiased border.
  const [left, top] = [box.x - unfocused.left + border, box.y - unfocused.top + border];
  const [right, bottom] = [left + box.width - 2 * border, top + box.height - 2 * border];
  const round = corner - border;
  const inside = (x, y) => {
    if (
      x < Math.ceil(left) ||
      y < Math.ceil(top) ||
      x + 1 > Math.floor(right) ||
      y + 1 > Math.floor(bottom)
    ) {
      return false;
    }
    const nearX = Math.min(x - left, right - x - 1);
    const nearY = Math.min(y - top, bottom - y - 1);
    return !(nearX < round && nearY < round);
  };
  const face = commonColour(unfocused, inside);
  const inkStep = difference(ink, face);
  const count = width * height;
  const distance = new Int32Array(count).fill(-1);
  const queue = new Int32Array(count);
  let [head, tail] = [0, 0];
  for (let index = 0; index < count; index += 1) {
    if (difference(colourAt(unfocused, index), colourAt(focused, index)) > 16) {
      distance[index] = 0;
      queue[tail++] = index;
    }
  }
  const ring = tail;
  // Distance from the ring by breadth-first steps to the eight neighbours.
  while (head < tail) {
    const at = queue[head++];
    const [x, y] = [at % width, Math.floor(at / width)];
    for (let dy = -1; dy <= 1; dy += 1) {
      for (let dx = -1; dx <= 1; dx += 1) {
        const [nx, ny] = [x + dx, y + dy];
        if (nx >= 0 && ny >= 0 && nx < width && ny < height && distance[ny * width + nx] < 0) {
          distance[ny * width + nx] = distance[at] + 1;
          queue[tail++] = ny * width + nx;
        }
      }
    }
  }
  let caption = 0;
  let least = Infinity;
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const index = y * width + x;
      // Ink: at least half way from the face to the caption's colour.
      if (
        inside(x, y) &&
        difference(colourAt(unfocused, index), face) * 2 >= inkStep &&
        difference(colourAt(unfocused, index), ink) * 2 <= inkStep
      ) {
        caption += 1;
        if (distance[index] >= 0) {
          least = Math.min(least, distance[index]);
        }
      }
    }
  }
  return { ring, caption, least: ring && caption ? least : null };
}

test(`captions keep a pixel clear of the focus ring in ${engineName}`, async (t) => {
  const failures = [];
  const unreached = [];
  let measured = 0;
  for (const [width, height] of sizes) {
    const got = await page.setViewport({ width, height });
    if (got.width !== width || got.height !== height) {
      unreached.push(`${width} × ${height} (got ${got.width} × ${got.height})`);
      continue;
    }
    await page.evaluate(() => document.activeElement?.blur());
    const buttons = await page.evaluate(buttonsNow);
    const plain = decodePng(await page.screenshot());
    let narrowest = Infinity;
    for (const button of buttons) {
      await page.evaluate((name) => document.getElementById(name).focus(), button.name);
      // The ring awaited for a while: a screenshot may show a frame from before the focus.
      let measure;
      const end = Date.now() + 3000;
      do {
        const ringed = decodePng(await page.screenshot());
        measure = clearance(crop(plain, button.box), crop(ringed, button.box), button);
      } while (measure.ring === 0 && Date.now() < end);
      const { ring, caption, least } = measure;
      const where = `${button.name} at ${width} × ${height}`;
      if (ring === 0 || caption === 0) {
        failures.push(`${where}: ${ring} ring pixels, ${caption} caption pixels`);
      } else if (least < 2) {
        failures.push(`${where}: caption ${least - 1} px clear of the ring`);
      }
      narrowest = Math.min(narrowest, least ?? Infinity);
      measured += 1;
    }
    console.log(
      `${width} × ${height}: the caption nearest its ring ${narrowest - 1} px clear of it`,
    );
  }
  if (unreached.length > 0) {
    t.diagnostic(`${engine.version} cannot show a viewport of ${unreached.join(', ')}`);
  }
  assert.ok(measured >= 13 * 4, `only ${measured} buttons measured`);
  assert.deepEqual(failures, []);
});
