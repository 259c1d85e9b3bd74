#!/usr/bin/python3
"""A random-input soak of the client against the reference service: random clicks, double and
right clicks, drags, wheel turns, keys and typed texts (Chinese among them) on whatever windows
the client shows, its caption buttons included. After every action each shown window must answer
a message within 5 s, no crash debugger may start, and a client that ends must end with 0; a new
one is then started. The client is logged in most of the time. A seed makes a run repeatable:
the same seed makes the same choices for as long as the client shows the same windows.

Usage: input_soak.py --client EXE --driver EXE --service BIN --artifacts DIR [--seed N] [--minutes M]
Prints its figures at the end; exits 1 when anything failed."""
import argparse
import collections
import os
import random
import re
import subprocess
import sys
import time

from cases import ACCOUNT, LOGIN, MAIN, PASSWORD, REGISTER, REPLY_MS, WINDOW_MS, fill_login, register_account
from harness import WINE_RUN, Case, CaseFailure, wine_env

ANSWER_LIMIT_MS = 5000
LOGGED_OUT_ACTIONS = 8  # actions the client may spend logged out before the soak logs it in
LOG_IN_AT_START = 0.9   # how often a new client is logged in at once
CAPTION_STRIP = (140, 26)  # the top-right part of a window where its caption buttons are
ACTIONS = {"click": 30, "double": 8, "right": 8, "drag": 8, "wheel": 8, "key": 18, "text": 14, "caption": 3}
MOUSE_ACTIONS = ("click", "double", "right", "drag", "wheel", "caption")
KEYS = ["tab", "shift+tab", "enter", "escape", "space", "up", "down", "left", "right", "home", "end",
        "backspace", "delete", "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+x", "ctrl+z", "shift+end", "alt+f4"]
TEXTS = ["http://soak.example/", "http://中文.example/路径?页=1", "网址测试", "张三", "测试员", "30",
         "0", "-1", "99999999999", "！＠＃￥％……＆＊（）", "a" * 120, "长" * 60, "http://", "www.例子.com"]
ALPHABET = "abcxyz019:/.?&=%@-_ 中文测试网址刷流量账号密码昵称邮箱，。、；：？！"


class Shown:
    """One line of `uidriver shown`: a visible top-level window of the client."""

    def __init__(self, line):
        handle, iconic, rect, ms, self.cls, self.title = (line.split("\t") + [""])[:6]
        self.handle, self.iconic, self.ms = handle, iconic == "1", float(ms)
        self.rect = [int(v) for v in rect.split()]

    def name(self):
        return "%s %r" % (self.cls, self.title)


def screen_size():
    dimensions = subprocess.run(["xdpyinfo"], capture_output=True, text=True, timeout=30).stdout
    width, height = re.search(r"dimensions:\s+(\d+)x(\d+)", dimensions).groups()
    return int(width), int(height)


