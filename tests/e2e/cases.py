"""The end-to-end cases: the real client under Wine, driven as a user would drive it,
against the reference service. Each function is one case and gets a started Case."""
import datetime
import re
import time

import wire
from harness import expect, expect_equal, wait_until

MAIN, LOGIN, REGISTER = "MainWindow", "LoginWindow", "RegisterWindow"
SKINNED_TITLE = "Zelvor网络"
PLAIN_TITLE = "信息："
WINDOW_MS = 30000   # the first window of a fresh Wine process may take a while
REPLY_MS = 10000

ACCOUNT, PASSWORD, NICKNAME = "tester01", "pw-123", "测试员"


def register_account(account=ACCOUNT, password=PASSWORD, nickname=NICKNAME, addresses=()):
    """Registers the account and gives it the addresses, each as (address, days)."""
    reply = wire.register(account, password, account + "@example.com", nickname)
    expect(reply[1:2] == ["成功"], "the service refused to register %s: %r" % (account, reply))
    with wire.Session(account, password) as session:
        for address, days in addresses:
            reply = session.add_address(address, end_seconds(days))
            expect(reply[1:2] == ["添加成功"], "the service refused %s: %r" % (address, reply))


def end_seconds(days):
    # The service counts from 1970-01-01 08:00:00 in UTC+8, which is the Unix epoch.
    return int(time.time()) + days * 86400


def open_login_window(case):
    client = case.start_client()
    case.driver.run(["wait", LOGIN, WINDOW_MS])
    return client


def statistics_shown(case):
    return case.driver.texts(LOGIN, ["标签5", "标签6", "标签9", "标签10"])


def statistics_expected():
    reply = wire.statistics()
    return ["共有用户：%s 个" % reply[1], "网页总数：%s 个" % reply[2],
            "网页总刷数：%s 次" % reply[3], "网页日刷数：%s 次" % reply[4]]


def wait_for_statistics(case):
    wanted = statistics_expected()
    wait_until(lambda: statistics_shown(case) == wanted, REPLY_MS / 1000,
               "the statistics %r (shown: %r)" % (wanted, statistics_shown(case)))


def fill_login(case, account, password):
    case.driver.run(["settext", LOGIN, "编辑框1", account], ["settext", LOGIN, "编辑框2", password],
                    ["click", LOGIN, "按钮1"])


def log_in(case, account=ACCOUNT, password=PASSWORD):
    fill_login(case, account, password)
    case.driver.run(["waitgone", LOGIN, REPLY_MS], ["wait", MAIN, REPLY_MS])


def date_text(seconds):
    """A count of seconds after 1970-01-01 08:00:00 the way the list shows it."""
    moment = datetime.datetime(1970, 1, 1, 8) + datetime.timedelta(seconds=seconds)
    text = "%d年%d月%d日" % (moment.year, moment.month, moment.day)
    if moment.second:
        return text + "%d时%d分%d秒" % (moment.hour, moment.minute, moment.second)
    if moment.minute:
        return text + "%d时%d分" % (moment.hour, moment.minute)
    if moment.hour:
        return text + "%d时" % moment.hour
    return text


def shown_row(number, columns):
    """A service row as the list shows it: its number, then its columns, numbers as dates."""
    cells = [str(number)] + [date_text(int(c)) if re.fullmatch(r"-?[1-9][0-9]*|0", c) else c
                             for c in columns]
    return cells + [""] * (6 - len(cells))


def service_rows(account=ACCOUNT, password=PASSWORD):
    with wire.Session(account, password) as session:
        return session.address_rows()


def expected_rows(account=ACCOUNT, password=PASSWORD):
    return [shown_row(i + 1, columns)
            for i, columns in enumerate(service_rows(account, password))]


def wait_for_rows(case, wanted):
    wait_until(lambda: case.driver.rows(MAIN, "超级列表框1") == wanted, REPLY_MS / 1000,
               "the address list %r (shown: %r)" % (wanted, case.driver.rows(MAIN, "超级列表框1")))


