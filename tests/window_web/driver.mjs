// What the page's browser tests share: the page's folder served on 127.0.0.1 by a server of
// the test's own, Debian's Chromium started headless (never a browser downloaded for the tests),
// the cases that web_cases wrote, and what a test reads back from the page.
import { execFileSync } from 'node:child_process';
import { X509Certificate, createHash } from 'node:crypto';
import { readFileSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { constants as http2Constants, createSecureServer } from 'node:http2';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

// Set by CTest (tests/window_web/CMakeLists.txt).
export const pageFolder = process.env.QUELMIRA_WEB_PAGE;
export const casesFile = process.env.QUELMIRA_WEB_CASES;
const chromiumPath = process.env.QUELMIRA_CHROMIUM || '/usr/bin/chromium';

export const cases = () => JSON.parse(readFileSync(casesFile, 'utf8'));

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
};

// Serves the page's folder as a static host does. requests lists every path asked for. host
// tells how, and may be changed while it serves (another release put in place):
//   folders      the folders served, by the path they are served at: { '/': pageFolder } unless
//                given; a path ending in / serves the folder's index.html
//   dates        each file's time sent as Last-Modified, and 304 Not Modified to a request
//                If-Modified-Since that time or later, as Apache, nginx and http.server do
//   headers      a function of the file's name giving more headers to send with it
//   redirects    { path: address }: 301 Moved Permanently there
//   cleanUrls    a path ending in .html redirected (308) to the path without it, which serves it
//   held         a function of the path: true holds the answer back until release() is called
//                (a slow network in front of those files), as many requests as come
//   missing      a function of the path: true answers 404 Not Found (a file the host lost)
//   cut          a function of the path: true closes the connection unanswered (the network down)
//   compress     text sent with gzip -9 to a browser that accepts it, as hosts send it
//   http2        over HTTP/2 and TLS, as hosts serve pages now, every request of a page on one
//                connection, under a certificate made for the run (testCertificate), which
//                launchChromium({ certificate }) has Chromium take
export async function servePage(host = {}) {
  host.folders ??= { '/': pageFolder };
  const requests = [];
  const waiting = [];
  let released = false;
  const answer = async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    requests.push(path);
    if (!released && host.held?.(path)) {
      await new Promise((resolve) => waiting.push(resolve));
    }
    if (host.cut?.(path)) {
      if (request.stream) {
        request.stream.close(http2Constants.NGHTTP2_INTERNAL_ERROR);
      } else {
        request.socket.destroy();
      }
      return;
    }
    const clean = host.cleanUrls && path.endsWith('.html') && path.slice(0, -5);
    const moved = host.redirects?.[path] ?? clean;
    if (moved) {
      response.writeHead(host.cleanUrls ? 308 : 301, { Location: moved }).end();
      return;
    }
    const file = host.missing?.(path) ? null : hostedFile(host, path);
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found');
      return;
    }
    const headers = { 'Content-Type': types[extname(file.name)] || 'application/octet-stream' };
    Object.assign(headers, host.headers?.(file.name));
    if (host.dates) {
      headers['Last-Modified'] = new Date(file.time).toUTCString();
      if (Date.parse(request.headers['if-modified-since']) >= file.time) {
        response.writeHead(304, headers).end();
        return;
      }
    }
    let body = file.body;
    if (host.compress && /^text\/|json|javascript/.test(headers['Content-Type'])) {
      headers.Vary = 'Accept-Encoding';
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        headers['Content-Encoding'] = 'gzip';
        body = gzipSync(body, { level: 9 });
      }
    }
    response.writeHead(200, headers).end(body);
  };
  const server = host.http2
    ? createSecureServer({ ...testCertificate(), allowHTTP1: true }, answer)
    : createServer(answer);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `${host.http2 ? 'https' : 'http'}://127.0.0.1:${server.address().port}/`,
    requests,
    host,
    // How many requests are held now, and every one of them answered, and any later one at once.
    held: () => waiting.length,
    release() {
      released = true;
      waiting.splice(0).forEach((resolve) => resolve());
    },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// A key and a certificate for 127.0.0.1, made once a run and thrown away; spki is the SHA-256 of
