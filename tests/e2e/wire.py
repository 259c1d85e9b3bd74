"""The service's conversation, spoken from the test side: framing, requests and replies.

The tests use it to prepare accounts and addresses and to learn what the service itself
answers, so that what the client shows can be compared with the service's own words.
"""
import socket
import struct

FIELD = "っ"
ROW = "\r\n"
COLUMN = "ゅ"
CHUNK_DATA = 8192
HEADER = struct.Struct("<4s4sIII")


def encode(counter, payload):
    """The chunks of one framed message carrying the payload bytes."""
    number = b"%04d" % counter
    framed = b"<Msg" + number + b">" + str(len(payload)).encode() + b"</Msg" + number + b">" + payload
    out = bytearray()
    for index, start in enumerate(range(0, len(framed), CHUNK_DATA)):
        piece = framed[start:start + CHUNK_DATA]
        out += HEADER.pack(b"EMSG", number, len(framed), index, len(piece)) + piece
    return bytes(out)


def split(text, separator):
    """Fields of a reply text; a trailing separator adds no empty field."""
    if not text:
        return []
    fields = text.split(separator)
    if fields[-1] == "":
        fields.pop()
    return fields


class Connection:
    """One side of a conversation: a connection to the service, or (given an accepted socket)
    a stand-in service's side of the client's connection."""

    def __init__(self, port=9001, host="127.0.0.1", timeout=10, sock=None):
        self.sock = sock if sock is not None else socket.create_connection((host, port), timeout=timeout)
        self.counter = 10
        self.buffer = b""

    def close(self):
        self.sock.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def next_number(self):
        self.counter = 10 if self.counter >= 9999 else self.counter + 1
        return self.counter

    def send(self, text):
        self.sock.sendall(encode(self.next_number(), text.encode("gbk")))

    def _read(self, count):
        while len(self.buffer) < count:
            data = self.sock.recv(65536)
            if not data:
                raise ConnectionError("the service closed the connection")
            self.buffer += data
        out, self.buffer = self.buffer[:count], self.buffer[count:]
        return out

    def receive(self):
        """The text of the next reply, as a list of fields."""
        pieces, total = [], None
        while total is None or sum(len(p) for p in pieces) < total:
            magic, _, total, _, length = HEADER.unpack(self._read(HEADER.size))
            if magic != b"EMSG":
                raise ValueError("not a chunk header")
            pieces.append(self._read(length))
        framed = b"".join(pieces)
        close = framed.index(b"</Msg")
        length = int(framed[9:close] or b"0")
        payload = framed[close + 10:close + 10 + length]
        return split(payload.split(b"\0")[0].decode("gbk"), FIELD)

    def ask(self, command, *fields):
        self.send(FIELD.join((command,) + fields))
        return self.receive()


def request(command, *fields, port=9001):
    with Connection(port) as connection:
        return connection.ask(command, *fields)


def register(account, password, email, nickname):
    return request("&用户注册", account, password, email, nickname)


def login(account, password):
    return request("&用户登陆", account, password)


def statistics():
    return request("&查询界面信息")


class Session(Connection):
    """A connection logged in to an account: the service only answers an account's requests
    on a connection where that account logged in."""

    def __init__(self, account, password, port=9001):
        super().__init__(port)
        self.account = account
        reply = self.ask("&用户登陆", account, password)
        if reply[1:2] != ["成功"]:
            self.close()
            raise ValueError("login refused: %r" % reply)

    def add_address(self, address, end_seconds):
        return self.ask("&添加网址", self.account, address, str(end_seconds))

    def delete_address(self, address, address_id):
        return self.ask("&删除网址", address, address_id, self.account)

    def address_rows(self):
        """The account's rows as the service sends them: lists of columns."""
        reply = self.ask("&查询离线网页", self.account)
        rows = split(reply[2], ROW) if len(reply) > 2 else []
        return [split(row, COLUMN) for row in rows]