def account_labels_expected(account=ACCOUNT, password=PASSWORD):
    reply = wire.login(account, password)
    return ["昵称：" + reply[2], "离线数量：" + reply[3], "剩余数量：" + reply[5]]


def account_labels_shown(case):
    return case.driver.texts(MAIN, ["标签1", "标签2", "标签10"])


def expect_message(case, title, text):
    shown = case.driver.message_box()
    expect_equal(shown, (title, text), "message box (title, text)")


# --- cases -------------------------------------------------------------------------------

def case_start(case):
    """The login window appears and shows the service's statistics."""
    case.start_service()
    register_account("first01", addresses=[("http://一.example/", 2)])
    register_account("second02")
    open_login_window(case)
    wait_for_statistics(case)
    case.screenshot()


def case_login_checks(case):
    """The login window's own checks: the password is asked for first, then the account;
    nothing reaches the service."""
    service = case.start_service()
    open_login_window(case)
    table = [("", "", "请输入密码"), ("", "pw", "请输入帐号"), ("someone", "", "请输入密码")]
    for i, (account, password, message) in enumerate(table):
        fill_login(case, account, password)
        if i == 0:
            case.driver.run(["msgbox", REPLY_MS])
            case.screenshot()
        expect_message(case, PLAIN_TITLE, message)
        expect(case.driver.no_message_box(1000), "a second message after %r" % message)
    expect(not service.matching(r"\blogin\b"), "a login request reached the service")
    expect(case.driver.visible(LOGIN), "the login window is gone")


def case_registration(case):
    """The registration window's five checks in their order, then a registration the service
    accepts, whose reply is shown and whose account can then log in."""
    case.start_service()
    client = open_login_window(case)
    case.driver.run(["click", LOGIN, "按钮2"], ["wait", REGISTER, REPLY_MS])
    boxes = ["编辑框_账号", "编辑框_昵称", "编辑框_密码", "编辑框_密码1", "编辑框_邮箱"]
    table = [
        # account, nickname, password, again, e-mail -> message
        (["", "", "", "", ""], "请输入帐号"),
        (["abcd", "", "", "", ""], "账号必须长度5位也上"),
        (["张三", "", "pw", "pw", "a@b"], "账号必须长度5位也上"),  # 4 GBK bytes
        (["abcde", "", "", "", ""], "请输入密码"),
        (["abcde", "", "pw1", "pw2", "a@b"], "两次密码输入不正确"),
        (["abcde", "", "pw1", "pw1", ""], "请填写邮箱地址！"),
        (["abcde", "", "pw1", "pw1", "nomail"], "请填写邮箱地址！"),
    ]
    for values, message in table:
        case.driver.run(*[["settext", REGISTER, box, value] for box, value in zip(boxes, values)],
                        ["click", REGISTER, "按钮1"])
        expect_message(case, SKINNED_TITLE, message)
        expect_equal(case.driver.texts(REGISTER, boxes), values,
                     "the boxes after %r" % message)
    # "@" at the very end is enough; the nickname may be empty.
    values = ["newuser1", "", "secret9", "secret9", "new@"]
    case.driver.run(*[["settext", REGISTER, box, value] for box, value in zip(boxes, values)],
                    ["click", REGISTER, "按钮1"], ["msgbox", REPLY_MS])
    case.screenshot()
    expect_message(case, SKINNED_TITLE, "成功")
    expect_equal(wire.login("newuser1", "secret9")[1], "成功", "logging in with the new account")
    # Then the client either ends or goes back to the login window; it does not hang.
    if client.wait_exit(2) is None:
        case.driver.run(["waitgone", REGISTER, REPLY_MS], ["wait", LOGIN, REPLY_MS])


