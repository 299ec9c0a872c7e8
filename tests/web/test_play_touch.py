"""A phone's play, by finger: real touch events (never mouse events) push the on-screen stick and
walk the character to a container's doors, open it, buy it, close the advert that follows, sell
the car; the wallet drops by the container's price and rises by the car's price plus its plate's.
Then a reload of the page, at once, keeps that wallet.

Usage: test_play_touch.py WEB_DIR (or PORTLOT_WEB_DIR)."""

import re
import sys
import time

import webtest
from webtest import Failure, find, wait_for


def money(text):
    digits = re.sub(r"[^0-9]", "", text or "")
    if not digits:
        raise Failure(f"no amount in {text!r}")
    return int(digits)


def showing(tab, path_end, kind="Button"):
    """A condition: the status, once an element whose path ends so is on screen."""
    def condition():
        s = tab.status()
        return s if find(s, kind=kind, path_end=path_end) else None
    return condition


class Stick:
    """A finger held on the on-screen stick, pushed toward (dx, dy) (screen pixels from its middle)."""

    def __init__(self, tab, status):
        sticks = find(status, kind="Joystick")
        if not sticks:
            raise Failure("the yard shows no on-screen stick")
        x, y, w, h = sticks[0]["rect"]
        self.tab, self.cx, self.cy, self.reach = tab, x + w / 2, y + h / 2, w * 0.45
        self.at = None

    def push(self, dx, dy):
        target = (self.cx + dx * self.reach, self.cy + dy * self.reach)
        if self.at is None:
            self.tab.touch("touchStart", [(0, (self.cx, self.cy))])
            self.at = (self.cx, self.cy)
        # The finger slides there in a few moves, as a thumb does.
        for i in range(1, 6):
            x = self.at[0] + (target[0] - self.at[0]) * i / 5
            y = self.at[1] + (target[1] - self.at[1]) * i / 5
            self.tab.touch("touchMove", [(0, (x, y))])
            time.sleep(0.03)
        self.at = target

    def release(self):
        if self.at is not None:
            self.tab.touch("touchEnd", [])
            self.at = None


def walk_to_affordable_doors(tab, status):
    """Walks up to the doors of the container ahead; when the wallet cannot pay for it, along the
    row of containers until one it can. Returns the status at those doors."""
    stick = Stick(tab, status)
    start = status["player"]
    stick.push(0, -1)  # up: away from the camera, toward the containers
    s = wait_for("the buy button at a container's doors after walking up with the stick", showing(tab, "/ButtonBuy"),
                 240)
    walked = s["player"]
    print(f"walked by touch from {start} to {walked}")
    if abs(walked[2] - start[2]) < 3:
        raise Failure(f"the character hardly moved: {start} -> {walked}")
    # Along the row: one lot on, then back past the first to the lots on its other side.
    seen = set()
    last = 0
    for direction in (1, -1, -1, -1, None):
        near = s["nearestContainer"]
        if near and near["onOffer"] and not near["crystal"] and near["price"] <= s["coins"]:
            stick.release()
            if last:
                # A walk along the row may slide past the doors' zone: a short step back.
                time.sleep(2)
                if not find(tab.status(), kind="Button", path_end=near["path"] + "/ButtonBuy"):
                    stick.push(-last * 0.5, 0)
                    wait_for("the buy button again after stepping back", showing(tab, near["path"] + "/ButtonBuy"),
                             120, every=0.1)
                    stick.release()
            return tab.status()
        if direction is None:
            break
        print(f"{near['path']} costs {near['price']}, the wallet holds {s['coins']}: on along the row")
        seen.add(near["path"])
        stick.push(direction, 0)
        last = direction

        def next_doors():
            st = tab.status()
            n = st.get("nearestContainer") or {}
            return st if find(st, kind="Button", path_end="/ButtonBuy") and n.get("path") not in seen else None
        s = wait_for("the buy button of the next container along the row", next_doors, 300)
    stick.release()
    raise Failure("found no container the wallet can pay for")


def tap(tab, status, path_end):
    found = find(status, kind="Button", path_end=path_end)
    if not found:
        raise Failure(f"no button {path_end} on screen: {[e['path'] for e in status['ui'] if e['kind'] == 'Button']}")
    tab.tap_element(found[0])
    return found[0]


