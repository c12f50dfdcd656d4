// Browser test of a save across a killed browser: Chromium runs on a profile folder of its own, the
// game saves (a settings switch), the browser is killed (SIGKILL) a while later and started again
// on the same profile, and the switch must read as saved. A kill 2 s after the save keeps it; what
// shorter delays (WX_DELAYS, in ms) keep is printed for the record. With --measure it prints
// instead, for each way of storing (localStorage, an IndexedDB transaction completed with "strict"
// durability, both), which delays between a write and the kill keep the write.
// Usage: node tests/web/kill.mjs [build/web] [--measure]
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { check, findOnPath, runChecks } from './Browser.mjs';
import { press, report, waitReady } from './GamePage.mjs';
import { serveFolder } from './StaticServer.mjs';

const args = process.argv.slice(2);
const measure = args.includes('--measure');
const buildDir = path.resolve(args.find((a) => !a.startsWith('--')) ?? 'build/web');

// The delays to try, in ms: WX_DELAYS (say "0,30,60") or the default.
const delaysOr = (list) => (process.env.WX_DELAYS ?? list).split(',').map(Number);

// Chromium on `profile`, driven over its DevTools socket; `kill()` ends it as a crash would.
async function startChromium(profile) {
  const child = spawn(findOnPath('chromium'), [
    '--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--no-default-browser-check', `--user-data-dir=${profile}`,
    '--remote-debugging-port=0', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`no DevTools endpoint: ${text}`)), 20_000);
    child.once('exit', () => { clearTimeout(timer); reject(new Error(`Chromium ended: ${text}`)); });
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
  });
  child.stderr.resume();
  const browser = await chromium.connectOverCDP(endpoint);
  const exited = new Promise((resolve) => child.once('exit', resolve));
  return {
    page: async () => browser.contexts()[0].pages()[0] ?? browser.contexts()[0].newPage(),
    kill: async () => {
      try { process.kill(-child.pid, 'SIGKILL'); } catch {}  // the whole group: renderers too
      await exited;
    },
  };
}

// Runs `save(page)`, kills the browser `delayMs` later, starts it again and returns
// `read(page)` from the restarted one.
async function saveThenKill(url, delayMs, save, read, ready = async () => {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'wx-kill-'));
  try {
    let chrome = await startChromium(profile);
    let page = await chrome.page();
    await page.goto(url);
    await ready(page);
    const token = await save(page);
    await new Promise((r) => setTimeout(r, delayMs));
    await chrome.kill();
    chrome = await startChromium(profile);
    page = await chrome.page();
    await page.goto(url);
    await ready(page);
    const found = await read(page);
    await chrome.kill();
    return { token, found };
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}

// The game's own save: the vibration switch flipped from the settings panel.
async function gameSaveSurvives(url, delayMs) {
  const r = await saveThenKill(`${url}/waxline.html`, delayMs,
    async (page) => {
      await page.waitForTimeout(1000);  // the first frames' own writes are done
      const was = (await report(page)).save?.isVibrationEnabled;
      await press(page, 'settingsButton');
      await page.waitForTimeout(300);
      if (!(await press(page, 'vibrationButtonImage'))) throw new Error('the vibration switch was not there');
      return !was;
    },
    async (page) => (await report(page)).save?.isVibrationEnabled,
    (page) => waitReady(page));
  return r.found === r.token;
}

const stores = {
  localStorage: `localStorage.setItem('probe', token)`,
  indexedDB: `await idbPut(token)`,
  both: `localStorage.setItem('probe', token); await idbPut(token)`,
};
const probePage = `<!doctype html><title>probe</title><script>
function idb() {
  return new Promise((ok, no) => {
    const r = indexedDB.open('probe', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('kv');
    r.onsuccess = () => ok(r.result);
    r.onerror = () => no(r.error);
  });
}
async function idbPut(token) {
  const db = await idb();
  await new Promise((ok, no) => {
    const t = db.transaction('kv', 'readwrite', { durability: 'strict' });
    t.objectStore('kv').put(token, 'probe');
    t.oncomplete = ok;
    t.onerror = () => no(t.error);
  });
}
async function idbGet() {
  const db = await idb();
  return new Promise((ok) => { const g = db.transaction('kv').objectStore('kv').get('probe'); g.onsuccess = () => ok(g.result); g.onerror = () => ok(null); });
}
</script>`;

async function measureStores(url) {
  const delays = delaysOr('0,100,250,500,1000,2000,3000,5000');
  for (const [name, write] of Object.entries(stores)) {
    const kept = [];
    for (const delay of delays) {
      const r = await saveThenKill(`${url}/probe.html`, delay,
        (page) => page.evaluate(`(async () => { const token = String(Math.random()); ${write}; return token; })()`),
        (page) => page.evaluate(name === 'indexedDB' ? 'idbGet()' : name === 'both'
          ? `(async () => (await idbGet()) ?? localStorage.getItem('probe'))()` : `localStorage.getItem('probe')`));
      kept.push(`${delay} ms ${r.found === r.token ? 'kept' : 'lost'}`);
    }
    console.log(`${name}: ${kept.join(', ')}`);
  }
}

async function main() {
  if (measure) {
    const folder = mkdtempSync(path.join(tmpdir(), 'wx-probe-'));
    writeFileSync(path.join(folder, 'probe.html'), probePage);
    const server = await serveFolder(folder);
    try {
      await measureStores(server.url);
    } finally {
      await server.close();
      rmSync(folder, { recursive: true, force: true });
    }
    check('measured', true);
    return;
  }
  if (!check('web build present', existsSync(path.join(buildDir, 'waxline.html')), buildDir)) return;
  const server = await serveFolder(buildDir);
  try {
    for (const delay of delaysOr('60,250'))
      console.log(`     (a kill ${delay} ms after a save: ${(await gameSaveSurvives(server.url, delay)) ? 'kept' : 'lost'})`);
    check('a kill 2 s after a save keeps it', await gameSaveSurvives(server.url, 2000));
  } finally {
    await server.close();
  }
}

await runChecks('killed browser test', main);
