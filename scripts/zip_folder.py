#!/usr/bin/env python3
"""Packs a folder into a zip file whose bytes depend only on the files' names, contents
and executable bits: entries in sorted order under the folder's own name, one fixed time
stamp for all, fixed permissions, no extra fields. Packing the same folder twice gives
the same file. OUT is written under a temporary name and renamed, so a failure never
leaves a partial zip.

usage: zip_folder.py FOLDER OUT.zip [--time SECONDS_SINCE_1970]"""
import argparse
import os
import sys
import time
import zipfile

parser = argparse.ArgumentParser()
parser.add_argument("folder")
parser.add_argument("out")
# 1 January 2000, 00:00 UTC: the stamp when none is given.
parser.add_argument("--time", type=int, default=946684800)
args = parser.parse_args()

# Zip time stamps are local wall-clock fields from 1980 on, two seconds apart; the time
# is taken as UTC so every machine writes the same fields.
stamp = time.gmtime(max(args.time, 315532800))
fields = (stamp.tm_year, stamp.tm_mon, stamp.tm_mday, stamp.tm_hour, stamp.tm_min, stamp.tm_sec)

root = os.path.normpath(args.folder)
top = os.path.basename(root)
entries = []
for folder, subfolders, files in os.walk(root):
    subfolders.sort()
    relative = os.path.relpath(folder, root)
    prefix = top if relative == "." else top + "/" + relative.replace(os.sep, "/")
    entries.append((prefix + "/", None))
    for name in files:
        entries.append((prefix + "/" + name, os.path.join(folder, name)))
entries.sort(key=lambda entry: entry[0].encode("utf-8"))

temp = args.out + ".tmp"
try:
    with zipfile.ZipFile(temp, "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, fields)
            info.create_system = 3  # Unix, so the permissions below are read back
            if path is None:
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
                continue
            executable = os.access(path, os.X_OK)
            info.external_attr = (0o100755 if executable else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)
    os.replace(temp, args.out)
except OSError as error:
    if os.path.exists(temp):
        os.remove(temp)
    sys.exit("cannot write %s: %s" % (args.out, error))