// its public key, by which Chromium is told to take it.
let certificate;
export function testCertificate() {
  if (!certificate) {
    const folder = mkdtempSync(join(tmpdir(), 'quelmira-tls-'));
    const [key, cert] = [join(folder, 'key.pem'), join(folder, 'cert.pem')];
    execFileSync(
      'openssl',
      [
        'req',
        '-x509',
        '-newkey',
        'ec',
        '-pkeyopt',
        'ec_paramgen_curve:prime256v1',
        '-nodes',
        '-keyout',
        key,
        '-out',
        cert,
        '-days',
        '2',
        '-subj',
        '/CN=127.0.0.1',
        '-addext',
        'subjectAltName=IP:127.0.0.1',
      ],
      { stdio: 'ignore' },
    );
    certificate = { key: readFileSync(key), cert: readFileSync(cert) };
    rmSync(folder, { recursive: true, force: true });
    const publicKey = new X509Certificate(certificate.cert).publicKey.export({
      type: 'spki',
      format: 'der',
    });
    certificate.spki = createHash('sha256').update(publicKey).digest('base64');
  }
  return certificate;
}

// The file that host serves at path: its name in its folder, its contents and its time (whole
// seconds, as HTTP dates give it), or null.
function hostedFile(host, path) {
  const [at, folder] =
    Object.entries(host.folders)
      .sort(([a], [b]) => b.length - a.length)
      .find(([prefix]) => path.startsWith(prefix)) ?? [];
  if (!folder) {
    return null;
  }
  let name = normalize(path.slice(at.length));
  if (name === '.' || name.endsWith('/')) {
    name = join(name, 'index.html');
  } else if (host.cleanUrls && !extname(name)) {
    name += '.html';
  }
  if (name.split('/').includes('..')) {
    return null;
  }
  try {
    const time = Math.floor(statSync(join(folder, name)).mtimeMs / 1000) * 1000;
    return { name, body: readFileSync(join(folder, name)), time };
  } catch {
    return null;
  }
}

// Chromium as it runs here: headless, as root without its sandbox, and none of its own traffic.
const chromiumOptions = {
  executablePath: chromiumPath,
  headless: true,
  args: [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ],
};