def case_login(case):
    """A refused login shows the service's words and keeps the login window; a good one
    hides it and shows the main window with the account's figures and, after a second, its
    address list."""
    case.start_service()
    register_account(addresses=[("http://site%d.example/页面" % i, days)
                                for i, days in enumerate((1, 3))])
    open_login_window(case)
    refusal = wire.login(ACCOUNT, "wrong")[1]
    expect(refusal != "成功", "the service accepted a wrong password")
    fill_login(case, ACCOUNT, "wrong")
    expect_message(case, SKINNED_TITLE, refusal)
    expect(case.driver.visible(LOGIN) and not case.driver.visible(MAIN),
           "the windows changed after a refused login")
    log_in(case)
    expect_equal(account_labels_shown(case), account_labels_expected(), "the account labels")
    wanted = expected_rows()
    expect_equal(len(wanted), 2, "rows at the service")
    wait_for_rows(case, wanted)
    case.screenshot()


def case_add(case):
    """Adding an address: an empty one is refused at once; a good one empties the box at once
    and the list and figures follow the service; the days stay within 1 to 3."""
    case.start_service()
    register_account()
    open_login_window(case)
    log_in(case)
    case.driver.run(["click", MAIN, "按钮1"])
    expect_message(case, SKINNED_TITLE, "请输入正确的网址")

    steps = [("down", "1"), ("up", "2"), ("up", "3"), ("up", "3"), ("down", "2")]
    for arrow, days in steps:
        case.driver.run(["updown", MAIN, "编辑框2", arrow])
        wait_until(lambda: case.driver.text(MAIN, "编辑框2") == days, 5,
                   "the days box showing %s after %s" % (days, arrow))

    address = "http://例子.example/?q=一"
    # The client reads "now" on the service's clock (UTC+8), whatever the machine's zone.
    today = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=8)))
    case.driver.run(["settext", MAIN, "编辑框1", address], ["click", MAIN, "按钮1"])
    # The click is posted, so a read sent at once may be answered before the click is handled.
    wait_until(lambda: case.driver.text(MAIN, "编辑框1") == "", 5, "the address box emptied by 添加")
    wait_until(service_rows, REPLY_MS / 1000, "the address at the service")
    wanted = expected_rows()
    expect_equal([row[2] for row in wanted], [address], "addresses at the service")
    wait_for_rows(case, wanted)
    # The end date is today plus the days, a month being 30 days long.
    month, day = today.month, today.day + 2
    if day > 30:
        month, day = month + 1, day - 30
    if month <= 12:
        try:
            datetime.date(today.year, month, day)
            expect(wanted[0][3].startswith("%d年%d月%d日" % (today.year, month, day)),
                   "end date %r for 2 days from %s" % (wanted[0][3], today.date()))
        except ValueError:
            pass  # a date that does not exist: its handling is the client's own choice
    wait_until(lambda: account_labels_shown(case) == account_labels_expected(), REPLY_MS / 1000,
               "the account labels after adding")
    case.screenshot()


def case_delete_refresh(case):
    """Deleting through the list's popup menu, with a row selected and without one;
    refreshing twice in a row is refused the second time and sends nothing."""
    service = case.start_service()
    register_account(addresses=[("http://del%d.example/" % i, 1) for i in range(3)])
    open_login_window(case)
    log_in(case)
    rows = expected_rows()
    wait_for_rows(case, rows)

    case.driver.run(["select", MAIN, "超级列表框1", 2], ["rightclick", MAIN, "超级列表框1", 2],
                    ["menu", "删除"])
    wait_for_rows(case, [shown_row(1, rows[0][1:]), shown_row(2, rows[2][1:])])

    # A right click below the last row clears the selection: the request names no address,
    # and the service's refusal is what the user reads.
    since = time.monotonic()
    case.driver.run(["rightclick", MAIN, "超级列表框1", 200, 300], ["menu", "删除"])
    with wire.Session(ACCOUNT, PASSWORD) as session:
        refusal = session.delete_address("", "")[1]
    expect_message(case, SKINNED_TITLE, refusal)
    service.wait_for(r"refused delete address: address id ''", REPLY_MS / 1000, since)

    # The second refresh must send nothing: an address added meanwhile stays unlisted until
    # a later refresh is allowed again.
    case.driver.run(["rightclick", MAIN, "超级列表框1"], ["menu", "刷新"])
    time.sleep(1)
    with wire.Session(ACCOUNT, PASSWORD) as session:
        session.add_address("http://later.example/", end_seconds(1))
    case.driver.run(["rightclick", MAIN, "超级列表框1"], ["menu", "刷新"], ["msgbox", REPLY_MS])
    case.screenshot()
    expect_message(case, SKINNED_TITLE, "刷新速度太快了，请过一会再刷新吧！")
    time.sleep(1.5)
    expect_equal(len(case.driver.rows(MAIN, "超级列表框1")), 2, "rows after the refused refresh")
    time.sleep(5)  # the lock lasts until the lock timer's next tick
    case.driver.run(["rightclick", MAIN, "超级列表框1"], ["menu", "刷新"])
    wait_for_rows(case, expected_rows())


