// The page around the game: checks what the browser offers, turns the address's query into the
// game's command line, shows the download, keeps the progress in IndexedDB (one tab at a time owns
// it), and the hints a phone needs. The game itself is cargovane.js / .wasm / .data.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const rootData = document.documentElement.dataset;
  const progressFolder = '/progress';
  // Sharper than this costs a phone more than it shows.
  const pixelRatioCap = 2;

  // --- Errors ------------------------------------------------------------------------------
  let started = false;
  function showError(text, canRetry) {
    $('loading').hidden = true;
    $('error-text').textContent = text;
    $('retry').hidden = !canRetry;
    $('error').hidden = false;
    rootData.error = text;
    console.error('cargovane: ' + text);
  }
  $('retry').addEventListener('click', () => location.reload());

  // A line at the foot of the page; a later notice joins the ones shown.
  function notice(text) {
    const shown = $('notice');
    shown.textContent = shown.hidden ? text : shown.textContent + '\n' + text;
    shown.hidden = false;
    console.log('cargovane: ' + text);
  }

  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return 'WebAssembly';
    const probe = document.createElement('canvas');
    if (!probe.getContext('webgl2')) return 'WebGL 2';
    return null;
  }

  // --- The command line from the address -------------------------------------------------
  // ?scene=LEVEL1&autopilot=1&prefs=memory&fps=60&frames=600&dump=1&set=CLASS.MEMBER=V ...
  // Each key is the option of the same name; flags take 1 (or nothing), and prefs=memory keeps
  // nothing. Unknown keys reach the game, which says what it does not know.
  const flags = new Set(['autopilot', 'dump', 'dump-gui', 'frame-stats', 'headless', 'fullscreen', 'check-levels']);
  function commandLine(query) {
    const args = [];
    for (const [rawKey, value] of query) {
      const key = rawKey.replace(/_/g, '-');
      if (flags.has(key)) {
        if (value !== '0' && value !== 'false') args.push('--' + key);
      } else if (key === 'prefs') {
        args.push('--prefs', value === 'memory' ? ':memory:' : value);
      } else {
        args.push('--' + key, value);
      }
    }
    return args;
  }

  // --- Progress: SQLite's file on IndexedDB -------------------------------------------------
  // Each tab holds its own copy of the file system, so only the tab holding the lock writes the
  // progress back; another tab plays from the stored progress and keeps what it adds in memory.
  let ownsProgress = false;
  let progressMounted = false;
  let saving = null;      // the copy in flight, if any
  let saveAgain = false;  // a change came while it was in flight
  let saveFailed = false;

  function claimProgress() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('cargovane-progress', { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        return lock ? new Promise(() => {}) : undefined;  // held while the page is open
      }).catch(() => resolve(true));
    });
  }

  function mountProgress() {
    FS.mkdir(progressFolder);
    try {
      FS.mount(FS.filesystems.IDBFS, {}, progressFolder);
    } catch (e) {
      notice('This browser cannot keep your progress; it lasts until the page closes.');
      return;
    }
    addRunDependency('progress');
    FS.syncfs(true, (error) => {
      if (error) notice('This browser cannot keep your progress (private mode?); it lasts until the page closes.');
      else progressMounted = true;
      removeRunDependency('progress');
    });
  }

  function saveProgress() {
    if (!ownsProgress || !progressMounted) return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = new Promise((done) => {
      FS.syncfs(false, (error) => {
        if (error && !saveFailed) notice('Your progress could not be saved (storage full?); it lasts until the page closes.');
        saveFailed = saveFailed || !!error;
        rootData.saves = String(Number(rootData.saves || 0) + 1);
        saving = null;
        done();
        if (saveAgain) {
          saveAgain = false;
          saveProgress();
        }
      });
    });
  }
  // Resolves once every change so far is in IndexedDB (the browser test waits on it).
  window.cvProgressSaved = async () => {
    while (saving || saveAgain) await (saving || new Promise((r) => setTimeout(r, 10)));
  };

  // --- Loading -----------------------------------------------------------------------------
  function setStatus(text) {
    const m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m) {
      $('loading-fill').style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
      $('loading-text').textContent = 'Loading… ' + Math.round(Number(m[1]) / 1048576 * 10) / 10 + ' of ' +
        Math.round(Number(m[2]) / 1048576 * 10) / 10 + ' MiB';
    } else if (text) {
      $('loading-text').textContent = text;
    }
  }

  // Until the game runs, a script error is a failed download (the data's loader throws then).
  window.addEventListener('error', (event) => {
    if (started) return;
    showError('The game could not be downloaded (' + (event.message || 'network error') + ').', true);
  });

  // --- Phones: rotation, pixel ratio, full screen -------------------------------------------
  function fitPage() {
    const portrait = window.matchMedia('(orientation: portrait)').matches && 'ontouchstart' in window;
    $('rotate').hidden = !portrait;
  }
  window.addEventListener('resize', fitPage);
  fitPage();

  // SDL sizes the canvas by the device's pixel ratio; above the cap the game draws no sharper.
  // The ratio is read afresh each time (zoom, another screen).
  const ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
    Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), 'devicePixelRatio');
  const deviceRatio = () => (ratio && ratio.get ? ratio.get.call(window) : ratio ? ratio.value : 1) || 1;
  Object.defineProperty(window, 'devicePixelRatio', { get: () => Math.min(deviceRatio(), pixelRatioCap), configurable: true });

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
    canvas.focus();
  }
  $('fullscreen').addEventListener('click', toggleFullscreen);
  if (!document.fullscreenEnabled) $('fullscreen').hidden = true;
  window.addEventListener('keydown', (event) => {
    // The page switches (a browser grants full screen only within the key's own event); the
    // game's own F11 would ask again once the event is over.
    if (event.key === 'F11') {
      event.preventDefault();
      event.stopPropagation();
      toggleFullscreen();
    }
  }, true);
  // Keys reach the game while the canvas has the focus; a touch or click gives it back.
  canvas.addEventListener('pointerdown', () => canvas.focus());
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // --- Offline -----------------------------------------------------------------------------
  // The service worker keeps this build's files, so the next visit plays without the network (and
  // the page can go on a phone's home screen). It is registered once the game runs, so it never
  // competes with the first download; browsers offer it only on https or on this machine.
  function keepForOffline() {
    if (!navigator.serviceWorker) return;
    navigator.serviceWorker.register('service-worker.js').then((registration) => {
      // A newer build kept while this page plays the old one: it starts once no page runs the old.
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker?.addEventListener('statechange', () => {
          if (worker.state === 'installed' && navigator.serviceWorker.controller)
            notice('A new version of Cargo Vane is ready: close every tab of the game and open it again to play it.');
        });
      });
    }).catch((error) =>
      console.log('cargovane: the game is not kept for playing offline (' + error.message + ')'));
  }

  // --- Start ------------------------------------------------------------------------------
  const missing = missingFeature();
  if (missing) {
    showError('Cargo Vane needs ' + missing + ', which this browser does not offer (or has turned off). ' +
      'Try a current Firefox, Chrome, Edge or Safari.', false);
    return;
  }

  let lastComplaint = '';
  window.Module = {
    // The content is preloaded at /content (a content parameter still wins).
    arguments: ['--content', '/content', ...commandLine(new URLSearchParams(location.search))],
    canvas: canvas,
    // The dump lines, and the game's log as a terminal shows it.
    print: (text) => console.log(text),
    printErr: (text) => {
      if (text.startsWith('cargovane: ')) lastComplaint = text.slice(11);
      console.log(text);
    },
    preRun: [mountProgress],
    // main() has returned: the game plays on in its frame loop, or it could not start.
    postRun: [() => {
      if (!Module.cvRunning) showError('The game could not start: ' + (lastComplaint || 'see the console') + '.', false);
    }],
    setStatus: setStatus,
    onRuntimeInitialized: () => {
      started = true;
      $('loading').hidden = true;
      canvas.focus();
      keepForOffline();
    },
    onAbort: (what) => showError('The game stopped: ' + what, true),
    cvSaveProgress: saveProgress,
    cvFinished: (status) => {
      rootData.finished = String(status);
      console.log('cargovane: finished with status ' + status);
    },
  };

  claimProgress().then((owner) => {
    ownsProgress = owner;
    if (!owner) notice('Cargo Vane is open in another tab: progress made here is not kept.');
    const script = document.createElement('script');
    script.src = 'cargovane.js';
    script.onerror = () => showError('The game could not be downloaded (cargovane.js).', true);
    document.body.appendChild(script);
  });
})();
