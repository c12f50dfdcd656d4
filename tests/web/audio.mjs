// Browser test of the sound. The page makes no sound device before a user gesture: a finger
// pressed and held leaves it without sound and its lift starts it, a mouse press resumes it before its release, the
// game starts hearing its mix (and its music from the beginning) only then, a later tap resumes
// it again, the game's OpenAL source plays and a Web Audio analyser on the output hears the game;
// hiding the page suspends the sound and showing it again resumes it.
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

// The browser's rule for sound, kept even where this Chromium allows sound at once (and where
// the test's own scripts would count as gestures): a page's audio starts suspended and resumes
// only after a user activation, which a mouse press, a key or the end of a touch gives and the
// start of a touch does not.
function gestureRule() {
  let activated = false;
  const activate = (e) => {
    if (e.isTrusted && (e.type !== 'pointerdown' || e.pointerType === 'mouse')) activated = true;
  };
  for (const type of ['pointerdown', 'mousedown', 'keydown', 'touchend', 'pointerup', 'click'])
    window.addEventListener(type, activate, true);
  const Native = window.AudioContext;
  window.AudioContext = class extends Native {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() {
      return activated ? super.resume() : Promise.resolve();
    }
  };
  window.webkitAudioContext = window.AudioContext;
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
    await context.addInitScript(gestureRule);
    const page = await context.newPage();
    const pageErrors = [];
    page.on('pageerror', (e) => pageErrors.push(String(e)));
    await page.goto(`${server.url}/waxline.html`);
    await page.waitForFunction(() => window.waxlineReady === true, null, { timeout: 30_000 });

    // Its device is made by the first gesture, not while the page starts.
    const before = await page.evaluate(() => window.waxlineAudio.state());
    check('no sound device before a gesture', before === 'none', before);

    // A finger held down is not a gesture the browser counts: the game goes on unheard until
    // the finger lifts, and hears its mix from then on.
    const cdp = await context.newCDPSession(page);
    const finger = (type) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: 195, y: 600 }],
    });
    await finger('touchStart');
    await page.waitForTimeout(500);
    const held = await page.evaluate(() => ({ state: window.waxlineAudio.state(), heard: window.waxlineAudio.heardFromFrame }));
    check('a finger held down leaves the sound suspended and unheard', held.state !== 'running' && held.heard < 0,
      JSON.stringify(held));
    await finger('touchEnd');
    await page.waitForFunction(() => window.waxlineAudio.state() === 'running', null, { timeout: 5_000 }).catch(() => {});
    await page.waitForFunction(() => window.waxlineAudio.heardFromFrame >= 0, null, { timeout: 5_000 }).catch(() => {});
    const lifted = await page.evaluate(() => ({ state: window.waxlineAudio.state(), heard: window.waxlineAudio.heardFromFrame, frames: window.waxlineFrames }));
    check('its lift unlocks the sound and the game hears its mix from then', lifted.state === 'running' && lifted.heard > 0,
      JSON.stringify(lifted));
    await page.evaluate(() => window.waxlineAudio.output().context.suspend());

    // Every tap resumes sound that is not running, not only the first (the browser's own
    // one-shot listeners are spent by then): tap, suspend, tap again.
    const tapUnlocks = async () => {
      await page.tap('#canvas', { position: { x: 195, y: 600 } });
      await page.waitForFunction(() => window.waxlineAudio.state() === 'running', null, { timeout: 5_000 })
        .catch(() => {});
      return await page.evaluate(() => window.waxlineAudio.state()) === 'running';
    };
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

    // A mouse press is a gesture of its own: the sound runs before the button comes up.
    const desk = await browser.newContext({ viewport: { width: 390, height: 844 } });
    await desk.addInitScript(gestureRule);
    const deskPage = await desk.newPage();
    deskPage.on('pageerror', (e) => pageErrors.push(String(e)));
    await deskPage.goto(`${server.url}/waxline.html`);
    await deskPage.waitForFunction(() => window.waxlineReady === true, null, { timeout: 30_000 });
    // A first click spends the one-shot listeners of the browser's OpenAL; the press after is ours.
    await deskPage.mouse.click(195, 600);
    await deskPage.waitForTimeout(300);
    await deskPage.evaluate(() => window.waxlineAudio.output().context.suspend());
    await deskPage.waitForTimeout(100);
    await deskPage.mouse.move(195, 600);
    await deskPage.mouse.down();
    await deskPage.waitForFunction(() => window.waxlineAudio.state() === 'running', null, { timeout: 5_000 }).catch(() => {});
    const pressed = await deskPage.evaluate(() => window.waxlineAudio.state());
    check('a mouse press unlocks the sound before its release', pressed === 'running', pressed);
    await deskPage.mouse.up();
    await desk.close();

    check('no page errors', pageErrors.length === 0, pageErrors.join(' | '));
  } finally {
    await browser.close();
    await server.close();
  }
}

await runChecks('audio test', main);
