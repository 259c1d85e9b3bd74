"""The end-to-end cases: the real client under Wine, driven as a user would drive it,
against the reference service. Each function is one case and gets a started Case."""
import datetime
import os
import random
import re
import time

import wire
from harness import PORT, CaseFailure, MemorySampler, expect, expect_equal, wait_until

MAIN, LOGIN, REGISTER = "MainWindow", "LoginWindow", "RegisterWindow"
LIST = "超级列表框1"
SKINNED_TITLE = "Zelvor网络"
PLAIN_TITLE = "信息："
WINDOW_MS = 30000   # the first window of a fresh Wine process may take a while
REPLY_MS = 10000
REFUSAL_MS = 1500   # a refusal the client makes itself shows at once
LOCKED_TEXT = "刷新速度太快了，请过一会再刷新吧！"
LOCK_S = 5          # the refresh-lock timer's period
TIMER_SLACK_S = 0.2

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


SERVICE_ZONE = datetime.timezone(datetime.timedelta(hours=8))


def service_today():
    """Today on the service's clock (UTC+8), which is the client's "now" for end times."""
    return datetime.datetime.now(SERVICE_ZONE).date()


def end_date_text(today, days):
    """The date the list shows for an address added `today` for `days` days: the day of the
    month plus the days, where a sum above 30 moves on one month (once) and loses 30 days;
    a month or day past its end is carried on into the next month and year."""
    month, day = today.month, today.day + days
    if day > 30:
        month, day = month + 1, day - 30
    year, month = today.year + (month - 1) // 12, (month - 1) % 12 + 1
    end = datetime.date(year, month, 1) + datetime.timedelta(days=day - 1)
    return "%d年%d月%d日" % (end.year, end.month, end.day)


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


def fill_login(case, account, password, login=LOGIN):
    case.driver.run(["settext", login, "编辑框1", account], ["settext", login, "编辑框2", password],
                    ["click", login, "按钮1"])


def log_in(case, account=ACCOUNT, password=PASSWORD, login=LOGIN, main=MAIN):
    fill_login(case, account, password, login)
    case.driver.run(["waitgone", login, REPLY_MS], ["wait", main, REPLY_MS])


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
    """A service row as the list holds it: its number, its identifier as it came (in the
    hidden column), then its other columns, numbers as dates."""
    cells = [str(number)] + columns[:1] + [
        date_text(int(c)) if re.fullmatch(r"-?[1-9][0-9]*|0", c) else c for c in columns[1:]]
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


def expect_message(case, title, text, dismiss="ok"):
    """The message box shows the title and text, skinned for the program's notices and plain
    for the login window's checks and the lost connection; the user dismisses it."""
    shown_title, shown_text, look = case.driver.message_box(dismiss=dismiss)
    expect_equal((shown_title, shown_text), (title, text), "message box (title, text)")
    wanted = "skinned" if title == SKINNED_TITLE else "plain"
    expect(look.startswith(wanted + " "), "the message box %r looks %s, wanted %s" % (text, look, wanted))


# --- cases -------------------------------------------------------------------------------

def case_start(case):
    """The login window appears and shows the service's statistics."""
    case.start_service()
    register_account("first01", addresses=[("http://一.example/", 2)])
    register_account("second02")
    open_login_window(case)
    wait_for_statistics(case)
    case.screenshot()


