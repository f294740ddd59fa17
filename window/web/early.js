// What index.html runs as it is read, inside the page itself, before the form is first drawn:
// from then on, whatever the link, the keys and clicks given to the drawn form are kept, in order,
// and handed to Form1 when it has started (main.js, form1.js); should the page not start, it
// says why, in place of the form. Written for older browsers than the rest (the JavaScript of
// 2009: function, var), so that it runs to say it. What it gives main.js: window.quelmiraStart.
(function () {
  var root = document.documentElement;
  // With JavaScript off the class stays, and the style shows the words for that alone.
  root.classList.remove('unscripted');

  var early = [];
  function formButton(target) {
    return (
      target instanceof HTMLButtonElement && target.parentNode && target.parentNode.id === 'Form1'
    );
  }

  // Keys whose browser's own action Form1 replaces (the focus moved round its buttons, the
  // focused button pressed), held back now as Form1 holds them back later.
  var replaced = ['Tab', 'Enter'];
  function keepKey(event) {
    if (event.isComposing) {
      return;
    }
    if (replaced.indexOf(event.key) >= 0 || event.code === 'Tab') {
      event.preventDefault();
    }
    early.push({ type: 'keydown', event: event });
    // Space presses the focused button as the browser's own action, which would press the button
    // focused now rather than the one the keys before it leave focused: held back, it becomes a
    // press of the button focused when Form1 comes to it.
    if (event.key === ' ' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      early.push({ type: 'activate' });
    }
  }
  // A button takes the focus when Form1 presses it, in the order of the input.
  function keepPress(event) {
    if (formButton(event.target)) {
      event.preventDefault();
    }
  }
  function keepClick(event) {
    if (formButton(event.target)) {
      early.push({ type: 'click', button: event.target });
    }
  }
  function keepPaste(event) {
    event.preventDefault();
    var text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    early.push({ type: 'paste', text: text });
  }
  var keepers = [
    [window, 'keydown', keepKey],
    [document, 'mousedown', keepPress],
    [document, 'click', keepClick],
    [document, 'paste', keepPaste],
  ];
  keepers.forEach(function (keeper) {
    keeper[0].addEventListener(keeper[1], keeper[2], true);
  });

  var settled = false;
  function stopKeeping() {
    settled = true;
    keepers.forEach(function (keeper) {
      keeper[0].removeEventListener(keeper[1], keeper[2], true);
    });
    window.removeEventListener('error', loadFailed, true);
  }

  // Called by Form1 once its own listeners are in place, in the same task: no input falls
  // between. The class ends the words that the style shows when the start takes long.
  function takeEarlyInput() {
    stopKeeping();
    root.classList.add('started');
    return early.splice(0);
  }

  // The words, once the page is read: data-KIND of the failure's paragraph, with the file named.
  function say(kind, file) {
    function show() {
      var words = document.querySelector('.failure');
      root.classList.add('failed');
      words.textContent = words.getAttribute('data-' + kind).replace('{file}', file || '');
    }
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', show);
    } else {
      show();
    }
  }

  // Whether this browser runs WebAssembly that this page's policy allows: it compiles the
  // smallest module there is. Without it, nothing the host could send would start the page.
  function runsWebAssembly() {
    try {
      return (
        new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0])) instanceof Object
      );
    } catch (error) {
      return false;
    }
  }

  // The release's files that the start needs, as the page names them.
  function startFiles() {
    var elements = document.querySelectorAll(
      'script[src], link[rel="modulepreload"], link[rel="preload"]'
    );
    return Array.prototype.map.call(elements, function (element) {
      return element.src || element.href;
    });
  }
  function releaseOf(text) {
    return (/([0-9a-f]{16})\/main\.js/.exec(text) || [])[1];
  }

  // Why files did not come: asked for again from the host (past the browser's caches and the
  // service worker), with the page itself. Where files of this release are missing and the host
  // has another release now (an index.html kept by the browser whose release is gone), the page
  // loads again, once for that release; else the words name the first file missing, or the
  // network.
  function explainLoad() {
    var files = startFiles();
    var asked = files.map(function (address) {
      return fetch(address, { method: 'HEAD', cache: 'no-store' }).then(
        function (response) {
          return response.ok ? 'ok' : 'missing';
        },
        function () {
          return 'network';
        }
      );
    });
    var current = fetch(location.href.split('#')[0], { cache: 'no-cache' }).then(
      function (response) {
        return response.ok ? response.text() : '';
      },
      function () {
        return '';
      }
    );
    Promise.all([Promise.all(asked), current]).then(function (found) {
      var outcomes = found[0];
      var missing = outcomes.indexOf('missing');
      var hostRelease = releaseOf(found[1]);
      var reloaded = history.state && history.state.quelmiraReloadedFor;
      if (
        missing >= 0 &&
        hostRelease &&
        hostRelease !== releaseOf(files.join(' ')) &&
        reloaded !== hostRelease
      ) {
        history.replaceState({ quelmiraReloadedFor: hostRelease }, '');
        location.reload();
      } else if (outcomes.indexOf('network') >= 0 || navigator.onLine === false) {
        say('network');
      } else if (missing >= 0) {
        say('missing', files[missing].split('/').pop());
      } else {
        say('broken');
      }
    });
  }

  // Called by main.js when the start failed, and here as soon as a file that the start needs did
  // not come (main.js, or a file asked for ahead: the start would fail on it later).
  function failed() {
    if (settled) {
      return;
    }
    stopKeeping();
    early.length = 0;
    if (runsWebAssembly()) {
      explainLoad();
    } else {
      say('browser');
    }
  }
  function loadFailed(event) {
    var element = event.target;
    if (
      element instanceof HTMLScriptElement ||
      (element instanceof HTMLLinkElement && /preload/.test(element.rel))
    ) {
      failed();
    }
  }
  window.addEventListener('error', loadFailed, true);

  window.quelmiraStart = { takeEarlyInput: takeEarlyInput, failed: failed };
  // A browser without modules never runs main.js.
  if (!('noModule' in HTMLScriptElement.prototype)) {
    stopKeeping();
    say('browser');
  }
})();
