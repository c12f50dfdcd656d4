// End-to-end tests of the web build served over HTTP, through the page's test interface
// (window.waxline, docs/runner.md): as a phone (touch) and as a desktop browser (mouse) the game
// starts, steers, plays level 1 to the win screen and goes on to the next level; a level that is
// lost shows the fail screen and retry plays it again from its start; after a lost and restored
// WebGL context the scene is drawn again;
// a switch toggled just before a reload is kept; the page starts offline after a first visit; the
// manifest and icons load; the console stays free of errors.
// Usage: node tests/web/e2e.mjs [build/web]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { check, launchChromium, runChecks } from './Browser.mjs';
import { compareFrames, extensionsOf, installFrameProbe, readFrame, wantNextFrame } from './FrameProbe.mjs';
import { press, pressThenReload, report, waitReady } from './GamePage.mjs';
import { serveFolder } from './StaticServer.mjs';

const buildDir = path.resolve(process.argv[2] ?? 'build/web');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const desktop = { viewport: { width: 1200, height: 800 }, deviceScaleFactor: 1 };

async function openGame(context, url, errors) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${url}/waxline.html`);
  await waitReady(page);
  return page;
}

// Presses once the element is there (screens fade and count in first); false after `timeoutMs`.
async function pressWhenShown(page, name, timeoutMs = 30_000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await press(page, name)) return true;
    await page.waitForTimeout(250);
  }
  return false;
}

async function canvasBox(page) {
  return page.locator('#canvas').boundingBox();
}

// A finger (or the mouse button) down at the canvas's lower middle, moved sideways by `dx` CSS
// pixels in steps, then held; `release()` lifts it.
async function steer(page, context, kind, dx) {
  const box = await canvasBox(page);
  const from = { x: box.x + box.width / 2, y: box.y + box.height * 0.7 };
  const steps = 8;
  if (kind === 'touch') {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
    for (let i = 1; i <= steps; i++) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: from.x + (dx * i) / steps, y: from.y }] });
      await page.waitForTimeout(40);
    }
    return () => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; i++) {
    await page.mouse.move(from.x + (dx * i) / steps, from.y);
    await page.waitForTimeout(40);
  }
  return () => page.mouse.up();
}

async function waitOutcome(page, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const r = await report(page);
    if (r.outcome !== 'running' || Date.now() > end) return r;
    await page.waitForTimeout(250);
  }
}

// Steers by `kind`, checks the character follows, then plays on with the finger held.
async function startAndSteer(label, page, context, kind) {
  const before = await report(page);
  const release = await steer(page, context, kind, 120);
  await page.waitForTimeout(400);
  const after = await report(page);
  check(`${label}: ${kind} starts the run and the character's x follows the drag`,
    after.frames > before.frames && after.player && before.player && after.player.position[0] > before.player.position[0] + 0.05,
    `x ${before.player?.position?.[0]} -> ${after.player?.position?.[0]}`);
  return release;
}

async function phoneRun(browser, url, errors) {
  const context = await browser.newContext(phone);
  // Counts vibrations the page asks for.
  await context.addInitScript(() => {
    window.waxlineVibrated = 0;
    navigator.vibrate = () => { window.waxlineVibrated++; return true; };
  });
  const page = await openGame(context, url, errors);
  const canvas = await page.evaluate(() => ({ w: document.getElementById('canvas').width, css: window.innerWidth }));
  check('phone: the drawing buffer is capped at twice the CSS pixels', canvas.w <= canvas.css * 2, `${canvas.w} for ${canvas.css}`);
  await page.waitForTimeout(500);
  const early = await page.evaluate(() => [window.waxlineVibrated, window.waxline.report().haptics.length]);
  check('phone: no vibration before the first touch', early[0] === 0, `${early[0]} vibrations, ${early[1]} haptics played`);

  const release = await startAndSteer('phone', page, context, 'touch');
  await release();
  // Level 1 has no hazards: the chain carries the character to the finish wherever it is.
  const end = await waitOutcome(page, 120_000);
  check('phone: level 1 plays to the win screen', end.outcome === 'completed', `outcome ${end.outcome}, level ${end.levelNumber}`);
  const next = await pressWhenShown(page, 'loseItButton');
  await page.waitForTimeout(1500);
  const after = await report(page);
  check('phone: next goes on to level 2', next && after.outcome === 'running' && after.levelNumber === end.levelNumber,
    `pressed ${next}, level ${end.levelNumber} -> ${after.levelNumber}, ${after.outcome}`);

  await context.close();
}