def case_service_option(case):
    """--service HOST:PORT points the client at a service elsewhere than the build's; a
    malformed value gets a plain message naming what is wrong and the form, and the client
    ends with a non-zero code."""
    other_port = PORT + 100
    case.start_service(port=other_port)  # and none on the build's port
    wire.request("&用户注册", "opt01", "pw", "a@example.com", "小明", port=other_port)
    case.start_client(["--service", "127.0.0.1:%d" % other_port])
    case.driver.run(["wait", LOGIN, WINDOW_MS])
    wanted = ["共有用户：1 个", "网页总数：0 个", "网页总刷数：0 次", "网页日刷数：0 次"]
    wait_until(lambda: statistics_shown(case) == wanted, REPLY_MS / 1000,
               "the statistics %r (shown: %r)" % (wanted, statistics_shown(case)))

    usage = ("\r\n\r\n用法：zelvor.exe [--service 主机[:端口]]\r\n"
             "主机为主机名或 IPv4 地址，端口为 1 到 65535 之间的数（不写时为默认端口）。")
    for value, problem in [("127.0.0.1:0", "端口“0”不是 1 到 65535 之间的数。"),
                           (":9001", "服务地址“:9001”缺少主机。")]:
        client = case.start_client(["--service", value])
        expect_message(case, PLAIN_TITLE, problem + usage)
        code = client.wait_exit(REPLY_MS / 1000)
        expect_equal(code, 2, "the exit code after --service %s" % value)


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
        expect_message(case, PLAIN_TITLE, message, dismiss="enter" if i == 1 else "ok")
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
    for i, (values, message) in enumerate(table):
        case.driver.run(*[["settext", REGISTER, box, value] for box, value in zip(boxes, values)],
                        ["click", REGISTER, "按钮1"])
        expect_message(case, SKINNED_TITLE, message, dismiss=("ok", "close", "enter")[i % 3])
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
    wait_until(lambda: not client.running() or (not case.driver.visible(REGISTER) and
                                                case.driver.visible(LOGIN)),
               REPLY_MS / 1000, "the client ending or back at the login window")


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
    expect_message(case, SKINNED_TITLE, refusal, dismiss="close")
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
    expect_message(case, SKINNED_TITLE, "请输入正确的网址", dismiss="enter")

    steps = [("down", "1"), ("up", "2"), ("up", "3"), ("up", "3"), ("down", "2")]
    for arrow, days in steps:
        case.driver.run(["updown", MAIN, "编辑框2", arrow])
        wait_until(lambda: case.driver.text(MAIN, "编辑框2") == days, 5,
                   "the days box showing %s after %s" % (days, arrow))

    address = "http://例子.example/?q=一"
    added_on = [service_today()]
    case.driver.run(["settext", MAIN, "编辑框1", address], ["click", MAIN, "按钮1"])
    # The click is posted, so a read sent at once may be answered before the click is handled.
    wait_until(lambda: case.driver.text(MAIN, "编辑框1") == "", 5, "the address box emptied by 添加")
    wait_until(service_rows, REPLY_MS / 1000, "the address at the service")
    added_on.append(service_today())  # the day may have turned meanwhile
    wanted = expected_rows()
    expect_equal([row[2] for row in wanted], [address], "addresses at the service")
    wait_for_rows(case, wanted)
    ends = [end_date_text(today, 2) for today in added_on]
    expect(any(wanted[0][3].startswith(end) for end in ends),
           "end date %r for 2 days from %s: wanted %s" % (wanted[0][3], added_on[0], ends[0]))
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
    service.wait_for(r"refused delete address: not an address identifier", REPLY_MS / 1000,
                     since)

    # Refreshing twice in a row: the second is refused and sends nothing.
    since = time.monotonic()
    case.driver.run(["rightclick", MAIN, "超级列表框1"], ["menu", "刷新"])
    case.driver.run(["rightclick", MAIN, "超级列表框1"], ["menu", "刷新"], ["msgbox", REPLY_MS])
    case.screenshot()
    expect_message(case, SKINNED_TITLE, LOCKED_TEXT)
    list_queries = re.escape(" address list, account #1")
    service.wait_for(list_queries, REPLY_MS / 1000, since)  # the first refresh's

    # The lock lasts until the lock timer's next tick, 5 s after the first refresh: refresh
    # until one is let through, and none reaches the service before. The one let through
    # shows what the service holds then, such as an address added elsewhere meanwhile.
    with wire.Session(ACCOUNT, PASSWORD) as session:
        session.add_address("http://later.example/", end_seconds(1))

    def let_through():
        case.driver.run(["rightclick", MAIN, "超级列表框1"], ["menu", "刷新"])
        if case.driver.no_message_box(REFUSAL_MS):
            return True
        expect_message(case, SKINNED_TITLE, LOCKED_TEXT)
        expect_equal(len(service.matching(list_queries, since)), 1, "list queries while locked")
        return False
    wait_until(let_through, LOCK_S + REPLY_MS / 1000, "a refresh let through", interval=0)
    wait_until(lambda: len(service.matching(list_queries, since)) == 2, REPLY_MS / 1000,
               "the list query of the refresh let through")
    first, through = [t for t, _ in service.matching(list_queries, since)]
    expect(through - first >= LOCK_S - TIMER_SLACK_S,
           "refreshing was locked for only %.1f s" % (through - first))
    wait_for_rows(case, expected_rows())


