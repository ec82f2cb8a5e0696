#!/usr/bin/env python3
"""The browser build in headless Chromium, driven through chromedriver's
WebDriver protocol (plain HTTP, no client library).

The page is served from build/web on 127.0.0.1. The lobby must appear (its
colours checked in a screenshot of the canvas), a machine opened from the
address must take a Space press as a spin, the stored balance must change and
be copied to IndexedDB, and a reload must find the same balance.

Exit status 0 on success, 1 on a failure, 77 when Chromium or chromedriver
is missing. Figures (first lobby frame, transfer size, frame times during a
spin) are printed and written to OUT/figures.json with the screenshots.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request
import zlib

SKIP = 77
# The balance in the player's store.
BALANCE_KEY = "coinNum"
# Generous for CI (2 cores, software WebGL); the 5 s figure is measured, not
# enforced here.
LOAD_TIMEOUT = 90
SPIN_TIMEOUT = 60


def decode_png(data):
    """RGB(A) 8-bit PNG to (width, height, bytes per pixel, rows)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("unsupported PNG (depth %d, type %d)" % (depth, ctype))
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def colour_shares(png, box=(0, 0, 1, 1), step=4):
    """Share of sampled pixels in each coarse colour class within a box given
    as fractions of the picture (left, top, right, bottom), and its size."""
    w, h, bpp, rows = decode_png(png)
    counts, total = {}, 0
    for y in range(int(box[1] * h), int(box[3] * h), step):
        row = rows[y]
        for x in range(int(box[0] * w), int(box[2] * w), step):
            c = classify(row[x * bpp], row[x * bpp + 1], row[x * bpp + 2])
            counts[c] = counts.get(c, 0) + 1
            total += 1
    return {k: v / max(total, 1) for k, v in counts.items()}, (w, h)


def classify(r, g, b):
    hi, lo = max(r, g, b), min(r, g, b)
    if hi < 40:
        return "black"
    if hi - lo < 25:
        return "grey"
    if r > g + 30 and b > g + 30:
        return "purple"
    if r >= g and r >= b:
        return "gold" if g > 0.55 * r and b < 0.6 * g else "red"
    if g >= r and g >= b:
        return "green"
    return "blue"


# Notes when the lobby's sky first shows at both edges, read from the WebGL
# canvas right after each frame is drawn (screenshots come much later).
LOBBY_WATCH = """
var s = window.tamboroStats, next = Module.tamboroFrame;
var w = window.lobbyWatch = {at: null, from: s.frames};
function blueish(p) { return p[2] > p[0] + 20 && p[2] + 10 >= p[1] && p[2] > 60; }
function skyAt(gl, fx, fy) {
  var p = new Uint8Array(4);
  gl.readPixels(Math.floor(fx * gl.drawingBufferWidth), Math.floor((1 - fy) * gl.drawingBufferHeight), 1, 1,
                gl.RGBA, gl.UNSIGNED_BYTE, p);
  return p;
}
Module.tamboroFrame = function (ms) {
  next(ms);
  if (w.at !== null || typeof GLctx === 'undefined' || !GLctx) return;
  var l = skyAt(GLctx, 0.03, 0.2), r = skyAt(GLctx, 0.97, 0.2);
  var rg = Math.max(r[0], r[1], r[2]) - Math.min(r[0], r[1], r[2]) < 25 && r[0] > 120;
  if (blueish(l) && (blueish(r) || rg)) w.at = performance.now();
};
"""

# The lobby shows its map's sky (blue, with white clouds) at both edges of
# the picture, beside any dialog open over it; the machines' play screens
# are purple and pink there, the loading screen black.
LOBBY_SKY_LEFT = (0.0, 0.15, 0.08, 0.35)
LOBBY_SKY_RIGHT = (0.92, 0.15, 1.0, 0.35)


def looks_like_lobby(png):
    left, _ = colour_shares(png, LOBBY_SKY_LEFT)
    right, _ = colour_shares(png, LOBBY_SKY_RIGHT)
    return (left.get("blue", 0) > 0.6 and right.get("blue", 0) > 0.2 and
            right.get("blue", 0) + right.get("grey", 0) > 0.6)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


