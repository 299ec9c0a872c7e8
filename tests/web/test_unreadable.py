"""A save the browser's storage will not give back is never played over. The page reads the save
again a few times; while the storage keeps failing, the game does not start on an empty folder
(whose first copy would write a new game over the stored one) but says so and waits for "Try
again", with the stored save untouched. A read that fails twice and then works starts the game
on the stored save.

The failures are made in the page itself: before the page's scripts run, the storage's key cursor
(what the save's reading starts with) is made to throw a given number of times.

Usage: test_unreadable.py WEB_DIR (or PORTLOT_WEB_DIR)."""

import sys
import time

import webtest
from webtest import Failure, wait_for

SAVE = "/save/portlot/prefs.sqlite3"


def failing_reads(count):
    return ("window.portlotFailReads = %d;"
            "const portlotOpen = IDBIndex.prototype.openKeyCursor;"
            "IDBIndex.prototype.openKeyCursor = function () {"
            "  if (window.portlotFailReads-- > 0) throw new DOMException('made to fail', 'UnknownError');"
            "  return portlotOpen.apply(this, arguments); };" % count)


def main():
    folder = webtest.web_dir(sys.argv)
    with webtest.Server(folder) as server:
        browser = webtest.Browser(webtest.temp_profile("unreadable"), webtest.PHONE)
        try:
            tab = browser.first_tab()
            webtest.start_game(tab, server.url)
            wait_for("a first copy of the save in the browser's storage",
                     lambda: tab.evaluate("Module.portlotLastStored || null"), 60)

            # The storage fails every read: the page says so and starts no game.
            script = tab.send("Page.addScriptToEvaluateOnNewDocument", {"source": failing_reads(1000)})["identifier"]
            left_at = tab.evaluate("Date.now()")
            tab.send("Page.reload")
            time.sleep(0.5)
            page = wait_for("the page to say the save could not be read (phase 'failed')",
                            lambda: (lambda p: p if p.get("phase") in ("failed", "playing") else None)(tab.page()),
                            120)
            if page["phase"] != "failed":
                raise Failure(f"the page started a game on storage it could not read: {page}")
            shown = tab.evaluate("document.body.innerText")
            if "could not be read" not in shown:
                raise Failure(f"the page does not say the save could not be read: {shown!r}")
            time.sleep(3)
            if (tab.status() or {}).get("frames"):
                raise Failure("a game runs behind the message")
            stored = webtest.stored_files(tab)
            if not isinstance(stored, dict) or not stored.get(SAVE):
                raise Failure(f"the save is gone from the browser's storage: {stored}")
            # A new game would have made a new save file; the stored one dates from the first start.
            if stored[SAVE][0] > left_at:
                raise Failure(f"a new save was written over the stored one after the reload: {stored}")
            print(f"storage failing: the page refused to start, the stored save is untouched ({len(stored)} entries)")

            # Two failures, then the storage answers: the game starts on the stored save.
            tab.send("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})
            tab.send("Page.addScriptToEvaluateOnNewDocument", {"source": failing_reads(2)})
            tab.send("Page.reload")
            time.sleep(0.5)
            webtest.wait_for_playing(tab)
            read = tab.evaluate("portlotStored && portlotStored[%r]" % SAVE)
            if read != stored[SAVE][0]:
                raise Failure(f"the game did not start on the stored save (read {read}, stored {stored[SAVE][0]})")
            if tab.evaluate("window.portlotFailReads") > 0:
                raise Failure("the failures were never reached: the test proves nothing")
            print("two failed reads, then the game started on the stored save")
        finally:
            browser.close()


if __name__ == "__main__":
    webtest.run(main)
