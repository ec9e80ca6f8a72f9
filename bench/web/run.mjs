// The stage frame time in headless Chromium beside the desktop's (./dev web bench; bench/README.md):
//   node bench/web/run.mjs [--page build/web-bench] [--native build/default/bench/bench_stage_frame_time]
import { spawnSync } from "node:child_process";
import { resolve } from "node:path";

import { startServer } from "../../tools/web/serve.mjs";
import { Chromium, findChromium } from "../../tests/web/Chromium.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const page = resolve(option("--page", "build/web-bench"));
const native = resolve(option("--native", "build/default/bench/bench_stage_frame_time"));

const chromium = findChromium();
if (!chromium) {
  console.log("no Chromium on this machine (Debian's chromium package)");
  process.exit(1);
}
const server = await startServer([page]);
const browser = await Chromium.launch(chromium);
let lines;
try {
  await browser.navigate(server.url);
  await browser.waitFor("document.documentElement.dataset.state === 'ended'", 600, "the bench to end");
  lines = await browser.evaluate("window.tridrop.lines");
} finally {
  await browser.close();
  server.server.close();
}
const desktop = spawnSync(native, [], { encoding: "utf8" });
console.log(`browser (wasm, Chromium ${spawnSync(chromium, ["--version"], { encoding: "utf8" }).stdout.trim()}):`);
for (const line of lines) console.log(`  ${line}`);
console.log("desktop (native, the same scene):");
console.log(`  ${(desktop.stdout || desktop.stderr).trim()}`);
