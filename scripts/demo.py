#!/usr/bin/python3
"""A short tour of the client on a virtual display, for machines without one: the reference
service with a demo account and a few addresses, the login window, then the main window
after signing in. Screenshots go to the folder given as the last argument."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))

from cases import LOGIN, MAIN, WINDOW_MS, REPLY_MS, register_account, log_in  # noqa: E402
from harness import Case, wait_until  # noqa: E402


class Paths:
    def __init__(self, windows, native, artifacts):
        self.client = os.path.join(windows, "app", "zelvor.exe")
        self.driver = os.path.join(windows, "tools", "uidriver.exe")
        self.service = os.path.join(native, "service", "zelvor-service")
        self.artifacts = artifacts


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
        print("demo: " + case.screenshot("-1-login"))
        log_in(case)
        case.driver.run(["waitrows", MAIN, "超级列表框1", 3, REPLY_MS])
        print("demo: " + case.screenshot("-2-main"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
