// The browser build played in headless Chromium: the page is served on 127.0.0.1, loaded with
// options in its query string, and judged by the log lines it keeps and the pixels it shows.
//   node tests/web/BrowserTest.mjs --page build/web --tests build/web-tests \
//     --native build/default/app/tridrop --content build/default/tests/content/test_content \
//     --wasm-content build/web-cmake/tests/content/test_content.js
// Exit 0 when every case passes, 1 when one fails, 77 (skipped) when this machine has no
// Chromium or no emscripten to build the page with.
//
// To check more of the game, add a case to CASES: the query string, the lines the log must hold
// in that order, and pixels of the last frame (taken when the run has ended: give ?frames=N);
// `native` also compares the whole log with the desktop build's run of those arguments. E.g.
//   { name: "the built-in player reaches the title, stage 1 and its clear",
//     query: "?autoplay&frames=4000",
//     lines: ["I <color=yellow>->TitleScene</color>", "I <color=yellow>->GameScene</color>", ...],
//     pixels: [{ x: 270, y: 100, what: "the gauge's red", test: ([r, g, b]) => r > 200 && g < 100 }] }
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { startServer } from "../../tools/web/serve.mjs";
import { Chromium, findChromium } from "./Chromium.mjs";
import { decodePng } from "./Png.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const FIXTURES = join(HERE, "fixtures");
const FIRST_SCENE = "I <color=yellow>->InitializeScene</color>";
const SKIP = 77;

const brightness = ([r, g, b]) => r + g + b;

// The first case also gives the figure of a cold start: a fresh browser that has compiled nothing.
const CASES = [
  {
    name: "the game boots to its first scene, then shows the field's sky",
    query: "?frames=180",
    lines: [FIRST_SCENE],
    noErrors: true,
    pixels: [
      { x: 270, y: 20, what: "sky at the top, blue", test: ([r, , b]) => b > r },
      {
        x: 270, y: 940, what: "sky lighter at the bottom than at the top",
        test: (p, shot) => brightness(p) > brightness(shot.pixel(270, 20)),
      },
    ],
  },
  {
    name: "the first frame shows the cover with the logo's first face; ?log shows the log",
    query: "?frames=1&log",
    lines: [],
    logShown: true,
    pixels: [
      { x: 10, y: 10, what: "dark blue cover", test: ([r, , b]) => r < 90 && b > r },
      { x: 230, y: 480, what: "red face of the logo in the middle", test: ([r]) => r > 150 },
    ],
  },
  {
    name: "a replayed input gives the log the desktop build gives",
    query: "?input=taps.jsonl&frames=240",
    native: ["--headless", "--input", join(FIXTURES, "taps.jsonl"), "--frames", "240"],
    lines: [FIRST_SCENE],
  },
  {
    name: "a wrong option stops with the parser's line and status 2",
    query: "?wat",
    exit: 2,
    lines: ["tridrop: unknown option '--wat' (see --help)"],
  },
  {
    name: "a file option takes a file beside the page only",
    query: "?input=..%2Fsecret.jsonl",
    exit: 2,
    lines: ["tridrop: --input takes the name of a file beside the page, not '../secret.jsonl' (see ?help)"],
  },
  {
    name: "a missing file is reported as on the desktop",
    query: "?input=missing.jsonl",
    exit: 2,
    lines: ["tridrop: Failed to read input file 'missing.jsonl': it cannot be opened."],
  },
  {
    name: "the browser's back ends pass their own tests (build/web-tests)",
    run: async (browser, urls) => {
      await browser.navigate(urls.tests);
      await browser.waitFor("document.documentElement.dataset.state === 'ended'", 120, "the tests to end");
      const { exit, lines } = await browser.evaluate(
        "({ exit: Number(document.documentElement.dataset.exit), lines: window.tridrop.lines })");
      const summary = lines.filter((l) => /^\[  (PASSED|FAILED|SKIPPED) /.test(l));
      console.log(`       ${summary.join("; ")}`);
      return exit === 0 ? [] : [`exit status ${exit}:`, ...lines.filter((l) => !l.startsWith("[       OK"))];
    },
  },
  {
    name: "the wasm build moves the balls to the same bits as the desktop build",
    run: async (browser, urls, options) => {
      // DeterminismTest drops 37 balls onto blocks and a goal and prints their positions' bits;
      // node runs the wasm build on the browser's own engine.
      const filter = "--gtest_filter=DeterminismTest.TwoHeadlessRunsGiveTheSamePositions";
      const bits = (command, args) => {
        const run = spawnSync(command, args, { encoding: "utf8", timeout: 120000 });
        const line = (run.stdout ?? "").split("\n").find((l) => l.startsWith("positions after"));
        if (run.status !== 0 || !line) throw new Error(`${command} ${args.join(" ")} failed: ${run.stdout}${run.stderr}`);
        return line;
      };
      const desktop = bits(options.content, [filter]);
      const wasm = bits(process.execPath, [options["wasm-content"], filter]);
      console.log(`       desktop and wasm: ${desktop}`);
      return desktop === wasm ? [] : [`desktop: ${desktop}`, `wasm:    ${wasm}`];
    },
  },
  {
    name: "what the game writes to its storage folder is there after a reload",
    run: async (browser, urls) => {
      const base = urls.game;
      const storage = "/home/web_user/.local/share/tridrop";
      const started = "window.tridrop.lines.length > 0";
      await browser.navigate(base + "?frames=100000");
      await browser.waitFor(started, 60, "the game to start");
      const stamp = String(Date.now());
      await browser.evaluate(`Module.FS.writeFile("${storage}/kept.txt", "${stamp}"), 1`);
      await new Promise((r) => setTimeout(r, 2500)); // the page keeps the folder every second
      await browser.navigate(base + "?frames=100000");
      await browser.waitFor(started, 60, "the game to start again");
      const read = await browser.evaluate(`(() => {
        try { return Module.FS.readFile("${storage}/kept.txt", { encoding: "utf8" }); } catch { return null; }
      })()`);
      return read === stamp ? [] : [`the file holds ${JSON.stringify(read)} after the reload`];
    },
  },
];

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, "")] = argv[i + 1];
  return options;
}

