// Headless Chromium driven over the DevTools protocol on a pipe (no extra packages): start it,
// open a page, evaluate script in it, take screenshots.
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

/// The Chromium executable on this machine, or null.
export function findChromium() {
  for (const name of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"]) {
    if (name && spawnSync(name, ["--version"], { stdio: "ignore" }).status === 0) return name;
  }
  return null;
}

export class Chromium {
  /// Starts a fresh browser (its own profile folder) with a `width` x `height` window and any
  /// `extraArgs` on its command line.
  static async launch(executable, { width = 540, height = 960, extraArgs = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), "tridrop-chromium-"));
    const args = [
      "--headless",
      `--window-size=${width},${height}`,
      // WebGL 2 through the software renderer: the GPU process stays on, drawing with SwiftShader.
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
      // A closed network and a clean, quiet start.
      "--disable-quic",
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-extensions",
      "--disable-default-apps",
      "--disable-dev-shm-usage",
      // Frames and timers keep their pace in a page nobody looks at; sound may start unasked.
      "--disable-background-timer-throttling",
      "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
      "--autoplay-policy=no-user-gesture-required",
      "--mute-audio",
      `--user-data-dir=${profile}`,
      "--remote-debugging-pipe",
      ...extraArgs,
    ];
    // The sandbox cannot start as root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    args.push("about:blank");
    const child = spawn(executable, args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Chromium(child, profile);
    child.stderr.on("data", (d) => {
      browser.stderr += d;
      if (browser.stderr.length > 20000) browser.stderr = browser.stderr.slice(-10000);
    });
    const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
    browser.session = sessionId;
    await browser.send("Page.enable", {}, sessionId);
    await browser.send("Runtime.enable", {}, sessionId);
    await browser.send("Emulation.setDeviceMetricsOverride",
      { width, height, deviceScaleFactor: 1, mobile: false }, sessionId);
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = "";
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = Buffer.alloc(0);
    this.exited = new Promise((resolve) => child.once("exit", resolve));
    child.once("exit", (code, signal) => {
      for (const { reject } of this.pending.values()) reject(new Error(`chromium exited (${code ?? signal})`));
      this.pending.clear();
    });
    // fd 3 carries our commands, fd 4 the browser's answers and events, each ended by a NUL.
    child.stdio[4].on("data", (chunk) => {
      this.buffer = Buffer.concat([this.buffer, chunk]);
      let end;
      while ((end = this.buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(this.buffer.subarray(0, end).toString("utf8"));
        this.buffer = this.buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  /// Calls `listener(method, params)` for every event of the page, until the returned function is
  /// called.
  onEvent(listener) {
    const own = (m) => {
      if (m.sessionId === this.session) listener(m.method, m.params);
    };
    this.listeners.push(own);
    return () => {
      const at = this.listeners.indexOf(own);
      if (at >= 0) this.listeners.splice(at, 1);
    };
  }

  async navigate(url) {
    const loaded = new Promise((resolve) => {
      const listener = (m) => {
        if (m.method === "Page.loadEventFired" && m.sessionId === this.session) {
          this.listeners.splice(this.listeners.indexOf(listener), 1);
          resolve();
        }
      };
      this.listeners.push(listener);
    });
    const result = await this.send("Page.navigate", { url }, this.session);
    if (result.errorText) throw new Error(`could not load ${url}: ${result.errorText}`);
    await loaded;
  }

  /// The value of `expression` in the page (awaited when it is a promise).
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate",
      { expression, awaitPromise: true, returnByValue: true }, this.session);
    if (result.exceptionDetails) {
      const e = result.exceptionDetails;
      throw new Error(`in the page: ${e.exception?.description ?? e.text}`);
    }
    return result.result.value;
  }

  /// Polls `expression` until it gives a true value (returned) or `seconds` pass (throws). A page
  /// that is replaced meanwhile (a reload) is waited for too; an error that lasts is reported.
  async waitFor(expression, seconds, what) {
    const until = Date.now() + seconds * 1000;
    let failure = null;
    for (;;) {
      try {
        const value = await this.evaluate(expression);
        if (value) return value;
        failure = null;
      } catch (e) {
        failure = e;
      }
      if (Date.now() > until)
        throw new Error(`timed out after ${seconds} s waiting for ${what}${failure ? ` (${failure.message})` : ""}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  /// A finger put on the screen at (x, y) CSS pixels and lifted again, as a touch screen sends it.
  async tap(x, y) {
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 }, this.session);
    const point = [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point }, this.session);
    await new Promise((r) => setTimeout(r, 100));
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] }, this.session);
  }

  /// The page's size in CSS pixels, and for a phone its pixel ratio and touch screen.
  async setViewport(width, height, { mobile = false, scale = 1 } = {}) {
    await this.send("Emulation.setDeviceMetricsOverride",
      { width, height, deviceScaleFactor: scale, mobile }, this.session);
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: mobile, maxTouchPoints: mobile ? 5 : 1 }, this.session);
  }

  /// A key pressed and released, as the keyboard sends it (`key` and `code` as the DOM names them).
  async press(key, code, keyCode) {
    const event = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...event }, this.session);
    await this.send("Input.dispatchKeyEvent", { type: "keyUp", ...event }, this.session);
  }

  /// A click of the left mouse button at (x, y) CSS pixels: a user's gesture, as the page sees it.
  async click(x, y) {
    for (const type of ["mousePressed", "mouseReleased"])
      await this.send("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1 }, this.session);
  }

  /// Runs `source` in every page before its own scripts, until the returned id is removed.
  async addInitScript(source) {
    const { identifier } = await this.send("Page.addScriptToEvaluateOnNewDocument", { source }, this.session);
    return identifier;
  }

  async removeInitScript(identifier) {
    await this.send("Page.removeScriptToEvaluateOnNewDocument", { identifier }, this.session);
  }

  /// What the window shows, as PNG bytes.
  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" }, this.session);
    return Buffer.from(data, "base64");
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]);
    } catch {
      // already gone
    }
    const gone = await Promise.race([this.exited.then(() => true), new Promise((r) => setTimeout(() => r(false), 5000))]);
    if (!gone) this.child.kill("SIGKILL");
    rmSync(this.profile, { recursive: true, force: true });
  }
}
