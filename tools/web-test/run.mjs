// The browser build's headless test (make web-test). Debian's chromium from
// PATH, driven by playwright-core, loads a fake hosting page that holds the
// game in a frame; our own server on 127.0.0.1 serves both. The game's test
// handles (WebCheck_*, on only with "webcheck=1") answer with console lines.
//   node run.mjs --game <folder of index.html> [--native <snake-arena>]
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import https from "node:https";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const options = { game: "", native: "" };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
if (!options.game) throw new Error("usage: node run.mjs --game <folder> [--native <snake-arena>]");

const kFlags = ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run"];
const kTypes = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                 ".data": "application/octet-stream" };
const kLineTimeout = 60000;
// The test's own profile folder is made fresh below and removed at the end.

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
  return ok;
}

// ---- the server: the hosting page, the game, and the answers of the fetch check ----
function serve(request, response) {
  const url = new URL(request.url, "http://localhost");
  const send = (code, type, body) => {
    response.writeHead(code, { "Content-Type": type, "Cache-Control": "no-store" });
    response.end(body);
  };
  if (url.pathname === "/host.html") return send(200, kTypes[".html"], fs.readFileSync(path.join(here, "host.html")));
  if (url.pathname === "/status/200") return send(200, "text/plain", "ok");
  if (url.pathname === "/status/404") return send(404, "text/plain", "not here");
  // /game/<file>, and /game-no-data/ or /game-no-wasm/ where that one file is missing.
  const m = /^\/game(?:-no-(data|wasm))?\/([A-Za-z0-9._-]+)$/.exec(url.pathname);
  if (m && !(m[1] && m[2].endsWith("." + m[1]))) {
    const file = path.join(options.game, m[2]);
    if (fs.existsSync(file)) return send(200, kTypes[path.extname(file)] || "application/octet-stream", fs.readFileSync(file));
  }
  send(404, "text/plain", "not found");
}

function listen(server) {
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server.address().port)));
}

async function closedPort() {
  const s = net.createServer();
  const port = await listen(s);
  await new Promise((resolve) => s.close(resolve));
  return port;
}

