// Browser test of the page as phones and audits see it, on the folder to publish: Lighthouse
// (pinned in package.json) scores accessibility at least 95, best practices and SEO 100; a double
// tap on the game does not zoom it; the game stays inside a notched phone's safe area; the rotate
// hint of a phone on its side shows on the screen.
// Usage: node tests/web/audit.mjs [build/web]
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { serveSite } from '../../scripts/serve_site.mjs';
import { check, findOnPath, launchChromium, runChecks } from './Browser.mjs';
import { waitReady } from './GamePage.mjs';

const site = path.join(path.resolve(process.argv[2] ?? 'build/web'), 'site');
const here = path.dirname(fileURLToPath(import.meta.url));
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

async function lighthouse(url) {
  const out = mkdtempSync(path.join(os.tmpdir(), 'waxline-audit-'));
  try {
    await promisify(execFile)(process.execPath, [path.join(here, 'node_modules/lighthouse/cli/index.js'), url,
      '--form-factor=mobile', '--only-categories=accessibility,seo,best-practices', '--output=json', '--quiet',
      `--output-path=${path.join(out, 'report.json')}`,
      '--chrome-flags=--headless=new --no-sandbox --enable-unsafe-swiftshader'],
    { env: { ...process.env, CHROME_PATH: findOnPath('chromium') }, timeout: 180_000 });
    const report = JSON.parse(readFileSync(path.join(out, 'report.json'), 'utf8'));
    const failing = Object.entries(report.audits)
      .filter(([, a]) => a.score !== null && a.score < 1 && ['binary', 'numeric'].includes(a.scoreDisplayMode))
      .map(([id]) => id);
    return { scores: Object.fromEntries(Object.entries(report.categories).map(([k, c]) => [k, c.score])), failing };
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}

async function main() {
  if (!check('site folder present', existsSync(path.join(site, 'index.html')), site)) return;
  const server = await serveSite(site);
  const browser = await launchChromium();
  try {
    const { scores, failing } = await lighthouse(`${server.url}/`);
    check('Lighthouse: accessibility at least 95, best practices and SEO 100', scores.accessibility >= 0.95
      && scores['best-practices'] === 1 && scores.seo === 1, `${JSON.stringify(scores)}; failing ${failing.join(' ') || 'none'}`);

    let context = await browser.newContext(phone);
    let page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    await page.goto(`${server.url}/`);
    await waitReady(page);
    const box = await page.locator('#canvas').boundingBox();
    check('a notched phone: the game sits inside the safe area', Math.abs(box.y - 47) < 1
      && Math.abs(box.y + box.height - (844 - 34)) < 1, `canvas from ${box.y} to ${box.y + box.height}`);
    for (let i = 0; i < 2; i++) await page.touchscreen.tap(195, 600);
    await page.waitForTimeout(500);
    const scale = await page.evaluate(() => window.visualViewport.scale);
    check('a double tap on the game does not zoom it', scale === 1, `scale ${scale}`);
    await context.close();

    context = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 } });
    page = await context.newPage();
    await page.goto(`${server.url}/`);
    const hint = await page.locator('#rotate').boundingBox();
    const size = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('rotate')).fontSize));
    check('a phone on its side shows the rotate hint on screen, in large type', hint !== null && hint.y >= 0
      && hint.y + hint.height <= 390 && size >= 18, `box ${JSON.stringify(hint)}, ${size}px`);
    await context.close();
  } finally {
    await browser.close();
    await server.close();
  }
}

await runChecks('audit test', main);
