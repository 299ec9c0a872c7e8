"""The page offline: once the service worker has cached the game's files, a reload with the
server stopped still starts the game from them.

Usage: test_offline.py WEB_DIR (or PORTLOT_WEB_DIR). Skipped while the page has no service worker
(sw.js) and list of files (files.json)."""

import json
import os
import sys
import urllib.error
import urllib.request

import webtest
from webtest import Failure, Skip, wait_for

# The URLs the service worker's caches hold, as paths.
CACHED = """
(async () => {
  const paths = [];
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) paths.push(new URL(request.url).pathname);
  }
  return paths;
})()
"""


def listed_files(folder):
    """The files the page's list names (a list of names, or an object holding one)."""
    with open(os.path.join(folder, "files.json")) as f:
        data = json.load(f)
    if isinstance(data, dict):
        data = data.get("files", list(data.keys()))
    names = []
    for entry in data:
        name = entry if isinstance(entry, str) else entry.get("path") or entry.get("name") or entry.get("url")
        if name:
            names.append("/" + name.lstrip("./"))
    return names


def main():
    folder = webtest.web_dir(sys.argv)
    if not webtest.has_page_files(folder):
        raise Skip(f"{folder} has no sw.js and files.json yet: the page's service worker is not built")
    wanted = {"/portlot.js", "/portlot.wasm", "/portlot.data"} | set(listed_files(folder))
    server = webtest.Server(folder)
    browser = webtest.Browser(webtest.temp_profile("offline"), webtest.PHONE)
    try:
        tab = browser.first_tab()
        webtest.start_game(tab, server.url)
        wait_for("the service worker to be active (navigator.serviceWorker.ready)",
                 lambda: tab.evaluate("Promise.race([navigator.serviceWorker.ready.then(r => !!r.active && "
                                      "r.active.state === 'activated'), "
                                      "new Promise(done => setTimeout(() => done(false), 2000))])"), 120)

        def all_cached():
            paths = set(tab.evaluate(CACHED))
            missing = {p for p in wanted if p not in paths and not (p == "/index.html" and "/" in paths)}
            return True if not missing else None
        wait_for(f"the service worker to cache the game's files ({', '.join(sorted(wanted))})", all_cached, 180)
        url = server.url
        server.stop()
        server = None
        try:
            urllib.request.urlopen(url, timeout=5)
            raise Failure(f"{url} still answers after the server was stopped")
        except (urllib.error.URLError, OSError):
            pass
        tab.send("Page.reload")
        s = webtest.wait_for_playing(tab, 240)
        frames = s["frames"]
        wait_for("the game to go on playing offline",
                 lambda: (lambda st: st["frames"] > frames + 5)(tab.status()), 120)
        print(f"offline: the game plays from the service worker ({s['frames']} frames, wallet {s['coins']})")
        uncaught = [e for e in tab.errors if e.startswith("uncaught")]
        if uncaught:
            raise Failure(f"uncaught errors offline: {uncaught}")
    finally:
        browser.close()
        if server:
            server.stop()


if __name__ == "__main__":
    webtest.run(main)
