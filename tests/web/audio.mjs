// Browser test of the sound. A page's sound starts suspended until a user gesture (headless
// Chromium may allow it at once; the test then suspends it itself): a tap resumes it, the game's
// OpenAL source plays and a Web Audio analyser on the output hears the game; hiding the page
// suspends the sound and showing it again resumes it.
// Usage: node tests/web/audio.mjs [build/web]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { check, launchChromium, runChecks } from './Browser.mjs';
import { serveFolder } from './StaticServer.mjs';

const buildDir = path.resolve(process.argv[2] ?? 'build/web');

// Loudest sample the analyser sees on the game's output, listening until it passes `enough` or
// `ms` milliseconds have gone by (the level scene may still be loading on a slow machine).
function listen(page, ms, enough) {
  return page.evaluate(({ ms, enough }) => new Promise((resolve) => {
    const out = window.waxlineAudio.output();
    const analyser = out.context.createAnalyser();
    analyser.fftSize = 2048;
    out.node.connect(analyser);
    const data = new Float32Array(analyser.fftSize);
    let peak = 0;
    const started = performance.now();
    const timer = setInterval(() => {
      analyser.getFloatTimeDomainData(data);
      for (const x of data) peak = Math.max(peak, Math.abs(x));
      if (peak > enough || performance.now() - started > ms) {
        clearInterval(timer);
        out.node.disconnect(analyser);
        resolve(peak);
      }
    }, 20);
  }), { ms, enough });
}

function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function main() {
  if (!existsSync(path.join(buildDir, 'waxline.html'))) {
    check('web build present', false, `${buildDir}/waxline.html missing: build the web preset first`);
    return;
  }
  const server = await serveFolder(buildDir);
  const browser = await launchChromium(['--autoplay-policy=user-gesture-required']);
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const pageErrors = [];
    page.on('pageerror', (e) => pageErrors.push(String(e)));
    await page.goto(`${server.url}/waxline.html`);
    await page.waitForFunction(() => window.waxlineReady === true, null, { timeout: 30_000 });

    const before = await page.evaluate(() => window.waxlineAudio.state());
    check('sound exists before a gesture, suspended or allowed', before === 'suspended' || before === 'running', before);
    if (before === 'running') {
      console.log('     (this browser allowed sound without a gesture: suspending it to test the unlock)');
      await page.evaluate(() => window.waxlineAudio.output().context.suspend());
    }

    // Every tap resumes sound that is not running, not only the first (the browser's own
    // one-shot listeners are spent by then): tap, suspend, tap again.
    const tapUnlocks = async () => {
      await page.tap('#canvas', { position: { x: 195, y: 600 } });
      await page.waitForFunction(() => window.waxlineAudio.state() === 'running', null, { timeout: 5_000 })
        .catch(() => {});
      return await page.evaluate(() => window.waxlineAudio.state()) === 'running';
    };
    check('the first tap unlocks the sound', await tapUnlocks());
    await page.evaluate(() => window.waxlineAudio.output().context.suspend());
    check('a later tap unlocks it again', await tapUnlocks());
    await page.waitForTimeout(300);
    check('the game\'s OpenAL source plays', await page.evaluate(() => window.waxlineAudio.playing));
    const peak = await listen(page, 10_000, 0.02);
    check('the output is not silent', peak > 0.02, `peak ${peak.toFixed(3)}`);

    await setHidden(page, true);
    await page.waitForTimeout(200);
    const hidden = await page.evaluate(() => window.waxlineAudio.state());
    check('a hidden page suspends the sound', hidden === 'suspended', hidden);
    await setHidden(page, false);
    await page.waitForTimeout(300);
    const shown = await page.evaluate(() => window.waxlineAudio.state());
    check('showing the page resumes it', shown === 'running', shown);

    check('no page errors', pageErrors.length === 0, pageErrors.join(' | '));
  } finally {
    await browser.close();
    await server.close();
  }
}

await runChecks('audio test', main);
