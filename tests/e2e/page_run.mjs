#!/usr/bin/env node
// Opens a published album page in headless Chromium the way a visitor would: the album's folder
// is served by a plain static file server (Python's http.server on 127.0.0.1, a free port), the
// page is opened by its name, and what the page and its player did is reported, one record per
// line:
//
//   node page_run.mjs --folder DIR --page NAME [--timeout SECONDS] [--colours "r,g,b;r,g,b"]
//                     [--shots PREFIX]
//
//   PAGE <json>           title, first heading, body background, links, player elements
//   PLAYER <json>         the player's element and what it loaded (null: no player)
//   FRAME <ms> <counts>   a screenshot of the player: for each colour, the pixels near it
//   ERROR <text>          console errors, page errors, failed requests, HTTP errors, player panics
//   STATUS ok|timeout|failed <detail>
//
// Frames are taken every 250 ms until a colour other than the first one seen has filled part of
// the player after the first one did (the picture changed), or until the time bound.

import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

function parseArgs(argv) {
  const options = { timeout: 60, colours: [] };
  for (let i = 0; i < argv.length; i += 2) {
    const [key, value] = [argv[i], argv[i + 1]];
    if (key === '--folder') options.folder = value;
    else if (key === '--page') options.page = value;
    else if (key === '--timeout') options.timeout = Number(value);
    else if (key === '--colours') options.colours = value.split(';').map((c) => c.split(',').map(Number));
    else if (key === '--shots') options.shots = value;
    else throw new Error(`unknown argument ${key}`);
  }
  if (!options.folder || !options.page) throw new Error('--folder and --page are required');
  return options;
}

const escapeLine = (text) => String(text).replace(/\\/g, '\\\\').replace(/\r/g, '\\r').replace(/\n/g, '\\n');
const out = (line) => process.stdout.write(line + '\n');

// Python's static server on a free loopback port; resolves with its port.
function startServer(folder) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    const bound = setTimeout(() => reject(new Error('the static server did not start')), 30000);
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /port (\d+)/.exec(text);
      if (match) {
        clearTimeout(bound);
        resolve({ server, port: Number(match[1]) });
      }
    });
    server.on('exit', (code) => reject(new Error(`the static server ended (${code})`)));
  });
}