class WebDriver:
    def __init__(self, port):
        self.base = "http://127.0.0.1:%d" % port
        self.session = None

    def call(self, method, path, body=None):
        url = self.base + (("/session/" + self.session) if self.session else "") + path
        data = json.dumps(body).encode() if body is not None else (b"{}" if method == "POST" else None)
        req = urllib.request.Request(url, data=data, method=method, headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=120) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError("WebDriver %s %s: %s" % (method, path, e.read().decode(errors="replace")[:500]))

    def start(self, chromium, profile, width, height):
        args = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
                "--autoplay-policy=user-gesture-required", "--window-size=%d,%d" % (width, height),
                "--user-data-dir=" + profile]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        caps = {"capabilities": {"alwaysMatch": {"browserName": "chrome", "goog:loggingPrefs": {"browser": "ALL"},
                                                 "goog:chromeOptions": {"binary": chromium, "args": args}}}}
        self.session = self.call("POST", "/session", caps)["sessionId"]

    def js(self, script, *args):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def canvas_png(self):
        el = self.call("POST", "/element", {"using": "css selector", "value": "#canvas"})
        eid = next(iter(el.values()))
        return base64.b64decode(self.call("GET", "/element/%s/screenshot" % eid))

    def press(self, key):
        self.call("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": key}, {"type": "pause", "duration": 60}, {"type": "keyUp", "value": key}]}]})

    def tap(self, x, y):
        """A touch (not a mouse click) at page coordinates."""
        self.call("POST", "/actions", {"actions": [{"type": "pointer", "id": "finger", "parameters": {
            "pointerType": "touch"}, "actions": [
            {"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
            {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 80},
            {"type": "pointerUp", "button": 0}]}]})
        self.call("DELETE", "/actions")

    def console(self):
        """The page's console lines since the last call."""
        try:
            return self.call("POST", "/se/log", {"type": "browser"}) or []
        except RuntimeError:
            return []

    def quit(self):
        if self.session:
            try:
                self.call("DELETE", "")
            except Exception:
                pass


def wait_for(what, check, timeout, interval=0.1):
    end = time.time() + timeout
    while time.time() < end:
        v = check()
        if v:
            return v
        time.sleep(interval)
    raise AssertionError("timed out after %ds waiting for %s" % (timeout, what))


def stats(d):
    return d.js("return JSON.stringify(window.tamboroStats || null);")


def summary(values):
    if not values:
        return None
    v = sorted(values)
    return {"mean": round(sum(v) / len(v), 2), "p95": round(v[int(0.95 * (len(v) - 1))], 2),
            "max": round(v[-1], 2), "frames": len(v)}


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/web")
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build/web-check")
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver = shutil.which("chromedriver")
    if not chromium or not driver:
        print("browser test SKIPPED: chromium and chromium-driver are not installed (scripts/deps installs them)")
        return SKIP
    for f in ("index.html", "slot-tamboro.js", "slot-tamboro.wasm", "slot-tamboro.data"):
        if not os.path.isfile(os.path.join(web, f)):
            print("browser test: %s/%s is missing (build with scripts/web)" % (web, f))
            return 1
    os.makedirs(out, exist_ok=True)
    figures = {"transfer_bytes": {f: os.path.getsize(os.path.join(web, f))
                                  for f in ("index.html", "slot-tamboro.js", "slot-tamboro.wasm", "slot-tamboro.data")}}
    figures["transfer_bytes"]["total"] = sum(figures["transfer_bytes"].values())

    http_port = free_port()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", http_port),
                                             functools.partial(QuietHandler, directory=web))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    drv_port = free_port()
    drv = subprocess.Popen([driver, "--port=%d" % drv_port], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    profile = tempfile.mkdtemp(prefix="tamboro-chromium-")
    d = WebDriver(drv_port)
    failed = []
    try:
        wait_for("chromedriver", lambda: _up(drv_port), 20)
        d.start(chromium, profile, 1280, 720)
        page = "http://127.0.0.1:%d/index.html" % http_port

        # 1. The lobby appears.
        d.call("POST", "/url", {"url": page + "?seed=11"})
        t0 = time.time()
        d.js(LOBBY_WATCH)

        def lobby_up():
            png = d.canvas_png()
            return png if looks_like_lobby(png) else None
        png = wait_for("the lobby on the canvas", lobby_up, LOAD_TIMEOUT, 0.2)
        shares, size = colour_shares(png, step=8)
        s = json.loads(stats(d))
        figures["first_frame_ms"] = round(s["firstFrameAt"], 1)
        watch = d.js("return window.lobbyWatch;")
        if watch and watch["at"] is not None and watch["from"] == 0:
            figures["first_lobby_frame_ms"] = round(watch["at"], 1)
        figures["lobby_seen_by_screenshot_ms"] = round((time.time() - t0) * 1000)
        with open(os.path.join(out, "lobby.png"), "wb") as f:
            f.write(png)
        print("lobby: canvas %dx%d, colours %s" % (size[0], size[1],
                                                   {k: round(v, 2) for k, v in sorted(shares.items())}))
        # The canvas fills the page.
        inner = d.js("return [window.innerWidth, window.innerHeight];")
        if list(size) != list(inner):
            failed.append("canvas is %dx%d in a %dx%d page" % (size[0], size[1], inner[0], inner[1]))

        # A touch works as a click: a new player's daily prize is collected
        # with a tap on the dialog's button, low in the middle of the picture.
        start = d.js("return Module.tamboroStored(arguments[0]);", BALANCE_KEY)

        def collected():
            d.tap(size[0] * 0.5, size[1] * 0.783)
            now = d.js("return Module.tamboroStored(arguments[0]);", BALANCE_KEY)
            return now if now != start else None
        try:
            got = wait_for("a tap to collect the daily prize (balance %r)" % start, collected, 20, 1.5)
            print("touch: daily prize collected, balance %s -> %s" % (start, got))
        except AssertionError as e:
            with open(os.path.join(out, "no-collect.png"), "wb") as f:
                f.write(d.canvas_png())
            failed.append(str(e))

        # The game follows the window's size.
        d.call("POST", "/window/rect", {"width": 900, "height": 800})
        resized = wait_for("the canvas to follow the window", lambda: _follows(d, size), 20, 0.2)
        with open(os.path.join(out, "lobby-resized.png"), "wb") as f:
            f.write(resized)
        if not looks_like_lobby(resized):
            failed.append("after the window was resized the lobby does not fill the canvas")

        # 2. A machine opens from the address; Space spins and the balance changes.
        d.call("POST", "/url", {"url": page + "?seed=11&machine=Tamboro"})
        wait_for("the first frame", lambda: json.loads(stats(d) or "null") and json.loads(stats(d))["frames"] > 0,
                 LOAD_TIMEOUT)
        before = d.js("return Module.tamboroStored(arguments[0]);", BALANCE_KEY)
        # The play screen opens through the transition screen: press until a spin takes.
        def spun():
            d.press(" ")
            now = d.js("return Module.tamboroStored(arguments[0]);", BALANCE_KEY)
            return now if now != before else None
        try:
            after = wait_for("a spin to change the stored balance (was %r)" % before, spun, SPIN_TIMEOUT, 1.0)
        except AssertionError as e:
            with open(os.path.join(out, "no-spin.png"), "wb") as f:
                f.write(d.canvas_png())
            raise e
        # The reels run and land; measure the frames of that spin.
        mark = json.loads(stats(d))["frames"]
        time.sleep(4)
        s = json.loads(stats(d))
        took = s["frames"] - mark
        work, gaps = s["work"][-took:], s["gaps"][-took:]
        figures["spin_frame_work_ms"] = summary(work)
        figures["spin_frame_interval_ms"] = summary(gaps)
        png = d.canvas_png()
        with open(os.path.join(out, "after-spin.png"), "wb") as f:
            f.write(png)
        if looks_like_lobby(png):
            failed.append("the lobby is showing after the spin, not the machine")
        print("spin: balance %s -> %s" % (before, after))
        wait_for("the save to reach IndexedDB", lambda: json.loads(stats(d))["synced"] > 0, 20)
        s = json.loads(stats(d))
        if s["syncErrors"]:
            failed.append("%d copies to IndexedDB failed" % s["syncErrors"])
        # Let a copy started by the last save finish before the page goes.
        wait_for("IndexedDB to catch up", lambda: _synced_all(d), 20)
        settled = d.js("return Module.tamboroStored(arguments[0]);", BALANCE_KEY)

        # 3. A reload keeps the balance.
        d.call("POST", "/refresh")
        wait_for("the first frame after the reload",
                 lambda: json.loads(stats(d) or "null") and json.loads(stats(d))["frames"] > 0, LOAD_TIMEOUT)
        reloaded = d.js("return Module.tamboroStored(arguments[0]);", BALANCE_KEY)
        print("reload: balance %s (saved %s)" % (reloaded, settled))
        if reloaded != settled:
            failed.append("after a reload the balance is %r, saved was %r" % (reloaded, settled))
        if before == "" and reloaded == "":
            failed.append("no balance was stored")
    except (AssertionError, RuntimeError, ValueError, OSError) as e:
        failed.append(str(e))
    finally:
        if d.session:
            lines = d.console()
            with open(os.path.join(out, "console.txt"), "w") as f:
                f.writelines("%s %s\n" % (e.get("level"), e.get("message")) for e in lines)
            errors = [e for e in lines if e.get("level") == "SEVERE"]
            if errors:
                print("page console: %d errors, first: %s" % (len(errors), errors[0].get("message")))
        d.quit()
        drv.terminate()
        try:
            drv.wait(10)
        except subprocess.TimeoutExpired:
            drv.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)

    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump(figures, f, indent=2)
    print("figures: " + json.dumps(figures))
    if failed:
        for m in failed:
            print("browser test FAILED: " + m, file=sys.stderr)
        return 1
    print("browser test passed; screenshots in " + out)
    return 0


def _up(port):
    try:
        with urllib.request.urlopen("http://127.0.0.1:%d/status" % port, timeout=2) as r:
            return json.loads(r.read())["value"].get("ready", False)
    except (OSError, ValueError):
        return False


def _follows(d, old_size):
    png = d.canvas_png()
    w, h = struct.unpack(">II", png[16:24])
    inner = d.js("return [window.innerWidth, window.innerHeight];")
    return png if [w, h] == list(inner) and (w, h) != tuple(old_size) else None


def _synced_all(d):
    s = json.loads(stats(d))
    return s["synced"] > 0 and not s["busy"]


if __name__ == "__main__":
    sys.exit(main())
