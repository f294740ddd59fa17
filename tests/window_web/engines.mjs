// The browser engines the shared cases run in, each behind the same few calls, so that a test is
// written once: Debian's Chromium (Playwright, the browser's own protocol), Debian's Firefox ESR
// (puppeteer-core over WebDriver BiDi) and Debian's WebKitGTK (WebKitWebDriver, through the small
// WebDriver client below). None is downloaded. QUELMIRA_ENGINE names the engine of a run
// (chromium when unset); Firefox and WebKitGTK run on the X server that with_x.sh starts, where
// the clipboard is set with xclip, as another program sets it.
//
// An engine: { name, version, open(url, { initScript, viewport, ready }), close() }. open loads
// the page, with initScript (a function) run in it before the page's own scripts, in a viewport
// of the size given (the form's own unless given), and returns once the element that ready
// selects is there (Form1 started, #Form1[data-started], unless given); with whileLoading, without
// waiting for the page's load (its modules may still be on their way).
// A page: evaluate(fn, arg), as Playwright's; perform(actions), a list of { press: name } (a key
// as driver.mjs's keyNamed names it, or "Control+V"), { click: { x, y } } (the left button
// pressed there, in CSS pixels of the viewport) and { tap: { x, y } } (a finger's touch there,
// in an engine started with touch), sent in order as the browser's input, in as few round trips
// as the engine allows, and done when the page has handled them; setClipboard(text);
// setViewport({ width, height }), which gives the viewport's size got (narrower than a WebKitGTK
// window can be, the page is loaded anew in a frame of that size); screenshot(), the viewport as
// PNG (device pixels), drawn after the page's last change; errors(), what the page's scripts
// threw or rejected; close().
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import puppeteer from 'puppeteer-core';
import { fastInput, launchChromium } from './driver.mjs';

export const engineName = process.env.QUELMIRA_ENGINE || 'chromium';
const firefoxPath = process.env.QUELMIRA_FIREFOX || '/usr/bin/firefox-esr';
const webKitDriverPath = process.env.QUELMIRA_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';

// The viewport of every engine's page: the form's own size, as the Chromium tests have it.
const viewport = { width: 694, height: 346 };

// With screenshots, the engine is set up to take them: WebKitGTK's WebDriver gives none while it
// draws without compositing (with_x.sh's setting for the other tests): it draws composited then;
// and it draws the focus mark only while its window has the X server's focus, which xdotool
// gives it (there is no window manager to). With touch, the engine takes its screen for a touch
// screen, whose pointer is a finger (pointer: coarse), and taps are touches: Chromium emulates
// one, Firefox is told so by its preferences and takes WebDriver BiDi's touches; WebKitGTK has
// neither (its WebDriver makes a mouse's clicks of touches), and touchScreens says so. With
// loading, pages are looked at while they load: WebKitGTK's WebDriver otherwise runs no script
// until a page's load has ended.
export const touchScreens = engineName !== 'webkit';

export async function startEngine(
  name = engineName,
  { screenshots = false, touch = false, loading = false } = {},
) {
  const start = { chromium: startChromiumEngine, firefox: startFirefox, webkit: startWebKit }[name];
  if (!start) {
    throw new Error(`no engine named ${name}`);
  }
  if (touch && name === 'webkit') {
    throw new Error('WebKitGTK cannot be given a touch screen');
  }
  const engine = await start({ screenshots, touch, loading });
  return {
    ...engine,
    async open(
      url,
      {
        initScript,
        viewport: size = viewport,
        ready = '#Form1[data-started]',
        whileLoading = false,
      } = {},
    ) {
      const source = `(${keepErrors})();${initScript ? `(${initScript})();` : ''}`;
      const page = await engine.open(url, source, size, ready, whileLoading);
      return {
        ...page,
        errors: () => page.evaluate(() => window.quelmiraErrors),
        async screenshot() {
          // Two frames: the change drawn, and that frame the one shown (a WebKitGTK screenshot
          // may give the frame before).
          await page.evaluate(
            () =>
              new Promise((done) =>
                requestAnimationFrame(() => requestAnimationFrame(() => done())),
              ),
          );
          return Buffer.from(await page.screenshot());
        },
      };
    },
  };
}

// Run in the page before its own scripts.
function keepErrors() {
  window.quelmiraErrors = [];
  window.addEventListener('error', (event) => window.quelmiraErrors.push(event.message));
  window.addEventListener('unhandledrejection', (event) =>
    window.quelmiraErrors.push(String(event.reason)),
  );
}

