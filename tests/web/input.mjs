// Browser tests of steering in the web build: on a phone, when the first finger lifts, a second
// finger still down steers on from where it is, without a jump; on a desktop browser, the arrow
// keys and A / D steer (and start the run), by the same distance for the same time held.
// Usage: node tests/web/input.mjs [build/web]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { check, launchChromium, runChecks } from './Browser.mjs';
import { report, waitReady } from './GamePage.mjs';
import { serveFolder } from './StaticServer.mjs';

const buildDir = path.resolve(process.argv[2] ?? 'build/web');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const desktop = { viewport: { width: 1200, height: 800 }, deviceScaleFactor: 1 };

async function openGame(context, url, errors) {
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${url}/waxline.html`);
  await waitReady(page);
  return page;
}

const xOf = async (page) => (await report(page)).player?.position?.[0] ?? NaN;

// Two fingers down, the first lifted, the second moved to each side in turn: the character
// follows the second finger both ways, and the handover itself moves it no more than a hold does.
async function secondFinger(browser, url, errors) {
  const context = await browser.newContext(phone);
  const page = await openGame(context, url, errors);
  const box = await page.locator('#canvas').boundingBox();
  const y = box.y + box.height * 0.7;
  const a = { x: box.x + box.width * 0.25, y, id: 1 };
  const b = { x: box.x + box.width * 0.75, y, id: 2 };
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [a]);
  await page.waitForTimeout(300);
  await touch('touchStart', [a, b]);
  await page.waitForTimeout(300);
  const held = await xOf(page);
  await touch('touchEnd', [a]);  // the first finger lifts: a touchEnd names the points that end
  await page.waitForTimeout(300);
  const handed = await xOf(page);
  check('touch: lifting the first finger does not move the character', Math.abs(handed - held) < 0.05,
    `x ${held} -> ${handed}`);
  const slide = async (dx) => {
    for (let i = 1; i <= 8; i++) {
      await touch('touchMove', [{ ...b, x: b.x + (dx * i) / 8 }]);
      await page.waitForTimeout(40);
    }
    b.x += dx;
    await page.waitForTimeout(400);
    return xOf(page);
  };
  const left = await slide(-100);
  check('touch: the second finger steers left once the first has lifted', left < handed - 0.05, `x ${handed} -> ${left}`);
  const right = await slide(150);
  check('touch: and right', right > left + 0.05, `x ${left} -> ${right}`);
  await touch('touchEnd', []);
  await context.close();
}

// Holds `key` for `ms`, then waits for the glide to settle; returns how far the character went.
async function hold(page, key, ms) {
  const before = await xOf(page);
  await page.keyboard.down(key);
  await page.waitForTimeout(ms);
  await page.keyboard.up(key);
  await page.waitForTimeout(700);
  return (await xOf(page)) - before;
}

async function keys(browser, url, errors) {
  const context = await browser.newContext(desktop);
  const page = await openGame(context, url, errors);
  await page.locator('#canvas').focus();
  await page.keyboard.press('ArrowRight');  // a tap starts the run
  await page.waitForTimeout(800);
  const started = await report(page);
  check('keys: a key press starts the run', started.outcome === 'running' && started.player?.position?.[2] > 0.5,
    `z ${started.player?.position?.[2]}`);
  const moves = {};
  for (const [key, ms] of [['ArrowLeft', 250], ['KeyD', 250], ['KeyA', 250], ['ArrowRight', 250]])
    moves[key] = await hold(page, key, ms);
  check('keys: left arrow and A steer left, right arrow and D steer right',
    moves.ArrowLeft < -0.05 && moves.KeyA < -0.05 && moves.KeyD > 0.05 && moves.ArrowRight > 0.05, JSON.stringify(moves));
  check('keys: the same time held steers the same distance',
    Math.abs(Math.abs(moves.ArrowLeft) - Math.abs(moves.KeyD)) < 0.3 * Math.abs(moves.KeyD), JSON.stringify(moves));
  await context.close();
}

async function main() {
  if (!check('web build present', existsSync(path.join(buildDir, 'waxline.html')), buildDir)) return;
  const server = await serveFolder(buildDir);
  const browser = await launchChromium();
  const errors = [];
  try {
    await secondFinger(browser, server.url, errors);
    await keys(browser, server.url, errors);
    check('no page errors', errors.length === 0, errors.slice(0, 5).join(' | '));
  } finally {
    await browser.close();
    await server.close();
  }
}

await runChecks('input tests', main);