// ---- the native baseline: the mean frame step of the same frame count, headless ----
function nativeMeanStep(app, frames) {
  if (!app) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "sa-web-native-"));
  try {
    // The log goes to stderr.
    const run = spawnSync(app, ["--headless", "--frames", String(frames), "--log-level", "info",
      "--data-dir", path.join(dir, "data"), "--cache-dir", path.join(dir, "cache")],
    { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"], env: { ...process.env, LP_NUM_THREADS: "0" } });
    const out = `${run.stdout || ""}${run.stderr || ""}`;
    const m = /mean frame step ([0-9.eE+-]+) ms over (\d+) frames/.exec(out);
    return m ? Number(m[1]) : null;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// ---- the browser ----
const lines = [];
const waiters = [];
function heard(text) {
  lines.push(text);
  for (const w of waiters.slice()) {
    if (w.re.test(text)) {
      waiters.splice(waiters.indexOf(w), 1);
      clearTimeout(w.timer);
      w.resolve(text);
    }
  }
}
// The next console line matching `re` from now on (or one heard since `from`).
function waitLine(re, from = lines.length, timeout = kLineTimeout) {
  const seen = lines.slice(from).find((l) => re.test(l));
  if (seen) return Promise.resolve(seen);
  return new Promise((resolve, reject) => {
    const w = { re, resolve };
    w.timer = setTimeout(() => {
      waiters.splice(waiters.indexOf(w), 1);
      reject(new Error(`no console line ${re} within ${timeout / 1000} s`));
    }, timeout);
    waiters.push(w);
  });
}
const count = (re, from = 0) => lines.slice(from).filter((l) => re.test(l)).length;

function gameFrame(page) {
  const frame = page.frames().find((f) => /\/game(-no-[a-z]+)?\/index\.html/.test(f.url()));
  if (!frame) throw new Error("the hosting page has no game frame");
  return frame;
}
const call = (page, name, ...args) =>
  gameFrame(page).evaluate(([n, a]) => Module.ccall(n, null, a.map(() => "string"), a), [name, args]);
async function waitFrames(page, n) {
  const frame = gameFrame(page);
  const start = await frame.evaluate(() => Module.saFrameSteps || 0);
  await frame.waitForFunction((s) => (Module.saFrameSteps || 0) >= s, start + n, { timeout: kLineTimeout });
}
const bridgeCalls = (page, name) => page.evaluate((n) => SNBridge.calls.filter((c) => c.name === n).length, name);
async function waitBridgeCall(page, name, atLeast) {
  await page.waitForFunction(([n, k]) => SNBridge.calls.filter((c) => c.name === n).length >= k, [name, atLeast],
    { timeout: kLineTimeout });
}

async function loadGame(page, url) {
  const from = lines.length;
  await page.goto(url);
  const failed = waitLine(/^snake-arena: /, from).then((l) => { throw new Error(`the page says: ${l}`); });
  await Promise.race([waitLine(/\[Host\] first frame/, from), failed]);
  return from;
}

// A pixel of the game's canvas (as the page shows it) that is not the camera's clear colour.
async function drawnPixel(page, clear) {
  const canvas = await gameFrame(page).$("#canvas");
  for (let attempt = 0; attempt < 20; attempt++) {
    const png = await canvas.screenshot();
    const found = await page.evaluate(async ([data, c]) => {
      const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
      const surface = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = surface.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      const px = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      for (let i = 0; i < px.length; i += 4 * 97) {
        if (Math.abs(px[i] - c[0]) + Math.abs(px[i + 1] - c[1]) + Math.abs(px[i + 2] - c[2]) > 24) {
          const at = i / 4;
          return { x: at % bitmap.width, y: Math.floor(at / bitmap.width), rgb: [px[i], px[i + 1], px[i + 2]] };
        }
      }
      return null;
    }, [png.toString("base64"), clear]);
    if (found) return found;
    await waitFrames(page, 10);
  }
  return null;
}

// poki.com is on the browser's HTTPS-only list, so the server speaks TLS with
// a certificate made for this run (the browser is told to accept it).
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "sa-web-profile-"));
const keyFile = path.join(profile, "..", path.basename(profile) + ".key");
const certFile = path.join(profile, "..", path.basename(profile) + ".crt");
execFileSync("openssl", ["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=poki.com",
  "-keyout", keyFile, "-out", certFile], { stdio: "ignore" });
const server = https.createServer({ key: fs.readFileSync(keyFile), cert: fs.readFileSync(certFile) }, serve);
fs.rmSync(keyFile);
fs.rmSync(certFile);
const port = await listen(server);
const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
const root = process.getuid && process.getuid() === 0;
const context = await chromium.launchPersistentContext(profile, {
  executablePath,
  headless: true,
  // The sandbox needs a user namespace, which root's runs (containers) do not get.
  chromiumSandbox: !root,
  args: [...kFlags, "--host-resolver-rules=MAP poki.com 127.0.0.1, MAP poki.com.attacker.test 127.0.0.1"],
  // The frame is 640x360 CSS pixels: at a pixel ratio of 2 the game draws
  // 1280x720, the native headless build's size.
  viewport: { width: 800, height: 450 },
  deviceScaleFactor: 2,
  locale: "de-DE",
  ignoreHTTPSErrors: true,
});
const page = context.pages()[0] || (await context.newPage());
page.on("console", (m) => heard(m.text()));
page.on("pageerror", (e) => heard(`snake-arena: page error ${e.message}`));
const poki = `https://poki.com:${port}`;

try {
  // ---- start: WebGL, the first frame, something drawn ----
  let from = await loadGame(page, `${poki}/host.html`);
  console.log(`     browser ${context.browser() ? context.browser().version() : executablePath}`);
  console.log(`     ${lines.find((l) => l.startsWith("WebGL renderer: "))}`);
  check(true, "the game's first frame on the fake hosting page");
  {
    const size = await gameFrame(page).evaluate(() => {
      const c = document.getElementById("canvas");
      return { w: c.width, h: c.height, cssW: window.innerWidth, cssH: window.innerHeight, dpr: window.devicePixelRatio };
    });
    check(size.w === Math.round(size.cssW * size.dpr) && size.h === Math.round(size.cssH * size.dpr),
      `the canvas is its CSS size x devicePixelRatio (${size.cssW}x${size.cssH} x ${size.dpr} = ${size.w}x${size.h})`);
  }
  await call(page, "WebCheck_ClearColour");
  const clear = (await waitLine(/\[WebCheck\] clear /, from)).replace(/.*clear /, "").split(" ").map(Number);
  const pixel = await drawnPixel(page, clear);
  check(pixel !== null, `a canvas pixel differs from the clear colour ${clear.join(",")}` +
    (pixel ? ` (${pixel.rgb.join(",")} at ${pixel.x},${pixel.y})` : ""));

  // ---- the portal: Poki on poki.com ----
  await call(page, "WebCheck_Platform");
  const platform = await waitLine(/\[WebCheck\] platform /, from);
  check(/platform PokiSocialPlatform$/.test(platform), `poki.com chooses Poki (${platform})`);
  await waitBridgeCall(page, "InitLib", 1);
  check(true, "the Poki adverts module started the page's library");

  // ---- the bridge ----
  const rewarded = async (answer, data) => {
    await page.evaluate(() => answerGame("OnRewardedAdsReady", "1"));
    await waitFrames(page, 2);
    const calls = await bridgeCalls(page, "ShowRewardedAds");
    const mark = lines.length;
    await call(page, "WebCheck_ShowRewarded");
    await waitBridgeCall(page, "ShowRewardedAds", calls + 1);
    await waitFrames(page, 5);
    const early = count(/\[WebCheck\] rewarded /, mark);
    await page.evaluate(([a, d]) => answerGame(a, d), [answer, data]);
    const line = await waitLine(/\[WebCheck\] rewarded /, mark);
    return { line, early, mark };
  };
  let r = await rewarded("OnRewardedClosed", "1");
  check(r.early === 0 && /rewarded true$/.test(r.line), `OnRewardedClosed("1") pays (${r.line})`);
  await page.evaluate(() => answerGame("OnRewardedClosed", "1"));
  await waitFrames(page, 10);
  check(count(/\[WebCheck\] rewarded /, r.mark) === 1, "a second close does nothing");
  r = await rewarded("OnRewardedClosed", "");
  check(/rewarded false$/.test(r.line), `OnRewardedClosed("") pays nothing (${r.line})`);
  r = await rewarded("OnRewardedError", "");
  check(/rewarded false$/.test(r.line), `OnRewardedError gives false (${r.line})`);
  {
    const mark = lines.length;
    const calls = await bridgeCalls(page, "ShowInterstitialAds");
    await call(page, "WebCheck_ShowInterstitial");
    await waitBridgeCall(page, "ShowInterstitialAds", calls + 1);
    await waitFrames(page, 20);
    const early = count(/\[WebCheck\] interstitial /, mark);
    await page.evaluate(() => answerGame("OnInterstitialClosed", ""));
    const line = await waitLine(/\[WebCheck\] interstitial /, mark);
    check(early === 0 && /interstitial closed$/.test(line), "an interstitial completes only on OnInterstitialClosed");
  }

  {
    const json = '[{"name":"<b>x</b>","score":7}]';
    const mark = lines.length;
    await call(page, "WebCheck_Leaderboard", json);
    await waitLine(/\[WebCheck\] leaderboard sent/, mark);
    const args = await page.evaluate(() => SNBridge.calls.filter((c) => c.name === "RefreshLeaderboard").pop().args);
    check(args.length === 2 && args[0] === json && args[1] === "[]", "the leaderboard reaches the page as JSON text");
  }

  // ---- the frame step (the page counts from its first frame) ----
  const frames = 300;
  await gameFrame(page).waitForFunction((n) => (Module.saFrameSteps || 0) >= n, frames, { timeout: 120000 });
  const webStep = await gameFrame(page).evaluate(() => Module.saFrameStepMean300);

  // ---- the browser's language, network state and links ----
  {
    let mark = lines.length;
    await call(page, "WebCheck_Language");
    const language = await waitLine(/\[WebCheck\] language /, mark);
    check(/language de de_DE$/.test(language), `the browser's language (${language.replace(/.*\] /, "")})`);
    await context.setOffline(true);
    await waitFrames(page, 3);
    mark = lines.length;
    await call(page, "WebCheck_Reachability");
    const offline = await waitLine(/\[WebCheck\] reachable /, mark);
    await context.setOffline(false);
    await waitFrames(page, 3);
    mark = lines.length;
    await call(page, "WebCheck_Reachability");
    const online = await waitLine(/\[WebCheck\] reachable /, mark);
    check(/false$/.test(offline) && /true$/.test(online), "navigator.onLine is the game's reachability");
    mark = lines.length;
    const popup = context.waitForEvent("page", { timeout: kLineTimeout });
    await call(page, "WebCheck_OpenUrl", `${poki}/status/200`);
    const tab = await popup;
    await tab.waitForLoadState();
    const opener = await tab.evaluate(() => window.opener === null);
    await waitLine(/\[WebCheck\] opened /, mark);
    check(opener && tab.url().endsWith("/status/200"), `a link opens in a new tab without an opener (${tab.url()})`);
    await tab.close();
  }

  // ---- web requests ----
  const closed = await closedPort();
  for (const [url, want] of [[`${poki}/status/200`, "Success 200"], [`${poki}/status/404`, "ProtocolError 404"],
                             [`https://127.0.0.1:${closed}/`, "ConnectionError 0"]]) {
    const mark = lines.length;
    await call(page, "WebCheck_Fetch", url);
    const line = await waitLine(new RegExp(`\\[WebCheck\\] fetch ${url.replace(/[.?/]/g, "\\$&")} `), mark);
    check(line.endsWith(` ${want}`), `fetch ${url}: ${line.replace(/.* /, "").length ? line.split(" ").slice(-2).join(" ") : line}`);
  }

  // ---- a preference survives a reload ----
  {
    const value = `kept-${Date.now()}`;
    const copies = await gameFrame(page).evaluate(() => Module.saStorageCopies || 0);
    await call(page, "WebCheck_SetPreference", "web_test_pref", value);
    await waitLine(/\[WebCheck\] (not )?saved web_test_pref/, from);
    await gameFrame(page).waitForFunction((c) => (Module.saStorageCopies || 0) > c && !Module.saStorageCopying, copies,
      { timeout: kLineTimeout });
    from = await loadGame(page, `${poki}/host.html`);
    await call(page, "WebCheck_ReadPreference", "web_test_pref");
    const line = await waitLine(/\[WebCheck\] preference web_test_pref/, from);
    check(line.endsWith(`web_test_pref=${value}`), `a preference survives a reload (${line.replace(/.*\] /, "")})`);
  }

  // ---- the look-alike host is no portal ----
  from = await loadGame(page, `https://poki.com.attacker.test:${port}/host.html`);
  await call(page, "WebCheck_Platform");
  const other = await waitLine(/\[WebCheck\] platform /, from);
  check(/platform DefaultSocialPlatform$/.test(other), `poki.com.attacker.test chooses Default (${other})`);

  // ---- the game alone, with no hosting page: no bridge, no advert ----
  {
    from = await loadGame(page, `${poki}/game/index.html?webcheck=1`);
    const direct = (name) => page.evaluate((n) => Module.ccall(n, null, [], []), name);
    await direct("WebCheck_Platform");
    await waitLine(/\[WebCheck\] platform /, from);
    await direct("WebCheck_ShowRewarded");
    const alone = await waitLine(/\[WebCheck\] rewarded /, from);
    await direct("WebCheck_ShowInterstitial");
    const first = await waitLine(/\[WebCheck\] interstitial /, from);
    await direct("WebCheck_ShowInterstitial");
    await waitLine(/\[WebCheck\] interstitial /, lines.lastIndexOf(first) + 1);
    check(/rewarded false$/.test(alone) && count(/\[WebCheck\] interstitial failed$/, from) === 2 &&
      count(/no SNBridge/, from) === 1, `without SNBridge: no advert, said once in the log (${alone.replace(/.*\] /, "")})`);
  }

  // ---- a missing file gives a plain error ----
  for (const missing of ["data", "wasm"]) {
    const mark = lines.length;
    await page.goto(`${poki}/game-no-${missing}/index.html`);
    await waitLine(/^snake-arena: /, mark);
    const shown = await page.locator("#error").innerText();
    check(/could not be loaded|missing/.test(shown) && shown.includes(`snake-arena.${missing}`),
      `a missing .${missing} is said plainly ("${shown}")`);
  }

  // ---- the report ----
  const wasm = fs.statSync(path.join(options.game, "snake-arena.wasm")).size;
  const nativeStep = nativeMeanStep(options.native, frames);
  if (options.native) check(nativeStep !== null, `the native headless run reports its mean frame step (${options.native})`);
  console.log(`     mean frame step over ${frames} headless frames: web ${webStep.toFixed(3)} ms` +
    (nativeStep ? `, native ${nativeStep.toFixed(3)} ms, ratio ${(webStep / nativeStep).toFixed(2)}` : " (no native build given)"));
  console.log(`     snake-arena.wasm: ${wasm} bytes (${(wasm / 1048576).toFixed(1)} MiB)`);
} catch (e) {
  check(false, e.message);
  console.log("     the last console lines:\n" + lines.slice(-25).map((l) => "       " + l).join("\n"));
} finally {
  await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(failures ? `web-test: ${failures} check(s) failed` : "web-test: all checks passed");
process.exit(failures ? 1 : 0);
