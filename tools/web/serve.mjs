// node tools/web/serve.mjs DIR [PORT] [MORE_DIRS...]: the browser build's static server, on 127.0.0.1
// only (./dev web serve); a path is looked up in each folder in turn, and sent compressed if it can.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", // instantiateStreaming insists on it
  ".data": "application/octet-stream",
  ".json": "application/json; charset=utf-8",
  ".jsonl": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".ico": "image/x-icon",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// The files the build compressed beside the originals, best first.
const ENCODINGS = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

/// The encodings an Accept-Encoding header allows (a q of 0 refuses one; "*" stands for the rest).
export function acceptedEncodings(header) {
  const q = new Map();
  for (const part of (header ?? "").split(",")) {
    const [token, ...params] = part.trim().toLowerCase().split(";");
    if (!token) continue;
    const weight = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    const value = weight ? Number(weight.slice(2)) : 1;
    q.set(token, Number.isFinite(value) ? value : 0);
  }
  return ENCODINGS.map((e) => e.name).filter((name) => (q.has(name) ? q.get(name) : q.get("*") ?? 0) > 0);
}

async function isFile(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

async function findFile(roots, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  if (path.endsWith("/")) path += "index.html";
  for (const root of roots) {
    const full = resolve(join(root, path));
    if (full !== root && !full.startsWith(root + sep)) continue; // no way out of the folder
    if (await isFile(full)) return full;
  }
  return null;
}

/// Starts serving `dirs` on 127.0.0.1:`port` (0: any free port); resolves to { server, url }.
export function startServer(dirs, port = 0) {
  const roots = dirs.map((d) => resolve(d));
  const server = createServer(async (request, response) => {
    const file = request.method === "GET" || request.method === "HEAD" ? await findFile(roots, request.url) : null;
    if (!file) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const headers = {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      Vary: "Accept-Encoding",
    };
    let sent = file;
    const accepted = acceptedEncodings(request.headers["accept-encoding"]);
    for (const encoding of ENCODINGS) {
      if (accepted.includes(encoding.name) && (await isFile(file + encoding.suffix))) {
        sent = file + encoding.suffix;
        headers["Content-Encoding"] = encoding.name;
        break;
      }
    }
    // A copy the browser holds already (its cache, the page's offline copy being filled) is
    // confirmed, not sent again.
    const { size, mtimeMs } = await stat(sent);
    headers.ETag = `W/"${size.toString(16)}-${Math.trunc(mtimeMs).toString(16)}${headers["Content-Encoding"] ?? ""}"`;
    if ((request.headers["if-none-match"] ?? "").split(",").some((t) => t.trim() === headers.ETag)) {
      delete headers["Content-Encoding"];
      response.writeHead(304, headers).end();
      return;
    }
    const body = await readFile(sent);
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolvePromise, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      resolvePromise({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port = "8080", ...more] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node tools/web/serve.mjs DIR [PORT] [MORE_DIRS...]");
    process.exit(2);
  }
  const { url } = await startServer([dir, ...more], Number(port));
  console.log(`web: serving ${resolve(dir)} at ${url} (Ctrl-C stops)`);
}
