// Starts the page: the core, then Form1 brought to life on the form that the page has drawn
// already, then the service worker that keeps the page's files for visits without a network.
// The keys and clicks that came before are kept by the script inside index.html (early.js),
// which Form1 takes them from, and which says why the page did not start where it does not:
// no WebAssembly, a policy that forbids compiling it, or a file that did not come (the modules
// are imported here, so that one that does not come is a failure of this start, told there).
const start = window.quelmiraStart;

Promise.all([import('./core.js'), import('./form1.js')])
  .then(([core, form1]) =>
    core.loadCore().then((loaded) => form1.buildForm1(loaded, document, start.takeEarlyInput)),
  )
  .then(
    () => {
      if ('serviceWorker' in navigator) {
        // Without it (a page not served over https) the page works as long as its host answers.
        navigator.serviceWorker.register('sw.js').catch(() => {});
      }
    },
    (error) => {
      start.failed();
      throw error;
    },
  );
