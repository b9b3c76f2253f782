#!/usr/bin/env python3
"""Put the image-function rows of the export manifest back in ordinal order
(byte order of the name) and drop exact duplicates, as after a union merge.
The comment block and the version query stay first."""
import sys

path = sys.argv[1] if len(sys.argv) > 1 else "src/frame/exports.manifest"
lines = open(path).read().split("\n")
first = next(i for i, l in enumerate(lines) if l.startswith("VztStatus "))
rows = sorted({l for l in lines[first:] if l.strip()},
              key=lambda l: l.split("(")[0].split()[-1].encode())
open(path, "w").write("\n".join(lines[:first] + rows) + "\n")
