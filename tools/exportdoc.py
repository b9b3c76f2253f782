#!/usr/bin/env python3
"""What each export computes, in one line, and the page of docs/ that
describes its family — both derived from the export's name, so that every
export of the manifest has them without a hand-kept list.

  exportdoc.py --manifest M --index OUT        write the reference index
  exportdoc.py --manifest M --check INDEX DOCS fail unless every export has a
                                               line in INDEX and its family page
                                               exists in DOCS
"""
import argparse
import os
import re
import sys

SPACES = {
    "RGB": "RGB", "BGR": "BGR", "SBGR": "signed BGR", "YCbCr": "YCbCr", "YCrCb": "YCrCb",
    "CbYCr": "CbYCr", "YUV": "YUV", "HLS": "HLS", "HSV": "HSV", "XYZ": "CIE XYZ", "LUV": "CIE LUV",
    "Lab": "CIE Lab", "YCC": "Photo YCC", "YCoCg": "YCoCg", "Gray": "gray", "Color": "color",
    "CFA": "Bayer mosaic",
}
SAMPLING = {"420": "4:2:0", "422": "4:2:2", "411": "4:1:1", "1620": "1620 (chroma a quarter each way)"}
VERBS = {
    "GammaFwd": "forward BT.709 gamma correction",
    "GammaInv": "inverse BT.709 gamma correction",
    "ReduceBits": "bit-depth reduction with optional dithering",
    "ReduceBitsGetBufferSize": "size of the work buffer of the bit-depth reductions",
    "ColorTwist": "3×4 color-twist matrix",
    "ColorTwist32f": "color-twist matrix with float coefficients",
    "ToneMapLinear": "tone mapping of float data to 8 bits, linear",
    "ToneMapMean": "tone mapping of float data to 8 bits, by the mean",
    "DemosaicAHD": "Bayer mosaic to RGB by adaptive homogeneity-directed demosaicing",
    "ColorToGray": "color to gray with caller weights",
}
VARIANTS = {
    "709CSC": "BT.709 studio range", "709HDTV": "BT.709 full range", "HDTV709r6": "BT.709 full range",
    "Filter": "filtered chroma", "Interlace": "interlaced (field-wise chroma)", "Rev": "reversible",
}
TYPES = {"8u": "8-bit", "16u": "16-bit unsigned", "16s": "16-bit signed", "32s": "32-bit signed",
         "32f": "32-bit float", "64f": "64-bit float", "1u": "1-bit packed"}
LAYOUTS = {
    "C1": "one channel", "C2": "packed 4:2:2", "C3": "packed 3-channel", "C4": "packed 4-channel",
    "AC4": "4-channel with alpha", "AP4": "4 planes with alpha", "P2": "luma plane and chroma pairs",
    "P3": "3 planes", "P4": "4 planes", "IP3": "3 planes",
}

# Family pages, first match wins.
PAGES = [
    (r"^vztklGetLibVersion$", "conventions.md"),
    (r"Gray", "gray.md"),
    (r"_Interlace_", "sampling.md"),
    (r"Filter_8u_P2C2R|Filter_8u_P2P3R|^vztiYC(bCr|rCb)420ToYCbCr422_Filter|1620|^vztiYCbCr411To420_|"
     r"^vztiYCbCr420To411_", "filtered-420.md"),
    (r"^vzti(YCbCr|YCrCb|CbYCr)\d*(To(YCbCr|YCrCb|CbYCr)\d*)?_", "sampling.md"),
    (r"YUV", "yuv.md"),
    (r"Gamma(Fwd|Inv)", "gamma.md"),
    (r"XYZ|LUV|Lab", "cie.md"),
    (r"YCC", "ycc.md"),
    (r"HLS", "hls.md"),
    (r"HSV", "hsv.md"),
    (r"YCoCg", "ycocg.md"),
    (r"ColorTwist", "twist.md"),
    (r"ToneMap", "tonemap.md"),
    (r"ReduceBits", "reduce.md"),
    (r"CFA|Demosaic", "bayer.md"),
    (r"411", "ycbcr411.md"),
    (r"420", "ycbcr420.md"),
    (r"422", "ycbcr422.md"),
    (r"(RGB|BGR)To(YCbCr|YCrCb)|(YCbCr|YCrCb)To(RGB|BGR)", "ycbcr444.md"),
]


def page(name):
    for pattern, p in PAGES:
        if re.search(pattern, name):
            return p
    return None


