"""What every end-to-end case needs: the reference service on its port, the client under
Wine, the UI driver, screenshots, and a cleanup that runs however the case ends."""
import fcntl
import os
import re
import signal
import subprocess
import tempfile
import threading
import time

from stand_in import StandIn

PORT = 9001
PORT_LOCK = "/tmp/zelvor-9001.lock"
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WINE_RUN = os.path.join(ROOT, "scripts", "wine-run.sh")
DRIVER_SLACK_S = 30  # on top of the longest wait a driver command is given


class CaseFailure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CaseFailure(message)


def expect_equal(actual, wanted, what):
    if actual != wanted:
        raise CaseFailure("%s: %r, wanted %r" % (what, actual, wanted))


def wait_until(predicate, timeout, what, interval=0.05):
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            raise CaseFailure("timed out waiting for " + what)
        time.sleep(interval)


class Service:
    """The reference service on 127.0.0.1:9001 with a fresh database; its log lines are kept
    with the moment each arrived."""

    def __init__(self, binary, workdir, quota=None, port=PORT):
        self.binary, self.workdir, self.quota, self.port = binary, workdir, quota, port
        self.lines = []  # (monotonic time, text)
        self.lock = threading.Lock()
        self.process = None

    def start(self):
        # --trace: a line per request, which the cases watch for.
        args = [self.binary, "--address", "127.0.0.1", "--port", str(self.port),
                "--db", os.path.join(self.workdir, "service.db"), "--trace"]
        if self.quota is not None:
            args += ["--quota", str(self.quota)]
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)
        threading.Thread(target=self._collect, daemon=True).start()
        self.wait_for(r"listening on", 10)

    def _collect(self):
        for raw in self.process.stdout:
            text = raw.decode("utf-8", "replace").rstrip("\n")
            with self.lock:
                self.lines.append((time.monotonic(), text))

    def log(self):
        with self.lock:
            return list(self.lines)

    def matching(self, pattern, since=0.0):
        regex = re.compile(pattern)
        return [(t, text) for t, text in self.log() if t >= since and regex.search(text)]

    def wait_for(self, pattern, timeout, since=0.0):
        wait_until(lambda: self.matching(pattern, since), timeout, "service log /%s/" % pattern)
        return self.matching(pattern, since)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def wine_env(locale):
    env = dict(os.environ)
    if locale:
        env["ZELVOR_LOCALE"] = locale
    return env


def _linux_pids():
    return [int(entry) for entry in os.listdir("/proc") if entry.isdigit()]


def _stat_fields(pid):
    """The fields of /proc/PID/stat after the command name (state first), or None."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None


def _command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read()
    except OSError:
        return b""


def _environment(pid):
    try:
        with open("/proc/%d/environ" % pid, "rb") as f:
            return dict(item.split(b"=", 1) for item in f.read().split(b"\0") if b"=" in item)
    except OSError:
        return {}


def _kill(pid):
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


class Client:
    """The client .exe under Wine, started the way a user starts it."""

    def __init__(self, exe, locale=None, arguments=()):
        self.exe, self.locale, self.arguments = exe, locale, list(arguments)
        self.runner = None
        self.started_at = None
        self.prefix = None       # the Wine prefix it runs in, once its process was seen
        self.start_ticks = None  # when that process started, in the kernel's clock ticks

    def start(self):
        self.started_at = time.monotonic()
        self.runner = subprocess.Popen([WINE_RUN, self.exe] + self.arguments, env=wine_env(self.locale),
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)

    def linux_pid(self):
        """The Linux process that runs the .exe: the one child of the runner script."""
        if not self.runner:
            return None
        for pid in _linux_pids():
            fields = _stat_fields(pid)
            if fields and int(fields[1]) == self.runner.pid:
                if self.prefix is None:
                    self.prefix = _environment(pid).get(b"WINEPREFIX")
                    self.start_ticks = int(fields[19])
                return pid
        return None

    def crash_debuggers(self):
        """Linux pids of the Wine debuggers a crash of the client started: winedbg in the
        client's prefix, started after the client (it shows the crash dialog where there is
        a display, and holds the crashed process)."""
        if self.prefix is None and not self.linux_pid():
            return []
        found = []
        for pid in _linux_pids():
            fields = _stat_fields(pid)
            if (fields and int(fields[19]) >= self.start_ticks and b"winedbg" in _command_line(pid)
                    and _environment(pid).get(b"WINEPREFIX") == self.prefix):
                found.append(pid)
        return found

    def running(self):
        return self.runner is not None and self.runner.poll() is None

    def wait_exit(self, timeout):
        """The exit code of the .exe, or None when it is still running after the timeout."""
        try:
            return self.runner.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        pid = self.linux_pid()
        for debugger in self.crash_debuggers():
            _kill(debugger)
        if not self.running():
            return
        if pid:
            _kill(pid)
        try:
            self.runner.wait(10)
        except subprocess.TimeoutExpired:
            self.runner.kill()
            self.runner.wait()


def resident_bytes(linux_pid):
    """The resident memory of a Linux process (VmRSS), or None once it has ended."""
    try:
        with open("/proc/%d/status" % linux_pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return None


class MemorySampler:
    """The resident memory of a Linux process (under Wine, the client's working set and
    Wine's own share of it), read from /proc every few milliseconds on a thread."""

    INTERVAL_S = 0.02

    def __init__(self, find_pid):
        self.find_pid = find_pid  # called until it names the process
        self.pid = None
        self.samples = []  # (monotonic time, bytes)
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self._sample, daemon=True)
        self.thread.start()

    def _read(self):
        self.pid = self.pid or self.find_pid()
        return resident_bytes(self.pid) if self.pid else None

    def _sample(self):
        while not self.stopped.is_set():
            size = self._read()
            if size is not None:
                self.samples.append((time.monotonic(), size))
            self.stopped.wait(self.INTERVAL_S)

    def stop(self):
        self.stopped.set()
        self.thread.join()
        # An act that ends within one interval would otherwise leave no sample after it.
        size = self._read()
        if size is not None:
            self.samples.append((time.monotonic(), size))

    def last_before(self, moment):
        before = [size for t, size in self.samples if t < moment]
        return before[-1] if before else None

    def peak_after(self, moment):
        return max([size for t, size in self.samples if t >= moment], default=None)