// Polls check until it gives a value other than undefined or null, for at most seconds.
export async function until(what, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value !== undefined && value !== null) {
      return value;
    }
    if (Date.now() > deadline) {
      throw new Error(`${what}: not within ${seconds} s`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Chromium, headless, with no X server: the page may write the clipboard (so that a test can set
// it) and is given no permission to read it.
async function startChromiumEngine({ touch }) {
  const browser = await launchChromium({ touch });
  return {
    name: 'chromium',
    version: `Chromium ${browser.browser().version()}`,
    async open(url, initScript, size, ready, whileLoading) {
      await browser.grantPermissions(['clipboard-write'], { origin: new URL(url).origin });
      const page = await browser.newPage();
      await page.setViewportSize(size);
      await page.addInitScript(initScript);
      await page.goto(url, { waitUntil: whileLoading ? 'commit' : 'load' });
      await page.waitForSelector(ready);
      const input = await fastInput(page);
      return {
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        perform: (actions) => input.perform(actions),
        setClipboard: (text) =>
          page.evaluate((value) => navigator.clipboard.writeText(value), text),
        async setViewport(wanted) {
          await page.setViewportSize(wanted);
          return viewportOf(page.evaluate.bind(page));
        },
        screenshot: () => page.screenshot(),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}

// The keys that WebDriver names by code points of its own; any other key is the character it
// types. Enter is the main keyboard's, NumpadEnter the keypad's.
const webDriverKeys = {
  Backspace: '\uE003',
  Tab: '\uE004',
  Enter: '\uE006',
  NumpadEnter: '\uE007',
  Shift: '\uE008',
  Control: '\uE009',
  Escape: '\uE00C',
  Space: '\uE00D',
  F10: '\uE03A',
};

// The keys held for a press, in the order they go down: "Shift+Tab" is Shift, then Tab. A single
// character is the key that types it, capitals and "+" included.
function webDriverPress(name) {
  if (name.length === 1) {
    return [name];
  }
  return name.split('+').map((part) => {
    const value = webDriverKeys[part] || (part.length === 1 ? part.toLowerCase() : undefined);
    if (!value) {
      throw new Error(`no key named ${name}`);
    }
    return value;
  });
}

// WebDriver's actions for a list of presses, clicks and taps: a keyboard, a mouse and a finger,
// one step of one of them per tick, the others pausing.
function webDriverActions(actions) {
  const keys = [];
  const mouse = [];
  const finger = [];
  const tick = (key, pointer, touch) => {
    keys.push(key || { type: 'pause' });
    mouse.push(pointer || { type: 'pause' });
    finger.push(touch || { type: 'pause' });
  };
  for (const action of actions) {
    const at = action.click ?? action.tap;
    if (at) {
      const [x, y] = [Math.round(at.x), Math.round(at.y)];
      const steps = [
        { type: 'pointerMove', x, y, origin: 'viewport' },
        { type: 'pointerDown', button: 0 },
        { type: 'pointerUp', button: 0 },
      ];
      steps.forEach((step) => (action.click ? tick(null, step) : tick(null, null, step)));
    } else {
      const held = webDriverPress(action.press);
      held.forEach((value) => tick({ type: 'keyDown', value }));
      [...held].reverse().forEach((value) => tick({ type: 'keyUp', value }));
    }
  }
  const sources = [
    { type: 'key', id: 'keyboard', actions: keys },
    { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: mouse },
  ];
  if (actions.some((action) => action.tap)) {
    sources.push({
      type: 'pointer',
      id: 'finger',
      parameters: { pointerType: 'touch' },
      actions: finger,
    });
  }
  return sources;
}

// Runs a program to its end, with input (if any) on its standard input; its output, or an error.
function run(command, args, input) {
  return new Promise((resolve, reject) => {
    const stdin = input === undefined ? 'ignore' : 'pipe';
    const child = spawn(command, args, { stdio: [stdin, 'pipe', 'inherit'] });
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
    });
    child.on('error', reject);
    // xclip -in leaves a child behind that holds the selection and its output open: the exit is
    // awaited, not the end of the output.
    child.on('exit', (code) => {
      child.stdout.destroy();
      if (code === 0) {
        resolve(output);
      } else {
        reject(new Error(`${command} ${args.join(' ')}: exit status ${code}`));
      }
    });
    if (child.stdin) {
      child.stdin.end(input);
    }
  });
}

// The X clipboard set by another program, xclip, and read back until the X server has it.
async function setXClipboard(text) {
  await run('xclip', ['-selection', 'clipboard', '-in'], text);
  await until('the clipboard set', async () => {
    const now = await run('xclip', ['-selection', 'clipboard', '-out']).catch(() => null);
    return now === text || null;
  });
}

// Firefox ESR on the X server, so that its clipboard is the X server's; with touch, its pointers
// taken for coarse ones, a finger's.
async function startFirefox({ touch }) {
  const coarse = 1;
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefoxPath,
    headless: false,
    defaultViewport: viewport,
    protocolTimeout: 60_000,
    extraPrefsFirefox: touch
      ? { 'ui.primaryPointerCapabilities': coarse, 'ui.allPointerCapabilities': coarse }
      : {},
  });
  return {
    name: 'firefox',
    version: (await browser.version()).replace(/^firefox\//, 'Firefox '),
    async open(url, initScript, size, ready, whileLoading) {
      const page = await browser.newPage();
      await page.setViewport(size);
      await page.evaluateOnNewDocument(initScript);
      if (whileLoading) {
        // Navigated by the blank page itself: puppeteer's goto waits at least for the document's
        // scripts.
        await page.evaluate((address) => {
          location.href = address;
        }, url);
      } else {
        await page.goto(url);
      }
      await page.waitForSelector(ready);
      // One BiDi input.performActions for a whole list: puppeteer's keyboard takes a command for
      // each key.
      const context = page.mainFrame().browsingContext;
      return {
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        perform: (actions) => context.performActions(webDriverActions(actions)),
        setClipboard: setXClipboard,
        async setViewport(wanted) {
          await page.setViewport(wanted);
          return viewportOf(page.evaluate.bind(page));
        },
        screenshot: () => page.screenshot(),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}

// A WebDriver client of the least this needs: JSON over HTTP with node's fetch. A command that
// has no answer within a minute (an input the page left waiting on a prompt) fails.
function webDriverClient(base) {
  return async (method, path, body) => {
    const response = await fetch(`${base}${path}`, {
      method,
      headers: body ? { 'Content-Type': 'application/json' } : {},
      body: body ? JSON.stringify(body) : undefined,
      signal: AbortSignal.timeout(60_000),
    });
    const { value } = await response.json();
    if (!response.ok) {
      throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    }
    return value;
  };
}

const freePort = () =>
  new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });

// Classic WebDriver has no script run before a page's own; this host in front of the page's
// gives it one: every HTML page it passes on asks first for initScript (source text), which the
// host serves. It also serves a page holding the target in a frame (frameUrl).
async function injectingHost(target, initScript) {
  const scriptPath = '/quelmira-test-init-script.js';
  const framePath = '/quelmira-test-frame.html';
  const server = createServer(async (request, response) => {
    if (request.url === scriptPath) {
      response.writeHead(200, { 'Content-Type': 'text/javascript; charset=utf-8' });
      response.end(initScript);
      return;
    }
    if (request.url === framePath) {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(
        `<!DOCTYPE html><body style="margin:0"><iframe src="${new URL(target).pathname}" style="display:block;border:0"></iframe>`,
      );
      return;
    }
    try {
      const answer = await fetch(new URL(request.url, target), { redirect: 'manual' });
      const headers = Object.fromEntries(answer.headers);
      delete headers['content-length'];
      delete headers['content-encoding'];
      let body = Buffer.from(await answer.arrayBuffer());
      if ((headers['content-type'] || '').startsWith('text/html')) {
        const html = body.toString('utf8');
        body = Buffer.from(html.replace(/<head>/i, `$&<script src="${scriptPath}"></script>`));
      }
      response.writeHead(answer.status, headers).end(body);
    } catch {
      // The host did not answer: nor does this one, as the network would not.
      request.socket.destroy();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    url: `${origin}${new URL(target).pathname}`,
    frameUrl: `${origin}${framePath}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// WebKitGTK's MiniBrowser, driven by WebKitWebDriver on the X server.
async function startWebKit({ screenshots, loading }) {
  const port = await freePort();
  const env = { ...process.env };
  if (screenshots) {
    delete env.WEBKIT_DISABLE_COMPOSITING_MODE;
  }
  const driver = spawn(webKitDriverPath, [`--port=${port}`], {
    stdio: ['ignore', 'ignore', 'inherit'],
    env,
  });
  const ended = new Promise((resolve) => driver.on('exit', resolve));
  const call = webDriverClient(`http://127.0.0.1:${port}`);
  await until('WebKitWebDriver ready', () =>
    call('GET', '/status').then(
      (status) => status.ready || undefined,
      () => undefined,
    ),
  );
  const { sessionId, capabilities } = await call('POST', '/session', {
    capabilities: {
      alwaysMatch: {
        'webkitgtk:browserOptions': { args: ['--automation'] },
        ...(loading ? { pageLoadStrategy: 'none' } : {}),
      },
    },
  });
  const session = (method, path, body) => call(method, `/session/${sessionId}${path}`, body);
  const hosts = [];
  return {
    name: 'webkit',
    version: `WebKitGTK ${capabilities.browserVersion}`,
    async open(url, initScript, size, ready, whileLoading) {
      const host = await injectingHost(url, initScript);
      hosts.push(host);
      if (whileLoading && !loading) {
        // Navigated by the page shown: WebDriver's navigation waits for the page's load.
        await session('POST', '/execute/sync', {
          script: 'setTimeout(() => { location.href = arguments[0]; }, 0);',
          args: [host.url],
        });
      } else {
        await session('POST', '/url', { url: host.url });
      }
      const found = (selector) => document.querySelector(selector) !== null || null;
      await until('Form1', () => evaluateIn(session, found, ready).catch(() => null));
      const evaluate = (fn, arg) => evaluateIn(session, fn, arg);
      const formIn = () => until('Form1', () => evaluate(found, ready).catch(() => null));
      // The window's frame around a viewport of the size asked for; a size the window cannot
      // take is not got: the size it settled at is given then.
      const resizeWindow = async (wanted) => {
        const inner = await evaluate(() => [outerWidth - innerWidth, outerHeight - innerHeight]);
        await session('POST', '/window/rect', {
          width: wanted.width + inner[0],
          height: wanted.height + inner[1],
        });
        const got = (now) => now.width === wanted.width && now.height === wanted.height;
        return until(
          'the viewport resized',
          async () => {
            const now = await viewportOf(evaluate);
            return got(now) ? now : null;
          },
          5,
        ).catch(() => viewportOf(evaluate));
      };
      // A viewport narrower than the window can be is a frame of that size at the top left of
      // the window, as narrow as it goes, with the page loaded anew in it: a frame's viewport is
      // its page's as any other. What is evaluated and typed is the frame's then; clicks land
      // where they would, as the frame starts at the window's corner.
      let framed = false;
      const setViewport = async (wanted) => {
        if (framed) {
          await session('POST', '/frame', { id: null });
        }
        const now = await resizeWindow(wanted);
        const narrower = now.width > wanted.width && now.height === wanted.height;
        if (!narrower) {
          if (framed) {
            framed = false;
            await session('POST', '/url', { url: host.url });
            await formIn();
          }
          return now;
        }
        if (!framed) {
          await session('POST', '/url', { url: host.frameUrl });
        }
        await evaluate(({ width, height }) => {
          const frame = document.querySelector('iframe');
          frame.style.width = `${width}px`;
          frame.style.height = `${height}px`;
        }, wanted);
        await session('POST', '/frame', {
          id: await session('POST', '/element', { using: 'css selector', value: 'iframe' }),
        });
        framed = true;
        await formIn();
        return viewportOf(evaluate);
      };
      const setViewportFocused = async (wanted) => {
        const now = await setViewport(wanted);
        if (screenshots) {
          await run('sh', [
            '-c',
            'for w in $(xdotool search --onlyvisible --class MiniBrowser); do xdotool windowfocus --sync "$w"; done',
          ]);
        }
        return now;
      };
      const reached = await setViewportFocused(size);
      if (size === viewport && (reached.width !== size.width || reached.height !== size.height)) {
        throw new Error(`a viewport of ${JSON.stringify(reached)}, not the form's size`);
      }
      return {
        evaluate,
        perform: (actions) => session('POST', '/actions', { actions: webDriverActions(actions) }),
        setClipboard: setXClipboard,
        setViewport: setViewportFocused,
        screenshot: async () => Buffer.from(await session('GET', '/screenshot'), 'base64'),
        async close() {
          await session('POST', '/url', { url: 'about:blank' });
          // Under the load strategy none the navigation is still under way: a page opened next
          // must not be overtaken by it.
          await until('the blank page', () =>
            evaluate(() => location.href === 'about:blank' || null).catch(() => null),
          );
        },
      };
    },
    async close() {
      await session('DELETE', '').catch(() => {});
      driver.kill();
      await ended;
      await Promise.all(hosts.map((host) => host.close()));
    },
  };
}

// The viewport's size in CSS pixels.
function viewportOf(evaluate) {
  return evaluate(() => ({ width: innerWidth, height: innerHeight }));
}

// fn(arg) in the page, awaited there; what it gives, or what it throws, thrown here.
async function evaluateIn(session, fn, arg) {
  const script = `const done = arguments[arguments.length - 1];
    const args = Array.prototype.slice.call(arguments, 0, -1);
    Promise.resolve().then(() => (${fn})(...args)).then(
      (value) => done({ value: value === undefined ? null : value }),
      (error) => done({ error: String(error && error.stack ? error.stack : error) }));`;
  const { value, error } = await session('POST', '/execute/async', {
    script,
    args: arg === undefined ? [] : [arg],
  });
  if (error !== undefined) {
    throw new Error(`in the page: ${error}`);
  }
  return value;
}
