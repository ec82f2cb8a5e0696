#!/usr/bin/env python3
"""Builds one zip per machine and the manifest of their sizes and SHA-256.

A machine's package holds every asset file whose path names the machine
(a folder called Wolf, or Wolf as a word of the file name: Cvs_Config_Wolf.csv,
GameScreenWolf.layout.json, spin_btn_up_Wolf.svg), filed in the zip under
"<Machine>/" with its path below the asset folder. The zips are byte for
byte the same on every run (fixed times, sorted entries), so the manifest
only changes when a machine's files do.

A classic machine's package (ClassicalBonus, ...) holds its model's files:
the model table, its play screen and its pay table (CLASSIC below, as
Classes/symbols/Config.cpp names them), filed under "<Package>/".

  packer.py --assets assets --out build/packages [--machines Wolf,Cat]
           [--manifest build/assets/download_manifest.csv]
"""
import argparse
import hashlib
import os
import re
import sys
import zipfile

MANIFEST = "download_manifest.csv"

# Classic package -> the file names (without folder) of its model.
CLASSIC = {
    "ClassicalJackPot": ["mode101.csv", "GameScreenJackPot.layout.json", "PayTableLayerJackPot.layout.json"],
    "ClassicalBonus": ["mode105.csv", "GameScreenBouns.layout.json", "PayTableLayerBouns.layout.json"],
    "ClassicalWildFiveFree": ["mode106.csv", "GameScreenWildFiveFree.layout.json",
                              "PayTableLayerWildFiveFree.layout.json"],
    "ClassicalWildTwelvePay": ["mode107.csv", "GameScreenWildTwelvePay.layout.json",
                               "PayTableLayerWildTwelvePay.layout.json"],
    "ClassicalSpinTilWin": ["mode108.csv", "GameScreenSpinTilWin.layout.json", "PayTableLayerSpinTilWin.layout.json"],
    "ClassicalWildSevenPay": ["mode109.csv", "GameScreenWildSevenPay.layout.json",
                              "PayTableLayerWildSevenPay.layout.json"],
}


def machines_in(assets):
    data = os.path.join(assets, "data")
    names = []
    for f in sorted(os.listdir(data)):
        m = re.fullmatch(r"Cvs_Config_(\w+)\.csv", f)
        if m:
            names.append(m.group(1))
    return names + sorted(CLASSIC)


def belongs(rel, machine):
    if machine in CLASSIC:
        return rel.split("/")[-1] in CLASSIC[machine]
    parts = rel.split("/")
    if machine in parts[:-1]:
        return True
    return re.search(r"(^|[_\W])%s([_\W]|$)|%s(?=[._])" % (machine, machine), parts[-1]) is not None


def files_of(assets, machine):
    out = []
    for dirpath, dirnames, filenames in os.walk(assets):
        dirnames.sort()
        for f in sorted(filenames):
            full = os.path.join(dirpath, f)
            rel = os.path.relpath(full, assets).replace(os.sep, "/")
            if belongs(rel, machine):
                out.append((rel, full))
    return out


def build(assets, machine, out_dir):
    files = files_of(assets, machine)
    if not files:
        raise SystemExit("packer: no files for machine %s" % machine)
    path = os.path.join(out_dir, machine + ".zip")
    with zipfile.ZipFile(path + ".tmp", "w", zipfile.ZIP_DEFLATED) as z:
        for rel, full in files:
            info = zipfile.ZipInfo(machine + "/" + rel, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(full, "rb") as f:
                z.writestr(info, f.read())
    os.replace(path + ".tmp", path)
    with open(path, "rb") as f:
        data = f.read()
    return "%s.zip,%d,%s\n" % (machine, len(data), hashlib.sha256(data).hexdigest()), len(files)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--machines", help="comma-separated; default every machine with a Cvs_Config file")
    ap.add_argument("--manifest", help="where the manifest goes; default <out>/" + MANIFEST)
    args = ap.parse_args()
    machines = args.machines.split(",") if args.machines else machines_in(args.assets)
    os.makedirs(args.out, exist_ok=True)
    lines = ["name,size,sha256\n"]
    for m in machines:
        line, n = build(args.assets, m, args.out)
        lines.append(line)
        print("packer: %s.zip, %d files" % (m, n))
    manifest = args.manifest or os.path.join(args.out, MANIFEST)
    os.makedirs(os.path.dirname(os.path.abspath(manifest)), exist_ok=True)
    with open(manifest + ".tmp", "w") as f:
        f.writelines(lines)
    os.replace(manifest + ".tmp", manifest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
