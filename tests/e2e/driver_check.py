#!/usr/bin/python3
"""The UI driver against its testbed window, without the client: texts in and out (Chinese
included), clicks, message boxes, report lists, popup menus and up-down arrows.

Usage: driver_check.py TESTBED_EXE DRIVER_EXE"""
import sys

from harness import CaseFailure, Client, Driver, expect_equal, wait_until

W = "class=UidriverTestbed"
EDIT, BUTTON, LIST, DAYS, CHOICE = "#11", "#12", "#13", "#14", "#15"


def check(driver):
    driver.run(["wait", W, 30000])
    expect_equal(driver.rows(W, LIST), [["1", "7", "http://甲.example/"], ["2", "8", "http://乙.example/"],
                                        ["3", "9", ""]], "list rows")
    driver.run(["settext", W, EDIT, "你好 world"], ["click", W, BUTTON])
    expect_equal(driver.message_box()[:2], ("信息：", "你好 world"), "message box")
    expect_equal(driver.no_message_box(500), True, "no message box after answering")
    # Right-clicking a row selects it; right-clicking below the rows clears the selection.
    for click, item, wanted in [(["2"], "删除", "删除 2"), (["3"], "打开", "打开 3"),
                                (["50", "150"], "刷新", "刷新 0")]:
        driver.run(["rightclick", W, LIST] + click, ["menu", item])
        wait_until(lambda: driver.text(W, CHOICE) == wanted, 5, "label %r" % wanted)
    for arrow, wanted in [("down", "1"), ("up", "2"), ("up", "3"), ("up", "3"), ("down", "2")]:
        driver.run(["updown", W, DAYS, arrow])
        wait_until(lambda: driver.text(W, DAYS) == wanted, 5, "days %s after %s" % (wanted, arrow))
    driver.run(["close", W], ["waitgone", W, 5000])


def main():
    testbed = Client(sys.argv[1])
    testbed.start()
    try:
        check(Driver(sys.argv[2]))
        expect_equal(testbed.wait_exit(10), 0, "testbed exit code")
    except CaseFailure as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        testbed.kill()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
