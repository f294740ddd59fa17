// Starts the page: the core, Form1 laid out from its table, then the service worker that keeps
// the page's files for visits without a network.
import { loadCore } from './core.js';
import { buildForm1 } from './form1.js';

buildForm1(await loadCore(), document);

if ('serviceWorker' in navigator) {
  // Without it (a page not served over https) the page works as long as its host answers.
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