class Soak:
    def __init__(self, case, seed, log):
        self.case, self.driver, self.seed, self.log = case, case.driver, seed, log
        self.rng = random.Random(seed)
        self.screen = screen_size()
        self.actions = collections.Counter()
        self.exits = collections.Counter()
        self.starts = self.logins = self.restores = self.number = 0
        self.longest = (0.0, "")
        self.failures = []
        self.client = self.pid = None
        self.logged_out = 0  # actions since the client was last seen logged in
        self.logged_in_actions = 0

    def fail(self, what):
        line = "action %d (seed %d): %s" % (self.number, self.seed, what)
        self.failures.append(line)
        self.log("FAILED " + line)
        try:
            self.log("screen: " + self.case.screenshot("-failure%d" % len(self.failures)))
        except Exception as error:  # a screenshot is a help, not a verdict
            self.log("no screenshot: %s" % error)

    def named(self, window):
        return "%s@%s" % (window, self.pid)

    def start_client(self):
        self.client = self.case.start_client()
        self.starts += 1
        self.log("client start %d" % self.starts)
        self.driver.run(["wait", LOGIN, WINDOW_MS])
        self.pid = self.driver.run(["owner", LOGIN]).strip()
        self.client.linux_pid()  # notes its prefix and start, which the crash check needs
        self.logged_out = 0
        if self.rng.random() < LOG_IN_AT_START:
            self.log_in()

    def log_in(self):
        self.logins += 1
        self.log("log in")
        fill_login(self.case, ACCOUNT, PASSWORD, self.named(LOGIN))
        # Refused or slow, the soak goes on with whatever shows.
        self.driver.run(["wait", self.named(MAIN), REPLY_MS], check=False)

    def end_client(self, killed_because=None):
        """Notes how the client ended (killed after a failure when it had not ended)."""
        if killed_because:
            self.client.kill()
            self.exits["killed: " + killed_because] += 1
        else:
            code = self.client.wait_exit(REPLY_MS / 1000)
            self.exits[code] += 1
            self.log("client ended with %s" % code)
            if code != 0:
                self.fail("the client ended with exit code %s" % code)
        self.case.clients.remove(self.client)
        self.client = None

    def check(self, shown=None):
        """The client's shown windows (what `uidriver shown` printed, or asks it now), each of
        which has answered; restores a minimised one and logs in when the client was logged
        out long enough. None once the client ended."""
        if self.client.crash_debuggers():
            self.fail("a crash debugger (winedbg) started for the client")
            self.end_client("crashed")
            return None
        if shown is None:
            shown = self.driver.run(["shown", self.pid])
        windows = [Shown(line) for line in shown.splitlines() if line]
        if not self.client.running():
            self.end_client()
            return None
        for window in windows:
            if window.ms < 0 or window.ms > ANSWER_LIMIT_MS:
                crashed = ", a crash debugger (winedbg) started" if self.client.crash_debuggers() else ""
                self.fail("%s gave no answer within %d ms%s" % (window.name(), ANSWER_LIMIT_MS, crashed))
                self.end_client("hung")
                return None
            self.longest = max(self.longest, (window.ms, window.name()))
        for window in windows:
            if window.iconic:
                self.restores += 1
                self.driver.run(["restore", window.handle])
        classes = {window.cls for window in windows}
        if "ZelvorMainWindow" in classes:
            self.logged_out = 0
        elif self.logged_out >= LOGGED_OUT_ACTIONS and classes & {"#32770", "#32768"} == set():
            if "ZelvorLoginWindow" in classes:
                self.log_in()
            elif "ZelvorRegisterWindow" in classes and self.logged_out >= 3 * LOGGED_OUT_ACTIONS:
                self.driver.run(["close", self.named(REGISTER)])
        return [window for window in windows if not window.iconic]

    def point_in(self, rect):
        left, top = max(rect[0], 0), max(rect[1], 0)
        right, bottom = min(rect[2], self.screen[0]), min(rect[3], self.screen[1])
        if right <= left or bottom <= top:  # off the screen: anywhere will do
            left, top, right, bottom = 0, 0, self.screen[0], self.screen[1]
        return self.rng.randrange(left, right), self.rng.randrange(top, bottom)

    def command(self, kind, window):
        """The uidriver command of one random action."""
        rng = self.rng
        if kind == "caption":
            r = window.rect
            x, y = self.point_in([max(r[0], r[2] - CAPTION_STRIP[0]), r[1], r[2], r[1] + CAPTION_STRIP[1]])
            return ["mouse", rng.choice(["click", "click", "double"]), x, y]
        if kind in ("click", "double", "right"):
            return ["mouse", kind] + list(self.point_in(window.rect))
        if kind == "drag":
            x, y = self.point_in(window.rect)
            to = self.point_in([x - 200, y - 200, x + 200, y + 200])
            return ["mouse", "drag", x, y] + list(to)
        if kind == "wheel":
            return ["mouse", "wheel"] + list(self.point_in(window.rect)) + [rng.choice([-3, -1, 1, 3])]
        if kind == "key":
            return ["keys"] + [rng.choice(KEYS) for _ in range(rng.randint(1, 3))]
        text = (rng.choice(TEXTS) if rng.random() < 0.5 else
                "".join(rng.choice(ALPHABET) for _ in range(rng.randint(1, 24))))
        return ["keys", "text:" + text]

    def act(self, windows):
        """Sends one random action; the client's windows are listed straight after it."""
        kind = self.rng.choices(list(ACTIONS), list(ACTIONS.values()))[0]
        window = self.rng.choice(windows) if windows else None
        if window is None and kind in MOUSE_ACTIONS:
            kind = "key"
        command = self.command(kind, window)
        self.number += 1
        self.actions[kind] += 1
        self.logged_out += 1
        if any(w.cls == "ZelvorMainWindow" for w in windows):
            self.logged_in_actions += 1
        self.log("#%d %s on %s" % (self.number, " ".join(map(str, command)), window.name() if window else "-"))
        return self.check(self.driver.run(command, ["shown", self.pid]))

    def run(self, minutes):
        end = time.monotonic() + minutes * 60
        windows = None
        while time.monotonic() < end:
            try:
                if self.client is None:
                    self.start_client()
                    windows = self.check()
                    continue
                windows = self.act(windows)
            except CaseFailure as failure:
                self.fail(str(failure))
                if self.client:
                    self.end_client("driver failed" if self.client.running() else None)
            except subprocess.TimeoutExpired as timeout:
                self.fail("uidriver did not end: %s" % timeout)
                if self.client:
                    self.end_client("driver hung")
        if self.client is not None:
            self.check()

    def figures(self):
        lines = ["actions sent: %d (%s), %d with the client logged in" % (self.number, ", ".join(
                     "%s %d" % (kind, self.actions[kind]) for kind in ACTIONS), self.logged_in_actions),
                 "client starts: %d, logins by the soak: %d, minimised windows restored: %d" % (
                     self.starts, self.logins, self.restores),
                 "client exits: %s" % (", ".join("%s: %d" % (("code %s" % code) if isinstance(code, int)
                                                            else code, count)
                                                 for code, count in sorted(self.exits.items(), key=str))
                                       or "none"),
                 "longest answer: %.1f ms (%s)" % self.longest,
                 "failures: %d" % len(self.failures)]
        return lines + ["  " + failure for failure in self.failures]


