"""A second tab of the game in the same browser refuses to start (two games on one save would
overwrite each other's copies), while the first goes on playing.

Usage: test_second_tab.py WEB_DIR (or PORTLOT_WEB_DIR). Skipped while the page has no service
worker (sw.js) and list of files (files.json), the parts of the real page that come with it."""

import sys
import time

import webtest
from webtest import Failure, Skip, wait_for


def main():
    folder = webtest.web_dir(sys.argv)
    if not webtest.has_page_files(folder):
        raise Skip(f"{folder} has no sw.js and files.json yet: the page that refuses a second tab is not built")
    with webtest.Server(folder) as server:
        browser = webtest.Browser(webtest.temp_profile("tabs"), webtest.PHONE)
        try:
            first = browser.first_tab()
            webtest.start_game(first, server.url)
            second = browser.new_tab()
            webtest.navigate(second, server.url)
            page = wait_for("the second tab to refuse (page phase 'refused')",
                            lambda: (lambda p: p if p.get("phase") in ("refused", "playing", "failed") else None)(
                                second.page()), 120)
            if page["phase"] != "refused":
                raise Failure(f"the second tab went to phase {page['phase']!r} instead of refusing")
            # It stays refused: no game starts behind it.
            time.sleep(2)
            if second.page().get("phase") != "refused" or (second.status() or {}).get("frames"):
                raise Failure(f"the second tab started a game after refusing: {second.page()}")
            s = first.status()
            if first.page().get("phase") != "playing" or not s or s.get("scene") != "Port":
                raise Failure(f"the first tab stopped playing when the second opened: {first.page()}")
            print(f"the second tab refused; the first plays on ({s['frames']} frames)")
        finally:
            browser.close()


if __name__ == "__main__":
    webtest.run(main)