// With touch, its screen is a touch screen, and its pointer a finger (pointer: coarse). With
// certificate (testCertificate()), Chromium takes it as it takes a host's real one.
export async function launchChromium({ touch = false, certificate } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'quelmira-chromium-'));
  const args = [...chromiumOptions.args];
  if (certificate) {
    args.push(`--ignore-certificate-errors-spki-list=${certificate.spki}`);
  }
  const browser = await chromium.launchPersistentContext(profile, {
    ...chromiumOptions,
    args,
    viewport: { width: 694, height: 346 },
    hasTouch: touch,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The same Chromium for tests that need browsers that share nothing, as many as they like: each
// context of it (browser.newContext()) has a profile of its own in memory, its HTTP cache, storage
// and service workers included.
export function launchChromiumContexts() {
  return chromium.launch(chromiumOptions);
}

// The page served and a Chromium started for one test file; with clipboard, the page may read
// and write the clipboard without asking.
export async function startChromium({ clipboard = false } = {}) {
  const server = await servePage();
  const browser = await launchChromium();
  if (clipboard) {
    await browser.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
  }
  return { server, browser };
}

export async function stopChromium({ server, browser }) {
  await browser.close();
  await server.close();
}

// Opens the page in a new tab of the context and waits until Form1 stands.
export async function openForm1(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForSelector('#Form1[data-started]');
  page.errors = errors;
  return page;
}

// As startChromium with the clipboard, and Form1 open in it: its buttons' centres known and
// what it says listened to.
export async function startForm1() {
  const started = await startChromium({ clipboard: true });
  const page = await openForm1(started.browser, started.server.url);
  const centres = await buttonCentres(page);
  await listen(page);
  return { ...started, page, centres };
}

// What a user and a screen reader get of the page: the text the label draws, the focused
// control, and what the live regions last said (as heard: without blanks around it).
export function state(page) {
  return page.evaluate(() => {
    const display = document.getElementById('Label1');
    const spoken = [...display.querySelectorAll('.spoken')].map((region) => region.textContent);
    return {
      display: display.querySelector('.shown').textContent,
      focus: document.activeElement ? document.activeElement.id : '',
      spoken: spoken.join('').trim(),
    };
  });
}

// The centre of each button, by name, in the page's coordinates.
export async function buttonCentres(page) {
  return page.evaluate(() => {
    const centres = {};
    for (const button of document.querySelectorAll('#Form1 > button')) {
      const box = button.getBoundingClientRect();
      centres[button.id] = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }
    return centres;
  });
}

// A key as the model names it: "Shift+Tab" and single characters included.
export async function pressKey(page, key) {
  if (key.length === 1 && !/[0-9a-zA-Z]/.test(key)) {
    await page.keyboard.type(key);
  } else {
    await page.keyboard.press(key);
  }
}

// Back to a page as it starts: "消" clicked, then Tab round to "１".
export async function resetForm1(page, centres) {
  await page.mouse.click(centres.Command12.x, centres.Command12.y);
  while ((await state(page)).focus !== 'Command1') {
    await page.keyboard.press('Tab');
  }
}

// Starts counting what the page says: every text put into the display's live regions, as heard
// (without blanks around it), and every refusal alert shown. heard() gives what was said since the
// last call. The regions are compared as a task leaves them, as the browser's accessibility tree
// sees them: a text that takes the place of another, the same above all, may well not be spoken,
// so replaced lists any text a new one took the place of, which an announcement into an empty
// region leaves empty. A screen reader may also drop a text that is the same as the last one it
// heard from any live region (Orca does): repeats() gives every text, as put into a live region
// (the refusal's alert included), that was the same, character for character, as the one before.
export function listen(page) {
  return page.evaluate(() => {
    const said = { texts: [], replaced: [], refusals: 0 };
    const live = { last: null, repeats: [] };
    window.quelmiraSaid = said;
    window.quelmiraLive = live;
    const put = (text) => {
      if (text === live.last) {
        live.repeats.push(text);
      }
      live.last = text;
    };
    const display = document.getElementById('Label1');
    const before = new Map();
    const regions = new MutationObserver((records) => {
      for (const region of new Set(records.map((record) => record.target))) {
        const [was, is] = [before.get(region), region.textContent];
        if (is !== '' && is !== was) {
          said.texts.push(is.trim());
          put(is);
          if (was !== '') {
            said.replaced.push(was.trim());
          }
        }
        before.set(region, is);
      }
    });
    for (const region of display.querySelectorAll('.spoken')) {
      before.set(region, region.textContent);
      regions.observe(region, { childList: true });
    }
    const refusal = document.querySelector('.refusal');
    new MutationObserver(() => {
      if (refusal.textContent !== '') {
        said.refusals += 1;
        put(refusal.textContent);
      }
    }).observe(refusal, { childList: true });
  });
}

export function heard(page) {
  return page.evaluate(() => {
    const said = { ...window.quelmiraSaid };
    Object.assign(window.quelmiraSaid, { texts: [], replaced: [], refusals: 0 });
    return said;
  });
}

export function repeats(page) {
  return page.evaluate(() => window.quelmiraLive.repeats.splice(0));
}

// Puts text on the clipboard, as another program would (the context needs clipboard-write).
export function setClipboard(page, text) {
  return page.evaluate((value) => navigator.clipboard.writeText(value), text);
}

export function readClipboard(page) {
  return page.evaluate(() => navigator.clipboard.readText());
}

// Waits until the clipboard holds text (a copy writes it a moment after its key or menu item),
// for at most the deadline, and gives what it holds then.
export async function awaitClipboard(page, text) {
  const end = Date.now() + deadline;
  let held = await readClipboard(page);
  while (held !== text && Date.now() < end) {
    held = await readClipboard(page);
  }
  return held;
}

// How long a test waits for what the page is to show: far beyond what it takes with both cores
// busy.
const deadline = 15000;

// Waits until check(argument), run in the page, holds, for at most the deadline; what names it
// in the failure, with the page's state then.
async function until(page, what, check, argument) {
  try {
    await page.waitForFunction(check, argument, { timeout: deadline });
  } catch (error) {
    if (error.name !== 'TimeoutError') {
      throw error;
    }
    const now = await state(page);
    throw new Error(`not within ${deadline / 1000} s: ${what} (the page: ${JSON.stringify(now)})`);
  }
}

// Waits until the label draws text. A paste lands a moment after its key: the paste event the
// browser hands to the page, or the clipboard API's read, come after the key's own handling.
export function displayShows(page, text) {
  const check = (expected) => document.querySelector('#Label1 .shown').textContent === expected;
  return until(page, `the display showing '${text}'`, check, text);
}

// Waits until the page has said something since heard() was last called (see listen): a text in
// a live region, or the refusal's alert, which shows a frame after the refusal.
export function saidSomething(page) {
  const check = () => window.quelmiraSaid.texts.length > 0 || window.quelmiraSaid.refusals > 0;
  return until(page, 'an announcement or an alert', check);
}

// Waits until the refusal's alert shows, and gives its text.
export async function alertShown(page) {
  const check = () => document.querySelector('.refusal').textContent !== '';
  await until(page, 'the alert', check);
  return page.evaluate(() => document.querySelector('.refusal').textContent);
}

// One key press sent as the browser gets it from the system: KeyboardEvent's key and code, the
// character typed, the Windows key code and the modifiers (1 Alt, 2 Ctrl, 4 Meta, 8 Shift), for
// keys that Playwright's US layout has no name for (a keypad's comma, a full-width digit).
export async function sendKey(page, key) {
  const cdp = await page.context().newCDPSession(page);
  await dispatchKey(cdp, key);
  await cdp.detach();
}

// The browser protocol's events for one key press.
function keyEvents({ key, code = '', text = '', keyCode = 0, modifiers = 0, location = 0 }) {
  const common = { key, code, windowsVirtualKeyCode: keyCode, modifiers, location };
  return [
    { type: text ? 'keyDown' : 'rawKeyDown', text, ...common },
    { type: 'keyUp', ...common },
  ];
}

async function dispatchKey(cdp, key) {
  for (const event of keyEvents(key)) {
    await cdp.send('Input.dispatchKeyEvent', event);
  }
}

// The keys the shared cases press, by the names web_cases gives them, Ctrl+V and Ctrl alone, as a
// US keyboard sends them.
const ctrl = 2;
const shift = 8;
const namedKeys = {
  Backspace: { key: 'Backspace', code: 'Backspace', keyCode: 8 },
  Escape: { key: 'Escape', code: 'Escape', keyCode: 27 },
  Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
  NumpadEnter: { key: 'Enter', code: 'NumpadEnter', keyCode: 13, text: '\r', location: 3 },
  Space: { key: ' ', code: 'Space', keyCode: 32, text: ' ' },
  Tab: { key: 'Tab', code: 'Tab', keyCode: 9 },
  'Shift+Tab': { key: 'Tab', code: 'Tab', keyCode: 9, modifiers: shift },
  '.': { key: '.', code: 'Period', keyCode: 190, text: '.' },
  '+': { key: '+', code: 'Equal', keyCode: 187, text: '+', modifiers: shift },
  '-': { key: '-', code: 'Minus', keyCode: 189, text: '-' },
  'Control+V': { key: 'v', code: 'KeyV', keyCode: 86, modifiers: ctrl },
  Control: { key: 'Control', code: 'ControlLeft', keyCode: 17, modifiers: ctrl, location: 1 },
  'Shift+F10': { key: 'F10', code: 'F10', keyCode: 121, modifiers: shift },
  ContextMenu: { key: 'ContextMenu', code: 'ContextMenu', keyCode: 93 },
};

function keyNamed(name) {
  if (namedKeys[name]) {
    return namedKeys[name];
  }
  if (/^[0-9]$/.test(name)) {
    return { key: name, code: `Digit${name}`, keyCode: name.charCodeAt(0), text: name };
  }
  if (/^[a-zA-Z]$/.test(name)) {
    const upper = name.toUpperCase();
    const modifiers = name === upper ? shift : 0;
    return { key: name, code: `Key${upper}`, keyCode: upper.charCodeAt(0), text: name, modifiers };
  }
  throw new Error(`no key named ${name}`);
}

// Keys and clicks straight through the browser's input, with no wait of Playwright's between
// them, for the long runs of the model's actions: perform sends a list of { press: name },
// { click: { x, y } } and { tap: { x, y } } (a touch, in a context with a touch screen) at once, as the browser takes one session's commands in order, each going
// through its input handling as a user's does, and returns when the page has handled them all.
export async function fastInput(page) {
  const cdp = await page.context().newCDPSession(page);
  const commands = ({ press, click, tap }) => {
    if (tap) {
      return [
        ['Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: tap.x, y: tap.y }] }],
        ['Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }],
      ];
    }
    return click
      ? ['mousePressed', 'mouseReleased'].map((type) => [
          'Input.dispatchMouseEvent',
          { type, x: click.x, y: click.y, button: 'left', clickCount: 1 },
        ])
      : keyEvents(keyNamed(press)).map((event) => ['Input.dispatchKeyEvent', event]);
  };
  return {
    perform: (actions) =>
      Promise.all(actions.flatMap(commands).map(([method, params]) => cdp.send(method, params))),
  };
}
