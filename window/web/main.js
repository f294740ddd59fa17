// Starts the page: the core, then Form1 brought to life on the form that the page has drawn
// already, then the service worker that keeps the page's files for visits without a network.
// Until Form1 has started, the keys and clicks that come are kept, and handed to it in order, so
// that nothing typed on the drawn form is lost. Where the page cannot start (no WebAssembly, a
// policy that forbids compiling it, a browser too old for the modules), it says so in place of
// the form. This file is written for older browsers than the rest, so that it runs to say it.
const form = document.getElementById('Form1');
const early = [];

// Keys whose browser's own action Form1 replaces (the focus moved round its buttons, the focused
// button pressed), held back now as Form1 holds them back later.
const replaced = ['Tab', 'Enter'];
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
  if (event.target instanceof HTMLButtonElement && event.target.parentNode === form) {
    event.preventDefault();
  }
}
function keepClick(event) {
  if (event.target instanceof HTMLButtonElement && event.target.parentNode === form) {
    early.push({ type: 'click', button: event.target });
  }
}
function keepPaste(event) {
  event.preventDefault();
  const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
  early.push({ type: 'paste', text: text });
}
window.addEventListener('keydown', keepKey, true);
document.addEventListener('mousedown', keepPress, true);
document.addEventListener('click', keepClick, true);
document.addEventListener('paste', keepPaste, true);

// Called by Form1 once its own listeners are in place, in the same task: no input falls between.
function takeEarlyInput() {
  window.removeEventListener('keydown', keepKey, true);
  document.removeEventListener('mousedown', keepPress, true);
  document.removeEventListener('click', keepClick, true);
  document.removeEventListener('paste', keepPaste, true);
  return early.splice(0);
}

function start() {
  return Promise.all([import('./core.js'), import('./form1.js')]).then(([core, form1]) =>
    core.loadCore().then((loaded) => form1.buildForm1(loaded, document, takeEarlyInput)),
  );
}

start().then(
  () => {
    if ('serviceWorker' in navigator) {
      // Without it (a page not served over https) the page works as long as its host answers.
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  },
  (error) => {
    takeEarlyInput();
    form.hidden = true;
    document.querySelector('.unstarted').hidden = false;
    throw error;
  },
);
