#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/ (run once; the
seeds are committed). Inputs that the fuzzer finds later go beside them."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = "っ"


def gbk(text):
    return text.encode("gbk")


def encode_message(number, payload, chunk=8192):
    framed = b"<Msg%s>%d</Msg%s>" % (number, len(payload), number) + payload
    out = b""
    for index, at in enumerate(range(0, len(framed), chunk)):
        piece = framed[at:at + chunk]
        out += b"EMSG" + number + struct.pack("<III", len(framed), index, len(piece)) + piece
    return out


def request(*parts):
    return gbk(SEP.join(parts))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def cuts(*fractions):
    """The deframer target reads its cuts from the end: 16-bit fractions, then their count."""
    return b"".join(struct.pack("<H", f) for f in reversed(fractions)) + bytes([len(fractions)])


login = encode_message(b"0011", request("&用户登陆", "abc", "pw"))
two = login + encode_message(b"0012", request("&查询离线网页", "abc"))
large = encode_message(b"0013", bytes(range(256)) * 40)  # two chunks
close = encode_message(b"0014", b"")
write("deframer_fuzz", "one-message", login + cuts())
write("deframer_fuzz", "two-messages-cut", two + cuts(0x1000, 0x8000, 0x8001))
write("deframer_fuzz", "two-chunks-cut", large + cuts(0x0100, 0x7FFF, 0xF000))
write("deframer_fuzz", "close-notice", close + cuts(0x4000))
write("deframer_fuzz", "garbage-after-chunk", login + b"GARBAGE-GARBAGE-GARBAGE" + cuts(0x9000))
write("deframer_fuzz", "garbage-first", b"X" * 24 + login + cuts(0x0800, 0x2000))

write("fields_fuzz", "login", b"&\xd3\xc3\xbb\xa7\\nabc\\npw\\n" + request("a", "b", "") +
      b"\r\nrow\xa4\xe5column" + bytes([2]))
write("fields_fuzz", "lone-lead-byte", b"abc\xa4\\npw\\n" + b"abc\xa4" + gbk(SEP) + b"pw" + bytes([1]))

for name, text in [("date", "2016-5-3 14:5:9"), ("date-zeros", "0100-01-01 00:00:00"),
                   ("leap-day", "2016-2-29 0:0:0"), ("leap-century", "2000-2-29 0:0:0"),
                   ("no-leap-century", "1900-2-29 0:0:0"), ("seconds", "1462255509"),
                   ("negative", "-1"), ("exponent", "1.5e9"), ("days", " +30"),
                   ("full-width", "３０")]:
    write("dates_fuzz", name, gbk(text))

end = str(1462255509 + 36 * 3600)
session = [request("&用户注册", "abc", "pw", "a@example.com", "昵称"),
           request("&用户登陆", "abc", "pw"),
           request("&添加网址", "abc", "http://a.example/", end),
           request("&查询离线网页", "abc"),
           request("&查询账号信息", "abc"),
           request("&查询界面信息"),
           request("&删除网址", "http://a.example/", "1", "abc"),
           request("&心跳包", "abc")]
write("requests_fuzz", "session",
      b"".join(encode_message(b"%04d" % (11 + i), r) for i, r in enumerate(session)))
write("requests_fuzz", "wrong-password-then-close",
      encode_message(b"0011", request("&用户注册", "abc", "pw")) +
      encode_message(b"0012", request("&用户登陆", "abc", "px")) +
      encode_message(b"0013", b""))