def main():
    folder = webtest.web_dir(sys.argv)
    with webtest.Server(folder) as server:
        browser = webtest.Browser(webtest.temp_profile("touch"), webtest.PHONE)
        try:
            tab = browser.first_tab()
            s = webtest.start_game(tab, server.url)
            # What reaches the page: touches only, no mouse (the game must play by finger alone).
            tab.evaluate("window.portlotInput = {touch: 0, mouse: 0};"
                         "addEventListener('touchstart', () => portlotInput.touch++, true);"
                         "for (const name of ['mousedown', 'mouseup', 'click'])"
                         "  addEventListener(name, () => portlotInput.mouse++, true);"
                         "addEventListener('pointerdown', e => {"
                         "  if (e.pointerType === 'mouse') portlotInput.mouse++; }, true); true")
            before = s["coins"]
            s = walk_to_affordable_doors(tab, s)
            # Let the walk come to rest, so the menu opens where the character stands.
            time.sleep(0.5)
            s = wait_for("the buy button still at the doors", showing(tab, "/ButtonBuy"), 60)
            container = s["nearestContainer"]
            print(f"at the doors of {container['path']}, price {container['price']}, wallet {s['coins']}")
            tap(tab, s, container["path"] + "/ButtonBuy")
            s = wait_for("the buy menu to open after the tap", showing(tab, container["path"] + "/BuyMenu/Buy"), 60)
            wallet = s["coins"]
            tap(tab, s, container["path"] + "/BuyMenu/Buy")

            def paid():
                st = tab.status()
                return st if st["coins"] != wallet else None
            s = wait_for("the wallet to change after tapping Buy", paid, 60)
            if s["coins"] != wallet - container["price"]:
                raise Failure(f"buying for {container['price']} took the wallet from {wallet} to {s['coins']}")
            print(f"bought: wallet {wallet} -> {s['coins']}")
            wallet = s["coins"]

            # The doors stay shut for seconds; an advert may come after the purchase, closed with its
            # button once its own seconds are up.
            closed_at = [0.0]

            def doors_open():
                st = tab.status()
                if find(st, kind="Button", path_end="/Advert/Close"):
                    # One tap, given a few seconds to reach the game's next frames.
                    if time.monotonic() - closed_at[0] > 5:
                        tap(tab, st, "/Advert/Close")
                        closed_at[0] = time.monotonic()
                        print("closed the advert after the purchase")
                    return None
                return st if find(st, kind="Button", path_end=container["path"] + "/ButtonSell") else None
            s = wait_for("the sell button once the doors have opened (closing any advert on the way)", doors_open,
                         400, every=0.5)
            tap(tab, s, container["path"] + "/ButtonSell")
            s = wait_for("the sell menu", showing(tab, container["path"] + "/SellMenu/Sell"), 60)
            # The plate's price comes a few frames after the car.
            time.sleep(1.0)
            s = tab.status()
            car = money(s["nearestContainer"]["carPrice"])
            plate_label = find(s, kind="Label", path_end=container["path"] + "/SellMenu/PriceN")
            if not plate_label:
                raise Failure("the sell menu shows no plate price")
            plate = money(plate_label[0]["text"])
            tap(tab, s, container["path"] + "/SellMenu/Sell")

            def sold():
                st = tab.status()
                return st if st["coins"] != wallet else None
            s = wait_for("the wallet to change after tapping Sell", sold, 60)
            if s["coins"] != wallet + car + plate:
                raise Failure(f"selling a car of {car} with a plate of {plate} took the wallet from {wallet} "
                              f"to {s['coins']}")
            print(f"sold: car {car} + plate {plate}: wallet {wallet} -> {s['coins']}")
            wallet = s["coins"]
            if wallet == before:
                print("(the car paid exactly what the container cost)")

            seen = tab.evaluate("portlotInput")
            if seen["mouse"] or not seen["touch"]:
                raise Failure(f"the page saw {seen['touch']} touches and {seen['mouse']} mouse events")
            print(f"played with {seen['touch']} touches and no mouse event")

            # A reload at once keeps the wallet: the page being closed hands the sale to the browser's
            # storage in its last moment, whether or not the copy made each second has run since.
            tab.send("Page.reload")
            time.sleep(0.5)
            s = webtest.wait_for_playing(tab)
            if s["coins"] != wallet:
                raise Failure(f"the reload brought back a wallet of {s['coins']}, not {wallet}; "
                              f"storage holds {webtest.stored_files(tab)}; console: {tab.console[-20:]}")
            if s["recovered"]:
                raise Failure("the save came back from a backup after a plain reload")
            print(f"reloaded: wallet {s['coins']}")
            if tab.errors:
                raise Failure(f"console errors: {tab.errors}")
        finally:
            browser.close()


if __name__ == "__main__":
    webtest.run(main)
