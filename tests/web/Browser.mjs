// What the browser tests share: Debian's Chromium launched headless (never a downloaded browser),
// the page's console collected, and pass / fail counting.
import { chromium } from 'playwright-core';
import { accessSync, constants } from 'node:fs';
import path from 'node:path';

export function findOnPath(name) {
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(dir, name);
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  throw new Error(`${name} is not on PATH (scripts/setup.sh installs it)`);
}

/** `extraArgs` go after the common flags (the sound test asks for the user-gesture policy). */
export function launchChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: findOnPath('chromium'),
    args: ['--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', ...extraArgs],
  });
}

export const results = { passed: 0, failed: 0 };
export function check(name, ok, detail = '') {
  if (ok) results.passed++;
  else results.failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}

/** Prints the tally and ends the process: 0 when something ran and nothing failed. */
// Runs a test's main, counting a throw as a failed check, then prints the tally and exits.
export async function runChecks(name, main) {
  try {
    await main();
  } catch (e) {
    check(`${name} ran to the end`, false, e.stack ?? String(e));
  }
  finish();
}

export function finish() {
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 && results.passed > 0 ? 0 : 1);
}