def case_heartbeat(case):
    """Once logged in, the client sends its heartbeat with the account every 10 seconds."""
    service = case.start_service()
    register_account()
    open_login_window(case)
    log_in(case)
    # The only account, so the first the service made.
    beat = re.escape(" heartbeat, account #1")
    wait_until(lambda: len(service.matching(beat)) >= 2, 35, "two heartbeats")
    case.screenshot()
    first, second = [t for t, _ in service.matching(beat)[:2]]
    expect(9.0 <= second - first <= 11.0, "heartbeats %.1f s apart" % (second - first))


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


def case_keyboard(case):
    """The keyboard alone, on real keystrokes: the login window opens with its account box
    focused, Tab moves on, Enter presses 登录 and Escape closes its plain refusal; in the
    main window Tab reaches the days box, whose arrow keys set the days, and 添加, which Enter
    presses; Escape closes the skinned notice."""
    case.start_service()
    register_account()
    open_login_window(case)
    # Enter without a password: the login window's own plain refusal, closed with Escape.
    case.driver.run(["keys", "text:" + ACCOUNT, "enter"])
    expect_message(case, PLAIN_TITLE, "请输入密码", dismiss="escape")
    # The account box kept the focus across the box: Tab goes on to the password.
    case.driver.run(["keys", "tab", "text:" + PASSWORD, "enter"],
                    ["waitgone", LOGIN, REPLY_MS], ["wait", MAIN, REPLY_MS])

    # The address box has the focus: the address, then Tab to the days box, one up, and
    # Tab to 添加, pressed with Enter.
    address = "http://keys.example/"
    added_on = [service_today()]
    case.driver.run(["keys", "text:" + address, "tab", "up", "tab", "enter"])
    wait_until(service_rows, REPLY_MS / 1000, "the address at the service")
    added_on.append(service_today())
    wanted = expected_rows()
    expect_equal([row[2] for row in wanted], [address], "addresses at the service")
    expect(any(wanted[0][3].startswith(end_date_text(today, 2)) for today in added_on),
           "end date %r: wanted 2 days from %s" % (wanted[0][3], added_on[0]))
    wait_for_rows(case, wanted)
    # 添加 again with the box now empty: the skinned notice, closed with Escape.
    case.driver.run(["keys", "enter"])
    expect_message(case, SKINNED_TITLE, "请输入正确的网址", dismiss="escape")
    case.screenshot()


# --- a hostile service, a killed service ---------------------------------------------------

LOST_TEXT = "与服务器失去连接"
MIB = 1 << 20
HOSTILE_VOLUME = 64 * MIB
MEMORY_GROWTH_LIMIT = 20 * MIB
SETTLED_S = 2.0        # a stand-in whose sending makes no progress this long has been stopped
SECOND_NOTICE_S = 1.0  # a second notice would follow the first at once
CHUNKS_PER_PIECE = 128  # 1 MiB of chunk data per write of the stand-in


