// Browser tests of the saves where storage misbehaves: with storage blocked (cookies off) or
// localStorage full the game says progress cannot be saved and report().saveFailed is set; after
// the site's IndexedDB is cleared under the open page later saves still reach IndexedDB; with the
// game open in two tabs only the tab opened last writes the save, the other says so, and a tap
// there takes the save back with the other tab's progress in it.
// Usage: node tests/web/storage.mjs [build/web]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { check, launchChromium, runChecks } from './Browser.mjs';
import { press, report, waitReady } from './GamePage.mjs';
import { serveFolder } from './StaticServer.mjs';

const buildDir = path.resolve(process.argv[2] ?? 'build/web');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

async function open(context, url) {
  const page = await context.newPage();
  await page.goto(`${url}/waxline.html`);
  await waitReady(page);
  return page;
}

// Flips the vibration switch (a write of the whole save); resolves to the value now shown.
async function toggleVibration(page) {
  if (!(await press(page, 'settingsButton'))) throw new Error('no settings button');
  await page.waitForTimeout(300);
  if (!(await press(page, 'vibrationButtonImage'))) throw new Error('no vibration switch');
  await page.waitForTimeout(100);
  return (await report(page)).save.isVibrationEnabled;
}

const vibration = async (page) => (await report(page)).save.isVibrationEnabled;
const noticeText = (page) => page.evaluate(() => {
  const el = document.getElementById('notice');
  return el.className === 'shown' ? el.textContent : '';
});

// Storage the page cannot use, set up before its scripts run.
const storageSetups = [
  {
    what: 'storage blocked',
    init: () => {
      const refuse = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
      Object.defineProperty(window, 'localStorage', { get: refuse });
      IDBFactory.prototype.open = refuse;
    },
  },
  {
    what: 'localStorage full',
    init: () => {
      // Filled as another page of the site would have left it, in halving chunks.
      for (let size = 1 << 20, i = 0; size >= 16;) {
        try { localStorage.setItem(`other-page-${i++}`, 'x'.repeat(size)); } catch { size >>= 1; }
      }
    },
  },
];

async function brokenStorage(browser, url) {
  for (const { what, init } of storageSetups) {
    const context = await browser.newContext(phone);
    await context.addInitScript(init);
    const page = await open(context, url);
    const was = await vibration(page);
    const now = await toggleVibration(page);
    const shown = await page.evaluate(() => window.waxline.report().saveFailed);
    check(`${what}: a save sets saveFailed and the game's notice is up`, now !== was && shown === true, `saveFailed ${shown}`);
    await context.close();
  }
}

// Whether IndexedDB holds the save with the switch at `on` (read from the page, as the game would).
const savedInIndexedDb = (page, on) => page.evaluate((on) => new Promise((resolve) => {
  const req = indexedDB.open('/data');
  req.onsuccess = () => {
    const get = req.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/Saves/app_data.dat');
    get.onsuccess = () => {
      const text = get.result ? new TextDecoder().decode(get.result.contents) : '';
      req.result.close();
      resolve(text.includes(`"isVibrationEnabled":${on}`));
    };
    get.onerror = () => resolve(false);
  };
  req.onerror = () => resolve(false);
}), on);

async function clearedIndexedDb(browser, url) {
  const context = await browser.newContext(phone);
  const page = await open(context, url);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.clearDataForOrigin', { origin: url, storageTypes: 'indexeddb' });
  const now = await toggleVibration(page);
  let kept = false;
  for (let i = 0; i < 20 && !kept; i++) {
    await page.waitForTimeout(250);
    kept = await savedInIndexedDb(page, now);
  }
  check('IndexedDB cleared under the open page: the next save reaches it again', kept);
  check('… and nothing says the save failed', (await report(page)).saveFailed === false);
  await context.close();
}

async function twoTabs(browser, url) {
  const context = await browser.newContext(phone);
  const first = await open(context, url);
  const second = await open(context, url);
  await first.waitForFunction(() => document.getElementById('notice').className === 'shown', null, { timeout: 5_000 })
    .catch(() => {});
  check('two tabs: the tab opened first says the game is open in another tab',
    /another tab/.test(await noticeText(first)), JSON.stringify(await noticeText(first)));
  check('… and its report says progress is not kept', (await report(first)).saveFailed === true);
  check('… while the tab opened last keeps it', (await report(second)).saveFailed === false);

  const won = await toggleVibration(second);
  await toggleVibration(first);  // the first tab's older record must not reach storage
  await first.waitForTimeout(500);
  await first.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await second.reload();
  await waitReady(second);
  check('… the last tab\'s save survives the first tab saving and syncing', await vibration(second) === won);

  // A tap on the first tab's notice makes it the game's tab again, with the other's progress.
  await Promise.all([first.waitForNavigation(), first.click('#notice')]);
  await waitReady(first);
  check('… a tap on the notice reloads the first tab with the last tab\'s save', await vibration(first) === won);
  await second.waitForFunction(() => document.getElementById('notice').className === 'shown', null, { timeout: 5_000 })
    .catch(() => {});
  check('… and the other tab says so in turn', /another tab/.test(await noticeText(second)));
  await context.close();
}

async function main() {
  if (!check('web build present', existsSync(path.join(buildDir, 'waxline.html')), buildDir)) return;
  const server = await serveFolder(buildDir);
  const browser = await launchChromium();
  try {
    await brokenStorage(browser, server.url);
    await clearedIndexedDb(browser, server.url);
    await twoTabs(browser, server.url);
  } finally {
    await browser.close();
    await server.close();
  }
}

await runChecks('storage tests', main);
