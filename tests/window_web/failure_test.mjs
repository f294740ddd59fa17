// What the page does where the browser refuses it something or lacks it, in Chromium: a copy the
// browser refuses or cannot make, a clipboard the page may not read, a page served over plain
// http from another host (no asynchronous clipboard), and WebAssembly that cannot start. Each
// shows and says a sign; none fails in silence.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  awaitClipboard,
  heard,
  launchChromiumContexts,
  listen,
  openForm1,
  pageFolder,
  pressKey,
  saidSomething,
  servePage,
  setClipboard,
  startChromium,
  state,
  stopChromium,
} from './driver.mjs';

const copyFailed = 'クリップボードに書き込めないためコピーできません';
const readFailed = 'クリップボードを読めないため貼り付けられません';

// The page served under a name that is not this machine's own, as from another host over plain
// http: not a secure context, so without the asynchronous clipboard.
const otherHost = 'http://quelmira.test/';

let server;
let browser;
before(async () => {
  ({ server, browser } = await startChromium());
  await browser.route(`${otherHost}**`, async (route) => {
    const path = route.request().url().slice(otherHost.length);
    await route.fulfill({ response: await route.fetch({ url: server.url + path }) });
  });
});
after(() => stopChromium({ server, browser }));

// Chooses the display menu's item at index, from the keyboard.
async function choose(page, index) {
  await page.keyboard.press('Shift+F10');
  for (let step = 0; step < index; step += 1) {
    await page.keyboard.press('ArrowDown');
  }
  await page.keyboard.press('Enter');
}

// Does action and waits for what the page says of it: the alert's text, and what was heard.
async function sayingOf(page, action) {
  await heard(page);
  await action();
  await saidSomething(page);
  const said = await heard(page);
  // The alert's text as it is read: every other one ends with a blank that screen readers skip.
  const alert = await page.evaluate(() => document.querySelector('.refusal').textContent.trim());
  return { alert, said };
}

const alerted = (alert) => ({ alert, said: { texts: [], replaced: [], refusals: 1 } });

test('a copy or a read of the clipboard that the browser refuses shows and says its sign', async () => {
  const page = await openForm1(browser, server.url);
  // Denied for as long as the session lasts.
  const cdp = await browser.newCDPSession(page);
  await cdp.send('Browser.setPermission', {
    permission: { name: 'clipboard-write' },
    setting: 'denied',
    origin: new URL(server.url).origin,
  });
  await listen(page);
  await pressKey(page, '9');
  const rows = [
    ['Ctrl+C', () => page.keyboard.press('Control+C'), copyFailed],
    ['コピー', () => choose(page, 0), copyFailed],
    ['貼り付け', () => choose(page, 1), readFailed],
  ];
  for (const [what, action, sign] of rows) {
    assert.deepEqual(await sayingOf(page, action), alerted(sign), what);
    assert.deepEqual(await state(page), { display: '9', focus: 'Command13', spoken: '9' }, what);
  }
  await cdp.send('Browser.resetPermissions');
  await cdp.detach();
  await page.close();
});

// What the menu's items are to a screen reader: name and whether it is unavailable.
async function menuItems(page) {
  const cdp = await browser.newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes
    .filter((node) => node.role && node.role.value === 'menuitem' && !node.ignored)
    .map((node) => {
      const disabled = (node.properties || []).find((property) => property.name === 'disabled');
      return { name: node.name.value, unavailable: Boolean(disabled && disabled.value.value) };
    });
}

test('over plain http from another host: copies through the copy event, Ctrl+V pastes, "貼り付け" greyed', async (t) => {
  await browser.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
  t.after(() => browser.clearPermissions());
  // The clipboard read and written as another program would, from a page that may.
  const other = await browser.newPage();
  await other.goto(server.url);

  const page = await openForm1(browser, otherHost);
  assert.deepEqual(await page.evaluate(() => [isSecureContext, 'clipboard' in navigator]), [
    false,
    false,
  ]);
  await listen(page);
  await pressKey(page, '9');
  await page.keyboard.press('Control+C');
  assert.equal(await awaitClipboard(other, '9'), '9', 'Ctrl+C');
  await pressKey(page, '6');
  await choose(page, 0);
  assert.equal(await awaitClipboard(other, '96'), '96', 'コピー');

  await page.keyboard.press('Shift+F10');
  assert.deepEqual(await menuItems(page), [
    { name: 'コピー', unavailable: false },
    { name: '貼り付け', unavailable: true },
  ]);
  const greyed = await page.evaluate(() => {
    const [copy, paste] = [...document.querySelectorAll('.menu > button')];
    return getComputedStyle(paste).color !== getComputedStyle(copy).color;
  });
  assert.ok(greyed, '貼り付け is drawn in another colour than コピー');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  assert.equal(await page.getByRole('menu').isVisible(), true, 'choosing 貼り付け does nothing');
  await page.keyboard.press('Escape');

  await setClipboard(other, '25');
  assert.deepEqual(await sayingOf(page, () => page.keyboard.press('Control+V')), {
    alert: '',
    said: { texts: ['25'], replaced: [], refusals: 0 },
  });
  await page.close();
  await other.close();
});

