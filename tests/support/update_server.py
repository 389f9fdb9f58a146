#!/usr/bin/python3
"""A local update service for the tests, on the loopback address only.

    update_server.py DIR DOCUMENT

Makes a self-signed certificate for 127.0.0.1 in DIR (cert.pem, key.pem),
serves https and plain http on free loopback ports, prints the two port
numbers ("TLSPORT PLAINPORT") on one line, and ends when its standard input
closes. Every accepted connection is logged to DIR/requests.txt as
"connect tls" or "connect plain", every request as "tls /path AGENT" or
"plain /path AGENT", AGENT being the client's user agent.

Paths, on both ports:
  /update.php   the file DOCUMENT
  /bytes/N      a document of exactly N bytes (one XML comment)
  /hop/N        a redirection to /hop/N-1; /hop/0 is the document
  /to-plain     a redirection to the plain port's /update.php
"""
import http.server
import os
import socketserver
import ssl
import subprocess
import sys
import threading

directory, document = sys.argv[1], sys.argv[2]
cert = os.path.join(directory, "cert.pem")
key = os.path.join(directory, "key.pem")
subprocess.run(
    ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
     "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
     "-addext", "subjectAltName=IP:127.0.0.1"],
    check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

log_lock = threading.Lock()


def log(line):
    with log_lock, open(os.path.join(directory, "requests.txt"), "a") as f:
        f.write(line + "\n")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def __init__(self, name, context):
        self.name = name
        self.context = context
        super().__init__(("127.0.0.1", 0), Handler)

    def get_request(self):
        sock, address = self.socket.accept()
        log("connect " + self.name)
        sock.settimeout(10)
        if self.context:
            # A failed handshake raises here, and the server goes on.
            sock = self.context.wrap_socket(sock, server_side=True)
        return sock, address


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, body, location=None):
        self.send_response(302 if location else 200)
        if location:
            self.send_header("Location", location)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        log(self.server.name + " " + self.path + " " + self.headers.get("User-Agent", ""))
        parts = self.path.split("/")
        if self.path == "/update.php" or self.path == "/hop/0":
            with open(document, "rb") as f:
                self.send(f.read())
        elif len(parts) == 3 and parts[1] == "bytes" and parts[2].isdigit():
            self.send(b"<!--" + b"x" * (int(parts[2]) - 7) + b"-->")
        elif len(parts) == 3 and parts[1] == "hop" and parts[2].isdigit():
            self.send(b"", "/hop/%d" % (int(parts[2]) - 1))
        elif self.path == "/to-plain":
            self.send(b"", "http://127.0.0.1:%d/update.php" % plain.server_address[1])
        else:
            self.send_error(404)


context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
tls = Server("tls", context)
plain = Server("plain", None)
for server in (tls, plain):
    threading.Thread(target=server.serve_forever, daemon=True).start()
print(tls.server_address[1], plain.server_address[1], flush=True)
sys.stdin.read()
