"""The page on a phone (915x412 CSS pixels at device pixel ratio 2.625) and on a tablet: it loads
with no console error, the canvas fills the screen at the device's pixels, the interface lies on
the screen where a finger reaches it, and the picture is the yard (sky above, many colours), not
a blank canvas.

Usage: test_page_load.py WEB_DIR (or PORTLOT_WEB_DIR)."""

import sys

import webtest
from webtest import Failure

# Colour statistics of a screenshot, worked out in the page itself (no image library needed): how
# many distinct colours (at 5 bits a channel), the share of the commonest, and the mean colour of
# the top band of the picture.
PICTURE_STATS = """
(async () => {
  const blob = await (await fetch('data:image/png;base64,%s')).blob();
  const bitmap = await createImageBitmap(blob);
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d');
  context.drawImage(bitmap, 0, 0);
  const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
  const counts = new Map();
  for (let i = 0; i < data.length; i += 4 * 7) {
    const key = (data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let most = 0, total = 0;
  for (const n of counts.values()) { most = Math.max(most, n); total += n; }
  // The sky: a band across the middle of the top, clear of the buttons at the corners.
  const band = [0, 0, 0]; let n = 0;
  for (let y = Math.floor(bitmap.height * 0.02); y < bitmap.height * 0.1; y += 3)
    for (let x = Math.floor(bitmap.width * 0.35); x < bitmap.width * 0.65; x += 5) {
      const i = 4 * (y * bitmap.width + x);
      band[0] += data[i]; band[1] += data[i + 1]; band[2] += data[i + 2]; n++;
    }
  return {width: bitmap.width, height: bitmap.height, colours: counts.size, commonest: most / total,
          sky: band.map(v => v / n)};
})()
"""


def check(tab, server, metrics):
    name = f"{metrics['width']}x{metrics['height']} at {metrics['deviceScaleFactor']}"
    s = webtest.start_game(tab, server.url)
    # A few more frames: the automatic scale settles and the first tip shows.
    frames = s["frames"]
    s = webtest.wait_for("ten more frames", lambda: (lambda st: st if st["frames"] >= frames + 10 else None)(
        tab.status()), 120)
    problems = []
    if s["scene"] != "Port":
        problems.append(f"the scene is {s['scene']!r}, not the yard")
    if s["saveProblem"] != 0 or s["recovered"]:
        problems.append(f"a new save reports a problem: saveProblem {s['saveProblem']}, recovered {s['recovered']}")
    css = tab.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                       " return [r.width, r.height, innerWidth, innerHeight, devicePixelRatio,"
                       " !!document.querySelector('meta[name=viewport]')]; })()")
    width, height, inner_w, inner_h, ratio, viewport_meta = css
    if not viewport_meta:
        problems.append("the page has no viewport meta tag")
    if abs(width - metrics["width"]) > 1 or abs(height - metrics["height"]) > 1 or inner_w != metrics["width"]:
        problems.append(f"the canvas is {width}x{height} CSS pixels in a {inner_w}x{inner_h} viewport, "
                        f"not the screen's {metrics['width']}x{metrics['height']}")
    if abs(ratio - metrics["deviceScaleFactor"]) > 1e-6:
        problems.append(f"the page sees a pixel ratio of {ratio}")
    want = (metrics["width"] * metrics["deviceScaleFactor"], metrics["height"] * metrics["deviceScaleFactor"])
    drawn = s["drawn"]
    if abs(drawn[0] - want[0]) > 1.5 or abs(drawn[1] - want[1]) > 1.5:
        problems.append(f"the game draws {drawn[0]}x{drawn[1]} pixels, not the screen's {want[0]:.0f}x{want[1]:.0f}")
    # Everything the interface shows lies on the screen, and the stick and the wallet are there.
    for e in s["ui"]:
        x, y, w, h = e["rect"]
        if x < -1 or y < -1 or x + w > metrics["width"] + 1 or y + h > metrics["height"] + 1:
            problems.append(f"{e['kind']} {e['path']} ({e['text']!r}) at {[round(v) for v in e['rect']]} lies off "
                            f"the {metrics['width']}x{metrics['height']} screen")
    for kind, path in (("Joystick", None), ("Label", "/Canvas/CoinText")):
        if not webtest.find(s, kind=kind, path_end=path):
            problems.append(f"no {kind} {path or ''} on screen")
    shot = tab.send("Page.captureScreenshot", {"format": "png"})["data"]
    stats = tab.evaluate(PICTURE_STATS % shot)
    if stats["width"] != round(want[0]) and abs(stats["width"] - want[0]) > 1.5:
        problems.append(f"the screenshot is {stats['width']}x{stats['height']}")
    if stats["colours"] < 150 or stats["commonest"] > 0.6:
        problems.append(f"the picture looks blank: {stats['colours']} colours, the commonest covers "
                        f"{stats['commonest']:.0%}")
    red, green, blue = stats["sky"]
    if not (blue > red + 20 and blue > 120):
        problems.append(f"no sky at the top of the picture: its mean colour is {[round(v) for v in stats['sky']]}")
    if tab.errors:
        problems.append(f"console errors: {tab.errors}")
    print(f"{name}: {s['frames']} frames, drawn {drawn}, {stats['colours']} colours, sky "
          f"{[round(v) for v in stats['sky']]}, {len(s['ui'])} interface elements")
    return [f"{name}: {p}" for p in problems]


def main():
    folder = webtest.web_dir(sys.argv)
    problems = []
    with webtest.Server(folder) as server:
        for metrics in (webtest.PHONE, webtest.TABLET):
            browser = webtest.Browser(webtest.temp_profile("page"), metrics)
            try:
                problems += check(browser.first_tab(), server, metrics)
            finally:
                browser.close()
    if problems:
        raise Failure("\n  " + "\n  ".join(problems))


if __name__ == "__main__":
    webtest.run(main)
