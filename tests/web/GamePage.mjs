// The page's test interface (window.waxline, docs/runner.md) as the browser tests use it.

export const waitReady = (page, timeout = 30_000) =>
  page.waitForFunction(() => window.waxline && window.waxline.ready === true, null, { timeout });
export const report = (page) => page.evaluate(() => window.waxline.report());
export const press = (page, name) => page.evaluate((n) => window.waxline.press(n), name);
// Presses `name` (which writes the save) and reloads 0 ms later; resolves once the new page is up.
export async function pressThenReload(page, name) {
  const [, pressed] = await Promise.all([
    page.waitForNavigation(),
    page.evaluate((n) => {
      const ok = window.waxline.press(n);
      setTimeout(() => location.reload(), 0);
      return ok;
    }, name),
  ]);
  await waitReady(page);
  return pressed;
}