function browserPath() {
  for (const candidate of [process.env.CHROMIUM_PATH, '/usr/lib/chromium/chromium', '/usr/bin/chromium']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no Chromium found');
}

const playerSelector = 'ruffle-object, ruffle-embed, ruffle-player';

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const { server, port } = await startServer(path.resolve(options.folder));
  let browser;
  try {
    browser = await chromium.launch({
      executablePath: browserPath(),
      headless: true,
      // No autoplay switch: the page must play as it does for a visitor's browser.
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync', '--lang=en-US'],
      env: { ...process.env, LANG: 'en_US.UTF-8' },
    });
    const context = await browser.newContext({ locale: 'en-US', viewport: { width: 1024, height: 768 } });
    const tab = await context.newPage();
    tab.on('console', (message) => {
      // The browser asks every site for an icon of its own; the album has none.
      if (message.type() === 'error' && !/favicon\.ico/.test(message.location().url || ''))
        out('ERROR console: ' + escapeLine(message.text()));
    });
    tab.on('pageerror', (error) => out('ERROR page: ' + escapeLine(error.message)));
    tab.on('requestfailed', (request) => out('ERROR request: ' + escapeLine(request.url() + ' ' + request.failure().errorText)));
    tab.on('response', (response) => {
      if (response.status() >= 400 && !response.url().endsWith('/favicon.ico'))
        out('ERROR http ' + response.status() + ': ' + escapeLine(response.url()));
    });

    // The page's address names the page as a link would: its name percent-encoded.
    await tab.goto(`http://127.0.0.1:${port}/${encodeURIComponent(options.page)}`);
    const deadline = Date.now() + options.timeout * 1000;
    const page = await tab.evaluate(() => ({
      title: document.title,
      heading: document.querySelector('h1') ? document.querySelector('h1').textContent : null,
      background: getComputedStyle(document.body).backgroundColor,
      backgroundImage: getComputedStyle(document.body).backgroundImage,
      links: Array.from(document.querySelectorAll('a')).map((a) => ({ text: a.textContent, href: a.getAttribute('href') })),
      objects: document.querySelectorAll('object, embed').length,
    }));
    out('PAGE ' + JSON.stringify(page));

    // The player replaces the page's object or embed element once its script has run.
    let player = null;
    while (Date.now() < deadline) {
      player = await tab.evaluate((selector) => {
        const element = document.querySelector(selector);
        if (!element) return null;
        const api = typeof element.ruffle === 'function' ? element.ruffle() : element;
        const panic = element.shadowRoot && element.shadowRoot.querySelector('#panic');
        const box = element.getBoundingClientRect();
        return { tag: element.tagName.toLowerCase(), metadata: api && api.metadata ? api.metadata : null,
          panic: panic ? panic.innerText : '', width: box.width, height: box.height };
      }, playerSelector);
      if (player && (player.metadata || player.panic)) break;
      await tab.waitForTimeout(250);
    }
    out('PLAYER ' + JSON.stringify(player));
    if (!player || !player.metadata) {
      if (player && player.panic) out('ERROR player: ' + escapeLine(player.panic.trim()));
      out('STATUS failed the movie did not load');
      return;
    }

    // Screenshots are decoded in a blank tab of the same browser: no image library needed.
    const decoder = await context.newPage();
    const start = Date.now();
    let first = -1;
    let changed = false;
    for (let frame = 0; Date.now() < deadline; ++frame) {
      const box = await tab.evaluate((selector) => {
        const r = document.querySelector(selector).getBoundingClientRect();
        return { x: r.x, y: r.y, width: Math.max(1, r.width), height: Math.max(1, r.height) };
      }, playerSelector);
      const shot = await tab.screenshot({ clip: box });
      if (options.shots) fs.writeFileSync(`${options.shots}${String(frame).padStart(3, '0')}.png`, shot);
      const counts = await decoder.evaluate(async ({ data, colours }) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        const counts = colours.map(() => 0);
        for (let i = 0; i < pixels.length; i += 4) {
          colours.forEach((c, k) => {
            if (Math.abs(pixels[i] - c[0]) <= 24 && Math.abs(pixels[i + 1] - c[1]) <= 24 && Math.abs(pixels[i + 2] - c[2]) <= 24)
              ++counts[k];
          });
        }
        return { counts, total: image.width * image.height };
      }, { data: shot.toString('base64'), colours: options.colours });
      out(`FRAME ${Date.now() - start} ${counts.total} ${counts.counts.join(' ')}`);
      // A colour counts as shown when it covers a tenth of the player.
      const shown = counts.counts.map((n) => n * 10 >= counts.total);
      if (first < 0) first = shown.indexOf(true);
      else if (shown.some((on, k) => on && k !== first)) {
        changed = true;
        break;
      }
      await tab.waitForTimeout(250);
    }
    const problem = await tab.evaluate((selector) => {
      const element = document.querySelector(selector);
      const panic = element && element.shadowRoot && element.shadowRoot.querySelector('#panic');
      return panic ? panic.innerText : '';
    }, playerSelector);
    if (problem) out('ERROR player: ' + escapeLine(problem.trim()));
    out('STATUS ' + (changed ? 'ok' : 'timeout'));
  } catch (error) {
    out('STATUS failed ' + escapeLine(error.message));
    process.exitCode = 1;
  } finally {
    if (browser) await browser.close().catch(() => {});
    server.kill();
  }
}

process.stdout.on('error', () => process.exit(1));
main().catch((error) => {
  out('STATUS failed ' + escapeLine(error.message));
  process.exit(1);
});
