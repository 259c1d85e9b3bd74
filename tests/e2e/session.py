"""A long session of a heavy user: one client stays logged in for the whole session and is
driven round after round (an address added and deleted, refreshes, message boxes, the pointer
over its skinned controls and caption buttons, heartbeats on their own), while a second copy
of the client logs in and out again every round. Once a minute the first client's memory, GDI
objects and USER objects are sampled; they must stay flat."""
import os
import time

from cases import (LIST, LOCKED_TEXT, LOGIN, MAIN, REFUSAL_MS, REPLY_MS, SKINNED_TITLE,
                   WINDOW_MS, expect_message, fill_login, log_in, open_login_window,
                   register_account)
import wire
from harness import CaseFailure, expect, expect_equal, resident_bytes

MIB = 1 << 20
VISITOR, VISITOR_PASSWORD = "visitor02", "pw-visit"
START_ROWS = 3
# Where the pointer goes over the main window: its controls, then points along the top right of
# its caption, where the caption buttons sit (client points; negative ones from the right).
HOVERED_CONTROLS = ["按钮1", "编辑框1", "编辑框2", LIST]
CAPTION_POINTS = [(-x, 12) for x in range(8, 140, 12)]
PARKED = (5000, 5000)  # beyond the screen's corner, over no window
DISMISSALS = ("ok", "close", "enter")

# The first minute is warm-up: fonts get realised, GDI+ and Wine fill their caches, the list
# and the message box take their first shapes. From the minute-1 sample on, every later
# sample is compared with it. The handle counts are taken with the client at rest (no box
# open, pointer parked), where a long run has shown them exact; GDI+ drawing might leave an
# object or two passing. Resident memory moves by a few hundred KiB with the heap's
# fragmentation and with Wine paging code in and out; a leak shows as growth beyond that.
GDI_TOLERANCE = 2
USER_TOLERANCE = 0
# A sample is taken a minute after the one before, and not before this many rounds have
# passed since it, so that a leak of one object a round rises beyond the tolerance even on a
# machine busy enough to slow the rounds down.
MIN_ROUNDS_BETWEEN_SAMPLES = GDI_TOLERANCE + 1
MEMORY_TOLERANCE = 4 * MIB


class Sample:
    def __init__(self, minute, rounds, resident, counts):
        self.minute, self.rounds, self.resident = minute, rounds, resident
        self.gdi, self.user, self.working_set, self.private = counts

    def line(self):
        return ("%6d %6d %9.1f %9.1f %9.1f %6d %6d" %
                (self.minute, self.rounds, self.resident / MIB, self.working_set / MIB,
                 self.private / MIB, self.gdi, self.user))


HEADER = "minute rounds  VmRSS/MiB    WS/MiB  priv/MiB    GDI   USER"