def space(token):
    m = re.fullmatch(r"(SBGR|RGB|BGR|YCbCr|YCrCb|CbYCr|YUV|HLS|HSV|XYZ|LUV|Lab|YCC|YCoCg|Gray|Color|CFA)"
                     r"(\d+)?(Gamma)?", token)
    if not m:
        return None
    s = SPACES[m.group(1)]
    if m.group(2):
        s += " " + SAMPLING.get(m.group(2), m.group(2))
    if m.group(3):
        s += " through the BT.709 transfer table"
    return s


def operation(op):
    if op in VERBS:
        return VERBS[op]
    if "To" in op:
        i = op.index("To", 1)
        a, b = op[:i], op[i + 2:]
        sa = space(a) or (SAMPLING.get(a) and "YCbCr " + SAMPLING[a])
        sb = space(b) or (SAMPLING.get(b) and "YCbCr " + SAMPLING[b])
        if sa and sb:
            return f"{sa} to {sb}"
    s = space(op)
    if s:
        return f"{s}, between layouts"
    return op


def types(tok):
    parts = re.findall(r"\d+[usf]", tok)
    if not parts or "".join(parts) != tok:
        return None
    names = [TYPES.get(p, p) for p in parts]
    return names[0] if len(names) == 1 else f"{names[0]} to {names[1]}"


def layouts(tok):
    suffix = ""
    if tok.endswith("IR"):
        core, suffix = tok[:-2], "in place"
    elif tok.endswith("R"):
        core, suffix = tok[:-1], "region"
    else:
        core, suffix = tok, "whole image"
    codes = re.findall(r"AC4|AP4|IP3|C[1-4]|P[2-4]", core)
    if "".join(codes) != core or not codes:
        return None
    if core.startswith("IP3"):
        suffix = "in place"
    names = [LAYOUTS[c] for c in codes]
    text = names[0] if len(names) == 1 else f"{names[0]} to {names[1]}"
    return f"{text}, {suffix}"


def purpose(name):
    if name == "vztklGetLibVersion":
        return "The library's version record."
    rest = name[len("vzti"):]
    tokens = rest.split("_")
    op = tokens.pop(0)
    long_sizes = tokens and tokens[-1] == "L"
    if long_sizes:
        tokens.pop()
    variant = tokens.pop(0) if tokens and tokens[0] in VARIANTS else None
    words = [operation(op)]
    if variant:
        words.append(VARIANTS[variant])
    if tokens:
        t = types(tokens[0])
        if t:
            words.append(t)
            tokens.pop(0)
    if tokens:
        lay = layouts(tokens[0])
        words.append(lay or tokens[0])
    if long_sizes:
        words.append("64-bit sizes and steps")
    text = "; ".join(words)
    return text[0].upper() + text[1:] + "."


def manifest_names(path):
    names = []
    for line in open(path):
        m = re.search(r"\b(vzt[A-Za-z0-9_]+)\s*\(", line)
        if m and not line.lstrip().startswith("#"):
            names.append(m.group(1))
    return names


def write_index(names, out):
    by_page = {}
    for n in names:
        by_page.setdefault(page(n) or "?", []).append(n)
    lines = ["# Function reference", "",
             f"Every export of the library ({len(names)}), with what it computes in one line and the page",
             "that describes its family. Generated from the export manifest.", "",
             "| function | computes | family page |", "|---|---|---|"]
    for n in names:
        p = page(n) or "?"
        lines.append(f"| `{n}` | {purpose(n)} | [{p}]({p}) |")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


def check(names, index, docs):
    text = open(index).read()
    bad = []
    for n in names:
        p = page(n)
        if f"| `{n}` |" not in text:
            bad.append(f"{n}: no line in the index")
        if p is None:
            bad.append(f"{n}: no family page rule")
        elif not os.path.isfile(os.path.join(docs, p)):
            bad.append(f"{n}: family page docs/{p} is missing")
    for b in bad:
        print(b)
    print(f"{len(names) - len({b.split(':')[0] for b in bad})} passed, {len({b.split(':')[0] for b in bad})} failed")
    return 1 if bad else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--index")
    ap.add_argument("--check", nargs=2, metavar=("INDEX", "DOCS"))
    a = ap.parse_args()
    names = manifest_names(a.manifest)
    if a.index:
        write_index(names, a.index)
    if a.check:
        return check(names, *a.check)
    return 0


if __name__ == "__main__":
    sys.exit(main())
