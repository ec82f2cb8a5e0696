#!/usr/bin/env python3
"""A package server for the download tests: 127.0.0.1 only, ends by itself.

Serves the files of --root under any path ending in their name, and
misbehaves when the path starts with /mode/<name>/:

  ok        the file, with its length
  404, 500  that status
  redirect  302 to the same file under /mode/ok/
  loop      302 to itself, for ever
  empty     200 with no body
  short     a length larger than the body, then the connection closes
  chunked   the file chunked, with no length
  drip      the file with its length, a little every 50 ms
  stall     the headers, then nothing
  reset     half the body, then a reset
  html      200 with an HTML page

and /pick/<prefix>/.../<name> serves the file <prefix>_<name> instead.

At start it writes the hostile zips to --root (see HOSTILE) for the tests to
fetch. Prints "port N" once it listens; quits after --lifetime seconds.
"""
import argparse
import http.server
import io
import os
import socket
import socketserver
import struct
import sys
import threading
import time
import zipfile

THEME = "Wolf"


def zip_bytes(entries, compression=zipfile.ZIP_DEFLATED):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", compression) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = compression
            info.external_attr = (0o40755 << 16) if name.endswith("/") else (0o644 << 16)
            z.writestr(info, data)
    return buf.getvalue()


def good_entries(theme):
    return [(theme + "/", b""), (theme + "/Cvs_Config_" + theme + ".csv", b"id,value\n1,2\n"),
            (theme + "/art/" + theme.lower() + "_icon.txt", b"icon\n" * 64)]


def bad_crc():
    data = bytearray(zip_bytes([(THEME + "/a.txt", b"abcdefgh" * 32)], zipfile.ZIP_STORED))
    at = data.find(b"abcdefgh")
    data[at] ^= 0xFF
    return bytes(data)


def cut_directory():
    data = zip_bytes(good_entries(THEME))
    end = data.rfind(b"PK\x01\x02")
    return data[:end + 10]


HOSTILE = {
    "dotdot": lambda: zip_bytes([(THEME + "/x.txt", b"x"), (THEME + "/../../escaped.txt", b"owned")]),
    "absolute": lambda: zip_bytes([(THEME + "/x.txt", b"x"), ("/tmp/tamboro-absolute.txt", b"owned")]),
    "store": lambda: zip_bytes([(THEME + "/x.txt", b"x"), ("UserDefault.sqlite", b"owned")]),
    "store_inside": lambda: zip_bytes([(THEME + "/x.txt", b"x"), (THEME + "/UserDefault.sqlite", b"owned")]),
    "settings": lambda: zip_bytes([(THEME + "/x.txt", b"x"), (THEME + "/gameInfoConfig.xml", b"<owned/>")]),
    "other_folder": lambda: zip_bytes([(THEME + "/x.txt", b"x"), ("Zeus/Cvs_Config_Zeus.csv", b"owned")]),
    "bad_crc": bad_crc,
    "cut_directory": cut_directory,
    "long_name": lambda: zip_bytes([(THEME + "/x.txt", b"x"), (THEME + "/" + "n" * 400 + ".txt", b"long")]),
    "huge": lambda: zip_bytes([(THEME + "/x.txt", b"x"), (THEME + "/huge.bin", bytes(24 * 1024 * 1024))]),
    "many": lambda: zip_bytes([(THEME + "/f%05d" % i, b"") for i in range(2100)]),
    "not_a_zip": lambda: b"<html><body>maintenance</body></html>\n",
}


def write_packages(root, themes):
    os.makedirs(root, exist_ok=True)
    for theme in themes:
        with open(os.path.join(root, theme + ".zip"), "wb") as f:
            f.write(zip_bytes(good_entries(theme)))
    # No folder entries at all: parents are made while unpacking.
    with open(os.path.join(root, "nodirs_" + THEME + ".zip"), "wb") as f:
        f.write(zip_bytes([(THEME + "/deep/er/still/file.txt", b"deep"), (THEME + "/top.txt", b"top")]))
    for kind, make in HOSTILE.items():
        with open(os.path.join(root, "hostile_%s_%s.zip" % (kind, THEME)), "wb") as f:
            f.write(make())


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = "."

    def log_message(self, fmt, *args):
        sys.stderr.write("package_server: " + (fmt % args) + "\n")

    def body(self):
        name = os.path.basename(self.path.split("?")[0])
        if self.path.startswith("/pick/"):
            name = self.path.split("/")[2] + "_" + name
        path = os.path.join(self.root, name)
        if not name or not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def send(self, code, data, ctype="application/zip", length=None):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(data) if length is None else length))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        try:
            self.answer()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up: that is what some tests do

    def answer(self):
        mode, rest = "ok", self.path
        if self.path.startswith("/pick/"):
            mode, rest = "ok", self.path
        elif self.path.startswith("/mode/"):
            parts = self.path.split("/", 3)
            mode, rest = parts[2], "/" + (parts[3] if len(parts) > 3 else "")
        data = self.body()
        if mode in ("404", "500") or (data is None and mode not in ("loop", "html", "redirect")):
            code = 500 if mode == "500" else 404
            self.send(code, b"no such package\n", "text/plain")
            return
        if mode == "ok":
            self.send(200, data)
        elif mode == "redirect":
            self.send_response(302)
            self.send_header("Location", "/mode/ok" + rest)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif mode == "loop":
            self.send_response(302)
            self.send_header("Location", self.path)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif mode == "empty":
            self.send(200, b"")
        elif mode == "short":
            self.send(200, data[: len(data) // 2], length=len(data))
            self.close_connection = True
        elif mode == "chunked":
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for i in range(0, len(data), 100):
                piece = data[i:i + 100]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
        elif mode == "drip":
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            step = max(1, len(data) // 20)
            for i in range(0, len(data), step):
                self.wfile.write(data[i:i + step])
                self.wfile.flush()
                time.sleep(0.05)
        elif mode == "stall":
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.flush()
            time.sleep(30)
        elif mode == "reset":
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
            self.close_connection = True
        elif mode == "html":
            self.send(200, b"<!DOCTYPE html><html><body>Sign in to the hotel network</body></html>\n",
                      "text/html; charset=utf-8")
        else:
            self.send(400, b"unknown mode\n", "text/plain")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--lifetime", type=float, default=120)
    ap.add_argument("--themes", default=THEME, help="comma-separated machines to package")
    ap.add_argument("--serve-only", action="store_true", help="serve --root as it is (the packer's output)")
    args = ap.parse_args()
    if not args.serve_only:
        write_packages(args.root, args.themes.split(","))
    Handler.root = args.root
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("port %d" % server.server_address[1], flush=True)
    deadline = time.time() + args.lifetime

    while time.time() < deadline:
        time.sleep(0.2)
    os._exit(0)


if __name__ == "__main__":
    main()
