// Browser smoke test of the web build: loads waxline.html in Debian's Chromium as a phone would
// (touch, 390x844 CSS pixels at devicePixelRatio 2) and checks the page starts, renders, takes a
// touch drag and keeps its data folder across a reload.
// Usage: node tests/web/smoke.mjs [build/web]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { check, launchChromium, runChecks } from './Browser.mjs';
import { serveFolder } from './StaticServer.mjs';

const buildDir = path.resolve(process.argv[2] ?? 'build/web');
const readyTimeoutMs = 30_000;
const viewport = { width: 390, height: 844 };
const scale = 2;

// Colour statistics of a PNG, decoded by the page itself so the test needs no image library.
async function pngStats(page, png) {
  return page.evaluate(async (b64) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const { data } = ctx.getImageData(0, 0, bitmap.width, bitmap.height);
    let nonBlack = 0;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] + data[i + 1] + data[i + 2] > 24) nonBlack++;
      if (colours.size < 64) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    }
    const mid = 4 * (Math.floor(bitmap.height / 2) * bitmap.width + Math.floor(bitmap.width / 2));
    return {
      width: bitmap.width, height: bitmap.height, nonBlack: nonBlack / (data.length / 4),
      colours: colours.size, centre: [data[mid], data[mid + 1], data[mid + 2]],
    };
  }, png.toString('base64'));
}

async function waitReady(page, log) {
  try {
    await page.waitForFunction(() => window.waxlineReady === true, null, { timeout: readyTimeoutMs });
    return true;
  } catch {
    console.log(`page never set window.waxlineReady within ${readyTimeoutMs / 1000} s; console log:`);
    for (const line of log) console.log(`  | ${line}`);
    return false;
  }
}

async function main() {
  if (!existsSync(path.join(buildDir, 'waxline.html'))) {
    check('web build present', false, `${buildDir}/waxline.html missing: build the web preset first`);
    return;
  }
  const server = await serveFolder(buildDir);
  const browser = await launchChromium();
  try {
    const context = await browser.newContext({ viewport, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const log = [];
    const pageErrors = [];
    page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => pageErrors.push(String(e)));

    await page.goto(`${server.url}/waxline.html`);
    if (!check('page starts and renders a first frame', await waitReady(page, log))) return;

    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height };
    });
    check('canvas is sized to CSS pixels x devicePixelRatio', canvas.width === viewport.width * scale
      && canvas.height === viewport.height * scale, `${canvas.width}x${canvas.height}`);

    const stats = await pngStats(page, await page.locator('#canvas').screenshot());
    check('canvas shows a picture, not black', stats.nonBlack > 0.5,
      `${Math.round(stats.nonBlack * 100)}% lit, centre rgb ${stats.centre.join(',')}`);

    // A drag from the lower middle to the right, as the player steers.
    const from = { x: 195, y: 600 };
    const to = { x: 300, y: 560 };
    const framesBefore = await page.evaluate(() => window.waxlineFrames);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
    for (let i = 1; i <= 10; i++) {
      const p = { x: from.x + ((to.x - from.x) * i) / 10, y: from.y + ((to.y - from.y) * i) / 10 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
      await page.waitForTimeout(16);
    }
    const held = await page.evaluate(() => window.waxlineLastTouch);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    // Canvas pixels from the bottom left: x scales by the drawing buffer's ratio at the time
    // (lowered when frames run long, as they do on a software renderer), y flips.
    const ratio = held?.ratio ?? scale;
    const expected = { x: to.x * ratio, y: (viewport.height - to.y) * ratio };
    check('touch reaches the game in canvas pixels, origin bottom left',
      held && Math.abs(held.x - expected.x) <= 2 && Math.abs(held.y - expected.y) <= 2,
      held ? `got ${held.x},${held.y}, want ${expected.x},${expected.y}` : 'no touch seen');
    await page.waitForTimeout(200);
    const framesAfter = await page.evaluate(() => window.waxlineFrames);
    check('frames keep coming after the drag', framesAfter > framesBefore, `${framesBefore} -> ${framesAfter}`);

    const shot = path.join(buildDir, 'smoke.png');
    await page.screenshot({ path: shot });
    console.log(`screenshot: ${shot}`);

    // The data folder lives in IndexedDB: a file synced before a reload is there after it.
    await page.evaluate(() => new Promise((resolve, reject) => {
      Module.FS.writeFile('/data/smoke.txt', 'wax');
      Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
    }));
    await page.reload();
    const kept = (await waitReady(page, log))
      && await page.evaluate(() => Module.FS.readFile('/data/smoke.txt', { encoding: 'utf8' }));
    check('data folder survives a reload', kept === 'wax', `read ${JSON.stringify(kept)}`);

    check('no page errors', pageErrors.length === 0, pageErrors.join(' | '));
  } finally {
    await browser.close();
    await server.close();
  }
}

await runChecks('smoke test', main);
