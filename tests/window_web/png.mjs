// The PNG pictures that the browsers' screenshots give, decoded with node's zlib alone: 8 bits a
// channel, RGB or RGBA, not interlaced, any of the five filters on each row. Enough for every
// engine's screenshot; anything else is refused by name rather than misread.
import { inflateSync } from 'node:zlib';

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const channelsOf = { 2: 3, 6: 4 }; // colour type: RGB, RGBA

// { width, height, data }: data holds 4 bytes a pixel, RGBA, rows top to bottom (alpha 255 for
// a picture without it).
export function decodePng(file) {
  if (!file.subarray(0, 8).equals(signature)) {
    throw new Error('not a PNG file');
  }
  let header;
  const compressed = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = {
        width: body.readUInt32BE(0),
        height: body.readUInt32BE(4),
        depth: body[8],
        colourType: body[9],
        interlace: body[12],
      };
    } else if (type === 'IDAT') {
      compressed.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (!header) {
    throw new Error('PNG without a header');
  }
  const { width, height, depth, colourType, interlace } = header;
  const channels = channelsOf[colourType];
  if (depth !== 8 || !channels || interlace !== 0) {
    throw new Error(
      `PNG of depth ${depth}, colour type ${colourType}, interlace ${interlace}: not read`,
    );
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  if (raw.length < height * (stride + 1)) {
    throw new Error('PNG data shorter than its size');
  }
  const rows = unfilter(raw, width, height, channels);
  const data = Buffer.alloc(width * height * 4);
  for (let pixel = 0, from = 0; pixel < width * height; pixel += 1, from += channels) {
    data[4 * pixel] = rows[from];
    data[4 * pixel + 1] = rows[from + 1];
    data[4 * pixel + 2] = rows[from + 2];
    data[4 * pixel + 3] = channels === 4 ? rows[from + 3] : 255;
  }
  return { width, height, data };
}

// The rows with their filters undone (each row's first byte names its filter), back to back.
function unfilter(raw, width, height, channels) {
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const at = y * stride;
    const up = (x) => (y > 0 ? out[at - stride + x] : 0);
    const left = (x) => (x >= channels ? out[at + x - channels] : 0);
    const upLeft = (x) => (y > 0 && x >= channels ? out[at - stride + x - channels] : 0);
    for (let x = 0; x < stride; x += 1) {
      let predicted;
      switch (filter) {
        case 0:
          predicted = 0;
          break;
        case 1:
          predicted = left(x);
          break;
        case 2:
          predicted = up(x);
          break;
        case 3:
          predicted = (left(x) + up(x)) >> 1;
          break;
        case 4:
          predicted = paeth(left(x), up(x), upLeft(x));
          break;
        default:
          throw new Error(`PNG row ${y} with filter ${filter}`);
      }
      out[at + x] = (row[x] + predicted) & 0xff;
    }
  }
  return out;
}

function paeth(a, b, c) {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  if (pa <= pb && pa <= pc) {
    return a;
  }
  return pb <= pc ? b : c;
}

// The part of a picture within box (device pixels, clipped to the picture), as decodePng gives
// a picture.
export function crop(image, box) {
  const left = Math.max(0, Math.floor(box.x));
  const top = Math.max(0, Math.floor(box.y));
  const right = Math.min(image.width, Math.ceil(box.x + box.width));
  const bottom = Math.min(image.height, Math.ceil(box.y + box.height));
  const width = Math.max(0, right - left);
  const height = Math.max(0, bottom - top);
  const data = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y += 1) {
    image.data.copy(
      data,
      y * width * 4,
      ((top + y) * image.width + left) * 4,
      ((top + y) * image.width + right) * 4,
    );
  }
  return { width, height, data, left, top };
}