class Driver:
    """Runs uidriver commands. Each call may chain several commands, given as lists."""

    def __init__(self, exe, locale=None, arguments=()):
        self.exe, self.locale, self.arguments = exe, locale, list(arguments)

    def run(self, *commands, check=True):
        args = []
        for command in commands:
            if args:
                args.append("--")
            args += [str(word) for word in command]
        longest = max([int(w) for c in commands for w in c if str(w).isdigit()] + [10000])
        result = subprocess.run([WINE_RUN, self.exe] + args, env=wine_env(self.locale),
                                stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=longest / 1000 + DRIVER_SLACK_S)
        out = result.stdout.decode("utf-8", "replace")
        if check and result.returncode != 0:
            raise CaseFailure("uidriver %s: exit code %#x: %s%s" % (
                " ".join(args), result.returncode & 0xFFFFFFFF,
                result.stderr.decode("utf-8", "replace").strip(),
                " (printed: %r)" % out if out else ""))
        return out if check else (result.returncode, out)

    def text(self, window, control=None):
        command = ["gettext", window] + ([control] if control else [])
        return self.run(command).rstrip("\n")

    def texts(self, window, controls):
        """The texts of several one-line controls, read in one call."""
        out = self.run(*[["gettext", window, control] for control in controls])
        return out.split("\n")[:len(controls)]

    def rows(self, window, control):
        return [line.split("\t") for line in self.run(["listrows", window, control]).splitlines()]

    # How a user dismisses a message box: its OK button, the skin's close button, Enter, or
    # Escape on the real keyboard.
    DISMISS = {"ok": [["answer"]], "close": [["closebox"]], "enter": [["enterbox"]],
               "escape": [["keys", "escape"], ["waitnobox"]]}

    def message_box(self, timeout_ms=10000, dismiss="ok"):
        """(title, text, look) of the message box that shows up, which is then dismissed;
        look is "skinned" or "plain" followed by what told."""
        out = self.run(["msgbox", timeout_ms], ["boxlook"], *self.DISMISS[dismiss])
        # The title's line, the text's lines (a text may hold line breaks), then two lines
        # of the look.
        lines = out.rstrip("\n").split("\n")
        lines += [""] * (4 - len(lines))
        title, text, look, why = lines[0], "\n".join(lines[1:-2]), lines[-2], lines[-1]
        return title, text, look + " (" + why + ")"

    def no_message_box(self, timeout_ms):
        code, _ = self.run(["nomsgbox", timeout_ms], check=False)
        return code == 0

    def boxes(self):
        """(title, text) of every open message box, a crash dialog included."""
        out = self.run(["boxes"])
        return [tuple((line.split("\t") + [""])[:2]) for line in out.splitlines() if line]

    def answer_box(self, text, timeout_ms=10000):
        """Clicks OK of the open message box that shows the text (of several open)."""
        self.run(["answertext", text, timeout_ms])

    def visible(self, window):
        return self.run(["visible", window]).strip() == "1"


