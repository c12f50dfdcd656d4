// Replays in the browser: a level played to its win screen is offered again ("watch replay"), and
// watched at double speed it ends in the state the run ended in; as a link (the replay in the
// address's fragment) it plays on opening the page, to the same state; a replay of another
// version, or a link that holds no replay, is refused with a warning and nothing plays.
// Usage: node tests/web/replay.mjs [build/web]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { check, launchChromium, runChecks } from './Browser.mjs';
import { report, waitReady } from './GamePage.mjs';
import { serveFolder } from './StaticServer.mjs';

const buildDir = path.resolve(process.argv[2] ?? 'build/web');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

async function openGame(context, url, messages) {
  const page = await context.newPage();
  page.on('console', (m) => messages.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => messages.push({ type: 'error', text: String(e) }));
  await page.goto(url);
  await waitReady(page);
  return page;
}

const replayState = (page) => page.evaluate(() => window.waxline.replayState());

// Waits for the watched replay to end; its state the while it played.
async function watchToEnd(page, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let watched = false;
  for (;;) {
    const s = await replayState(page);
    watched ||= s.watching;
    if (s.ended || Date.now() > end) return { ...s, watched };
    await page.waitForTimeout(250);
  }
}

async function main() {
  if (!check('web build present', existsSync(path.join(buildDir, 'waxline.html')), buildDir)) return;
  const server = await serveFolder(buildDir);
  const browser = await launchChromium();
  const messages = [];
  try {
    const context = await browser.newContext(phone);
    const page = await openGame(context, `${server.url}/waxline.html`, messages);
    check('no replay is offered while the level plays', (await replayState(page)).levelOver === false &&
      await page.evaluate(() => document.getElementById('replayBar').style.display === 'none'));
    // A tap starts level 1; without hazards the chain carries the character to the finish.
    const box = await page.locator('#canvas').boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.7);
    const end = Date.now() + 120_000;
    while ((await replayState(page)).levelOver === false && Date.now() < end) await page.waitForTimeout(250);
    await page.waitForTimeout(500);
    const bar = await page.evaluate(() => [...document.querySelectorAll('#replayBar button')]
      .filter((b) => b.style.display !== 'none').map((b) => b.textContent));
    check('the win screen offers the replay', bar.includes('Watch replay') && bar.includes('Watch ×2') &&
      bar.includes('Copy link'), bar.join(', '));

    const text = await page.evaluate(() => window.waxline.lastRun());
    const run = JSON.parse(text ?? 'null');
    check('the run is kept with how its level started', run?.outcome === 'completed' && run?.run?.save?.length > 0 &&
      run?.ticks > 0, `${run?.outcome}, ${run?.ticks} ticks`);

    const refused = await page.evaluate((t) => window.waxline.watchReplay(t, 1),
      JSON.stringify({ ...run, version: '0.0.1' }));
    check('a replay of another version is refused', refused.startsWith('replay from version 0.0.1'), refused);

    const started = Date.now();
    const watched = await page.evaluate((t) => window.waxline.watchReplay(t, 2), text);
    const fast = await watchToEnd(page, 120_000);
    check('watched at double speed, the replay ends in the recorded state',
      watched === '' && fast.watched && fast.ended === `the replay ended in its recorded state ${run.stateHash}`,
      `${watched} ${fast.ended} after ${(Date.now() - started) / 1000} s`);
    await page.waitForTimeout(3000);
    const back = await report(page);
    check('the game comes back after the replay', !(await replayState(page)).watching && back.levelNumber === 2,
      `level ${back.levelNumber}`);

    const link = await page.evaluate(() => window.waxline.replayLink());
    const linked = await openGame(context, link, messages);
    const fromLink = await watchToEnd(linked, 120_000);
    check('a replay link plays on opening the page, to the recorded state',
      fromLink.ended === `the replay ended in its recorded state ${run.stateHash}`, fromLink.ended);
    check('the link is taken out of the address once played', !(await linked.evaluate(() => location.hash)));

    const broken = await openGame(context, `${server.url}/waxline.html#replay=bm90IGEgcmVwbGF5`, messages);
    // The page looks at its link on a timer, which a busy machine may hold back well past a second.
    const refusals = () => messages.filter((m) => m.type === 'warning' && m.text.startsWith('Replay refused'));
    for (const end = Date.now() + 30_000; refusals().length === 0 && Date.now() < end;)
      await broken.waitForTimeout(250);
    await broken.waitForTimeout(1000);  // a second refusal would come by now
    const warned = refusals();
    check('a link that holds no replay is refused with a warning', warned.length === 1 &&
      !(await replayState(broken)).watching, warned.map((m) => m.text).join(' | '));
    const errors = messages.filter((m) => m.type === 'error');
    check('no console errors', errors.length === 0, errors.slice(0, 5).map((m) => m.text).join(' | '));
    await context.close();
  } finally {
    await browser.close();
    await server.close();
  }
}

await runChecks('replay tests', main);
