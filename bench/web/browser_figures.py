#!/usr/bin/env python3
"""The browser build's figures in headless Chromium, measured in one run on this machine:

  - the time to the game's first frame, from a cold cache (a new profile) and a warm one (the
    same profile again, the files in the service worker's cache);
  - frames per second in Chromium against the native window, at the same size and quality, one
    after the other: each plays the yard for the same time from a new save, and the scene scale
    each settled on is printed beside it (both follow the frame rate).

  python3 bench/web/browser_figures.py [build/web] [--seconds 20] [--size 1280x720] [--quality Medium]

Needs the web build, the release build (build/release/portlot) and Xvfb for the native window.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

import webtest  # noqa: E402  (the browser tests' own server and DevTools client)


def first_frame(folder, profile, url):
    browser = webtest.Browser(profile, metrics=webtest.PHONE)
    try:
        tab = browser.first_tab()
        webtest.start_game(tab, url)
        ready = tab.evaluate("window.portlotPage && window.portlotPage.readyAt")
        if not ready:
            raise webtest.Failure("the page did not say when its first frame came")
        # The service worker's copy of every file is made before the next start reads from it.
        tab.evaluate("navigator.serviceWorker ? navigator.serviceWorker.ready.then(() => true) : true", timeout=120)
        return ready / 1000.0
    finally:
        browser.close()


def browser_fps(url, width, height, seconds):
    profile = tempfile.mkdtemp(prefix="portlot-fps-")
    metrics = {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False}
    browser = webtest.Browser(profile, metrics=metrics)
    try:
        tab = browser.first_tab()
        webtest.start_game(tab, url)
        time.sleep(3)  # past the first frames and the scale's first judgements
        start = tab.status()
        t0 = time.monotonic()
        time.sleep(seconds)
        end = tab.status()
        elapsed = time.monotonic() - t0
        return (end["frames"] - start["frames"]) / elapsed, end["sceneScale"], end["drawn"]
    finally:
        browser.close()


def native_fps(game, width, height, seconds, quality):
    save = tempfile.mkdtemp(prefix="portlot-native-")
    command = ["xvfb-run", "-a", "-s", f"-screen 0 {width + 64}x{height + 64}x24", game, "--seconds",
               str(seconds + 3), "--window-size", f"{width}x{height}", "--save-dir", save]
    if quality:
        command += ["--quality", quality]
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)
    out = subprocess.run(command, capture_output=True, text=True, env=env, timeout=seconds * 10 + 120).stdout
    played = re.search(r"played (\d+) frames \(([\d.]+) s\)", out)
    scale = re.search(r"scene drawn at \w+, (\d+) %", out)
    if not played:
        raise webtest.Failure("the native window said nothing of its frames:\n" + out)
    # The game's seconds are wall-clock seconds in the window (it holds the display's pace).
    return int(played.group(1)) / float(played.group(2)), (int(scale.group(1)) / 100.0 if scale else None)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web", nargs="?", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--seconds", type=int, default=20)
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--quality", default="Medium")
    args = parser.parse_args()
    folder = webtest.web_dir([None, args.web])
    width, height = (int(v) for v in args.size.split("x"))
    game = os.path.join(ROOT, "build", "release", "portlot")

    with webtest.Server(folder) as server:
        profile = tempfile.mkdtemp(prefix="portlot-first-")
        cold = first_frame(folder, profile, server.url)
        warm = first_frame(folder, profile, server.url)
        print(f"first frame (phone size, headless Chromium): cold cache {cold:.2f} s, warm cache {warm:.2f} s")
        fps, scale, drawn = browser_fps(f"{server.url}?quality={args.quality}", width, height, args.seconds)
    n_fps, n_scale = native_fps(game, width, height, args.seconds, args.quality)
    print(f"frames per second at {width}x{height}, {args.quality}: Chromium {fps:.1f} (scene at {scale:.0%}, "
          f"canvas {drawn[0]}x{drawn[1]}), native window {n_fps:.1f} (scene at "
          f"{'?' if n_scale is None else f'{n_scale:.0%}'})")


if __name__ == "__main__":
    main()