test('with neither the asynchronous clipboard nor a copy event, a copy shows and says its sign', async () => {
  const page = await browser.newPage();
  // A browser that hands the page no copy event.
  await page.addInitScript(() => {
    window.addEventListener('copy', (event) => event.stopImmediatePropagation(), true);
  });
  await page.goto(otherHost);
  await page.waitForSelector('#Form1[data-started]');
  await listen(page);
  await pressKey(page, '4');
  for (const [what, action] of [
    ['Ctrl+C', () => page.keyboard.press('Control+C')],
    ['コピー', () => choose(page, 0)],
  ]) {
    assert.deepEqual(await sayingOf(page, action), alerted(copyFailed), what);
  }
  await page.close();
});

test('a page whose WebAssembly cannot start says so in place of the form', async (t) => {
  // The page's own policy for scripts, but for WebAssembly: as a browser from before
  // 'wasm-unsafe-eval' applies it.
  const policy = readFileSync(join(pageFolder, 'index.html'), 'utf8').match(/script-src [^;]*/)[0];
  const rows = [
    [
      "a policy without 'wasm-unsafe-eval'",
      (page) =>
        page.route(otherHost, async (route) => {
          const response = await route.fetch({ url: server.url });
          const scripts = policy.replace(" 'wasm-unsafe-eval'", '');
          const headers = { ...response.headers(), 'content-security-policy': scripts };
          await route.fulfill({ response, headers });
        }),
    ],
    [
      'a browser without WebAssembly',
      (page) => page.addInitScript(() => delete window.WebAssembly),
    ],
  ];
  for (const [name, arrange] of rows) {
    await t.test(name, async () => {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await arrange(page);
      await page.goto(otherHost);
      const sign = page.getByRole('alert').filter({ hasText: 'WebAssembly' });
      await sign.waitFor({ timeout: 15000 });
      assert.equal(
        await sign.textContent(),
        'このブラウザーでは起動できません。WebAssembly を使える新しいブラウザーで開いてください。',
      );
      assert.equal(await page.locator('#Form1').isVisible(), false);
      assert.equal(errors.length, 1, 'the reason stays in the console');
      await page.close();
    });
  }
});

// The texts of the alerts in the accessibility tree (but the refusal's, empty), as a screen
// reader is told of them, and
// whether any of the form's buttons is there.
async function alertsOf(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const textIn = (node) =>
    node.role?.value === 'StaticText'
      ? node.name.value
      : (node.childIds ?? []).map((id) => textIn(byId.get(id))).join('');
  const shown = nodes.filter((node) => !node.ignored);
  return {
    alerts: shown
      .filter((node) => node.role?.value === 'alert')
      .map(textIn)
      .filter(Boolean),
    buttons: shown.filter((node) => node.role?.value === 'button').length,
  };
}

test('the words of a start that takes long, and of one that failed, are alerts to screen readers', async (t) => {
  const rows = [
    [
      'the WebAssembly held back',
      { held: (path) => path.endsWith('/quelmira.wasm') },
      '読み込みに時間がかかっています。このまましばらくお待ちください。起動しないときは、接続を確かめてから再読み込みしてください。',
      13,
    ],
    [
      'main.js missing',
      { missing: (path) => path.endsWith('/main.js') },
      'ページのファイル「main.js」がサーバーにないため、起動できません。しばらくしてから再読み込みしてください。',
      0,
    ],
  ];
  for (const [name, host, words, buttons] of rows) {
    await t.test(name, async () => {
      const failing = await servePage(host);
      const page = await browser.newPage();
      try {
        await page.goto(failing.url, { waitUntil: 'commit' });
        await page.getByText(words).waitFor({ timeout: 15000 });
        assert.deepEqual(await alertsOf(page), { alerts: [words], buttons });
      } finally {
        await page.close();
        failing.release();
        await failing.close();
      }
    });
  }
});

test('with JavaScript off, its words are in view at every size, and no keypad', async () => {
  const chromium = await launchChromiumContexts();
  try {
    for (const [width, height] of [
      [320, 480],
      [360, 640],
      [694, 346],
      [1024, 768],
      [1280, 800],
    ]) {
      const context = await chromium.newContext({
        javaScriptEnabled: false,
        viewport: { width, height },
      });
      const page = await context.newPage();
      await page.goto(server.url);
      const seen = await page.evaluate(() => {
        const place = document.querySelector('.no-script').getBoundingClientRect();
        return {
          inView:
            place.top >= 0 &&
            place.left >= 0 &&
            place.bottom <= innerHeight &&
            place.right <= innerWidth,
          buttonsShown: [...document.querySelectorAll('button')].filter(
            (button) => button.getClientRects().length > 0,
          ).length,
        };
      });
      assert.deepEqual(seen, { inView: true, buttonsShown: 0 }, `${width} x ${height}`);
      await context.close();
    }
  } finally {
    await chromium.close();
  }
});
