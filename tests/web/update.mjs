// Browser test of an update behind a host that lets browsers cache files for an hour: after a
// first visit, a new build is put in place; the next visit, a minute later, still plays the old
// build, shows "update ready" within seconds (the page asks for a new worker itself: Chromium's
// own look comes up to a minute into the visit, and never within a minute of its last), and a tap
// on it restarts the page on the new build.
// Usage: node tests/web/update.mjs [build/web]
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { check, launchChromium, runChecks } from './Browser.mjs';
import { waitReady } from './GamePage.mjs';
import { serveFolder } from './StaticServer.mjs';

const buildDir = path.resolve(process.argv[2] ?? 'build/web');
const files = ['waxline.html', 'waxline.js', 'waxline.wasm', 'waxline.data', 'ui_atlas_cjk.png', 'sw.js', 'manifest.webmanifest', 'icons'];

// A new build as the host would get it: a page that says which it is, and a worker of its own.
function deployNewBuild(site) {
  const page = path.join(site, 'waxline.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('</body>', '<script>window.waxlineTestBuild = 2;</script>\n</body>'));
  const worker = path.join(site, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const CACHE = 'waxline-[^']*'/, "const CACHE = 'waxline-test-build-2'"));
}

const build = (page) => page.evaluate(() => window.waxlineTestBuild ?? 1);
const notice = (page) => page.evaluate(() => {
  const el = document.getElementById('notice');
  return el.className === 'shown' ? el.textContent : '';
});

async function main() {
  if (!check('web build present', existsSync(path.join(buildDir, 'waxline.html')), buildDir)) return;
  const site = mkdtempSync(path.join(os.tmpdir(), 'waxline-update-'));
  for (const f of files) cpSync(path.join(buildDir, f), path.join(site, f), { recursive: true });
  const server = await serveFolder(site, { cacheControl: 'max-age=3600' });
  const browser = await launchChromium();
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(`${server.url}/waxline.html`);
    await waitReady(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15_000 });
    check('first visit: no update offered', await notice(page) === '');

    await page.waitForTimeout(61_000);
    deployNewBuild(site);
    const reloaded = Date.now();
    await page.reload();
    await waitReady(page);
    await page.waitForFunction(() => document.getElementById('notice').className === 'shown', null, { timeout: 90_000 })
      .catch(() => {});
    const offeredAfter = (Date.now() - reloaded) / 1000;
    const offered = await notice(page);
    check('next visit: the old build plays on and offers the update', await build(page) === 1 && /Update ready/.test(offered),
      `build ${await build(page)}, notice ${JSON.stringify(offered)}`);
    check('… within 10 s of the visit', offeredAfter <= 10, `after ${offeredAfter.toFixed(1)} s`);

    await Promise.all([page.waitForNavigation({ timeout: 20_000 }), page.click('#notice')]).catch(() => {});
    await waitReady(page);
    check('a tap on it restarts the page on the new build', await build(page) === 2, `build ${await build(page)}`);
    await page.reload();
    await waitReady(page);
    check('… which the next visit plays too, offering nothing', await build(page) === 2 && await notice(page) === '');
    await context.close();
  } finally {
    await browser.close();
    await server.close();
    rmSync(site, { recursive: true, force: true });
  }
}

await runChecks('update test', main);
