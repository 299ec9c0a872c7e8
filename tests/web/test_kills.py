"""Kills of the browser at random moments of play, each followed by a restart on the same profile:
the save never comes back torn (from a backup, or empty) and never holds less than the last copy
the page said it finished.

Each round starts Chromium on the profile, waits until the game plays, watches a rewarded advert
by touch (it pays 500,000 coins at its end, so the wallet only grows), and kills the browser's
whole process group with SIGKILL at a random moment from a little before the reward to six
seconds after it: before the copy into IndexedDB, while it runs, or after it. The next round's
start checks what the previous one left.

Usage: test_kills.py WEB_DIR (or PORTLOT_WEB_DIR). PORTLOT_WEB_KILLS sets the number of kills
(default 50), PORTLOT_WEB_SEED the random moments."""

import os
import random
import sys
import time

import webtest
from webtest import Failure, find, wait_for

# A small window: the saves are what is tested here, and a small canvas keeps the frames coming
# on the software renderer.
SMALL = {"width": 480, "height": 270, "deviceScaleFactor": 1, "mobile": True}


def last_stored(tab):
    try:
        return tab.evaluate("Module.portlotLastStored || null", timeout=5)
    except Failure:
        return None


def main():
    folder = webtest.web_dir(sys.argv)
    kills = int(os.environ.get("PORTLOT_WEB_KILLS", "50"))
    seed = int(os.environ.get("PORTLOT_WEB_SEED", str(int(time.time()))))
    rng = random.Random(seed)
    print(f"{kills} kills, seed {seed}")
    profile = webtest.temp_profile("kills")
    torn = lost = rewards = 0
    floor = None  # the wallet the last finished copy of the previous round held
    started = time.monotonic()
    with webtest.Server(folder) as server:
        for round_ in range(kills + 1):
            browser = webtest.Browser(profile, SMALL)
            try:
                tab = browser.first_tab()
                s = webtest.start_game(tab, server.url)
                if s["recovered"] or s["saveProblem"] != 0:
                    torn += 1
                    print(f"round {round_}: TORN: recovered {s['recovered']}, saveProblem {s['saveProblem']}, "
                          f"wallet {s['coins']}")
                if floor is not None and s["coins"] < floor["coins"]:
                    lost += 1
                    print(f"round {round_}: LOST: the wallet is {s['coins']}, the last finished copy held "
                          f"{floor['coins']}")
                if round_ == kills:
                    break
                coins_at_start = s["coins"]
                offer = wait_for("the rewarded advert's offer on screen", lambda: (lambda st: find(
                    st, kind="Button", path_end="/Canvas/RewardedOffer") or None)(tab.status()), 120)
                tab.tap_element(offer[0])
                wait_for("the rewarded advert to show after the tap", lambda: find(tab.status(), path_end="/Advert"),
                         60)

                # The advert's last seconds: from here the reward is at most two seconds away.
                def near_end():
                    st = tab.status()
                    seconds = find(st, kind="Label", path_end="/Advert/Countdown/Seconds")
                    if not find(st, path_end="/Advert") or st["coins"] != coins_at_start:
                        return st
                    return st if seconds and seconds[0]["text"].isdigit() and int(seconds[0]["text"]) <= 2 else None
                wait_for("the advert's last two seconds", near_end, 180, every=0.1)
                play = rng.uniform(0.5, 6.0)
                time.sleep(play)
                stored = last_stored(tab)
                s = tab.status()
                rewards += s["coins"] > coins_at_start
                browser.kill()
                if stored:
                    floor = stored
                print(f"round {round_}: killed {play:.1f} s after the advert's last two seconds began, "
                      f"wallet {s['coins']} (writes {s['writes']}), last finished copy {stored}")
                if tab.errors:
                    print(f"round {round_}: console errors: {tab.errors}")
            finally:
                browser.close()
    minutes = (time.monotonic() - started) / 60
    print(f"kills {kills}, torn {torn}, lost {lost} ({rewards} rewards paid before a kill; {minutes:.1f} minutes)")
    if torn or lost:
        raise Failure(f"{torn} torn and {lost} lost saves in {kills} kills")
    if kills and floor is None:
        raise Failure("no copy into the browser's storage was ever reported finished")


if __name__ == "__main__":
    webtest.run(main)