/// The lines of a desktop run of the game with `args`, as it prints them.
function nativeLines(binary, args) {
  const run = spawnSync(binary, args, { encoding: "utf8", timeout: 60000 });
  if (run.status !== 0) throw new Error(`${binary} ${args.join(" ")} exited ${run.status}: ${run.stderr}`);
  return run.stdout.split("\n").filter((l) => l !== "");
}

/// Loads the page with `query`, waits for the run to end, and returns what it showed.
async function play(browser, base, query, seconds) {
  await browser.navigate(base + query);
  await browser.waitFor("document.documentElement.dataset.state === 'ended'", seconds, `the run of ${query} to end`);
  const page = await browser.evaluate(`({
    exit: Number(document.documentElement.dataset.exit),
    lines: window.tridrop.lines,
    times: window.tridrop.times,
    logText: document.getElementById("log").textContent,
    logHidden: document.getElementById("log").hidden,
  })`);
  page.shot = decodePng(await browser.screenshot());
  return page;
}

function check(c, page, binary) {
  const problems = [];
  const wantExit = c.exit ?? 0;
  if (page.exit !== wantExit) problems.push(`exit status ${page.exit}, wanted ${wantExit}`);
  // The wanted lines in order, others may come between.
  let at = 0;
  for (const line of c.lines) {
    const found = page.lines.indexOf(line, at);
    if (found < 0) problems.push(`no line "${line}" (after line ${at})`);
    else at = found + 1;
  }
  if (c.noErrors && page.lines.some((l) => l.startsWith("E "))) problems.push("an error line was logged");
  if (page.logText !== page.lines.map((l) => l + "\n").join("")) problems.push("#log does not hold the lines");
  // The log is the page's to show when asked for, or when the run failed.
  const wantShown = c.logShown ?? wantExit !== 0;
  if (page.logHidden === wantShown) problems.push(`#log is ${page.logHidden ? "hidden" : "shown"}`);
  if (c.native) {
    const want = nativeLines(binary, c.native);
    if (JSON.stringify(want) !== JSON.stringify(page.lines))
      problems.push(`the desktop build logged ${JSON.stringify(want)}`);
  }
  for (const p of c.pixels ?? []) {
    const pixel = page.shot.pixel(p.x, p.y);
    if (!p.test(pixel, page.shot)) problems.push(`pixel (${p.x}, ${p.y}) is ${pixel}, not ${p.what}`);
  }
  return problems;
}

async function playAndCheck(browser, urls, c, binary) {
  const page = await play(browser, urls.game, c.query, 60);
  const problems = check(c, page, binary);
  const first = page.lines.indexOf(FIRST_SCENE);
  if (first >= 0) console.log(`  figure: ${c.query}: first scene line ${page.times[first].toFixed(0)} ms after the page began to load`);
  if (problems.length) problems.push(`the page logged ${JSON.stringify(page.lines)}`);
  return problems;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const pageDir = resolve(options.page ?? "build/web");
  const testsDir = resolve(options.tests ?? "build/web-tests");
  const chromium = findChromium();
  if (!chromium) {
    console.log("SKIPPED: no Chromium on this machine (Debian's chromium package); the page is not tested");
    return SKIP;
  }
  const built = [join(pageDir, "index.html"), join(testsDir, "index.html"), options["wasm-content"]];
  const missing = built.filter((f) => f && !existsSync(f));
  if (missing.length) {
    if (spawnSync("emcc", ["--version"], { stdio: "ignore" }).status !== 0) {
      console.log("SKIPPED: no emscripten on this machine to build the page with (Debian's emscripten package)");
      return SKIP;
    }
    console.log(`FAILED: ${missing.join(", ")} missing: build the browser build with ./dev web`);
    return 1;
  }
  const game = await startServer([pageDir, FIXTURES]);
  const tests = await startServer([testsDir]);
  const urls = { game: game.url, tests: tests.url };
  const browser = await Chromium.launch(chromium);
  let failed = 0;
  try {
    const gl = await browser.evaluate("!!document.createElement('canvas').getContext('webgl2')");
    if (!gl) throw new Error("this Chromium gives no WebGL 2 context (software renderer missing?)");
    for (const c of CASES) {
      let problems;
      try {
        problems = c.run ? await c.run(browser, urls, options) : await playAndCheck(browser, urls, c, options.native);
      } catch (e) {
        problems = [e.message];
      }
      console.log(`${problems.length ? "FAIL" : "ok  "} ${c.name}${c.query ? ` (${c.query})` : ""}`);
      for (const p of problems) console.log(`       ${p}`);
      if (problems.length) ++failed;
    }
  } finally {
    await browser.close();
    game.server.close();
    tests.server.close();
  }
  const said = browser.stderr.split("\n").filter((l) => l && !l.includes("dbus")).slice(-30);
  if (failed && said.length) console.log(`chromium said:\n${said.join("\n")}`);
  console.log(`${CASES.length - failed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

process.exitCode = await main().catch((e) => {
  console.log(`FAILED: ${e.stack ?? e}`);
  return 1;
});
