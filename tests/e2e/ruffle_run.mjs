#!/usr/bin/env node
// Plays SWF movies in Ruffle inside headless Chromium and reports what they did.
//
//   node ruffle_run.mjs --swf MOVIE.swf [--timeout SECONDS] [--until TRACE_LINE]
//                       [--screenshot OUT.png] [--settle MS] [--steps FILE]
//   node ruffle_run.mjs --serve
//
// The movie's folder is served on 127.0.0.1 (Ruffle cannot play from file://), so the movie's
// relative loads work. Output, one record per line on stdout:
//   TRACE <text>          a trace() line (backslash, CR and LF escaped as \\ \r \n)
//   FSCOMMAND <cmd>\t<args>
//   ERROR <text>          a console error, page error, Ruffle panic or a movie that did
//                         not load
//   SCREENSHOT <path>
//   SHOT <path>           a picture a "shot" step took
//   STATUS ok|timeout|failed <detail>
// A run ends when the --until line is traced, when fscommand("quit") is called, or at the
// time bound (STATUS timeout). The bound counts from the moment the movie has loaded, so a slow
// browser start or a busy machine does not eat into the movie's time; loading itself has a
// bound of its own (--load-timeout, 180 s). Records after the end are dropped. The exit code is
// 0 unless the harness itself failed.
//
// Steps play the viewer's part, one a line in the --steps file (or the request's "steps" array),
// in order, once the page listens; the run ends when the last is done:
//   wait <trace line>   until that line is traced (after the line the previous wait matched)
//   click <x> <y>       a mouse click at stage pixels
//   key <name>          a key press (Playwright names: ArrowLeft, Space, Home, End ...)
//   shot <path>         a PNG of the player now
//
// With --serve one browser plays many movies: each line on stdin is a JSON request
// {"id": N, "swf": ..., "timeout": ..., "until": ..., "screenshot": ..., "settle": ..., "scale": ...,
// "steps": [...]}; every
// record of a run is written as "<id> <record>", beginning with "<id> STARTED" when its turn
// comes. A few runs play at once, each in a page of its own; the others wait. The process
// ends when stdin closes and the runs are done.

import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import readline from 'node:readline';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const ruffleDir = path.join(here, 'node_modules', '@ruffle-rs', 'ruffle');

function parseArgs(argv) {
  const options = { timeout: 20, settle: 300, loadTimeout: 180 };
  for (let i = 0; i < argv.length; ++i) {
    const key = argv[i];
    const value = argv[i + 1];
    if (key === '--serve') {
      options.serve = true;
      continue;
    }
    if (key === '--swf') options.swf = value;
    else if (key === '--timeout') options.timeout = Number(value);
    else if (key === '--until') options.until = value;
    else if (key === '--screenshot') options.screenshot = value;
    else if (key === '--settle') options.settle = Number(value);
    else if (key === '--load-timeout') options.loadTimeout = Number(value);
    else if (key === '--steps') options.steps = fs.readFileSync(value, 'utf8').split('\n').filter((l) => l.trim());
    else throw new Error(`unknown argument ${key}`);
    ++i;
  }
  if (!options.swf && !options.serve) throw new Error('--swf or --serve is required');
  return options;
}

function escapeLine(text) {
  return String(text).replace(/\\/g, '\\\\').replace(/\r/g, '\\r').replace(/\n/g, '\\n');
}

// Stage size in pixels from the SWF header (FWS or CWS); null when it cannot be read.
function movieSize(bytes) {
  const signature = bytes.subarray(0, 3).toString('latin1');
  let body;
  if (signature === 'FWS') body = bytes.subarray(8);
  else if (signature === 'CWS') body = zlib.inflateSync(bytes.subarray(8), { finishFlush: zlib.constants.Z_SYNC_FLUSH });
  else return null;
  let bit = 0;
  const read = (count) => {
    let value = 0;
    for (let i = 0; i < count; ++i, ++bit) {
      const byte = body[bit >> 3];
      value = (value << 1) | ((byte >> (7 - (bit & 7))) & 1);
    }
    return value;
  };
  const nbits = read(5);
  const signed = (v) => (v & (1 << (nbits - 1)) ? v - (1 << nbits) : v);
  const xmin = signed(read(nbits));
  const xmax = signed(read(nbits));
  const ymin = signed(read(nbits));
  const ymax = signed(read(nbits));
  return { width: Math.round((xmax - xmin) / 20), height: Math.round((ymax - ymin) / 20) };
}

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.swf': 'application/x-shockwave-flash',
  '.xml': 'text/xml',
  '.jpg': 'image/jpeg',
  '.png': 'image/png',
  '.mp3': 'audio/mpeg',
  '.map': 'application/json',
};

