// Run after the browser build (node web/make_site.mjs BUILD): writes BUILD/site, the folder to
// publish, holding only the game's files, the page also as index.html, and beside each file that
// compresses a .br and a .gz copy for hosts that serve precompressed files.
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const build = path.resolve(process.argv[2] ?? 'build/web');
const site = path.join(build, 'site');
const files = ['waxline.html', 'waxline.js', 'waxline.wasm', 'waxline.data', 'ui_atlas_cjk.png', 'sw.js', 'manifest.webmanifest',
  ...readdirSync(path.join(build, 'icons')).map((icon) => `icons/${icon}`)];
// The icons are compressed already; the atlas's pixels are stored unpacked for the host to pack.
const compresses = (file) => !file.startsWith('icons/');

rmSync(site, { recursive: true, force: true });
mkdirSync(path.join(site, 'icons'), { recursive: true });
const put = (from, to) => {
  copyFileSync(path.join(build, from), path.join(site, to));
  if (!compresses(to)) return;
  const body = readFileSync(path.join(site, to));
  writeFileSync(path.join(site, `${to}.gz`), gzipSync(body, { level: 9 }));
  writeFileSync(path.join(site, `${to}.br`), brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
};
for (const file of files) put(file, file);
put('waxline.html', 'index.html');