// A save on level 11, whose blades cut a chain that never steers: the page starts there, a tap
// starts the run, nothing steers, and the level is lost.
const level11Save = {
  coin: 0, levelNumber: 11, lastPlayedUniqueLevel: 11, playerHighScore: 0, isTutorialRequired: false,
  firstStackLevel: 0, bonusLevel: 0, lastBonusRound: 10, isVibrationEnabled: true, isSoundEnabled: true,
  glitterUpgradesPurchased: [0], candleUpgradesPurchased: [0], ribbonUpgradesPurchased: [0],
  chosenCandleIndex: 0, chosenGlitterIndex: 0, chosenRibbonIndex: 0,
};

async function tapMiddle(page) {
  const box = await canvasBox(page);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.7);
}

// The fresh start of a run as the report shows it: level, chain and where the character stands.
const startOf = (r) => ({ level: r.levelNumber, unique: r.uniqueLevel, outcome: r.outcome, chain: r.chain.length,
  price: r.totalPrice, z: r.player?.position?.[2] });

async function loseAndRetry(browser, url, errors) {
  const context = await browser.newContext(phone);
  // Only before the first load: the game's own saves replace it from then on.
  await context.addInitScript((save) => {
    const key = 'waxline:file:/data/Saves/app_data.dat';
    if (!localStorage.getItem(key)) localStorage.setItem(key, JSON.stringify({ t: Date.now(), text: save }));
    // Stored copies of files outside the data folder, newer than any, which the page must not write.
    for (const file of ['/assets/levels/level_11.json', '/data/../assets/levels/level_11.json'])
      localStorage.setItem('waxline:file:' + file, JSON.stringify({ t: 8.64e15, text: 'planted' }));
  }, JSON.stringify(level11Save));
  const page = await openGame(context, url, errors);
  await page.waitForTimeout(1500);  // as long as after the retry below
  const fresh = startOf(await report(page));
  check('lose: the page starts on the saved level', fresh.level === 11 && fresh.unique === 11 && fresh.outcome === 'running',
    JSON.stringify(fresh));
  const level = await page.evaluate(() => Module.FS.readFile('/assets/levels/level_11.json', { encoding: 'utf8' }));
  check('lose: a stored copy of a file outside the data folder is not restored', !level.startsWith('planted'),
    level.slice(0, 40));

  await tapMiddle(page);
  const lost = await waitOutcome(page, 60_000);
  check('lose: a run that never steers loses level 11', lost.outcome === 'lost', `outcome ${lost.outcome} after ${lost.gameTime} s`);
  // The fail screen follows a slow-motion beat.
  const retried = await pressWhenShown(page, 'retryButton', 15_000);
  check('lose: the fail screen shows and takes the retry press', retried);

  await page.waitForTimeout(1500);  // the curtain over the new scene
  const again = await report(page);
  const restart = startOf(again);
  check('lose: retry starts the same level afresh', JSON.stringify(restart) === JSON.stringify(fresh),
    `${JSON.stringify(restart)} (fresh ${JSON.stringify(fresh)})`);

  await tapMiddle(page);
  await page.waitForTimeout(1500);
  const playing = await report(page);
  const starts = playing.analytics.filter((a) => a.name === 'LevelStarted').map((a) => a.level);
  check('lose: the retried level plays', starts.join() === '11,11' && playing.player.position[2] > restart.z + 1,
    `levels started ${starts.join()}, z ${restart.z} -> ${playing.player.position[2]}, ${playing.outcome}`);
  await context.close();
}

