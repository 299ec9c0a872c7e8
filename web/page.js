// The page around the game in a browser: it makes sure this is the only tab playing (the save is
// one per browser), fetches the game with a real progress bar, hands the bytes to the game's
// loader, wakes the sound and goes full screen on the first tap, and keeps the files for offline
// play once the game runs. Every path is relative, so the folder works from any static host and
// any sub-folder.
'use strict';

// The game's loader reads this object: it must exist before portlot.js runs.
var Module = (window.Module = {
  canvas: document.getElementById('canvas'),
  print: (text) => console.log(text),
  // The game's diagnostic lines (its log on the console); a real failure comes through onAbort
  // and Module.portlotFailed, which say so as errors.
  printErr: (text) => console.warn(text),
  locateFile: (path) => path,
  setStatus: () => {},
  arguments: pageArguments(),
});

// The one choice a link may make for the game: the graphics quality (?quality=Low, Medium or
// High, for comparing machines). Nothing else in the address reaches the game's command line, so
// no link can point the game at another save or make it import or export anything.
function pageArguments() {
  const quality = new URLSearchParams(location.search).get('quality');
  return /^(Low|Medium|High)$/.test(quality || '') ? ['--quality', quality] : [];
}

(function () {
  const russian = String((navigator.languages && navigator.languages[0]) || navigator.language || '')
    .toLowerCase()
    .startsWith('ru');

  const TEXTS = {
    en: {
      loading: 'Loading…',
      starting: 'Starting…',
      amount: (loaded, total) => `${mb(loaded)} of ${mb(total)} MB`,
      amountUnknown: (loaded) => `${mb(loaded)} MB`,
      retry: 'Try again',
      busy: 'Portlot is already open in another tab or window. Close it there to play here.',
      failed: 'Portlot could not be loaded.',
      offline:
        'There is no internet connection, and the game has not been kept on this device yet. ' +
        'Connect to the internet and try again.',
      network: 'Check the internet connection and try again.',
      server: (what) => `The server did not send the game's files (${what}). Try again later.`,
      noWebGL:
        'This browser cannot show the game: it has no WebGL 2. Try a current version of Chrome, ' +
        'Firefox or Safari.',
      crashed: 'The game stopped because of an error.',
      unreadable: "The saved game could not be read from this browser's storage.",
      untouched: 'Nothing was changed or lost. Try again in a moment.',
    },
    ru: {
      loading: 'Загрузка…',
      starting: 'Запуск…',
      amount: (loaded, total) => `${mb(loaded)} из ${mb(total)} МБ`,
      amountUnknown: (loaded) => `${mb(loaded)} МБ`,
      retry: 'Попробовать снова',
      busy: 'Portlot уже открыт в другой вкладке или окне. Закройте его там, чтобы играть здесь.',
      failed: 'Не удалось загрузить Portlot.',
      offline:
        'Нет подключения к интернету, а игра ещё не сохранена на этом устройстве. ' +
        'Подключитесь к интернету и попробуйте снова.',
      network: 'Проверьте подключение к интернету и попробуйте снова.',
      server: (what) => `Сервер не отдал файлы игры (${what}). Попробуйте позже.`,
      noWebGL:
        'Этот браузер не может показать игру: в нём нет WebGL 2. Попробуйте свежую версию Chrome, ' +
        'Firefox или Safari.',
      crashed: 'Игра остановилась из-за ошибки.',
      unreadable: 'Не удалось прочитать сохранённую игру из хранилища браузера.',
      untouched: 'Ничего не изменилось и не потерялось. Попробуйте снова чуть позже.',
    },
  };
  const T = russian ? TEXTS.ru : TEXTS.en;

  function mb(bytes) {
    const text = (bytes / 1e6).toFixed(1);
    return russian ? text.replace('.', ',') : text;
  }

  // What the browser tests read: where the page is, and the bytes fetched of the total.
  const page = (window.portlotPage = { phase: 'locking', loaded: 0, total: 0 });

  const $ = (id) => document.getElementById(id);
  const loadingScreen = $('loading');
  const statusLine = $('status');
  const bar = $('bar');
  const fill = $('fill');
  const amount = $('amount');
  const message = $('message');
  const retry = $('retry');

  document.documentElement.lang = russian ? 'ru' : 'en';
  statusLine.textContent = T.loading;
  retry.textContent = T.retry;
  retry.addEventListener('click', () => location.reload());

  const served = location.protocol === 'http:' || location.protocol === 'https:';
  let version = '';

  // ---- The screen -------------------------------------------------------------------------------

  // The canvas follows the visible part of the screen (it shrinks under an on-screen keyboard and
  // grows when the browser's bars hide); the game sizes its pixels from this.
  function fitCanvas() {
    const view = window.visualViewport;
    const style = document.documentElement.style;
    style.setProperty('--portlot-width', `${view ? view.width : window.innerWidth}px`);
    style.setProperty('--portlot-height', `${view ? view.height : window.innerHeight}px`);
    style.setProperty('--portlot-left', `${view ? view.offsetLeft : 0}px`);
    style.setProperty('--portlot-top', `${view ? view.offsetTop : 0}px`);
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', fitCanvas);
    window.visualViewport.addEventListener('scroll', fitCanvas);
  }

  // A long press, a pinch or a double tap over the game must not open menus or zoom the page.
  Module.canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  document.addEventListener('dblclick', (event) => event.preventDefault());
  document.addEventListener('selectstart', (event) => event.preventDefault());
  document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });
  document.addEventListener(
    'wheel',
    (event) => {
      if (event.ctrlKey) event.preventDefault();
    },
    { passive: false }
  );
  document.addEventListener('keydown', (event) => {
    if ((event.ctrlKey || event.metaKey) && ['+', '=', '-', '_', '0'].includes(event.key)) event.preventDefault();
  });

  // ---- The loading screen -----------------------------------------------------------------------

  function setPhase(phase) {
    page.phase = phase;
    document.documentElement.dataset.phase = phase;
  }

  let drawQueued = false;
  function showProgress() {
    if (drawQueued) return;
    drawQueued = true;
    requestAnimationFrame(() => {
      drawQueued = false;
      if (page.phase !== 'loading' && page.phase !== 'starting') return;
      const known = page.total > 0;
      bar.classList.toggle('unknown', !known && page.phase === 'loading');
      // Once everything is in, the bar is full at once: the page is about to be busy starting the
      // game and would leave a sliding bar half way.
      if (page.phase === 'starting') fill.style.transition = 'none';
      fill.style.width = known ? `${Math.min(100, (100 * page.loaded) / page.total)}%` : '';
      amount.textContent = known ? T.amount(page.loaded, page.total) : T.amountUnknown(page.loaded);
    });
  }

  // The loading screen turns into a message with a way out; it is never left blank.
  function showMessage(text, detail) {
    loadingScreen.hidden = false;
    loadingScreen.classList.remove('gone');
    statusLine.textContent = text;
    bar.hidden = true;
    amount.hidden = true;
    message.textContent = detail || '';
    message.hidden = !detail;
    retry.hidden = false;
  }

  function fail(text, detail, cause) {
    if (page.phase === 'refused') return;
    setPhase('failed');
    if (cause) console.error('Portlot:', cause);
    showMessage(text, detail);
  }

  // Tells the reason a fetch failed in words a player can act on.
  function loadFailure(error) {
    if (error && error.status) return T.server(error.message);
    if (navigator.onLine === false) return T.offline;
    return T.network;
  }

  class ServerError extends Error {
    constructor(name, status) {
      super(`${name}: HTTP ${status}`);
      this.status = status;
    }
  }

  // ---- One tab at a time --------------------------------------------------------------------------

  // The save belongs to the browser, not to the tab: a second tab playing at once would overwrite
  // the first one's progress. The first tab holds a lock for its whole life; a later one is turned
  // away. Where locks are missing, tabs ask each other over a channel instead.
  let channel = null;
  function answerOthers() {
    if (typeof BroadcastChannel !== 'function') return;
    if (!channel) channel = new BroadcastChannel('portlot');
    channel.onmessage = (event) => {
      if (event.data && event.data.type === 'ping') channel.postMessage({ type: 'playing' });
    };
  }

  function askOthers() {
    if (typeof BroadcastChannel !== 'function') return Promise.resolve(true);
    return new Promise((resolve) => {
      channel = new BroadcastChannel('portlot');
      const timer = setTimeout(() => resolve(true), 300);
      channel.onmessage = (event) => {
        if (event.data && event.data.type === 'playing') {
          clearTimeout(timer);
          resolve(false);
        }
      };
      channel.postMessage({ type: 'ping' });
    });
  }

  function takeTheGame() {
    if (!navigator.locks || typeof navigator.locks.request !== 'function') return askOthers();
    return new Promise((resolve) => {
      navigator.locks
        .request('portlot-save', { ifAvailable: true }, (lock) => {
          resolve(lock !== null);
          // Held until the page goes away.
          return lock === null ? undefined : new Promise(() => {});
        })
        .catch((error) => {
          // A page the browser gives no locks (an opaque origin, say): ask the other tabs instead.
          console.warn('Portlot: no lock for the save:', error);
          askOthers().then(resolve);
        });
    });
  }

  // ---- A new version --------------------------------------------------------------------------------

  // A new version, fetched in the background during an earlier game, waits until the page starts
  // again; then it takes over before the game loads, and the page reloads into it once. A game in
  // progress is never reloaded under the player.
  function takeWaitingVersion() {
    if (!served || !('serviceWorker' in navigator) || !navigator.serviceWorker.controller) {
      return Promise.resolve();
    }
    const key = 'portlot-page-updated';
    let justUpdated = false;
    try {
      justUpdated = sessionStorage.getItem(key) !== null;
      sessionStorage.removeItem(key);
    } catch (error) {
      return Promise.resolve(); // no session storage: no way to stop a reload loop, so no reload
    }
    if (justUpdated) return Promise.resolve();
    return navigator.serviceWorker
      .getRegistration()
      .then((registration) => {
        if (!registration || !registration.waiting) return undefined;
        return new Promise((resolve) => {
          const reload = () => {
            try {
              sessionStorage.setItem(key, '1');
            } catch (error) {
              // Nothing to keep: the reload happens once all the same.
            }
            location.reload();
          };
          navigator.serviceWorker.addEventListener('controllerchange', reload, { once: true });
          registration.waiting.postMessage('portlot-activate');
          // A version that does not take over soon is left for another start.
          setTimeout(() => {
            navigator.serviceWorker.removeEventListener('controllerchange', reload);
            resolve();
          }, 3000);
        });
      })
      .catch((error) => console.warn('Portlot: could not look for a new version:', error));
  }

  // ---- Loading ------------------------------------------------------------------------------------

  // Fetches one file, counting its bytes as they arrive. The total comes from the server's length
  // when it is the length of what the page reads (not compressed on the way), else from files.json.
  async function fetchCounted(part, signal) {
    const response = await fetch(part.name, { signal });
    if (!response.ok) throw new ServerError(part.name, response.status);
    const length = Number(response.headers.get('Content-Length'));
    if (length > 0 && !response.headers.get('Content-Encoding')) part.total = length;
    recount();
    if (!response.body || typeof response.body.getReader !== 'function') {
      const whole = await response.arrayBuffer();
      part.loaded = whole.byteLength;
      recount();
      return whole;
    }
    const reader = response.body.getReader();
    // Room for the announced size at once (within reason: a wrong list must not ask for gigabytes).
    let bytes = new Uint8Array(part.total > 0 && part.total <= 1 << 30 ? part.total : 1 << 20);
    let at = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (at + value.byteLength > bytes.byteLength) {
        const grown = new Uint8Array(Math.max(bytes.byteLength * 2, at + value.byteLength));
        grown.set(bytes.subarray(0, at));
        bytes = grown;
      }
      bytes.set(value, at);
      at += value.byteLength;
      part.loaded = at;
      recount();
    }
    return at === bytes.byteLength ? bytes.buffer : bytes.buffer.slice(0, at);
  }

  let parts = [];
  function recount() {
    page.loaded = parts.reduce((sum, part) => sum + part.loaded, 0);
    // A file that turns out longer than announced stretches the total rather than overflowing it;
    // a file of unknown size leaves the total unknown.
    page.total = parts.every((part) => part.total > 0)
      ? parts.reduce((sum, part) => sum + Math.max(part.total, part.loaded), 0)
      : 0;
    showProgress();
  }

  async function readFileList() {
    try {
      const response = await fetch('files.json', { cache: 'no-cache' });
      if (!response.ok) throw new ServerError('files.json', response.status);
      const list = await response.json();
      if (list && typeof list.version === 'string') version = list.version;
      return list && typeof list.files === 'object' && list.files ? list.files : {};
    } catch (error) {
      // The sizes only make the bar exact from the start; the game loads without them.
      console.warn('Portlot: no file list:', error);
      return {};
    }
  }

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (error) {
      return false;
    }
  }

  async function load() {
    setPhase('loading');
    showProgress();
    if (!hasWebGL2()) {
      fail(T.noWebGL, '', 'no WebGL 2 context');
      return;
    }
    const sizes = await readFileList();
    parts = ['portlot.wasm', 'portlot.data'].map((name) => ({
      name,
      loaded: 0,
      total: Number(sizes[name]) > 0 ? Number(sizes[name]) : 0,
    }));
    recount();
    let wasm;
    let data;
    // One file failing stops the other: the player gets the message, not a download for nothing.
    const stop = typeof AbortController === 'function' ? new AbortController() : null;
    try {
      [wasm, data] = await Promise.all(parts.map((part) => fetchCounted(part, stop ? stop.signal : undefined)));
    } catch (error) {
      if (stop) stop.abort();
      fail(T.failed, loadFailure(error), error);
      return;
    }

    setPhase('starting');
    statusLine.textContent = T.starting;
    bar.classList.remove('unknown');
    showProgress();

    Module.wasmBinary = new Uint8Array(wasm);
    Module.getPreloadedPackage = (name, size) => {
      if (size !== data.byteLength) {
        console.warn(`Portlot: ${name} has ${data.byteLength} bytes, the game expects ${size}`);
      }
      return data;
    };
    Module.onAbort = (what) => fail(T.crashed, '', what);
    // The game stopped on an error of its own (it said why on the console).
    Module.portlotFailed = (why) => fail(T.crashed, '', why);
    // The browser's storage would not give the save back: the game does not start over it.
    Module.portlotUnreadable = (why) => fail(T.unreadable, T.untouched, why);

    const script = document.createElement('script');
    script.src = 'portlot.js';
    script.async = true;
    script.onerror = () => fail(T.failed, loadFailure(null), 'portlot.js did not load');
    document.body.appendChild(script);
  }

  // ---- The game is up -----------------------------------------------------------------------------

  // Called by the game once its first frame is on the screen.
  Module.portlotReady = () => {
    if (page.phase === 'playing') return;
    page.readyAt = performance.now();  // the time to the first frame, for the benchmarks
    setPhase('playing');
    // The game has its code now; the page lets go of its copy.
    delete Module.wasmBinary;
    loadingScreen.classList.add('gone');
    loadingScreen.addEventListener(
      'transitionend',
      () => {
        if (page.phase === 'playing') loadingScreen.hidden = true;
      },
      { once: true }
    );
    if (navigator.userActivation && navigator.userActivation.hasBeenActive) wakeSound();
    Module.canvas.focus({ preventScroll: true });
    keepForOffline();
  };

  function keepForOffline() {
    if (!served || !('serviceWorker' in navigator)) return;
    if (!version) {
      console.warn('Portlot: no version in files.json; the game is not kept for offline play');
      return;
    }
    navigator.serviceWorker
      .register(`sw.js?v=${encodeURIComponent(version)}`)
      .catch((error) => console.warn('Portlot: the offline copy could not be set up:', error));
  }

  // ---- The first tap --------------------------------------------------------------------------------

  // Browsers let a page play sound, go full screen and turn the screen only in answer to the
  // player's own touch, so the first one does all three. Some browsers count a touch only when the
  // finger lifts: whatever the press could not do, the lift does.
  function wakeSound() {
    try {
      if (typeof Module.portlotResumeAudio === 'function') Module.portlotResumeAudio();
    } catch (error) {
      console.warn('Portlot: the sound did not start:', error);
    }
    try {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (context && context.state === 'suspended') context.resume().catch(() => {});
    } catch (error) {
      console.warn('Portlot: the sound did not start:', error);
    }
  }

  function turnToLandscape() {
    try {
      const orientation = window.screen.orientation;
      if (orientation && typeof orientation.lock === 'function') orientation.lock('landscape').catch(() => {});
    } catch (error) {
      // Not every browser turns the screen; the game plays either way.
    }
  }

  function goFullScreen() {
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    const allowed = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    const already = document.fullscreenElement || document.webkitFullscreenElement;
    let asked;
    if (request && allowed && !already) {
      try {
        asked = request.call(root, { navigationUI: 'hide' });
      } catch (error) {
        asked = undefined;
      }
    }
    Promise.resolve(asked)
      .catch(() => {})
      .then(turnToLandscape);
  }

  const TAP_EVENTS = ['pointerdown', 'touchstart', 'pointerup', 'touchend'];
  let fullScreenAsked = false;
  function firstTap(event) {
    wakeSound();
    const allowedNow = !navigator.userActivation || navigator.userActivation.isActive;
    if (!fullScreenAsked && allowedNow) {
      fullScreenAsked = true;
      goFullScreen();
    }
    if (fullScreenAsked || event.type === 'pointerup' || event.type === 'touchend') {
      for (const type of TAP_EVENTS) window.removeEventListener(type, firstTap, true);
    }
  }
  for (const type of TAP_EVENTS) window.addEventListener(type, firstTap, { capture: true, passive: true });

  // The game's sound may be made after the first tap, while it loads: until the game runs, every
  // tap or key tries again.
  function laterInput() {
    wakeSound();
    if (page.phase === 'playing') {
      window.removeEventListener('pointerdown', laterInput, true);
      window.removeEventListener('keydown', laterInput, true);
    }
  }
  window.addEventListener('pointerdown', laterInput, { capture: true, passive: true });
  window.addEventListener('keydown', laterInput, { capture: true, passive: true });

  // ---- Start ----------------------------------------------------------------------------------------

  takeTheGame()
    .then((mine) => {
      if (!mine) {
        setPhase('refused');
        showMessage(T.busy, '');
        return undefined;
      }
      answerOthers();
      return takeWaitingVersion().then(load);
    })
    .catch((error) => fail(T.failed, T.network, error));
})();
