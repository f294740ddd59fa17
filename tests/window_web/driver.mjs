// What the page's browser tests share: the page's folder served on 127.0.0.1 by a server of
// the test's own, Debian's Chromium started headless (never a browser downloaded for the tests),
// the cases that web_cases wrote, and what a test reads back from the page.
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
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
  '.webmanifest': 'application/manifest+json',
};

// Serves the page's folder as a static host does. requests lists every path asked for.
export async function servePage() {
  const requests = [];
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    requests.push(path);
    const name = normalize(path === '/' ? '/index.html' : path).slice(1);
    let body;
    try {
      body = name.includes('..') ? null : readFileSync(join(pageFolder, name));
    } catch {
      body = null;
    }
    if (!body) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(name)] || 'application/octet-stream' });
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Chromium as it runs here: headless, as root without its sandbox, and none of its own traffic.
export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'quelmira-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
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
    viewport: { width: 694, height: 346 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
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
  await page.waitForSelector('#Command13');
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

// Lets the page finish what the last input started (a paste from the clipboard API, the alert
// a frame later).
export function settle(page) {
  return page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))),
  );
}

// One key press sent as the browser gets it from the system: KeyboardEvent's key and code, the
// character typed, the Windows key code and the modifiers (1 Alt, 2 Ctrl, 4 Meta, 8 Shift), for
// keys that Playwright's US layout has no name for (a keypad's comma, a full-width digit).
export async function sendKey(page, key) {
  const cdp = await page.context().newCDPSession(page);
  await dispatchKey(cdp, key);
  await cdp.detach();
}

async function dispatchKey(cdp, { key, code = '', text = '', keyCode = 0, modifiers = 0, location = 0 }) {
  const common = { key, code, windowsVirtualKeyCode: keyCode, modifiers, location };
  await cdp.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', text, ...common });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
}

// The keys the shared cases press, by the names web_cases gives them, as a US keyboard sends them.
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
// them, for the long runs of the model's actions: each goes through the browser's input
// handling as a user's does, and returns when the page has handled it.
export async function fastInput(page) {
  const cdp = await page.context().newCDPSession(page);
  return {
    press: (name) => dispatchKey(cdp, keyNamed(name)),
    async click({ x, y }) {
      for (const type of ['mousePressed', 'mouseReleased']) {
        await cdp.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
      }
    },
  };
}