function page(base, movieName, size, scale) {
  return `<!doctype html>
<html><head><meta charset="utf-8"><title>harness</title>
<script>
window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
  publicPath: "/ruffle/", autoplay: "on", unmuteOverlay: "hidden", splashScreen: false,
  letterbox: "off", contextMenu: "off", warnOnUnsupportedContent: false, logLevel: "warn",
  allowScriptAccess: true, preloader: false, showSwfDownload: false
};
</script>
<script src="/ruffle/ruffle.js"></script>
</head>
<body style="margin:0;background:#808080">
<div id="stage"></div>
<pre id="results"></pre>
<script>
const results = { traces: [], fscommands: [], loaded: false, error: null };
function show() { document.getElementById("results").textContent = JSON.stringify(results); }
function report(kind, a, b) { if (window.harnessReport) window.harnessReport(kind, a, b); }
const player = window.RufflePlayer.newest().createPlayer();
player.id = "player";
player.style.width = "${Math.max(1, Math.round(size.width * scale))}px";
player.style.height = "${Math.max(1, Math.round(size.height * scale))}px";
player.style.display = "block";
document.getElementById("stage").appendChild(player);
player.onFSCommand = (command, args) => {
  results.fscommands.push([command, args]); show(); report("fscommand", command, args);
  return true;
};
const api = typeof player.ruffle === "function" ? player.ruffle() : player;
api.load({ url: "${base}movie/${encodeURIComponent(movieName)}", base: "${base}movie/", allowScriptAccess: true })
  .then(() => {
    api.traceObserver = (message) => { results.traces.push(message); show(); report("trace", message); };
    results.loaded = true; show(); report("loaded");
  })
  .catch((e) => { results.error = String(e); show(); report("error", String(e)); });
</script>
</body></html>`;
}

// The runs being played, by the number in their address: /run/<n>/ is the page,
// /run/<n>/movie/ the movie's folder.
const runs = new Map();
let nextRun = 1;

function inside(root, file) {
  const relative = path.relative(root, file);
  return relative && !relative.startsWith('..') && !path.isAbsolute(relative);
}

