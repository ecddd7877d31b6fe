// Serves a folder on the loopback interface only, gzip-compressed where the browser takes it, with the types a
// WebAssembly page needs and validators (ETag, Last-Modified), so a repeat visit gets "304 Not Modified" for every
// file it has. With a leaderboard service, the service's calls (POST /Client/...) are passed on to it, so the page
// reaches it on its own origin.
// `node serve.mjs FOLDER [PORT] [--leaderboard http://127.0.0.1:8080]`, or startServer() from a test (port 0: any
// free port); the server's sentBytes() counts every byte it has written to the browser, headers included.
import {createServer, request as httpRequest} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {gzipSync} from "node:zlib";
import {fileURLToPath} from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".ttf": "font/ttf", ".png": "image/png", ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

// The compressed body of each file, made again when the file changes.
const packed = new Map();

async function bodyOf(file, modified, gzip) {
  const key = `${file}\0${gzip}`;
  const kept = packed.get(key);
  if (kept && kept.modified === modified) return kept;
  const raw = await readFile(file);
  const body = gzip ? gzipSync(raw, {level: 6}) : raw;
  const entry = {modified, body, etag: `"${modified.toString(36)}-${raw.length.toString(36)}${gzip ? "-gz" : ""}"`};
  packed.set(key, entry);
  return entry;
}

function forward(service, request, reply) {
  const target = new URL(request.url, service);
  const onward = httpRequest(target, {method: request.method, headers: {...request.headers, host: target.host}},
    (answer) => {
      reply.writeHead(answer.statusCode, answer.headers);
      answer.pipe(reply);
    });
  onward.on("error", () => {
    if (!reply.headersSent)
      reply.writeHead(503, {"Content-Type": "application/json"})
        .end(JSON.stringify({code: 503, status: "ServiceUnavailable", error: "ServiceUnavailable",
                             errorMessage: "the leaderboard service does not answer"}));
  });
  request.pipe(onward);
}

export function startServer(folder, port = 0, {leaderboard = ""} = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, reply) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://localhost").pathname));
    if (leaderboard && path.startsWith("/Client/")) return forward(leaderboard, request, reply);
    const file = join(root, path.endsWith("/") ? path + "index.html" : path);
    if (file !== root && !file.startsWith(root + sep)) {
      reply.writeHead(403).end();
      return;
    }
    let info;
    try {
      info = await stat(file);
      if (!info.isFile()) throw new Error("not a file");
    } catch {
      reply.writeHead(404).end();
      return;
    }
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    const {body, etag} = await bodyOf(file, info.mtimeMs, gzip);
    const headers = {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",  // kept, but asked again each visit: a changed build shows at once
      "ETag": etag,
      "Last-Modified": new Date(info.mtimeMs).toUTCString(),
      "Vary": "Accept-Encoding",
    };
    if (gzip) headers["Content-Encoding"] = "gzip";
    const unchanged = request.headers["if-none-match"]
      ? request.headers["if-none-match"].split(/\s*,\s*/).includes(etag)
      : request.headers["if-modified-since"] && Date.parse(request.headers["if-modified-since"]) >= Math.floor(info.mtimeMs / 1000) * 1000;
    if (unchanged) {
      reply.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = body.length;
    reply.writeHead(200, headers).end(request.method === "HEAD" ? undefined : body);
  });
  let closedBytes = 0;
  const open = new Set();
  server.on("connection", (socket) => {
    open.add(socket);
    socket.on("close", () => {
      closedBytes += socket.bytesWritten;
      open.delete(socket);
    });
  });
  server.sentBytes = () => [...open].reduce((sum, socket) => sum + socket.bytesWritten, closedBytes);
  // Cuts every connection at once: the network goes away for the page.
  server.cut = () => new Promise((done) => {
    server.close(() => done());
    for (const socket of open) socket.destroy();
  });
  return new Promise((done) => server.listen(port, "127.0.0.1", () => done(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const at = args.indexOf("--leaderboard");
  const leaderboard = at >= 0 ? args.splice(at, 2)[1] : "";
  const [folder = "build-web", port = "8088"] = args;
  const server = await startServer(folder, Number(port), {leaderboard});
  console.log(`Skyloft on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)` +
              (leaderboard ? `, leaderboard calls passed on to ${leaderboard}` : ""));
}
