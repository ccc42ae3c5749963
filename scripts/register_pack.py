#!/usr/bin/env python3
"""Registers a theme pack in a vexlo.ini: its name under "Theme Packs", its section with
"Master" and, given a data folder, one key per data file or animation file, named after
the file (Aug1992v.mtf holds the key Aug1992v, AnimVGA0.anim the key AnimVGA0). Every
other key of the profile is kept. The program turns its profile into UTF-16 (with a
byte-order mark) once it stores a name outside the code page; such a file is read and
written back in that form.

usage: register_pack.py INI SECTION MASTER PREFIX [--data FOLDER] [--first]
PREFIX goes before every path written (empty: paths relative to the profile's folder).
With --first the pack is listed first and the packs before it keep their order after it;
otherwise it is added at the end unless listed already."""
import argparse
import configparser
import os

parser = argparse.ArgumentParser()
parser.add_argument("ini")
parser.add_argument("section")
parser.add_argument("master")
parser.add_argument("prefix")
parser.add_argument("--data")
parser.add_argument("--first", action="store_true")
args = parser.parse_args()

profile = configparser.RawConfigParser(strict=False, interpolation=None)
profile.optionxform = str
encoding = "latin-1"
if os.path.exists(args.ini):
    with open(args.ini, "rb") as f:
        if f.read(2) in (b"\xff\xfe", b"\xfe\xff"):
            encoding = "utf-16"
    with open(args.ini, encoding=encoding) as f:
        profile.read_file(f)
for section in ("Theme Packs", args.section):
    if not profile.has_section(section):
        profile.add_section(section)

packs = profile["Theme Packs"]
if args.first:
    others = [v for k, v in packs.items() if k.startswith("Pack") and v != args.section]
    rest = [(k, v) for k, v in packs.items() if not k.startswith("Pack")]
    profile.remove_section("Theme Packs")
    profile.add_section("Theme Packs")
    for n, name in enumerate([args.section] + others, 1):
        profile["Theme Packs"]["Pack%d" % n] = name
    for k, v in rest:
        profile["Theme Packs"][k] = v
elif args.section not in packs.values():
    packs["Pack%d" % (len(packs) + 1)] = args.section

pack = profile[args.section]
pack["Master"] = args.prefix + args.master
if args.data:
    folder = os.path.basename(os.path.normpath(args.data))
    for name in sorted(os.listdir(args.data)):
        stem, extension = os.path.splitext(name)
        if extension in (".mtf", ".anim"):
            pack[stem] = args.prefix + folder + "\\" + name

temp = args.ini + ".tmp"
with open(temp, "w", encoding=encoding, newline="\r\n") as f:
    for section in profile.sections():
        f.write("[%s]\n" % section)
        for key, value in profile[section].items():
            f.write("%s=%s\n" % (key, value))
        f.write("\n")
os.replace(temp, args.ini)
