// A static file server for the browser build, on 127.0.0.1 only.
//   node tools/web/serve.mjs DIR [PORT] [MORE_DIRS...]   (./dev web serve)
// A path is looked up in each folder in turn. Only files inside the folders are served.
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
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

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
    try {
      if ((await stat(full)).isFile()) return full;
    } catch {
      // not in this folder
    }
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
    const body = await readFile(file);
    response.writeHead(200, {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Content-Length": body.length,
      "Cache-Control": "no-cache",
    });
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
