// Serves a folder on the loopback interface only, gzip-compressed where the browser takes it, with the types a
// WebAssembly page needs. `node serve.mjs FOLDER [PORT]`, or startServer() from a test (port 0: any free port).
import {createServer} from "node:http";
import {readFile} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {gzipSync} from "node:zlib";
import {fileURLToPath} from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".ttf": "font/ttf", ".png": "image/png", ".json": "application/json",
};

export function startServer(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, reply) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://localhost").pathname));
    const file = join(root, path.endsWith("/") ? path + "index.html" : path);
    if (file !== root && !file.startsWith(root + sep)) {
      reply.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      reply.writeHead(404).end();
      return;
    }
    const headers = {"Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache"};
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      body = gzipSync(body, {level: 6});
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    reply.writeHead(200, headers).end(body);
  });
  return new Promise((done) => server.listen(port, "127.0.0.1", () => done(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder = "build-web", port = "8088"] = process.argv.slice(2);
  const server = await startServer(folder, Number(port));
  console.log(`Skyloft on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