def case_heartbeat(case):
    """Once logged in, the client sends its heartbeat with the account every 10 seconds."""
    service = case.start_service()
    register_account()
    open_login_window(case)
    log_in(case)
    beat = re.escape("heartbeat '%s'" % ACCOUNT)
    wait_until(lambda: len(service.matching(beat)) >= 2, 35, "two heartbeats")
    case.screenshot()
    first, second = [t for t, _ in service.matching(beat)[:2]]
    # A wide window: it tells the 10-second period from a wrong one, not Wine's timer jitter.
    expect(7 <= second - first <= 15, "heartbeats %.1f s apart" % (second - first))


def case_connection_lost(case):
    """Stopping the service shows "与服务器失去连接" and then ends the client, both on the
    login window and once logged in."""
    for logged_in in (False, True):
        service = case.start_service()
        if logged_in:
            register_account()
        client = open_login_window(case)
        if logged_in:
            log_in(case)
        service.stop()
        case.driver.run(["msgbox", REPLY_MS])
        case.screenshot("-logged-in" if logged_in else "")
        expect_message(case, PLAIN_TITLE, "与服务器失去连接")
        code = client.wait_exit(REPLY_MS / 1000)
        expect(code is not None, "the client still runs after the message")
        expect_equal(code, 0, "the client's exit code")
        case.services.remove(service)


def case_close_login(case):
    """Closing the login window ends the client, and the service sees the connection end."""
    service = case.start_service()
    client = open_login_window(case)
    wait_for_statistics(case)
    case.screenshot()
    since = time.monotonic()
    case.driver.run(["close", LOGIN])
    expect_equal(client.wait_exit(REPLY_MS / 1000), 0, "the client's exit code")
    service.wait_for(r"close .*: peer closed", REPLY_MS / 1000, since)


def case_locale_en(case):
    """Under an English locale (ANSI code page 1252) the client still shows its Chinese texts
    and the service's: the statistics, the account figures and the list."""
    case.start_service()
    expect_equal(case.driver.run(["codepage"]).strip(), "1252", "the ANSI code page")
    register_account(addresses=[("http://英文.example/", 2)])
    open_login_window(case)
    expect_equal(case.driver.text(LOGIN), "Zelvor离线刷网站流量V1.0 [试运行]", "the login title")
    wait_for_statistics(case)
    log_in(case)
    expect_equal(account_labels_shown(case), account_labels_expected(), "the account labels")
    wait_for_rows(case, expected_rows())
    case.screenshot()


CASES = {
    "start": (case_start, None),
    "login_checks": (case_login_checks, None),
    "registration": (case_registration, None),
    "login": (case_login, None),
    "add": (case_add, None),
    "delete_refresh": (case_delete_refresh, None),
    "heartbeat": (case_heartbeat, None),
    "connection_lost": (case_connection_lost, None),
    "close_login": (case_close_login, None),
    "locale_en": (case_locale_en, "en_US.UTF-8"),
}
