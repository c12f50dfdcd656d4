// Figures of the web build, printed for the record (not a pass / fail test): saves lost in 100
// reloads issued right after a save, the payload gzipped, and the time to the first frame over a
// throttled connection (1.6 Mbit/s down, 150 ms latency) with the first visit's empty cache,
// served plain, gzipped, and from the folder to publish as a static host would (brotli).
// Usage: node tests/web/measure.mjs [build/web] [reloads]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium } from './Browser.mjs';
import { pressThenReload, report, waitReady } from './GamePage.mjs';
import { serveFolder } from './StaticServer.mjs';
import { serveSite } from '../../scripts/serve_site.mjs';

const buildDir = path.resolve(process.argv[2] ?? 'build/web');
const reloads = Number(process.argv[3] ?? 100);

let payload = 0;
for (const name of ['waxline.html', 'waxline.js', 'waxline.wasm', 'waxline.data']) {
  const size = gzipSync(readFileSync(path.join(buildDir, name)), { level: 9 }).length;
  payload += size;
  console.log(`gzip -9 ${name}: ${(size / 1024).toFixed(1)} KB`);
}
console.log(`gzip payload: ${(payload / 1024).toFixed(1)} KB`);

// The first visit of a fresh browser profile over the throttled connection: seconds to the first
// frame, and the progress texts the page showed on the way.
async function firstFrame(browser, how) {
  const server = how === 'site' ? await serveSite(path.join(buildDir, 'site')) : await serveFolder(buildDir, { gzip: how === 'gzip' });
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
    });
    const encodings = {};
    page.on('response', (r) => { if (/waxline\.(wasm|data)$/.test(r.url())) encodings[path.basename(r.url())] = r.headers()['content-encoding'] ?? 'none'; });
    const started = Date.now();
    await page.goto(`${server.url}/waxline.html`);
    const shown = new Set();
    while (!(await page.evaluate(() => window.waxline && window.waxline.ready))) {
      if (Date.now() - started > 120_000) throw new Error('no first frame within 120 s');
      shown.add(await page.evaluate(() => document.getElementById('status').textContent));
      await page.waitForTimeout(200);
    }
    const seconds = (Date.now() - started) / 1000;
    console.log(`first frame on 1.6 Mbit/s, 150 ms, served ${how}: ${seconds.toFixed(2)} s (${JSON.stringify(encodings)})`);
    console.log(`  progress shown: ${[...shown].filter(Boolean).join(' | ')}`);
  } finally {
    await context.close();
    await server.close();
  }
}

// Toggles a switch (which saves) and reloads 0 ms later, `reloads` times; counts the saves lost.
async function lostSaves(browser) {
  const server = await serveFolder(buildDir);
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  try {
    const page = await context.newPage();
    await page.goto(`${server.url}/waxline.html`);
    await waitReady(page);
    let lost = 0;
    for (let i = 0; i < reloads; i++) {
      const was = (await report(page)).save.isVibrationEnabled;
      await page.evaluate(() => window.waxline.press('settingsButton'));
      await pressThenReload(page, 'vibrationButtonImage');
      if ((await report(page)).save.isVibrationEnabled === was) lost++;
    }
    console.log(`saves lost: ${lost} of ${reloads} reloads issued 0 ms after a save`);
  } finally {
    await context.close();
    await server.close();
  }
}

const browser = await launchChromium();
try {
  for (const how of ['plain', 'gzip', 'site']) await firstFrame(browser, how);
  if (reloads > 0) await lostSaves(browser);
} finally {
  await browser.close();
}
