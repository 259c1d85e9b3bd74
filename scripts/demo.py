#!/usr/bin/python3
"""A short tour of the client on a virtual display, for machines without one: the reference
service with a demo account and a few addresses, the login window, the registration window,
then the main window after signing in, its close button fading in under the pointer, and the
skinned message box an empty address brings up.
Screenshots go to the folder given as the last argument: the screen at each stop, and each
window alone (-window), as docs/ shows them."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))

from cases import LOGIN, MAIN, REGISTER, WINDOW_MS, REPLY_MS, register_account, log_in  # noqa: E402
from harness import Case, top_window, wait_until  # noqa: E402

# On the main window (722 pixels wide): a point on the close button, and one inside its face
# clear of its glyph, where the fade's red shows.
CLOSE_BUTTON = (700, 10)
CLOSE_FACE = (688, 4)
# The caption buttons' corner of the window, as the fade picture shows it (4 times enlarged).
CAPTION_CORNER = (602, 0, 120, 26)
FADE_FRAMES = 8
BOX_FADE_S = 0.5


class Paths:
    def __init__(self, windows, native, artifacts):
        self.client = os.path.join(windows, "app", "zelvor.exe")
        self.driver = os.path.join(windows, "tools", "uidriver.exe")
        self.service = os.path.join(native, "service", "zelvor-service")
        self.artifacts = artifacts


def shots(case, suffix):
    """The screen, then the top-most window alone."""
    print("demo: " + case.screenshot(suffix))
    _, x, y, width, height = top_window()
    print("demo: " + case.screenshot(suffix + "-window", crop=(x, y, width, height)))


def redness(png, point):
    rgb = subprocess.run(["/usr/bin/convert", png, "-format", "%%[fx:int(255*p{%d,%d}.r)] "
                          "%%[fx:int(255*p{%d,%d}.g)] %%[fx:int(255*p{%d,%d}.b)]" % (point * 3), "info:"],
                         capture_output=True, text=True, timeout=30, check=True).stdout.split()
    r, g, b = (int(c) for c in rgb)
    return r - (g + b) // 2


def read_window(wid, png):
    with tempfile.NamedTemporaryFile(suffix=".xwd") as raw:
        subprocess.run(["xwd", "-id", wid, "-silent"], stdout=raw, timeout=30, check=True)
        subprocess.run(["/usr/bin/convert", "xwd:" + raw.name, png], timeout=30, check=True)


def caption_fade(case):
    """The close button before the pointer comes, half way through its 160 ms fade and at its
    end, side by side. The fade runs in the client while the window is read over and over;
    the frame whose red lies nearest half way between the first look and the last is kept."""
    wid, x, y, _, _ = top_window()
    with tempfile.TemporaryDirectory() as scratch:
        plain = os.path.join(scratch, "plain.png")
        read_window(wid, plain)
        raws = [os.path.join(scratch, "%d.xwd" % i) for i in range(FADE_FRAMES)]
        subprocess.run(["xdotool", "mousemove", str(x + CLOSE_BUTTON[0]), str(y + CLOSE_BUTTON[1])], check=True)
        for raw in raws:
            with open(raw, "wb") as out:
                subprocess.run(["xwd", "-id", wid, "-silent"], stdout=out, timeout=30, check=True)
        time.sleep(0.5)
        full = os.path.join(scratch, "full.png")
        read_window(wid, full)
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
        frames = []
        for raw in raws:
            png = raw[:-4] + ".png"
            subprocess.run(["/usr/bin/convert", "xwd:" + raw, png], timeout=30, check=True)
            frames.append(png)
        low, high = redness(plain, CLOSE_FACE), redness(full, CLOSE_FACE)
        middle = min(frames, key=lambda f: abs(redness(f, CLOSE_FACE) - (low + high) / 2))
        print("demo: close button red %d plain, %d kept, %d full" % (low, redness(middle, CLOSE_FACE), high))
        corner = "%dx%d+%d+%d" % (CAPTION_CORNER[2], CAPTION_CORNER[3], CAPTION_CORNER[0], CAPTION_CORNER[1])
        path = os.path.join(case.paths.artifacts, "demo-4-caption-fade.png")
        subprocess.run(["/usr/bin/convert"] +
                       sum([["(", f, "-crop", corner, "+repage", "-scale", "400%", ")"]
                            for f in (plain, middle, full)], []) +
                       ["-bordercolor", "white", "-border", "4", "+append", path], timeout=60, check=True)
        print("demo: " + path)


def message_box(case):
    """The skinned message box "添加" shows for an empty address, then closed by its OK."""
    case.driver.run(["settext", MAIN, "编辑框1", ""], ["click", MAIN, "按钮1"], ["msgbox", REPLY_MS])
    # Its fade-in (half a second) is done before the picture is taken.
    time.sleep(BOX_FADE_S)
    shots(case, "-5-message-box")
    case.driver.run(["answer"])


def main():
    windows, native, artifacts = sys.argv[1:4]
    with Case("demo", Paths(windows, native, artifacts)) as case:
        case.start_service()
        register_account(addresses=[("http://www.example.com/", 3),
                                    ("https://news.example.org/today", 2),
                                    ("www.example.net/shop", 1)])
        case.start_client()
        case.driver.run(["wait", LOGIN, WINDOW_MS])
        wait_until(lambda: " 个" in case.driver.text(LOGIN, "标签5"), REPLY_MS / 1000,
                   "the service's statistics")
        shots(case, "-1-login")
        case.driver.run(["click", LOGIN, "按钮2"], ["wait", REGISTER, REPLY_MS])
        shots(case, "-2-register")
        case.driver.run(["close", REGISTER], ["waitgone", REGISTER, REPLY_MS])
        log_in(case)
        case.driver.run(["waitrows", MAIN, "超级列表框1", 3, REPLY_MS])
        shots(case, "-3-main")
        caption_fade(case)
        message_box(case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
