// Browser test of the folder to publish (build/web/site) served as a static host would
// (scripts/serve_site.mjs): it holds only the game's files, each compressible one beside its .br
// and .gz copies; the site's root opens the game with the files sent brotli-compressed; the
// manifest has an id and separate maskable icons; the loading bar counts every file, compressed as
// they come, and says what follows the download; an English first frame comes before the font
// atlas's CJK part is fetched, a Chinese one after it has arrived; after a first visit the root
// opens offline, the CJK part cached too.
// Usage: node tests/web/site.mjs [build/web]
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { serveSite } from '../../scripts/serve_site.mjs';
import { check, launchChromium, runChecks } from './Browser.mjs';
import { waitReady } from './GamePage.mjs';

const site = path.join(path.resolve(process.argv[2] ?? 'build/web'), 'site');
const pages = ['index.html', 'waxline.html', 'waxline.js', 'waxline.wasm', 'waxline.data', 'ui_atlas_cjk.png', 'sw.js',
  'manifest.webmanifest'];
const icons = ['icon-192.png', 'icon-512.png', 'maskable-192.png', 'maskable-512.png'];

function checkFolder() {
  const want = [...pages.flatMap((f) => [f, `${f}.br`, `${f}.gz`]), 'icons'].sort();
  const have = readdirSync(site).sort();
  check('the folder holds only the game\'s files', JSON.stringify(have) === JSON.stringify(want),
    `extra ${have.filter((f) => !want.includes(f)).join(' ') || 'none'}, missing ${want.filter((f) => !have.includes(f)).join(' ') || 'none'}`);
  check('… and its icons', JSON.stringify(readdirSync(path.join(site, 'icons')).sort()) === JSON.stringify(icons));
  const wrong = pages.filter((f) => {
    const body = readFileSync(path.join(site, f));
    return !brotliDecompressSync(readFileSync(path.join(site, `${f}.br`))).equals(body)
      || !gunzipSync(readFileSync(path.join(site, `${f}.gz`))).equals(body);
  });
  check('every .br and .gz copy holds its file', wrong.length === 0, wrong.join(' '));
}

// When the first frame came (page time, ms), and the fetch of the atlas's CJK part.
const recordFirstFrame = () => {
  let ready = false;
  Object.defineProperty(window, 'waxlineReady', {
    configurable: true, get: () => ready, set: (v) => { ready = v; window.wxFirstFrameAt ??= performance.now(); },
  });
};
const cjkFetch = (page) => page.evaluate(() => {
  const e = performance.getEntriesByType('resource').find((r) => r.name.endsWith('/ui_atlas_cjk.png'));
  return { frame: window.wxFirstFrameAt, start: e?.startTime, end: e?.responseEnd };
});

// A first visit in Chinese holds its first frame until the CJK glyphs are in: Chinese as the
// browser's language, or as the save's in an English browser (a save only the game reads).
async function chineseFirstVisits(browser, url) {
  for (const [how, locale, save] of [['the browser\'s', 'zh-CN', null], ['the save\'s', 'en-US', '{"language": "zh"}']]) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, locale });
    await context.addInitScript(recordFirstFrame);
    if (save) await context.addInitScript((text) => localStorage.setItem('waxline:file:/data/Saves/app_data.dat',
      JSON.stringify({ t: Date.now(), text })), save);
    const page = await context.newPage();
    await page.goto(url);
    await waitReady(page);
    const cjk = await cjkFetch(page), language = (await page.evaluate(() => window.waxline.report())).language;
    check(`a first visit in Chinese (${how} language) comes once the CJK glyphs are in`,
      language === 'zh' && cjk.end <= cjk.frame, `language ${language}, ${JSON.stringify(cjk)}`);
    if (process.env.WX_SHOT) await page.locator('canvas').screenshot({ path: `${process.env.WX_SHOT}-${locale}.png` });
    await context.close();
  }
}

async function main() {
  if (!check('site folder present', existsSync(path.join(site, 'index.html')), site)) return;
  checkFolder();
  const server = await serveSite(site);
  const browser = await launchChromium();
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    // Every text the status line shows, in order, and the bar's widths.
    await context.addInitScript(recordFirstFrame);
    await context.addInitScript(() => {
      window.wxShown = [];
      new MutationObserver(() => {
        const status = document.getElementById('status'), bar = document.querySelector('#progress > div');
        if (status && bar) window.wxShown.push([status.textContent, bar.style.width]);
      }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
    });
    const page = await context.newPage();
    const encodings = {};
    page.on('response', async (r) => { encodings[new URL(r.url()).pathname] = (await r.allHeaders())['content-encoding']; });
    await page.goto(`${server.url}/`);
    await waitReady(page);
    check('the site\'s root opens the game', true);
    check('… its files sent brotli-compressed', ['/waxline.wasm', '/waxline.data', '/waxline.js'].every((f) => encodings[f] === 'br'),
      JSON.stringify(encodings));

    const shown = await page.evaluate(() => window.wxShown);
    const texts = shown.map(([t]) => t).filter((t, i, all) => t && t !== all[i - 1]);
    const files = ['waxline.js', 'waxline.wasm', 'waxline.data'];
    const megabytes = (files.reduce((sum, f) => sum + readFileSync(path.join(site, f)).length, 0) / 1048576).toFixed(1);
    const totals = [...new Set(texts.map((t) => /of ([\d.]+) MB/.exec(t)?.[1]).filter(Boolean))];
    const lastLoading = texts.findLastIndex((t) => t.startsWith('Loading'));
    check('the loading bar counts every file as decoded, sent compressed',
      totals.join() === megabytes && shown.some(([, w]) => w === '100%'),
      `totals ${totals.join()} MB shown, the files ${megabytes} MB; last ${texts[lastLoading]}`);
    check('… and says what follows the download', texts.slice(lastLoading + 1).some((t) => /^(Compiling|Starting)/.test(t)),
      texts.slice(-4).join(' | '));
    await page.waitForFunction(() => performance.getEntriesByType('resource').some((r) => r.name.endsWith('/ui_atlas_cjk.png')));
    const cjk = await cjkFetch(page);
    check('an English first visit\'s first frame comes before the CJK glyphs are fetched', cjk.start >= cjk.frame,
      JSON.stringify(cjk));

    const manifest = JSON.parse(readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    const purposes = manifest.icons.map((i) => i.purpose);
    check('the manifest has an id and separate maskable and plain icons', typeof manifest.id === 'string'
      && purposes.includes('maskable') && purposes.includes('any') && purposes.every((p) => p === 'any' || p === 'maskable'));
    const cdp = await context.newCDPSession(page);
    // A test context is off the record, which no browser installs from: that one is left out.
    const errors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
      .filter((e) => e.errorId !== 'in-incognito');
    check('the browser finds the page installable', errors.length === 0, JSON.stringify(errors));

    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15_000 });
    await context.setOffline(true);
    await page.goto(`${server.url}/`);
    await waitReady(page);
    check('after a first visit the root opens offline', true);
    check('… the CJK glyphs kept for it', await page.evaluate(() => caches.match('ui_atlas_cjk.png').then((r) => !!r)));
    await context.close();
    await chineseFirstVisits(browser, `${server.url}/`);
  } finally {
    await browser.close();
    await server.close();
  }
}

await runChecks('site test', main);
