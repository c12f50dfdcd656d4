// Serves the folder to publish (build/web/site) as a static host would: the precompressed .br or
// .gz copy of a file to a browser that takes it (with Content-Encoding and Vary), the types the
// browser insists on (application/wasm for streaming compilation), and caching that revalidates,
// since the build's file names stay the same from build to build.
// Usage: node scripts/serve_site.mjs [build/web/site] [port]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

/** Serves `root` on `port` (0: a free one); resolves to { url, close() }. */
export async function serveSite(root, port = 0) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    const { pathname } = new URL(req.url, 'http://127.0.0.1');
    let file = path.join(base, path.normalize(decodeURIComponent(pathname)));
    if (file !== base && !file.startsWith(base + path.sep)) return res.writeHead(403).end();
    if (pathname.endsWith('/')) file = path.join(file, 'index.html');
    const accepted = req.headers['accept-encoding'] ?? '';
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const headers = {
        'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
        Vary: 'Accept-Encoding',
      };
      let body = null;
      for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!new RegExp(`\\b${encoding}\\b`).test(accepted)) continue;
        try {
          body = await readFile(file + suffix);
          headers['Content-Encoding'] = encoding;
          break;
        } catch {}
      }
      body ??= await readFile(file);
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = await serveSite(process.argv[2] ?? 'build/web/site', Number(process.argv[3] ?? 8080));
  console.log(`serving at ${site.url}/ (Ctrl-C stops)`);
}