class Session:
    def __init__(self, case, report):
        self.case, self.driver, self.report = case, case.driver, report
        self.rounds = 0
        self.boxes = 0

    def start(self):
        self.case.start_service()
        register_account(addresses=[("http://start%d.example/" % i, 1 + i)
                                    for i in range(START_ROWS)])
        register_account(VISITOR, VISITOR_PASSWORD)
        self.refusal = wire.login(VISITOR, "wrong")[1]
        self.client = open_login_window(self.case)
        log_in(self.case)
        pid = self.driver.run(["owner", MAIN]).strip()
        self.main = "%s@%s" % (MAIN, pid)
        self.driver.run(["waitrows", self.main, LIST, START_ROWS, REPLY_MS])

    def sample(self, minute):
        self.driver.run(["hover", self.main] + list(PARKED))
        pid = self.client.linux_pid()
        resident = resident_bytes(pid) if pid else None  # before the driver reads the process
        if resident is None:
            raise CaseFailure("no resident memory of the client (process %s)" % pid)
        counts = [int(v) for v in self.driver.run(["resources", self.main]).split()]
        return Sample(minute, self.rounds, resident, counts)

    def dismissal(self):
        self.boxes += 1
        return DISMISSALS[self.boxes % len(DISMISSALS)]

    def login_cycle(self):
        """A second copy of the client: a refused login, a good one, then its main window
        closed, which ends it."""
        visitor = self.case.start_client()
        self.driver.run(["wait", LOGIN, WINDOW_MS])  # the first client's login window is hidden
        pid = self.driver.run(["owner", LOGIN]).strip()
        login, main = "%s@%s" % (LOGIN, pid), "%s@%s" % (MAIN, pid)
        fill_login(self.case, VISITOR, "wrong", login)
        expect_message(self.case, SKINNED_TITLE, self.refusal, self.dismissal())
        log_in(self.case, VISITOR, VISITOR_PASSWORD, login, main)
        self.driver.run(["close", main])
        expect_equal(visitor.wait_exit(REPLY_MS / 1000), 0, "the second client's exit code")
        self.case.clients.remove(visitor)

    def refresh(self):
        """Chooses 刷新; a refusal while the refresh lock holds is answered."""
        self.driver.run(["rightclick", self.main, LIST, 200, 300], ["menu", "刷新"])
        if not self.driver.no_message_box(REFUSAL_MS):
            expect_message(self.case, SKINNED_TITLE, LOCKED_TEXT, self.dismissal())

    def one_round(self):
        main = self.main
        self.login_cycle()
        self.driver.run(["settext", main, "编辑框1", "http://soak%d.example/" % self.rounds],
                        ["click", main, "按钮1"],
                        ["waitrows", main, LIST, START_ROWS + 1, REPLY_MS])
        self.driver.run(*([["hover", main, c] for c in HOVERED_CONTROLS] +
                          [["hover", main, x, y] for x, y in CAPTION_POINTS]))
        self.driver.run(["select", main, LIST, 1], ["rightclick", main, LIST, 1], ["menu", "删除"],
                        ["waitrows", main, LIST, START_ROWS, REPLY_MS])
        self.refresh()
        self.refresh()
        self.driver.run(["click", main, "按钮1"])
        expect_message(self.case, SKINNED_TITLE, "请输入正确的网址", self.dismissal())
        self.rounds += 1


def flat_complaints(samples):
    """What rose after the warm-up minute, compared with the minute-1 sample."""
    base, last = samples[1], samples[-1]
    found = []
    for s in samples[2:]:
        if s.gdi > base.gdi + GDI_TOLERANCE:
            found.append("GDI objects %d at minute %d, %d at minute 1" % (s.gdi, s.minute, base.gdi))
        if s.user > base.user + USER_TOLERANCE:
            found.append("USER objects %d at minute %d, %d at minute 1" % (s.user, s.minute, base.user))
    for what, before, after in (("resident memory", base.resident, last.resident),
                                ("private bytes", base.private, last.private)):
        if after - before > MEMORY_TOLERANCE:
            found.append("%s grew by %.1f MiB from minute 1 to minute %d"
                         % (what, (after - before) / MIB, last.minute))
    return found


def report_now(line):
    print(line, flush=True)


def run_session(case, minutes, report=report_now):
    """Drives the session for the minutes given (at least 2), printing a line a minute (later
    when the rounds are slow), and fails the case when a figure rose."""
    expect(minutes >= 2, "a session needs the warm-up minute and one more")
    session = Session(case, report)
    session.start()
    report(HEADER)
    samples = [session.sample(0)]
    report(samples[0].line())
    started = time.monotonic()
    while len(samples) <= minutes:
        session.one_round()
        if (time.monotonic() - started >= 60 * len(samples) and
                session.rounds - samples[-1].rounds >= MIN_ROUNDS_BETWEEN_SAMPLES):
            samples.append(session.sample(len(samples)))
            report(samples[-1].line())
    complaints = flat_complaints(samples)
    report("%d rounds, %d message boxes answered: %s" %
           (session.rounds, session.boxes, "; ".join(complaints) if complaints else "flat"))
    expect(not complaints, "; ".join(complaints))


def session_minutes():
    """ZELVOR_SESSION_MINUTES when given (the long run), otherwise the short one."""
    return int(os.environ.get("ZELVOR_SESSION_MINUTES", "2"))
