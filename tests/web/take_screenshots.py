"""Takes the README's pictures of the game in the browser: the yard with its interface on a phone
(915x412 CSS pixels at device pixel ratio 2.625) and on a tablet (1180x820 at 2), into docs/.
Not a test; run it again after the look of the game changes:

    /usr/bin/python3 tests/web/take_screenshots.py build/web docs
"""

import base64
import os
import sys

import webtest

SHOTS = (("browser_phone.png", webtest.PHONE), ("browser_tablet.png", webtest.TABLET))


def main():
    folder = webtest.web_dir(sys.argv)
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "docs")
    with webtest.Server(folder) as server:
        for name, metrics in SHOTS:
            browser = webtest.Browser(webtest.temp_profile("shot"), metrics)
            try:
                tab = browser.first_tab()
                s = webtest.start_game(tab, server.url)
                # Past the welcome tip's ten seconds, with the automatic scale settled: the yard as a
                # player sees it.
                frames = s["frames"]
                webtest.wait_for("the welcome tip to close", lambda: not webtest.find(
                    tab.status(), path_end="/Canvas/YardTip"), 300)
                webtest.wait_for("some frames more", lambda: tab.status()["frames"] > frames + 30, 300)
                shot = tab.send("Page.captureScreenshot", {"format": "png"})["data"]
                path = os.path.join(out, name)
                with open(path, "wb") as f:
                    f.write(base64.b64decode(shot))
                print(f"{path}: {metrics['width']}x{metrics['height']} at {metrics['deviceScaleFactor']}")
            finally:
                browser.close()


if __name__ == "__main__":
    webtest.run(main)