def main():
    parser = argparse.ArgumentParser()
    for option in ("client", "driver", "service", "artifacts"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--seed", type=int, default=random.SystemRandom().randrange(1 << 31))
    parser.add_argument("--minutes", type=float, default=10)
    paths = parser.parse_args()
    name = "input_soak_%d" % paths.seed
    os.makedirs(paths.artifacts, exist_ok=True)
    log_path = os.path.join(paths.artifacts, name + ".log")
    print("input soak: seed %d, %g minutes, %s (actions in %s)" % (paths.seed, paths.minutes,
                                                                   paths.client, log_path), flush=True)
    with open(log_path, "w") as log_file, Case(name, paths) as case:
        started = time.monotonic()

        def log(line):
            log_file.write("%8.2f %s\n" % (time.monotonic() - started, line))
            log_file.flush()
            if line.startswith("FAILED"):
                print(line, flush=True)

        # Wine ends its desktop a second after its last program; a client started in that
        # moment may end with 1 before it runs. A user's desktop stays.
        desktop = subprocess.Popen([WINE_RUN, paths.driver, "hold", str(int(paths.minutes * 60000) + 600000)],
                                   env=wine_env(None), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        service = case.start_service()
        try:
            register_account(addresses=[("http://start%d.example/" % i, 1 + i) for i in range(3)])
            soak = Soak(case, paths.seed, log)
            soak.run(paths.minutes)
        finally:
            desktop.terminate()
            desktop.wait()
            with open(os.path.join(paths.artifacts, name + "-service.log"), "w") as out:
                out.writelines(text + "\n" for _, text in service.log())
    figures = ["input soak: seed %d, %g minutes" % (paths.seed, paths.minutes)] + soak.figures()
    with open(log_path, "a") as log_file:
        log_file.writelines(line + "\n" for line in figures)
    print("\n".join(figures))
    return 1 if soak.failures else 0


if __name__ == "__main__":
    sys.exit(main())
