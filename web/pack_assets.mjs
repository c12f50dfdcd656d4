// Run before linking the browser build (node web/pack_assets.mjs ASSETS OUT LATER [FILE…]): copies the
// assets folder to OUT, the folder that goes into waxline.data, but for each FILE (a path inside
// the folder), which goes to the folder LATER by its own name: the page fetches those after its
// first frame (web/shell.html). Each PNG's pixels are stored unpacked
// (deflate level 0, every row filtered "up"). The host compresses the whole data file with brotli
// or gzip, which packs the font atlas's pixels far tighter than the PNG's own deflate: 162 KB
// instead of 273 KB. The pixels stay exactly as they were; a PNG this cannot read is copied as is.
import { cpSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { deflateSync, inflateSync } from 'node:zlib';

const [assets, out, later] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const laterFiles = process.argv.slice(5);
const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
const CHANNELS = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };  // by colour type

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])));
  return Buffer.concat([head, data, crc]);
}

function chunks(png) {
  const list = [];
  for (let at = 8; at + 12 <= png.length;) {
    const length = png.readUInt32BE(at);
    list.push({ type: png.toString('latin1', at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return list;
}

const paeth = (a, b, c) => {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
};

// The image's rows as plain pixel bytes, from the filtered rows of its inflated IDAT data.
function unfilter(filtered, rowBytes, rows, bpp) {
  const pixels = Buffer.alloc(rowBytes * rows);
  for (let y = 0; y < rows; y++) {
    const type = filtered[y * (rowBytes + 1)];
    for (let x = 0; x < rowBytes; x++) {
      const at = y * rowBytes + x;
      const a = x >= bpp ? pixels[at - bpp] : 0, b = y ? pixels[at - rowBytes] : 0;
      const c = x >= bpp && y ? pixels[at - rowBytes - bpp] : 0;
      const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][type];
      if (predicted === undefined) throw new Error(`row ${y}: filter type ${type}`);
      pixels[at] = (filtered[y * (rowBytes + 1) + 1 + x] + predicted) & 255;
    }
  }
  return pixels;
}

function filterUp(pixels, rowBytes, rows) {
  const filtered = Buffer.alloc((rowBytes + 1) * rows);
  for (let y = 0; y < rows; y++) {
    filtered[y * (rowBytes + 1)] = 2;
    for (let x = 0; x < rowBytes; x++)
      filtered[y * (rowBytes + 1) + 1 + x] = (pixels[y * rowBytes + x] - (y ? pixels[(y - 1) * rowBytes + x] : 0)) & 255;
  }
  return filtered;
}

// The PNG with its pixels stored unpacked, or null when it is not an 8-bit, non-interlaced image.
function storedPng(png) {
  if (!png.subarray(0, 8).equals(SIGNATURE)) return null;
  const list = chunks(png);
  const header = list[0].type === 'IHDR' ? list[0].data : null;
  if (!header || header[8] !== 8 || header[12] !== 0 || !(header[9] in CHANNELS)) return null;
  const width = header.readUInt32BE(0), rows = header.readUInt32BE(4), bpp = CHANNELS[header[9]];
  const rowBytes = width * bpp;
  const pixels = unfilter(inflateSync(Buffer.concat(list.filter((c) => c.type === 'IDAT').map((c) => c.data))), rowBytes, rows, bpp);
  const data = deflateSync(filterUp(pixels, rowBytes, rows), { level: 0 });
  if (!unfilter(inflateSync(data), rowBytes, rows, bpp).equals(pixels)) throw new Error('stored pixels differ');
  const kept = [];
  let placed = false;
  for (const c of list) {
    if (c.type !== 'IDAT') kept.push(chunk(c.type, c.data));
    else if (!placed) { kept.push(chunk('IDAT', data)); placed = true; }
  }
  return Buffer.concat([SIGNATURE, ...kept]);
}

rmSync(out, { recursive: true, force: true });
cpSync(assets, out, { recursive: true });
for (const entry of readdirSync(out, { recursive: true })) {
  if (!entry.endsWith('.png')) continue;
  const file = path.join(out, entry);
  const stored = storedPng(readFileSync(file));
  if (stored) writeFileSync(file, stored);
}
for (const file of laterFiles) renameSync(path.join(out, file), path.join(later, path.basename(file)));
