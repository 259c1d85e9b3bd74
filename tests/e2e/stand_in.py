"""A stand-in for the service on the service's port, for the cases about a service that turns
hostile: it speaks the service's framing (wire.py), answers each request the way the case
says, and records what it was asked and how far its own sending got."""
import socket
import threading
import time

import wire

# A stand-in blocked on a client that stopped reading gives up after this long.
SEND_TIMEOUT_S = 30


class StandIn:
    def __init__(self, port, answers):
        """answers: a request's first field -> function(stand_in, fields) that answers it;
        requests without an entry get no answer."""
        self.answers = answers
        self.requests = []
        self.lock = threading.Lock()
        self.connection = None
        self.sent = 0              # bytes of the hostile act handed to the socket so far
        self.acting_since = None   # when the hostile act began
        self.act_ended = None      # when it ended: all sent, or the client stopped taking it
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", port))
        self.listener.listen(1)
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        try:
            sock, _ = self.listener.accept()
        except OSError:
            return  # closed before the client came
        sock.settimeout(SEND_TIMEOUT_S)
        self.connection = wire.Connection(sock=sock)
        while True:
            try:
                fields = self.connection.receive()
            except socket.timeout:
                continue
            except (OSError, ValueError):
                return  # the client closed, or the stand-in was closed
            with self.lock:
                self.requests.append(fields)
            answer = self.answers.get(fields[0]) if fields else None
            if not answer:
                continue
            try:
                answer(self, fields)
            except OSError:
                return

    def asked(self, command):
        with self.lock:
            return [fields for fields in self.requests if fields[:1] == [command]]

    def reply(self, *fields):
        self.connection.send(wire.FIELD.join(fields))

    def act(self, pieces):
        """Sends the hostile bytes, piece by piece, keeping count; a client that stops
        reading ends the act once the socket has stayed full for SEND_TIMEOUT_S."""
        self.acting_since = time.monotonic()
        try:
            for piece in pieces:
                self.connection.sock.sendall(piece)
                self.sent += len(piece)
        except OSError:
            pass
        finally:
            self.act_ended = time.monotonic()

    def close(self):
        for sock in (self.listener, self.connection and self.connection.sock):
            if not sock:
                continue
            try:
                sock.shutdown(socket.SHUT_RDWR)  # wakes the thread blocked on it
            except OSError:
                pass
            sock.close()