def _viewable_windows():
    """(id, x, y, width, height) of the viewable top-level X windows larger than a point,
    bottom first."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True,
                          timeout=30).stdout
    found = []
    for wid in re.findall(r"^\s+(0x[0-9a-f]+) ", tree, re.M):
        info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True,
                              timeout=30).stdout  # empty when the window went away
        fields = dict(re.findall(r"^\s+([A-Za-z -]+):\s+(.*)$", info, re.M))
        if fields.get("Map State") != "IsViewable" or int(fields.get("Width", 0)) < 2:
            continue
        found.append((wid, int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                      int(fields["Width"]), int(fields["Height"])))
    return list(reversed(found))


def top_window():
    """(id, x, y, width, height) of the top-most viewable window."""
    windows = _viewable_windows()
    return windows[-1] if windows else None


def screenshot(path, crop=None):
    """The screen as the user sees it, or the part of it that crop (x, y, width, height)
    gives. Each window is read from its own contents: a read of the root window leaves some
    of Wine's windows black on Xvfb."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        layers = []
        for i, (wid, x, y, _, _) in enumerate(_viewable_windows()):
            image = os.path.join(scratch, "%d.xwd" % i)
            with open(image, "wb") as out:
                read = subprocess.run(["xwd", "-id", wid, "-silent"], stdout=out,
                                      stderr=subprocess.DEVNULL, timeout=30)
            if read.returncode != 0:  # the window went away meanwhile
                continue
            layers += ["(", "xwd:" + image, ")", "-geometry", "+%d+%d" % (x, y), "-composite"]
        root = os.path.join(scratch, "root.xwd")
        with open(root, "wb") as out:
            subprocess.run(["xwd", "-root", "-silent"], stdout=out, timeout=30)
        cut = ["-crop", "%dx%d+%d+%d" % (crop[2], crop[3], crop[0], crop[1]), "+repage"] if crop else []
        subprocess.run(["/usr/bin/convert", "xwd:" + root] + layers + cut + [path], timeout=60, check=True)


def _end_on_terminate(*_):
    # Ended from outside (an interrupted run): unwind, so that the cleanup still runs.
    raise SystemExit(1)


class Case:
    """One end-to-end case: holds the port's lock, owns a work folder, a service and the
    client, and stops them all at the end, whether the case passed or not."""

    def __init__(self, name, paths, locale=None, workdir_parent=None):
        self.name, self.paths, self.locale = name, paths, locale
        self.workdir_parent = workdir_parent
        self.lock_file = None
        self.workdir = None
        self.services = []
        self.stand_ins = []
        self.clients = []
        self.driver = Driver(paths.driver, locale)

    def __enter__(self):
        self.lock_file = open(PORT_LOCK, "a")
        fcntl.flock(self.lock_file, fcntl.LOCK_EX)
        self.workdir = tempfile.mkdtemp(prefix="zelvor-e2e-%s-" % self.name, dir=self.workdir_parent)
        signal.signal(signal.SIGTERM, _end_on_terminate)
        return self

    def __exit__(self, *exc):
        for client in self.clients:
            client.kill()
        for service in self.services:
            service.stop()
        for stand_in in self.stand_ins:
            stand_in.close()
        subprocess.run(["rm", "-rf", self.workdir])
        self.lock_file.close()
        return False

    def start_service(self, quota=None, port=PORT):
        service = Service(self.paths.service, self.workdir, quota, port)
        self.services.append(service)
        service.start()
        return service

    def start_stand_in(self, answers):
        """A stand-in service on the service's port (stand_in.py)."""
        stand_in = StandIn(PORT, answers)
        self.stand_ins.append(stand_in)
        return stand_in

    def start_client(self, arguments=()):
        client = Client(self.paths.client, self.locale, arguments)
        self.clients.append(client)
        client.start()
        return client

    def screenshot(self, suffix="", crop=None):
        path = os.path.join(self.paths.artifacts, self.name + suffix + ".png")
        screenshot(path, crop)
        return path
