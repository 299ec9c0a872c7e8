"""The browser tests' tools: a loopback server for the page's folder, headless Chromium driven
through its DevTools protocol, the game's status read from the page, and real touches.

Every wait polls a condition (the game is slow on the software renderer) and fails with what it
was waiting for.
"""

import atexit
import functools
import http.server
import json
import os
import queue
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def web_dir(argv):
    """The built page's folder: the first argument, or PORTLOT_WEB_DIR."""
    path = argv[1] if len(argv) > 1 else os.environ.get("PORTLOT_WEB_DIR", "")
    if not path:
        raise Failure("give the built page's folder (build/web) as the argument or in PORTLOT_WEB_DIR")
    for name in ("index.html", "portlot.js", "portlot.wasm", "portlot.data"):
        if not os.path.isfile(os.path.join(path, name)):
            raise Failure(f"{path} has no {name}: build the web preset first")
    return os.path.abspath(path)


def has_page_files(folder):
    """The real page's offline parts: its service worker and its list of files."""
    return all(os.path.isfile(os.path.join(folder, n)) for n in ("sw.js", "files.json"))


# ---------------------------------------------------------------------------------------------
# The server.

class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map)
    extensions_map.update({".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                           ".json": "application/json", ".webmanifest": "application/manifest+json"})

    def end_headers(self):
        # Always the file on disk: a test after a rebuild never sees an old copy from the HTTP cache
        # (the service worker's own cache is what the offline case tests).
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class Server:
    """The page's folder served on 127.0.0.1 at a free port, in a thread; stop() closes it."""

    def __init__(self, folder, port=0):
        handler = functools.partial(_Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join(5)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


# ---------------------------------------------------------------------------------------------
# The browser.

def chromium_binary():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise Failure("no chromium on this machine (Debian: apt-get install chromium)")


PHONE = {"width": 915, "height": 412, "deviceScaleFactor": 2.625, "mobile": True}
TABLET = {"width": 1180, "height": 820, "deviceScaleFactor": 2, "mobile": True}


class Tab:
    """One page target, spoken to over its DevTools web socket."""

    def __init__(self, ws_url, name="tab"):
        self.name = name
        self.ws = websocket.create_connection(ws_url, timeout=30, suppress_origin=True)
        self.ws.settimeout(None)  # the reader waits as long as the page is quiet
        self.next_id = 0
        self.lock = threading.Lock()
        self.replies = {}
        self.reply_ready = threading.Condition()
        self.events = queue.Queue()
        self.errors = []      # console errors, uncaught exceptions, failed loads
        self.console = []     # every console line, for a failure's report
        self.closed = False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                text = self.ws.recv()
            except Exception:
                break
            if not text:
                break
            message = json.loads(text)
            if "id" in message:
                with self.reply_ready:
                    self.replies[message["id"]] = message
                    self.reply_ready.notify_all()
                continue
            self._event(message)
        with self.reply_ready:
            self.closed = True
            self.reply_ready.notify_all()

    def _event(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append(f"{params.get('type')}: {text}")
            if params.get("type") in ("error", "assert"):
                self.errors.append(f"console.{params.get('type')}: {text}")
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.errors.append(f"uncaught: {text}")
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.console.append(f"log {entry.get('level')}: {entry.get('text')} {entry.get('url', '')}")
            # The browser's own interventions (a touch it would not let be cancelled while it was
            # still deciding about a scroll of the synthetic gesture) are notes about the browser's
            # state, not errors of the page; everything else at the error level counts.
            if entry.get("level") == "error" and entry.get("source") != "intervention":
                self.errors.append(f"log: {entry.get('text')} {entry.get('url', '')}".strip())
        self.events.put(message)

    def send(self, method, params=None, timeout=120):
        with self.lock:
            self.next_id += 1
            ident = self.next_id
            self.ws.send(json.dumps({"id": ident, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        with self.reply_ready:
            while ident not in self.replies:
                left = deadline - time.monotonic()
                if self.closed or left <= 0:
                    raise Failure(f"{self.name}: no answer to {method} ({'closed' if self.closed else 'timed out'})")
                self.reply_ready.wait(min(left, 1.0))
            reply = self.replies.pop(ident)
        if "error" in reply:
            raise Failure(f"{self.name}: {method} failed: {reply['error']}")
        return reply.get("result", {})

    def evaluate(self, expression, timeout=60):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True},
                           timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise Failure(f"{self.name}: {expression[:80]!r} threw: "
                          f"{details.get('exception', {}).get('description') or details.get('text')}")
        return result.get("result", {}).get("value")

    def status(self):
        """The game's status, or None before the game has started."""
        return self.evaluate("(window.Module && Module.portlotStatus && Module._portlot_web_status) ? "
                             "Module.portlotStatus() : null")

    def page(self):
        return self.evaluate("window.portlotPage ? Object.assign({}, window.portlotPage) : null") or {}

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass

    # Touches: real touch events in CSS pixels, never mouse events.
    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                                                 for i, (x, y) in points]})

    def tap(self, x, y, hold=0.15):
        self.touch("touchStart", [(0, (x, y))])
        time.sleep(hold)
        self.touch("touchEnd", [])

    def tap_element(self, element, hold=0.2):
        x, y, w, h = element["rect"]
        self.tap(x + w / 2, y + h / 2, hold)


class Browser:
    """Headless Chromium on a profile folder, in a process group of its own so that a kill takes
    every one of its processes at once."""

    def __init__(self, profile, metrics=PHONE, extra_args=()):
        self.profile = profile
        self.metrics = metrics
        os.makedirs(profile, exist_ok=True)
        port_file = os.path.join(profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.unlink(port_file)
        args = [chromium_binary(), "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                f"--user-data-dir={profile}", "--remote-debugging-port=0", "--no-first-run",
                "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-features=Translate,MediaRouter,OptimizationHints",
                "--autoplay-policy=no-user-gesture-required", "--disable-renderer-backgrounding",
                "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
                *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.log_path = os.path.join(profile, "chromium.log")
        self.log = open(self.log_path, "ab")
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
                                        start_new_session=True)
        deadline = time.monotonic() + 60
        while True:
            if self.process.poll() is not None:
                raise Failure(f"chromium stopped at once (exit {self.process.returncode}); see {self.log_path}")
            try:
                with open(port_file) as f:
                    lines = f.read().split()
                if len(lines) >= 2:
                    self.port = int(lines[0])
                    break
            except (FileNotFoundError, ValueError):
                pass
            if time.monotonic() > deadline:
                self.kill()
                raise Failure("chromium wrote no DevToolsActivePort within 60 s")
            time.sleep(0.1)
        self.tabs = []

    def _json(self, path, method="GET"):
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", method=method)
        with urllib.request.urlopen(request, timeout=30) as reply:
            return json.loads(reply.read())

    def _attach(self, target, name):
        tab = Tab(target["webSocketDebuggerUrl"], name)
        for domain in ("Runtime", "Log", "Page"):
            tab.send(f"{domain}.enable")
        if self.metrics:
            tab.send("Emulation.setDeviceMetricsOverride", self.metrics)
            tab.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.tabs.append(tab)
        return tab

    def first_tab(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            pages = [t for t in self._json("/json/list") if t.get("type") == "page"]
            if pages:
                return self._attach(pages[0], "tab 1")
            time.sleep(0.2)
        raise Failure("chromium showed no page to drive")

    def new_tab(self):
        target = self._json("/json/new?about:blank", method="PUT")
        return self._attach(target, f"tab {len(self.tabs) + 1}")

    def kill(self):
        """SIGKILL to the whole process group: the browser dies as at a power cut for its own
        processes (the files it wrote stay with the system)."""
        for tab in getattr(self, "tabs", []):
            tab.close()
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            pass
        # The group's last processes may outlive their parent for a moment.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                os.killpg(self.process.pid, 0)
            except ProcessLookupError:
                break
            time.sleep(0.05)
        self.log.close()

    def close(self):
        self.kill()


def navigate(tab, url):
    tab.send("Page.navigate", {"url": url})


def wait_for(what, condition, timeout=180, every=0.25):
    """Polls `condition` until it returns something true and returns that; fails naming `what`."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            value = condition()
            if value:
                return value
        except Failure as e:
            last_error = e
        time.sleep(every)
    raise Failure(f"waited {timeout:.0f} s for {what}" + (f" (last: {last_error})" if last_error else ""))


def start_game(tab, url, timeout=240):
    """Opens the page and waits until the game has drawn its first frames in the yard."""
    navigate(tab, url)
    return wait_for_playing(tab, timeout)


def wait_for_playing(tab, timeout=240):
    def playing():
        page = tab.page()
        if page.get("phase") == "failed":
            raise Skip  # handled below
        s = tab.status()
        return s if s and s.get("frames", 0) >= 3 and s.get("scene") == "Port" and page.get("phase") == "playing" \
            else None
    try:
        return wait_for("the game to play in the yard (page phase 'playing', three frames in Port)", playing,
                        timeout)
    except Skip:
        raise Failure(f"the page failed: {tab.page()}; console: {tab.console[-10:]}")


def stored_files(tab):
    """What the browser's storage holds of the save's folder: each path with its time and size."""
    return tab.evaluate("""new Promise((resolve) => {
      const open = indexedDB.open('/save');
      open.onerror = () => resolve('no storage: ' + open.error);
      open.onsuccess = () => {
        const db = open.result, found = {};
        if (!db.objectStoreNames.contains('FILE_DATA')) return resolve('no file store');
        const req = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
        req.onerror = () => resolve('unreadable: ' + req.error);
        req.onsuccess = () => {
          const c = req.result;
          if (!c) return resolve(found);
          found[c.key] = [c.value.timestamp && c.value.timestamp.getTime(),
                          c.value.contents ? c.value.contents.length : null];
          c.continue();
        };
      };
    })""")


def find(status, kind=None, text=None, path_end=None, path_has=None):
    """The interface's elements that match, from the status."""
    found = []
    for e in status.get("ui", []):
        if kind and e["kind"] != kind:
            continue
        if text is not None and e["text"] != text:
            continue
        if path_end and not e["path"].endswith(path_end):
            continue
        if path_has and path_has not in e["path"]:
            continue
        found.append(e)
    return found


def temp_profile(name):
    """A new browser profile folder, removed when the test ends (PORTLOT_WEB_KEEP=1 keeps it, with
    Chromium's log, for a look after a failure)."""
    root = os.environ.get("PORTLOT_WEB_TMP") or tempfile.gettempdir()
    path = tempfile.mkdtemp(prefix=f"portlot-{name}-", dir=root)
    if os.environ.get("PORTLOT_WEB_KEEP") != "1":
        atexit.register(shutil.rmtree, path, True)
    return path


def run(main):
    """Runs a test's main: exit 0 passed, 77 skipped (ctest's SKIP_RETURN_CODE), 1 failed."""
    try:
        main()
    except Skip as e:
        print(f"SKIPPED: {e}")
        sys.exit(77)
    except Failure as e:
        print(f"FAILED: {e}")
        sys.exit(1)
    print("PASSED")
    sys.exit(0)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]
