#!/usr/bin/env node
// Plays one SWF movie in Ruffle inside headless Chromium and reports what it did.
//
//   node ruffle_run.mjs --swf MOVIE.swf [--timeout SECONDS] [--until TRACE_LINE]
//                       [--screenshot OUT.png] [--settle MS]
//
// The movie's folder is served on 127.0.0.1 (Ruffle cannot play from file://), so the movie's
// relative loads work. Output, one record per line on stdout:
//   TRACE <text>          a trace() line (backslash, CR and LF escaped as \\ \r \n)
//   FSCOMMAND <cmd>\t<args>
//   ERROR <text>          a console error, page error, Ruffle panic or a movie that did
//                         not load
//   SCREENSHOT <path>
//   STATUS ok|timeout|failed <detail>
// The run ends when the --until line is traced, when fscommand("quit") is called, or at the
// time bound (STATUS timeout). The exit code is 0 unless the harness itself failed.

import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const ruffleDir = path.join(here, 'node_modules', '@ruffle-rs', 'ruffle');

function parseArgs(argv) {
  const options = { timeout: 20, settle: 300 };
  for (let i = 0; i < argv.length; ++i) {
    const key = argv[i];
    const value = argv[i + 1];
    if (key === '--swf') options.swf = value;
    else if (key === '--timeout') options.timeout = Number(value);
    else if (key === '--until') options.until = value;
    else if (key === '--screenshot') options.screenshot = value;
    else if (key === '--settle') options.settle = Number(value);
    else throw new Error(`unknown argument ${key}`);
    ++i;
  }
  if (!options.swf) throw new Error('--swf is required');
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

function page(movieName, size) {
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
player.style.width = "${size.width}px";
player.style.height = "${size.height}px";
player.style.display = "block";
document.getElementById("stage").appendChild(player);
player.onFSCommand = (command, args) => {
  results.fscommands.push([command, args]); show(); report("fscommand", command, args);
  return true;
};
const api = typeof player.ruffle === "function" ? player.ruffle() : player;
api.load({ url: "/movie/${encodeURIComponent(movieName)}", base: "/movie/", allowScriptAccess: true })
  .then(() => {
    api.traceObserver = (message) => { results.traces.push(message); show(); report("trace", message); };
    results.loaded = true; show(); report("loaded");
  })
  .catch((e) => { results.error = String(e); show(); report("error", String(e)); });
</script>
</body></html>`;
}

// Set once the page listens to the movie's traces; movies may poll it (see README.md).
let listening = false;
const readyRoute = '/movie/__harness_ready.txt';

function serve(movieFolder, movieName, size) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const route = decodeURIComponent(url.pathname);
    let file = null;
    if (route === readyRoute) {
      response.writeHead(200, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' });
      response.end(`harness_ready=${listening ? 1 : 0}`);
      return;
    }
    if (route === '/favicon.ico') {
      response.writeHead(204);
      response.end();
      return;
    }
    if (route === '/') {
      response.writeHead(200, { 'Content-Type': contentTypes['.html'] });
      response.end(page(movieName, size));
      return;
    }
    if (route.startsWith('/ruffle/')) file = path.join(ruffleDir, route.slice('/ruffle/'.length));
    else if (route.startsWith('/movie/')) file = path.join(movieFolder, route.slice('/movie/'.length));
    // Only files below the two roots are served.
    const inside = file && [ruffleDir, movieFolder].some((root) => {
      const relative = path.relative(root, file);
      return relative && !relative.startsWith('..') && !path.isAbsolute(relative);
    });
    if (!inside || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function browserPath() {
  for (const candidate of [process.env.CHROMIUM_PATH, '/usr/lib/chromium/chromium', '/usr/bin/chromium']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no Chromium found');
}

process.stdout.on('error', () => process.exit(1));

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const swfPath = path.resolve(options.swf);
  const size = movieSize(fs.readFileSync(swfPath)) || { width: 550, height: 400 };
  size.width = Math.max(1, Math.min(size.width, 4096));
  size.height = Math.max(1, Math.min(size.height, 4096));
  const server = await serve(path.dirname(swfPath), path.basename(swfPath), size);
  const port = server.address().port;
  const out = (line) => process.stdout.write(line + '\n');

  let browser;
  let finished;
  const done = new Promise((resolve) => { finished = resolve; });
  const bound = setTimeout(() => finished('timeout'), options.timeout * 1000);
  try {
    browser = await chromium.launch({
      executablePath: browserPath(),
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--lang=en-US', '--autoplay-policy=no-user-gesture-required'],
      env: { ...process.env, LANG: 'en_US.UTF-8' },
    });
    const context = await browser.newContext({
      locale: 'en-US',
      viewport: { width: Math.max(size.width, 64), height: Math.max(size.height, 64) },
    });
    const tab = await context.newPage();
    tab.on('console', (message) => {
      if (message.type() === 'error') out('ERROR ' + escapeLine(message.text()));
    });
    tab.on('pageerror', (error) => out('ERROR ' + escapeLine(error.message)));
    await tab.exposeFunction('harnessReport', (kind, a, b) => {
      if (kind === 'trace') {
        out('TRACE ' + escapeLine(a));
        if (options.until !== undefined && a === options.until) finished('ok');
      } else if (kind === 'fscommand') {
        out('FSCOMMAND ' + escapeLine(a) + '\t' + escapeLine(b));
        if (String(a).toLowerCase() === 'quit') finished('ok');
      } else if (kind === 'error') {
        out('ERROR ' + escapeLine(a));
        finished('failed');
      } else if (kind === 'loaded') {
        listening = true;
      }
    });
    await tab.goto(`http://127.0.0.1:${port}/`);
    const status = await done;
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
      await tab.waitForTimeout(options.settle);
      await tab.locator('#player').screenshot({ path: options.screenshot });
      out('SCREENSHOT ' + path.resolve(options.screenshot));
    }
    out('STATUS ' + status);
  } catch (error) {
    out('STATUS failed ' + escapeLine(error.message));
    process.exitCode = 1;
  } finally {
    clearTimeout(bound);
    if (browser) await browser.close().catch(() => {});
    server.close();
  }
}

main().catch((error) => {
  process.stdout.write('STATUS failed ' + escapeLine(error.message) + '\n');
  process.exit(1);
});
