#!/usr/bin/python3
"""Client benchmarks under Wine; prints figures, checks nothing.

  start-up    process start to the first window shown: the client (login window, against
              the reference service) beside a program that shows one plain window
  list fill   a reply's rows into the address list (in-process benchmark), and end to end:
              from choosing 刷新 until the list holds every row, with the service's own time
              to answer the same query beside it
  idle cost   CPU time of the logged-in client over a minute of idling (heartbeats only)
  memory      resident memory of the logged-in, skinned client beside that of the program
              that shows one plain window, under the same Wine prefix, each once settled

Usage: run_bench.py BUILD_WINDOWS_DIR NATIVE_BUILD_DIR [--idle-seconds N] [--only NAME]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
import wire  # noqa: E402
from harness import Case, Client, Driver, WINE_RUN, resident_bytes, wait_until  # noqa: E402

STARTUP_RUNS = 5
LIST_SIZES = (1000, 10000)
ACCOUNT, PASSWORD = "bench01", "bench-pw"
MAIN, LOGIN = "MainWindow", "LoginWindow"
MIB = 1 << 20
SETTLED_READS, SETTLED_SPREAD = 4, 256 * 1024  # half a second apart


class Paths:
    def __init__(self, build, native):
        self.client = os.path.join(build, "app", "zelvor.exe")
        self.driver = os.path.join(build, "tools", "uidriver.exe")
        self.minimal = os.path.join(build, "tools", "minimal_window.exe")
        self.fill_bench = os.path.join(build, "bench", "windows", "bench_list_fill.exe")
        self.service = os.path.join(native, "service", "zelvor-service")
        self.artifacts = os.path.join(build, "artifacts", "bench")


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def startup_ms(driver, exe, window):
    """Median milliseconds from CreateProcess to the window shown; closes it each time."""
    times = []
    for _ in range(STARTUP_RUNS):
        out = driver.run(["startup", windows_path(exe), window, 30000])
        times.append(float(out.split()[0]))
        driver.run(["close", window], ["waitgone", window, 10000])
        time.sleep(0.5)  # let the process end before the next start
    return statistics.median(times), min(times), max(times)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wineserver_pid():
    out = subprocess.run(["pgrep", "-u", str(os.getuid()), "-f", "wineserver"], capture_output=True,
                         text=True).stdout.split()
    prefix = os.environ.get("WINEPREFIX", "")
    for pid in out:
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if ("WINEPREFIX=" + prefix).encode() in f.read().split(b"\0"):
                    return int(pid)
        except OSError:
            pass
    return None


def log_in(case):
    case.driver.run(["wait", LOGIN, 30000], ["settext", LOGIN, "编辑框1", ACCOUNT],
                    ["settext", LOGIN, "编辑框2", PASSWORD], ["click", LOGIN, "按钮1"],
                    ["waitgone", LOGIN, 10000], ["wait", MAIN, 10000])


def bench_startup(paths):
    driver = Driver(paths.driver)
    minimal = startup_ms(driver, paths.minimal, "class=MinimalWindow")
    with Case("bench-startup", paths) as case:
        case.start_service()
        client = startup_ms(driver, paths.client, LOGIN)
    print("start-up to first window shown (ms, median/min/max of %d):" % STARTUP_RUNS)
    print("  minimal window  %7.1f %7.1f %7.1f" % minimal)
    print("  client login    %7.1f %7.1f %7.1f" % client)


def bench_list_fill_in_process(paths):
    print("address list fill, in process (ms, median of 5):")
    out = subprocess.run([WINE_RUN, paths.fill_bench], capture_output=True, text=True, timeout=600)
    print("  " + out.stdout.strip().replace("\n", "\n  "))


def bench_list_fill_end_to_end(paths):
    print("address list fill, end to end: from choosing 刷新 until the list holds every row (ms):")
    for size in LIST_SIZES:
        with Case("bench-list-%d" % size, paths, workdir_parent="/dev/shm") as case:
            case.start_service(quota=size + 1)
            wire.register(ACCOUNT, PASSWORD, "bench@example.com", "")
            with wire.Session(ACCOUNT, PASSWORD) as session:
                end = int(time.time()) + 86400
                for i in range(size - 1):
                    session.add_address("http://www.example.com/页面/%d" % i, end + i)
                case.start_client()
                log_in(case)
                case.driver.run(["waitrows", MAIN, "超级列表框1", size - 1, 60000])
                # One more row at the service, so the refreshed list can be told apart.
                session.add_address("http://www.example.com/最后", end)
                start = time.monotonic()
                rows = session.address_rows()
                service_ms = (time.monotonic() - start) * 1000
            out = case.driver.run(["rightclick", MAIN, "超级列表框1", 200, 100], ["menu", "刷新"],
                                  ["waitrows", MAIN, "超级列表框1", size, 60000])
            print("  %6d rows: %8.1f   (the service alone answers the query in %.1f)"
                  % (len(rows), float(out.split()[0]), service_ms))


# Where the pointer rests while the client idles: away from it (the client points are off the
# window), on the main window's caption band above its group boxes, and on its address list.
IDLE_POINTER_PLACES = [
    ("pointer elsewhere", ["hover", MAIN, 900, 600]),
    ("pointer on the caption", ["hover", MAIN, 300, 12]),
    ("pointer on the list", ["hover", MAIN, "超级列表框1"]),
]


def bench_idle(paths, seconds):
    with Case("bench-idle", paths) as case:
        case.start_service()
        wire.register(ACCOUNT, PASSWORD, "bench@example.com", "")
        client = case.start_client()
        log_in(case)
        print("idle cost of the logged-in client, %d s each (heartbeats only):" % seconds)
        for place, move in IDLE_POINTER_PLACES:
            case.driver.run(move)
            time.sleep(2)
            pid, server = client.linux_pid(), wineserver_pid()
            before = cpu_seconds(pid), (cpu_seconds(server) if server else 0)
            time.sleep(seconds)
            after = cpu_seconds(pid), (cpu_seconds(server) if server else 0)
            print("  %-24s client %.2f s CPU (%.2f%% of one core), wineserver %.2f s" %
                  (place, after[0] - before[0], 100 * (after[0] - before[0]) / seconds,
                   after[1] - before[1]))


def settled_resident(pid):
    """VmRSS once it has stopped moving: the last reads, half a second apart, agree."""
    reads = []

    def settled():
        reads.append(resident_bytes(pid))
        last = reads[-SETTLED_READS:]
        return len(last) == SETTLED_READS and max(last) - min(last) <= SETTLED_SPREAD
    wait_until(settled, 60, "the resident memory of process %d to settle" % pid, interval=0.5)
    return reads[-1]


def memory_figures(driver, client, window):
    """(VmRSS, working set, private bytes, GDI objects, USER objects) of the program shown."""
    resident = settled_resident(client.linux_pid())
    gdi, user, working_set, private = [int(v) for v in driver.run(["resources", window]).split()]
    return resident, working_set, private, gdi, user


def bench_memory(paths):
    with Case("bench-memory", paths) as case:
        case.start_service()
        wire.register(ACCOUNT, PASSWORD, "bench@example.com", "")
        minimal = Client(paths.minimal)
        case.clients.append(minimal)
        minimal.start()
        case.driver.run(["wait", "class=MinimalWindow", 30000])
        floor = memory_figures(case.driver, minimal, "class=MinimalWindow")
        case.driver.run(["close", "class=MinimalWindow"])
        minimal.wait_exit(10)
        client = case.start_client()
        log_in(case)
        case.driver.run(["waitrows", MAIN, "超级列表框1", 0, 10000])
        skinned = memory_figures(case.driver, client, MAIN)
    print("memory once shown and settled (MiB; GDI and USER objects):")
    print("                  VmRSS  working set  private    GDI   USER")
    for name, (resident, working_set, private, gdi, user) in (("minimal window", floor),
                                                              ("client logged in", skinned)):
        print("  %-16s %6.1f %12.1f %8.1f %6d %6d" % (name, resident / MIB, working_set / MIB,
                                                     private / MIB, gdi, user))
    print("  client / minimal: VmRSS %.2fx, working set %.2fx, private %.2fx"
          % (skinned[0] / floor[0], skinned[1] / floor[1], skinned[2] / floor[2]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("native")
    parser.add_argument("--idle-seconds", type=int, default=60)
    parser.add_argument("--only", choices=("startup", "list", "idle", "memory"),
                        help="run only this benchmark")
    args = parser.parse_args()
    paths = Paths(os.path.abspath(args.build), os.path.abspath(args.native))
    benchmarks = {
        "startup": lambda: bench_startup(paths),
        "list": lambda: (bench_list_fill_in_process(paths), bench_list_fill_end_to_end(paths)),
        "idle": lambda: bench_idle(paths, args.idle_seconds),
        "memory": lambda: bench_memory(paths),
    }
    for name, run in benchmarks.items():
        if args.only in (None, name):
            run()


if __name__ == "__main__":
    main()
