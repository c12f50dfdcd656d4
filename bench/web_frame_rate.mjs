// Frames a second of the browser build as a phone without a fast GPU draws them: headless Chromium
// on its software rasteriser, a Pixel-7-sized page (412 x 915 CSS pixels at ratio 2), the level
// scene before the first touch. With two builds it measures them alternately, so both meet the
// same neighbours. Usage: node bench/web_frame_rate.mjs BUILD [BUILD_B] [rounds]
import { launchChromium } from '../tests/web/Browser.mjs';
import { waitReady } from '../tests/web/GamePage.mjs';
import { serveFolder } from '../tests/web/StaticServer.mjs';

const builds = process.argv.slice(2).filter((a) => !/^\d+$/.test(a));
const rounds = Number(process.argv.slice(2).find((a) => /^\d+$/.test(a)) ?? 3);
const settle = 6_000, span = 15_000;

async function measure(browser, url) {
  const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(`${url}/waxline.html`);
  await waitReady(page, 120_000);
  await page.waitForTimeout(settle);  // the governors settle on the device's pace
  const count = () => page.evaluate(() => window.waxlineFrames ?? 0);
  const a = await count();
  await page.waitForTimeout(span);
  const fps = ((await count()) - a) / (span / 1000);
  await context.close();
  return fps;
}

const servers = await Promise.all(builds.map((b) => serveFolder(b)));
const browser = await launchChromium();
const figures = builds.map(() => []);
for (let r = 0; r < rounds; r++)
  for (let i = 0; i < builds.length; i++) figures[i].push(await measure(browser, servers[i].url));
await browser.close();
for (const s of servers) s.close();
const median = (xs) => [...xs].sort((x, y) => x - y)[Math.floor(xs.length / 2)];
builds.forEach((b, i) => console.log(`${b}: ${median(figures[i]).toFixed(1)} frames/s (median of ${rounds}: ${figures[i].map((f) => f.toFixed(1)).join(', ')})`));
if (builds.length === 2) console.log(`ratio ${(median(figures[1]) / median(figures[0])).toFixed(2)}x`);
