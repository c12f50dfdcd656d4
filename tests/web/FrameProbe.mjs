// A look inside the page's WebGL for the browser tests: which extensions the page asks for on each
// context (the first, then each restored one), and a grid of pixels of a frame the game has just
// drawn, read in the same animation frame, before the browser shows it and lets the buffer go.

/** Runs in the page before its own scripts (context.addInitScript). */
export function installFrameProbe() {
  const probe = { context: 0, extensions: [[]], wantAfterFrame: null, grid: null };
  window.waxlineProbe = probe;
  window.addEventListener('webglcontextrestored', () => probe.extensions[++probe.context] = [], true);
  const getExtension = WebGL2RenderingContext.prototype.getExtension;
  WebGL2RenderingContext.prototype.getExtension = function (name) {
    probe.extensions[probe.context].push(name);
    return getExtension.call(this, name);
  };
  const cells = 24;
  const readGrid = () => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
    const bound = gl.getParameter(gl.READ_FRAMEBUFFER_BINDING);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, null);
    const pixels = new Uint8Array(w * h * 4);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, bound);
    const grid = [];
    for (let j = 0; j < cells; j++) {
      for (let i = 0; i < cells; i++) {
        const o = (Math.floor(((j + 0.5) * h) / cells) * w + Math.floor(((i + 0.5) * w) / cells)) * 4;
        grid.push([pixels[o], pixels[o + 1], pixels[o + 2]]);
      }
    }
    return grid;
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    callback(time);
    if (probe.wantAfterFrame !== null && (window.waxlineFrames ?? 0) > probe.wantAfterFrame) {
      probe.wantAfterFrame = null;
      probe.grid = readGrid();
    }
  });
}

/** Asks for the grid of the next frame the game draws; `readFrame` waits for it. */
export const wantNextFrame = (page) => page.evaluate(() => {
  window.waxlineProbe.grid = null;
  window.waxlineProbe.wantAfterFrame = window.waxlineFrames ?? 0;
});
export async function readFrame(page, timeout = 15_000) {
  await page.waitForFunction(() => window.waxlineProbe.grid !== null, null, { timeout });
  return page.evaluate(() => window.waxlineProbe.grid);
}

/** How many colours the grid holds, and the share of cells of `b` close to the same cell of `a`. */
export function compareFrames(a, b) {
  const colours = new Set(b.map((c) => c.join(','))).size;
  const close = b.filter((c, i) => Math.abs(c[0] - a[i][0]) + Math.abs(c[1] - a[i][1]) + Math.abs(c[2] - a[i][2]) < 48);
  return { colours, alike: close.length / b.length };
}

/** The extensions asked for on context `n` (0 the first), the test's own lose-context aside. */
export const extensionsOf = (page, n) =>
  page.evaluate((i) => (window.waxlineProbe.extensions[i] ?? []).filter((e) => !/lose_context/.test(e)), n);
