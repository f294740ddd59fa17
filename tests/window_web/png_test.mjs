// The PNG decoder the pixel tests read screenshots with (png.mjs): pictures written here with
// each of the five row filters, RGB and RGBA, come back pixel for pixel; what it does not read is
// refused, not misread.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { crop, decodePng } from './png.mjs';

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  // The decoder does not check CRCs: zeros stand in.
  return Buffer.concat([head, body, Buffer.alloc(4)]);
}

const paeth = (a, b, c) => {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
};

// A PNG of the pixels (bytes of `channels` a pixel), row y filtered with filters[y % 5]: the
// filters done here as an encoder does them.
function encode(
  width,
  height,
  channels,
  pixels,
  { depth = 8, interlace = 0, filters = [0, 1, 2, 3, 4] } = {},
) {
  const stride = width * channels;
  const rows = [];
  for (let y = 0; y < height; y += 1) {
    const filter = filters[y % filters.length];
    const row = Buffer.alloc(stride + 1);
    row[0] = filter;
    for (let x = 0; x < stride; x += 1) {
      const at = (dx, dy) => {
        const [px, py] = [x - dx * channels, y - dy];
        return px < 0 || py < 0 ? 0 : pixels[py * stride + px];
      };
      const [left, up, upLeft] = [at(1, 0), at(0, 1), at(1, 1)];
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      row[x + 1] = (pixels[y * stride + x] - predicted) & 0xff;
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = depth;
  header[9] = channels === 4 ? 6 : 2;
  header[12] = interlace;
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// Pixels that make every filter's prediction matter: gradients, noise, edges, and few levels
// (where the Paeth predictor's ties decide).
function picture(width, height, channels) {
  const pixels = Buffer.alloc(width * height * channels);
  let seed = 7;
  for (let index = 0; index < pixels.length; index += 1) {
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    const [x, y] = [Math.floor(index / channels) % width, Math.floor(index / channels / width)];
    const levels = ((seed >> 16) % 5) * 5;
    pixels[index] = [seed >> 16, levels, (x * 37 + y * 91 + (x > 5 ? 200 : 0)) & 0xff][index % 3];
  }
  return pixels;
}

for (const channels of [3, 4]) {
  test(`${channels === 4 ? 'RGBA' : 'RGB'} rows under each filter come back as they were`, () => {
    const [width, height] = [13, 11];
    const pixels = picture(width, height, channels);
    for (const filters of [[0], [1], [2], [3], [4], [4, 3, 2, 1, 0]]) {
      const image = decodePng(encode(width, height, channels, pixels, { filters }));
      assert.deepEqual([image.width, image.height], [width, height]);
      for (let pixel = 0; pixel < width * height; pixel += 1) {
        const wanted = [
          ...pixels.subarray(pixel * channels, pixel * channels + 3),
          channels === 4 ? pixels[pixel * channels + 3] : 255,
        ];
        assert.deepEqual(
          [...image.data.subarray(4 * pixel, 4 * pixel + 4)],
          wanted,
          `filters ${filters}, pixel ${pixel}`,
        );
      }
    }
  });
}

test('pictures it does not read are refused', () => {
  const pixels = picture(4, 4, 3);
  assert.throws(() => decodePng(Buffer.from('GIF89a')), /not a PNG/);
  assert.throws(() => decodePng(encode(4, 4, 3, pixels, { depth: 16 })), /depth 16/);
  assert.throws(() => decodePng(encode(4, 4, 3, pixels, { interlace: 1 })), /interlace 1/);
  assert.throws(() => decodePng(encode(4, 4, 3, pixels, { filters: [5] })), /filter 5/);
});

test('a crop keeps the pixels of its box, cut to whole pixels around it and to the picture', () => {
  const image = decodePng(encode(6, 5, 4, picture(6, 5, 4)));
  const part = crop(image, { x: 1.5, y: 2.25, width: 2, height: 9 });
  assert.deepEqual([part.left, part.top, part.width, part.height], [1, 2, 3, 3]);
  assert.deepEqual(
    [...part.data.subarray(0, 4)],
    [...image.data.subarray(4 * (2 * 6 + 1), 4 * (2 * 6 + 1) + 4)],
  );
  assert.deepEqual(
    [...part.data.subarray(-4)],
    [...image.data.subarray(4 * (4 * 6 + 3), 4 * (4 * 6 + 3) + 4)],
  );
});