async function desktopRun(browser, url, errors) {
  const context = await browser.newContext(desktop);
  await context.addInitScript(installFrameProbe);
  const page = await openGame(context, url, errors);
  const release = await startAndSteer('desktop', page, context, 'mouse');
  await release();

  // A switch toggled and the page reloaded at once: the save made by the toggle is kept.
  for (let round = 0; round < 3; round++) {
    const was = (await report(page)).save?.isVibrationEnabled;
    await press(page, 'settingsButton');
    await page.waitForTimeout(300);
    const toggled = await pressThenReload(page, 'vibrationButtonImage');
    const now = (await report(page)).save?.isVibrationEnabled;
    check(`desktop: the vibration switch survives an immediate reload (${round + 1})`, toggled && now === !was, `was ${was}, now ${now}`);
  }

  // The manifest and its icons load; a service worker takes the page offline.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const m = await (await fetch(link.href)).json();
    const icons = await Promise.all(m.icons.map(async (i) => (await fetch(new URL(i.src, link.href))).ok));
    return { display: m.display, orientation: m.orientation, icons };
  });
  check('the manifest loads with a standalone portrait display and its icons',
    manifest.display === 'standalone' && manifest.orientation === 'portrait' && manifest.icons.length >= 2 && manifest.icons.every(Boolean),
    JSON.stringify(manifest));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await waitReady(page).then(() => true, () => false);
  check('desktop: the game starts offline after a first visit', await page.evaluate(() => window.waxline.ready === true));
  await context.setOffline(false);

  // Hidden, the game stands still; shown again, it goes on.
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await hide(true);
  const hiddenAt = (await report(page)).frames;
  await page.waitForTimeout(500);
  const stillAt = (await report(page)).frames;
  await hide(false);
  await page.waitForTimeout(500);
  const resumedAt = (await report(page)).frames;
  check('desktop: the game pauses while hidden and resumes when shown', stillAt === hiddenAt && resumedAt > stillAt,
    `${hiddenAt} -> ${stillAt} -> ${resumedAt}`);

  // A lost and restored WebGL context: the first frame after the restore draws the scene again
  // with the extensions of the first context, and the console stays quiet.
  const before = (await wantNextFrame(page), await readFrame(page));
  const noise = [];
  page.on('console', (m) => {
    // The test's own loseContext() call is reported by the browser itself.
    if (/^(warning|error)$/.test(m.type()) && !/loseContext: context lost/.test(m.text())) noise.push(m.text());
  });
  await page.evaluate(async () => {
    const ext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    ext.loseContext();
    await new Promise((r) => setTimeout(r, 300));
    ext.restoreContext();
  });
  await wantNextFrame(page);  // frames stand still while the context is lost
  const after = await readFrame(page);
  const seen = compareFrames(before, after);
  check('desktop: the first frame after a restored context draws the scene as before',
    seen.colours >= 12 && seen.alike >= 0.85, `${seen.colours} colours, ${Math.round(seen.alike * 100)} % as before`);
  const [first, restored] = [await extensionsOf(page, 0), await extensionsOf(page, 1)];
  check('desktop: the restored context enables the extensions the first one had',
    first.length > 0 && first.every((e) => restored.includes(e)), `missing ${first.filter((e) => !restored.includes(e)).join(' ') || 'none'} of ${first.length}`);
  const framesAt = (await report(page)).frames;
  await page.waitForTimeout(1000);
  const framesLater = (await report(page)).frames;
  check('desktop: the game draws on after a lost and restored context, without a console warning',
    framesLater > framesAt && noise.length === 0, `frames ${framesAt} -> ${framesLater}; ${noise.slice(0, 3).join(' | ')}`);
  await context.close();
}

async function main() {
  if (!check('web build present', existsSync(path.join(buildDir, 'waxline.html')), buildDir)) return;
  const server = await serveFolder(buildDir);
  const browser = await launchChromium();
  const errors = [];
  try {
    await phoneRun(browser, server.url, errors);
    await loseAndRetry(browser, server.url, errors);
    await desktopRun(browser, server.url, errors);
    check('no console errors', errors.length === 0, errors.slice(0, 5).join(' | '));
  } finally {
    await browser.close();
    await server.close();
  }
}

await runChecks('end-to-end tests', main);