function sendFile(response, file) {
  if (!fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
}

function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const route = decodeURIComponent(url.pathname);
    if (route === '/favicon.ico') {
      response.writeHead(204);
      response.end();
      return;
    }
    if (route.startsWith('/ruffle/')) {
      const file = path.join(ruffleDir, route.slice('/ruffle/'.length));
      if (inside(ruffleDir, file)) sendFile(response, file);
      else { response.writeHead(404); response.end(); }
      return;
    }
    const match = /^\/run\/(\d+)\/(.*)$/s.exec(route);
    const run = match && runs.get(Number(match[1]));
    if (!run) {
      response.writeHead(404);
      response.end();
      return;
    }
    const rest = match[2];
    if (rest === '') {
      response.writeHead(200, { 'Content-Type': contentTypes['.html'] });
      response.end(page(`/run/${run.number}/`, run.movieName, run.size, run.scale));
      return;
    }
    // Set once the page listens to the movie's traces; movies may poll it (see README.md).
    if (rest === 'movie/__harness_ready.txt') {
      response.writeHead(200, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' });
      response.end(`harness_ready=${run.listening ? 1 : 0}`);
      return;
    }
    const file = rest.startsWith('movie/') ? path.join(run.movieFolder, rest.slice('movie/'.length)) : null;
    if (file && inside(run.movieFolder, file)) sendFile(response, file);
    else { response.writeHead(404); response.end(); }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The trace lines a run has seen, and who waits for the next one.
function noteTrace(run, text) {
  run.traces.push(text);
  const waiting = run.waiters;
  run.waiters = [];
  waiting.forEach((wake) => wake());
}

async function waitForTrace(run, text, from) {
  for (;;) {
    const index = run.traces.indexOf(text, from);
    if (index >= 0) return index + 1;
    await new Promise((resolve) => run.waiters.push(resolve));
  }
}

// Resolves once the page has drawn a few more frames, so the player's latest frame is on the
// screen before a picture is taken; a starved renderer on a busy machine can lag the movie by
// seconds, more than any fixed pause would cover.
async function framesDrawn(tab) {
  await tab.evaluate(() => new Promise((resolve) => {
    let left = 3;
    const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }));
}

async function runSteps(tab, run, steps, record) {
  let cursor = 0;
  // Ruffle takes the first press on the player for itself (focus and sound), so a first press
  // goes to the stage's top-left corner before the steps' own.
  const start = await tab.locator('#player').boundingBox();
  await tab.mouse.click(start.x + 1, start.y + 1);
  for (const line of steps) {
    const space = line.indexOf(' ');
    const verb = space < 0 ? line : line.slice(0, space);
    const arg = space < 0 ? '' : line.slice(space + 1);
    if (verb === 'wait') {
      cursor = await waitForTrace(run, arg, cursor);
    } else if (verb === 'click') {
      const [x, y] = arg.split(' ').map(Number);
      const box = await tab.locator('#player').boundingBox();
      // The player takes a press for the object under the pointer as it last saw it, so the
      // pointer arrives first and is seen there for a few frames.
      await tab.mouse.move(box.x + x, box.y + y, { steps: 2 });
      await tab.waitForTimeout(200);
      await tab.mouse.down();
      await tab.mouse.up();
    } else if (verb === 'key') {
      await tab.locator('#player').focus();
      await tab.keyboard.press(arg);
    } else if (verb === 'shot') {
      await framesDrawn(tab);
      await tab.locator('#player').screenshot({ path: arg });
      record('SHOT ' + path.resolve(arg));
    } else {
      throw new Error(`unknown step ${verb}`);
    }
  }
}

function browserPath() {
  for (const candidate of [process.env.CHROMIUM_PATH, '/usr/lib/chromium/chromium', '/usr/bin/chromium']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no Chromium found');
}

function launch() {
  return chromium.launch({
    executablePath: browserPath(),
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--lang=en-US', '--autoplay-policy=no-user-gesture-required',
      // Pages of overlapping runs must all keep playing although none is in front.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows'],
    env: { ...process.env, LANG: 'en_US.UTF-8' },
  });
}

// The browser's one context for the runs.
const contexts = new WeakMap();
function sharedContext(browser) {
  if (!contexts.has(browser)) contexts.set(browser, browser.newContext({ locale: 'en-US' }));
  return contexts.get(browser);
}

// Plays one movie in a page of its own; out(line) receives the records.
async function play(browser, port, options, out) {
  let tab;
  const swfPath = path.resolve(options.swf);
  const number = nextRun++;
  try {
    const size = movieSize(fs.readFileSync(swfPath)) || { width: 550, height: 400 };
    size.width = Math.max(1, Math.min(size.width, 4096));
    size.height = Math.max(1, Math.min(size.height, 4096));
    // The player may be shown smaller than the stage (the movie scaled to fit) where a test
    // only compares pictures scaled down anyway: fewer pixels to draw on a busy machine.
    const scale = options.scale > 0 && options.scale <= 1 ? options.scale : 1;
    const run = { number, movieFolder: path.dirname(swfPath), movieName: path.basename(swfPath), size, scale,
      listening: false, traces: [], waiters: [] };
    runs.set(number, run);

    let ended = false;
    let bound = null;
    let finished;
    const done = new Promise((resolve) => {
      finished = (status) => {
        ended = true;
        resolve(status);
      };
    });
    const record = (line) => {
      if (!ended) out(line);
    };
    // One context for all runs: setting up and closing a context per run cost the browser and
    // its renderers markedly more time on two cores. Runs still get a page each, and each movie
    // has an address of its own (/run/<n>/), so their saved data (SharedObjects) do not meet.
    tab = await (await sharedContext(browser)).newPage();
    await tab.setViewportSize({ width: Math.max(Math.round(size.width * scale), 64),
      height: Math.max(Math.round(size.height * scale), 64) });
    tab.on('console', (message) => {
      if (message.type() === 'error') record('ERROR ' + escapeLine(message.text()));
    });
    tab.on('pageerror', (error) => record('ERROR ' + escapeLine(error.message)));
    await tab.exposeFunction('harnessReport', (kind, a, b) => {
      if (ended) return;
      if (kind === 'trace') {
        record('TRACE ' + escapeLine(a));
        noteTrace(run, a);
        if (options.until !== undefined && options.until !== '' && a === options.until) finished('ok');
      } else if (kind === 'fscommand') {
        record('FSCOMMAND ' + escapeLine(a) + '\t' + escapeLine(b));
        if (String(a).toLowerCase() === 'quit') finished('ok');
      } else if (kind === 'error') {
        record('ERROR ' + escapeLine(a));
        finished('failed');
      } else if (kind === 'loaded') {
        run.listening = true;
        clearTimeout(bound);
        bound = setTimeout(() => finished('timeout'), (options.timeout ?? 20) * 1000);
        if (Array.isArray(options.steps) && options.steps.length > 0) {
          runSteps(tab, run, options.steps, record).then(() => finished('ok')).catch((error) => {
            record('ERROR step failed: ' + escapeLine(error.message));
            finished('failed');
          });
        }
      }
    });
    bound = setTimeout(() => finished('timeout'), (options.loadTimeout ?? 180) * 1000);
    let status;
    try {
      await tab.goto(`http://127.0.0.1:${port}/run/${number}/`);
      status = await done;
    } finally {
      clearTimeout(bound);
    }
    // Ruffle shows failures to play (a malformed movie, a crash) in a panel of its own.
    const problem = await tab.evaluate(() => {
      const player = document.getElementById('player');
      const root = player && player.shadowRoot;
      const panic = root && root.querySelector('#panic');
      const api = player && typeof player.ruffle === 'function' ? player.ruffle() : player;
      return { panic: panic ? panic.innerText : '', metadata: api && api.metadata ? api.metadata : null };
    }).catch((error) => ({ panic: 'cannot inspect the player: ' + error.message, metadata: null }));
    if (problem.panic) out('ERROR ' + escapeLine('Ruffle: ' + problem.panic.trim()));
    if (!problem.metadata) out('ERROR the movie did not load');
    if (options.screenshot) {
      await framesDrawn(tab);
      await tab.waitForTimeout(options.settle ?? 300);
      await tab.locator('#player').screenshot({ path: options.screenshot });
      out('SCREENSHOT ' + path.resolve(options.screenshot));
    }
    out('STATUS ' + status);
  } catch (error) {
    out('STATUS failed ' + escapeLine(error.message));
  } finally {
    runs.delete(number);
    if (tab) await tab.close().catch(() => {});
  }
}

process.stdout.on('error', () => process.exit(1));

async function single(options) {
  const server = await serve();
  let browser;
  let failed = false;
  try {
    browser = await launch();
    await play(browser, server.address().port, options, (line) => {
      if (line.startsWith('STATUS failed')) failed = true;
      process.stdout.write(line + '\n');
    });
  } catch (error) {
    process.stdout.write('STATUS failed ' + escapeLine(error.message) + '\n');
    failed = true;
  } finally {
    if (browser) await browser.close().catch(() => {});
    server.close();
  }
  if (failed) process.exitCode = 1;
}

async function serveRequests() {
  const server = await serve();
  const port = server.address().port;
  let browser = null;
  let starting = null;
  const startBrowser = () => {
    if (!starting) starting = launch().then((b) => { browser = b; return b; });
    return starting;
  };
  const pending = new Set();
  // Pages beyond a few at once only slow each other down on a busy machine.
  const slots = Math.max(1, Number(process.env.RUFFLE_RUN_PAGES) || 3);
  let playing = 0;
  const waiting = [];
  const turn = () => {
    if (playing < slots) {
      ++playing;
      return Promise.resolve();
    }
    return new Promise((resolve) => waiting.push(resolve));
  };
  const release = () => {
    const next = waiting.shift();
    if (next) next();
    else --playing;
  };
  const input = readline.createInterface({ input: process.stdin });
  input.on('line', (line) => {
    if (!line.trim()) return;
    let request;
    try {
      request = JSON.parse(line);
    } catch (error) {
      process.stdout.write('0 STATUS failed bad request ' + escapeLine(error.message) + '\n');
      return;
    }
    const out = (record) => process.stdout.write(`${request.id} ${record}\n`);
    const task = turn()
      .then(() => {
        out('STARTED');
        return startBrowser().then((b) => play(b, port, request, out));
      })
      .catch((error) => out('STATUS failed ' + escapeLine(error.message)))
      .finally(() => {
        release();
        pending.delete(task);
      });
    pending.add(task);
  });
  await new Promise((resolve) => input.on('close', resolve));
  while (pending.size) await Promise.allSettled([...pending]);
  if (browser) await browser.close().catch(() => {});
  server.close();
}

const options = parseArgs(process.argv.slice(2));
(options.serve ? serveRequests() : single(options)).catch((error) => {
  process.stdout.write('STATUS failed ' + escapeLine(error.message) + '\n');
  process.exit(1);
});
