// Starts the page: the core, Form1 laid out from its table, then the service worker that keeps
// the page's files for visits without a network. Where the page cannot start (no WebAssembly, a
// policy that forbids compiling it, a browser too old for the modules), it says so in place of
// the form. This file is written for older browsers than the rest, so that it runs to say it.
function start() {
  return Promise.all([import('./core.js'), import('./form1.js')]).then(([core, form1]) =>
    core.loadCore().then((loaded) => form1.buildForm1(loaded, document)),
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
    document.getElementById('Form1').hidden = true;
    document.querySelector('.unstarted').hidden = false;
    throw error;
  },
);
