#!/usr/bin/env python3
"""bonus_sheet: one PNG with the main screen of every bonus game, to judge
them side by side as a player would see them.

  tools/bonus-sheet/bonus_sheet.py --bin build/test/bin/slot-tamboro --out sheet.png
      [--themes Cat,War] [--at 3] [--window 683x384] [--columns 4]

Each theme's game opens headless through --bonus with a fixed seed; a
screenshot is taken `--at` seconds in (the escape games get their start
plate pressed then and are shot two seconds later, when their chests show),
and the shots are tiled in the order of THEMES, left to right, top to
bottom, with a thin gap between them.
The order is printed. Needs only the Python standard library.
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

THEMES = ["Tamboro", "Wolf", "Cat", "Jungle", "Vampire", "Australia", "Arab", "Pirates", "War", "Sparta", "India",
          "Europe", "Japan", "Zeus", "Eskimo", "Egpyt", "Panda", "China", "Submarine"]
# Games that wait on a start plate before their pieces show.
STARTED_BY_RETURN = {"Vampire", "Sparta"}


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, w, h, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace or ctype not in (2, 6):
                raise ValueError("%s: only 8-bit RGB or RGBA without interlace" % path)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 3 if ctype == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ft == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ft == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ft == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ft == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if bpp == 4:
            line = bytearray(b for i, b in enumerate(line) if i % 4 != 3)
        rows.append(bytes(line))
    return w, h, rows


def write_png(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def shoot(binary, theme, at, window, out_dir):
    shot = os.path.join(out_dir, theme + ".png")
    script = os.path.join(out_dir, theme + ".txt")
    with open(script, "w") as f:
        if theme in STARTED_BY_RETURN:  # pressed once the game is up; the chests show two seconds on
            f.write("at %g key enter\n" % at)
            at += 2
        f.write("at %g screenshot %s\nat %g quit\n" % (at, shot, at + 0.1))
    cmd = [binary, "--headless", "--quiet", "--window", window, "--data-dir", os.path.join(out_dir, "data"),
           "--script", script, "--bonus", theme, "--seed", "5", "--step", "0.05"]
    res = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if res.returncode != 0 or not os.path.exists(shot):
        sys.stderr.write("bonus_sheet: %s gave no screenshot (exit %d)\n%s" % (theme, res.returncode, res.stderr))
        return None
    for line in res.stderr.splitlines():
        if "[error]" in line:
            sys.stderr.write("bonus_sheet: %s: %s\n" % (theme, line))
    return shot


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--bin", required=True, help="the slot-tamboro binary")
    ap.add_argument("--out", required=True)
    ap.add_argument("--themes", default=",".join(THEMES))
    ap.add_argument("--at", type=float, default=3.0, help="seconds of game time before the shot")
    ap.add_argument("--window", default="683x384")
    ap.add_argument("--columns", type=int, default=4)
    args = ap.parse_args(argv[1:])
    themes = [t for t in args.themes.split(",") if t]
    unknown = [t for t in themes if t not in THEMES]
    if unknown:
        ap.error("unknown theme(s): %s" % ", ".join(unknown))
    gap = 6
    with tempfile.TemporaryDirectory(prefix="bonus-sheet-") as tmp:
        tiles = []
        for t in themes:
            shot = shoot(args.bin, t, args.at, args.window, tmp)
            tiles.append((t, read_png(shot) if shot else None))
        sizes = [tile[1][:2] for tile in tiles if tile[1]]
        if not sizes:
            sys.stderr.write("bonus_sheet: no screenshots\n")
            return 1
        tw, th = max(s[0] for s in sizes), max(s[1] for s in sizes)
        cols = max(1, min(args.columns, len(tiles)))
        nrows = (len(tiles) + cols - 1) // cols
        W, H = cols * tw + (cols + 1) * gap, nrows * th + (nrows + 1) * gap
        grey = bytes((40, 32, 36))
        canvas = [bytearray(grey * W) for _ in range(H)]
        for k, (theme, img) in enumerate(tiles):
            r, c = divmod(k, cols)
            x0, y0 = gap + c * (tw + gap), gap + r * (th + gap)
            print("%2d  row %d col %d  %s%s" % (k + 1, r + 1, c + 1, theme, "" if img else "  (missing)"))
            if not img:
                continue
            w, h, rows = img
            for y in range(h):
                canvas[y0 + y][3 * x0:3 * (x0 + w)] = rows[y]
        write_png(args.out, W, H, [bytes(r) for r in canvas])
    print("wrote %s (%d x %d)" % (args.out, W, H))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
