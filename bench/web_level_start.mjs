// The frames of a level's first 5 s in the browser build: headless Chromium, a phone-sized page,
// the mouse pressed to start the run (which also lets the sound play) and steered side to side.
// Two figures per frame: the game's own work in its animation-frame callback (the software
// rasteriser's time after it does not hide a slow frame of the game's), and the interval from the
// last frame's timestamp, which is what the player sees: a hitch is an interval, whatever made it.
// With two builds it measures them alternately.
// Usage: node bench/web_level_start.mjs BUILD [BUILD_B] [rounds]
import { launchChromium } from '../tests/web/Browser.mjs';
import { waitReady } from '../tests/web/GamePage.mjs';
import { serveFolder } from '../tests/web/StaticServer.mjs';

const builds = process.argv.slice(2).filter((a) => !/^\d+$/.test(a));
const rounds = Number(process.argv.slice(2).find((a) => /^\d+$/.test(a)) ?? 3);
const span = 5_000;

function timeFrames() {
  window.frameTimes = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    const start = performance.now();
    callback(time);
    window.frameTimes.push([start, performance.now() - start, time]);
  });
}

async function measure(browser, url) {
  const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 1 });
  await context.addInitScript(timeFrames);
  const page = await context.newPage();
  await page.goto(`${url}/waxline.html`);
  await waitReady(page, 120_000);
  await page.waitForTimeout(2_000);
  const box = await page.locator('#canvas').boundingBox();
  const x = box.x + box.width / 2, y = box.y + box.height * 0.7;
  const from = await page.evaluate(() => performance.now());
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let t = 0; t < span; t += 250) {
    await page.mouse.move(x + Math.sin(t / 700) * box.width * 0.3, y);
    await page.waitForTimeout(250);
  }
  await page.mouse.up();
  const sounds = await page.evaluate(() => window.waxline.report().sounds.length);
  const all = await page.evaluate(() => window.frameTimes);
  const timed = all.filter(([at]) => at >= from && at < from + span);
  // The frames from the page's start to the press: where the sounds are made ahead of play.
  const before = all.filter(([at]) => at < from).map(([, ms]) => ms);
  const startUp = { frames: before.length, total: before.reduce((a, b) => a + b, 0), longest: Math.max(...before) };
  const first = all.indexOf(timed[0]);
  const intervals = timed.map(([at, , time], i) => [at, time - all[first + i - 1][2]]);
  await context.close();
  return { work: spread(timed, from), interval: spread(intervals, from), sounds, startUp };
}

// The median of [at, ms] pairs, the longest, how many are over twice the median, and the five longest.
// Timestamps come in whole display refreshes, so an interval of two refreshes against a median of
// one is twice the median, not over it, however the two round.
function spread(pairs, from) {
  const sorted = pairs.map(([, ms]) => ms).sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const longest = [...pairs].sort((a, b) => b[1] - a[1]).slice(0, 5)
    .map(([at, ms]) => `${ms.toFixed(1)} ms at ${((at - from) / 1000).toFixed(2)} s`);
  return { frames: sorted.length, median, max: sorted[sorted.length - 1], over: sorted.filter((t) => t > 2.02 * median).length,
    longest };
}

function line(name, f) {
  return `${name}: median ${f.median.toFixed(2)} ms, longest ${f.max.toFixed(2)} ms (${(f.max / f.median).toFixed(1)}x the median), ` +
    `${f.over} of ${f.frames} over twice the median; longest ${f.longest.join(', ')}`;
}

const servers = await Promise.all(builds.map((b) => serveFolder(b)));
const browser = await launchChromium(['--autoplay-policy=no-user-gesture-required']);
const figures = builds.map(() => []);
for (let r = 0; r < rounds; r++)
  for (let i = 0; i < builds.length; i++) figures[i].push(await measure(browser, servers[i].url));
await browser.close();
for (const s of servers) s.close();
builds.forEach((b, i) => {
  console.log(`${b}:`);
  for (const f of figures[i]) {
    console.log(`  before the press ${f.startUp.frames} frames, ${f.startUp.total.toFixed(0)} ms of work, the longest ` +
      `${f.startUp.longest.toFixed(1)} ms`);
    console.log(`  the first 5 s, ${f.sounds} sounds started:`);
    console.log(`    ${line('work', f.work)}`);
    console.log(`    ${line('interval', f.interval)}`);
  }
});