def huge_total(stand_in):
    """One message declaring a total of 4 GiB less a byte, whose chunks keep coming in order:
    64 MiB of them, and never the end."""
    number = b"%04d" % stand_in.connection.next_number()
    total = 0xFFFFFFFF
    # The tag the declared total implies: 19 bytes and 10 digits before the payload.
    tag = b"<Msg" + number + b">" + str(total - 29).encode() + b"</Msg" + number + b">"
    first, filler = tag.ljust(wire.CHUNK_DATA, b"x"), b"x" * wire.CHUNK_DATA
    for start in range(0, HOSTILE_VOLUME // wire.CHUNK_DATA, CHUNKS_PER_PIECE):
        yield b"".join(wire.HEADER.pack(b"EMSG", number, total, index, wire.CHUNK_DATA) +
                       (first if index == 0 else filler)
                       for index in range(start, start + CHUNKS_PER_PIECE))


def garbage_after_chunk(stand_in):
    """A good address-list reply with one row, and bytes that are no chunk right behind it."""
    row = wire.COLUMN.join(["1", "http://stand-in.example/", "2天", "正在刷"])
    reply = wire.FIELD.join(["&查询离线网页", "离线网页信息", row]).encode("gbk")
    yield wire.encode(stand_in.connection.next_number(), reply) + b"no chunk " * 64


def close_notice(stand_in):
    """A message with an empty payload: its length text is "0"."""
    yield wire.encode(stand_in.connection.next_number(), b"")


HOSTILE_ACTS = [("a huge total that never ends", huge_total),
                ("garbage after a chunk", garbage_after_chunk),
                ("a close notice", close_notice)]


def stand_in_answers(act):
    """A service that answers the statistics and any login, and meets the address-list query
    that follows a login with the act."""
    return {"&查询界面信息": lambda s, _: s.reply("&查询界面信息", "7", "8", "9", "10"),
            "&用户登陆": lambda s, _: s.reply("&用户登陆", "成功", NICKNAME, "1", "1", "9"),
            "&查询离线网页": lambda s, _: s.act(act(s))}


def wait_until_settled(stand_in, timeout):
    """Until the stand-in has sent everything, or the client has stopped taking it."""
    progress = [stand_in.sent, time.monotonic()]

    def settled():
        if stand_in.act_ended is not None:
            return True
        if stand_in.sent != progress[0]:
            progress[:] = [stand_in.sent, time.monotonic()]
        return time.monotonic() - progress[1] >= SETTLED_S
    wait_until(settled, timeout, "the stand-in's sending to end or stall")


def expect_one_notice(case, others=()):
    """Exactly one lost-connection notice is open, beside the boxes given, and nothing else
    (no second notice, no crash dialog); the client is still up and its windows answer."""
    wait_until(lambda: (PLAIN_TITLE, LOST_TEXT) in case.driver.boxes(), REPLY_MS / 1000,
               "the lost-connection notice")
    time.sleep(SECOND_NOTICE_S)
    boxes = case.driver.boxes()
    expect_equal(sorted(boxes), sorted([(PLAIN_TITLE, LOST_TEXT)] + list(others)),
                 "the open message boxes")


def expect_clean_end(case, client):
    """Once the notice is dismissed: exit code 0, and no crash (no debugger, no dialog)."""
    case.driver.answer_box(LOST_TEXT)
    code = client.wait_exit(REPLY_MS / 1000)
    expect(not client.crash_debuggers(), "the client crashed: winedbg was started")
    expect(code is not None, "the client still runs after the notice")
    expect_equal(code, 0, "the client's exit code")
    expect_equal(case.driver.boxes(), [], "message boxes after the client ended")


def case_hostile_service(case):
    """A service that turns hostile once the client has logged in, answering the address-list
    query with a message declaring a huge total that never ends, with garbage after a chunk,
    or with a close notice: the client stays up, its memory grows by less than 20 MiB, it
    shows the lost connection once, and it ends cleanly when that is dismissed."""
    for what, act in HOSTILE_ACTS:
        stand_in = case.start_stand_in(stand_in_answers(act))
        client = open_login_window(case)
        memory = MemorySampler(client.linux_pid)
        try:
            log_in(case)
            wait_until(lambda: stand_in.acting_since, REPLY_MS / 1000, "the address-list query")
            wait_until_settled(stand_in, 120)
        finally:
            memory.stop()
        before, peak = memory.last_before(stand_in.acting_since), memory.peak_after(stand_in.acting_since)
        expect(before and peak, "%s: %d memory samples of the client (process %s), none on one "
               "side of the act" % (what, len(memory.samples), memory.pid))
        print("%s: %d bytes sent; resident %.1f MiB before, at most %.1f MiB after (+%.1f MiB)"
              % (what, stand_in.sent, before / MIB, peak / MIB, (peak - before) / MIB))
        expect(peak - before < MEMORY_GROWTH_LIMIT,
               "%s: the client's memory grew by %.1f MiB" % (what, (peak - before) / MIB))
        expect_one_notice(case)
        expect(case.driver.text(MAIN) != "", "the main window does not answer (%s)" % what)
        expect_clean_end(case, client)
        case.stand_ins.remove(stand_in)
        stand_in.close()


# Where in a flow the service is killed: seconds after the flow's starting point.
KILL_FLOWS = {
    # after 登录 is clicked: the password check, the main window, the list query a second on
    "login": (0.0, 1.3),
    # after the main window shows: the list query follows a second later, then its fill
    "list fill": (0.8, 1.6),
    # after 添加 is clicked: the add, the list query, the account query 100 ms later
    "add": (0.0, 0.5),
    # after a message box has opened: the client's own, or one with the service's words
    "message box": (0.0, 1.0),
}
KILL_CASES = 3          # each case takes every flow once, in a seeded order
LIST_FILL_ROWS = 120    # a list long enough that its fill takes a while
KILL_QUOTA = LIST_FILL_ROWS + 10  # room for the adds, which are not refused
EMPTY_ADDRESS_TEXT = "请输入正确的网址"


def kill_plan(rng):
    """(flow, seconds after its starting point, which message box) for each flow once."""
    flows = sorted(KILL_FLOWS)
    rng.shuffle(flows)
    return [(flow, rng.uniform(*KILL_FLOWS[flow]), rng.choice(("own", "service")))
            for flow in flows]


def kill_seed():
    """ZELVOR_KILL_SEED when given (to repeat a run), otherwise a fresh one."""
    given = os.environ.get("ZELVOR_KILL_SEED")
    return int(given) if given else random.SystemRandom().randrange(1 << 32)


def kill_moment(case, flow, delay, box):
    """Runs one flow against a fresh service process on the same database, kills the service
    delay seconds after the flow's starting point, and checks the client's end. Returns the
    boxes besides the notice that are expected to stay open."""
    service = case.start_service(quota=KILL_QUOTA)
    client = open_login_window(case)
    others = []
    if flow == "login":
        fill_login(case, ACCOUNT, PASSWORD)
    elif flow == "message box" and box == "service":
        fill_login(case, ACCOUNT, "wrong")
        case.driver.run(["msgbox", REPLY_MS])
        others = [(SKINNED_TITLE, wire.login(ACCOUNT, "wrong")[1])]
    else:
        log_in(case)
        if flow == "add":
            wait_for_rows(case, expected_rows())
            case.driver.run(["settext", MAIN, "编辑框1", "http://killed.example/"],
                            ["click", MAIN, "按钮1"])
        elif flow == "message box":
            case.driver.run(["click", MAIN, "按钮1"], ["msgbox", REPLY_MS])
            others = [(SKINNED_TITLE, EMPTY_ADDRESS_TEXT)]
    time.sleep(delay)
    service.process.kill()
    service.process.wait()
    case.services.remove(service)
    expect_one_notice(case, others)
    expect_clean_end(case, client)


def case_killed_service(case):
    """The service killed (SIGKILL) at seeded random moments across the flows: during the
    login, the list fill, an add, and while a message box is open. Every time the client shows
    exactly one lost-connection notice and no crash, and ends with exit code 0 once the notice
    is dismissed."""
    seed = kill_seed()
    print("seed %d (ZELVOR_KILL_SEED=%d repeats this case's moments)" % (seed, seed))
    service = case.start_service(quota=KILL_QUOTA)
    register_account(addresses=[("http://fill%d.example/" % i, 1 + i % 3)
                                for i in range(LIST_FILL_ROWS)])
    service.stop()
    case.services.remove(service)
    for flow, delay, box in kill_plan(random.Random(seed)):
        what = "%s, killed after %.3f s%s" % (flow, delay,
                                             " (%s box)" % box if flow == "message box" else "")
        print(what)
        try:
            kill_moment(case, flow, delay, box)
        except CaseFailure as failure:
            raise CaseFailure("seed %d, %s: %s" % (seed, what, failure))


# --- the program's end with a skinned box open on the reply thread -------------------------

EXIT_REPEATS = 3             # each exit case, in one run; the box is caught at other moments
EXIT_DELAYS_S = (0.0, 0.15, 0.4)  # after the box shows: in its first paints and fade, and later


def expect_exit(client, what):
    """The client ends by itself within the bound, with exit code 0 and without a crash."""
    start = time.monotonic()
    code = client.wait_exit(REPLY_MS / 1000)
    print("%s: exit code %s after %.1f s" % (what, "none (still running)" if code is None else code,
                                             time.monotonic() - start))
    expect(not client.crash_debuggers(), "%s: the client crashed: winedbg was started" % what)
    expect(code is not None, "%s: the client still runs %d s later" % (what, REPLY_MS / 1000))
    expect_equal(code, 0, "%s: the client's exit code" % what)


BOX = "class=#32770"
# Where the pointer goes over the box, round and round: its OK button (the button's hover
# fade), its close button (the caption button's hot look) and its text. Each move makes the
# reply thread paint the box.
BOX_POINTS = [["#1"], [-20, 6], [20, 40]]
POINTER_ROUNDS = 4


def pointer_over_box(rounds):
    """uidriver commands that move the real pointer over the box's parts, `rounds` times."""
    return [["hover", BOX] + point for _ in range(rounds) for point in BOX_POINTS]


def open_refusal(case):
    """A fresh client whose login the service refuses: the refusal is open in a skinned box,
    which the reply thread opened and paints."""
    client = open_login_window(case)
    fill_login(case, ACCOUNT, "wrong")
    case.driver.run(["msgbox", REPLY_MS])
    return client


def case_close_login_box_open(case):
    """Closing the login window while the service's refusal is open ends the client with exit
    code 0 and no crash, the box caught at several moments of its life."""
    case.start_service()
    register_account()
    for attempt, delay in enumerate(EXIT_DELAYS_S[:EXIT_REPEATS]):
        client = open_refusal(case)
        time.sleep(delay)
        # The pointer keeps moving over the box as the client ends: the reply thread paints it
        # while the UI thread ends the program. The moves fail once the box is gone.
        case.driver.run(*pointer_over_box(1) + [["close", LOGIN]] + pointer_over_box(POINTER_ROUNDS),
                        check=False)
        expect_exit(client, "close %d, %.2f s after the refusal showed" % (attempt + 1, delay))


def case_lost_box_open(case):
    """The connection lost while the service's refusal is open: the plain lost-connection
    notice shows over it, and dismissing it (which uncovers the skinned box, repainted by the
    reply thread) ends the client with exit code 0 and no crash, several times."""
    service = case.start_service()
    register_account()
    refusal = wire.login(ACCOUNT, "wrong")[1]
    service.stop()
    case.services.remove(service)
    for attempt, delay in enumerate(EXIT_DELAYS_S[:EXIT_REPEATS]):
        service = case.start_service()
        client = open_refusal(case)
        service.process.kill()
        service.process.wait()
        case.services.remove(service)
        expect_one_notice(case, [(SKINNED_TITLE, refusal)])
        time.sleep(delay)
        # Dismissed with the pointer, which then moves over the skinned box as it is uncovered.
        case.driver.run(["answertext", LOST_TEXT, REPLY_MS], *pointer_over_box(POINTER_ROUNDS),
                        check=False)
        expect_exit(client, "loss %d, notice dismissed %.2f s after it showed" % (attempt + 1, delay))


def case_long_session(case):
    """A session of a heavy user, a minute of warm-up and then more (two in all unless
    ZELVOR_SESSION_MINUTES says otherwise): the client's memory, GDI objects and USER objects
    stay flat."""
    import session  # it builds on this module's steps
    session.run_session(case, session.session_minutes())


CASES = {
    "start": (case_start, None),
    "service_option": (case_service_option, None),
    "login_checks": (case_login_checks, None),
    "registration": (case_registration, None),
    "login": (case_login, None),
    "add": (case_add, None),
    "delete_refresh": (case_delete_refresh, None),
    "heartbeat": (case_heartbeat, None),
    "connection_lost": (case_connection_lost, None),
    "close_login": (case_close_login, None),
    "locale_en": (case_locale_en, "en_US.UTF-8"),
    "keyboard": (case_keyboard, None),
    "hostile_service": (case_hostile_service, None),
    "long_session": (case_long_session, None),
    "close_login_box_open": (case_close_login_box_open, None),
    "lost_box_open": (case_lost_box_open, None),
}
# The killed-service moments, split over several cases to keep each within its time limit.
CASES.update({"killed_service_%d" % (i + 1): (case_killed_service, None) for i in range(KILL_CASES)})
