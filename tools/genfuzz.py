#!/usr/bin/env python3
"""Describe every export of the export manifest for the fuzz target.

From src/frame/exports.manifest this writes <out>/vzt_fuzz_table.inc: one
descriptor per export with its name, its address, a call thunk that passes
the fuzzer's argument slots with the prototype's types, and the kind of every
parameter. Image parameters carry the footprint of each plane (element bits,
samples per pixel, horizontal and vertical sampling) derived from the name:
operation (source and destination space with their sampling codes), element
tags and layout words. Each image export also carries the block its region is
rounded down to before any plane is touched (the odd-size rules of its family)
and, for each plane, whether a partial sampling block still has a chroma
sample of its own. Some exports carry an expectation that the fuzz target
checks on uniform sources (every byte one value): the copies and filters whose
weights sum to their divisor give that value back; gray into analog YUV gives
luma equal to it and chroma 128, into HSV and HLS hue and saturation 0 and
value or lightness equal to it.

With --seeds DIR it also writes a small seed corpus: a few inputs per export
(the first two bytes select the export by ordinal), random ones and ones that
make ordinary calls.
"""
import argparse
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genexports import read_manifest, write_if_changed  # noqa: E402

BITS = {"8u": 8, "16u": 16, "16s": 16, "32s": 32, "32f": 32, "64f": 64, "1u": 1}
TAG = re.compile(r"^(8u|16u|16s|32s|32f|64f|1u)+$")
WORD = re.compile(r"AC4|AP4|IP3|C1|C2|C3|C4|P2|P3|P4")
SAMPLING = {"": (1, 1), "422": (2, 1), "420": (2, 2), "411": (4, 1), "1620": (4, 4)}
IMAGE_NAMES = {"pSrc": 0, "pSrcY": 0, "pSrcC": 0, "pDst": 1, "pDstY": 1, "pDstC": 1, "pSrcDst": 2}
STEP_OF = {"pSrc": "srcStep", "pSrcY": "srcYStep", "pSrcC": "srcCStep", "pDst": "dstStep",
           "pDstY": "dstYStep", "pDstC": "dstCStep", "pSrcDst": "srcDstStep", "pBuffer": "bufferStep"}
SCALAR_KIND = {"noise": "kNoise", "levels": "kLevels", "ditherType": "kDither", "sliceLayout": "kSlice",
               "bitOffset": "kBitOffset", "ignored1": "kIgnored", "ignored2": "kIgnored",
               "channels": "kChannels", "threshold": "kThreshold", "alpha": "kAlpha",
               "rangeMin": "kRangeMin", "rangeMax": "kRangeMax", "grid": "kGrid"}
# Plane flags (PlaneFlags in the fuzz target).
OWN_CHROMA = 1   # a partial sampling block that is converted keeps a chroma sample of its own
LAST_UNUSED = 2  # the last element of every row is never touched
ALPHA_KEPT = 4   # the fourth sample of each pixel may be left as it is (AC4)
WHOLE_REGION = 8  # the plane takes the region as given, not rounded to the export's blocks


def fail(msg):
    sys.stderr.write(f"genfuzz: {msg}\n")
    sys.exit(1)


class Param:
    def __init__(self, text):
        m = re.match(r"(.*?)\b([A-Za-z_][A-Za-z0-9_]*)\s*((?:\[\d+\])*)$", text.strip())
        if not m:
            fail(f"cannot read parameter '{text}'")
        self.type, self.name = m.group(1).strip(), m.group(2)
        self.dims = [int(d) for d in re.findall(r"\[(\d+)\]", m.group(3))]
        self.pointer = "*" in self.type or bool(self.dims)

    def cast(self):
        """The C++ type of the parameter as a function argument."""
        if not self.dims:
            return self.type
        if len(self.dims) == 1:
            return self.type + "*"
        return f"{self.type} (*)[{self.dims[1]}]"

    def elem_bits(self):
        for tag, bits in (("Vzt8u", 8), ("Vzt16u", 16), ("Vzt16s", 16), ("Vzt32s", 32),
                          ("Vzt32f", 32), ("Vzt64f", 64)):
            if re.search(rf"\b{tag}\b", self.type):
                return bits
        return 0


def sides(name):
    """(source, destination) of an image function: each a dict with the
    sampling, element bits and layout word of that side."""
    parts = name[len("vzti"):].split("_")
    if parts[-1] == "L":
        parts = parts[:-1]
    op, tail = parts[0], parts[-1]
    tags = [p for p in parts[1:-1] if TAG.match(p)]
    variant = [p for p in parts[1:-1] if not TAG.match(p)]
    if len(tags) != 1:
        fail(f"{name}: cannot find the element tag")
    tag_list = re.findall(r"8u|16u|16s|32s|32f|64f|1u", tags[0])
    src_bits = BITS[tag_list[0]]
    dst_bits = BITS[tag_list[-1]]
    suffix = re.sub(r"^.*?(IR|R)?$", r"\1", tail) if tail.endswith("R") else ""
    layout = tail[: len(tail) - len(suffix)] if suffix else tail
    if layout.startswith("IP3"):
        words = ["IP3"]
    else:
        words = WORD.findall(layout)
        if "".join(words) != layout:
            fail(f"{name}: cannot read the layout '{layout}'")
    src_word, dst_word = words[0], words[-1]
    m = re.match(r"^(.+?)To([A-Z0-9].*)$", op)
    if m:
        src_space, dst_space = m.group(1), m.group(2)
    else:
        src_space = dst_space = op

    def sampling(space):
        s = re.match(r"^([A-Za-z]*?)(1620|422|420|411)?(Gamma)?$", space)
        return SAMPLING[s.group(2) or ""] if s else (1, 1)

    src = dict(samp=sampling(src_space), bits=src_bits, word=src_word, space=src_space)
    dst = dict(samp=sampling(dst_space), bits=dst_bits, word=dst_word, space=dst_space)
    return src, dst, suffix, variant


def plane_specs(side, count, param_name, ceil):
    """(bits, samples per pixel, x sampling, y sampling, plane flags) of each
    plane of one image parameter; ceil is OWN_CHROMA or 0."""
    word, (xs, ys), bits = side["word"], side["samp"], side["bits"]
    if word in ("C1", "C3", "C4", "AC4"):
        spp = {"C1": 1, "C3": 3, "C4": 4, "AC4": 4}[word]
        return [(bits, spp, 1, 1, ALPHA_KEPT if word == "AC4" else 0)]
    if word == "C2":  # two samples a pixel: a lone last pixel takes the first two bytes of a pair
        return [(bits, 2, 1, 1, 0)]
    if word == "P2":
        if param_name.endswith("Y"):
            return [(bits, 1, 1, 1, 0)]
        return [(bits, 2, xs, ys, ceil)]  # interleaved chroma pairs at chroma resolution
    # P3, P4, AP4, IP3
    out = []
    for k in range(count):
        out.append((bits, 1, 1, 1, 0) if k in (0, 3) else (bits, 1, xs, ys, ceil))
    return out


LUMACHROMA = ("YCbCr", "YCrCb", "CbYCr", "YUV", "")


def bare_space(side):
    return re.sub(r"(1620|422|420|411)?(Gamma)?$", "", side["space"])


def expectation(name, src, dst, bayer):
    """What a uniform source gives: kExpectUniform every destination byte the
    source's value, kExpectGrayYUV luma the value and chroma 128, kExpectGrayHSV
    and kExpectGrayHLS hue and saturation 0 and V or L the value."""
    if bayer or name == "vztiYCbCr422ToGray_8u_C2C1R" or re.match(r"vztiGrayToRGB_.*_C1C3R$", name):
        return "kExpectUniform"
    if src is None:
        return "kExpectNone"
    if bare_space(src) in LUMACHROMA and bare_space(dst) in LUMACHROMA:
        return "kExpectUniform"  # copies, and filters whose weights sum to their divisor
    if re.match(r"vzti(RGB|BGR)ToYUV", name):
        return "kExpectGrayYUV"
    if re.match(r"vztiRGBToHSV_(8u|16u)_", name):
        return "kExpectGrayHSV"
    if re.match(r"vzti(RGB|BGR)ToHLS_(8u|16u)_", name):
        return "kExpectGrayHLS"
    return "kExpectNone"


# Conversions between RGB and 4:2:2 or 4:1:1 that skip a partial block entirely.
WHOLE_BLOCKS_ONLY = {"vztiRGBToYCbCr422_8u_C3P3R": (2, 1), "vztiYCbCr422ToBGR_8u_P3C3R": (2, 1),
                     "vztiYCbCr422ToRGB_8u_P3C3R": (2, 1), "vztiBGRToYCbCr411_8u_AC4P3R": (4, 1),
                     "vztiBGRToYCbCr411_8u_C3P3R": (4, 1)}


def region_block(name, src, dst, variant):
    """(width block, height block, chroma of a partial block): the region is
    rounded down to whole blocks before anything is read or written, and the
    third value tells whether the chroma planes keep a sample for a partial
    block that is still converted."""
    space = bare_space
    xs = max(src["samp"][0], dst["samp"][0])
    ys = max(src["samp"][1], dst["samp"][1])
    if xs == 1 and ys == 1:
        return 1, 1, 0
    if "Interlace" in variant:
        return 2, 4, 0
    if "Filter" in variant and dst["samp"] == (2, 1) and dst["word"] == "P3":
        return 2, 8, 0  # the interpolating 4:2:0 to 4:2:2 forms work on groups of eight rows
    if space(src) in LUMACHROMA and space(dst) in LUMACHROMA:
        return xs, ys, 0  # sampling and layout conversions: whole sampling units only
    if ys == 2:
        return 2, 2, 0  # RGB and 4:2:0: the even part
    if name in WHOLE_BLOCKS_ONLY:
        return WHOLE_BLOCKS_ONLY[name] + (0,)
    # The rest converts a lone last pixel; analog YUV 4:2:2 planes give it a chroma sample of its own.
    return 1, 1, OWN_CHROMA if "YUV422" in name else 0


# How an export turns a byte step into rows (StepRule in the fuzz target), for
# the exports with elements wider than a byte (for bytes the rules coincide):
#   kStepsElements: the step is shifted right arithmetically by log2 of the
#     element size of its side, so a step that is not a whole number of
#     elements is rounded toward minus infinity; rows lie that many whole
#     elements apart.
#   kStepsBytes: the step is used as it stands; a row may start at any byte.
#   kStepsBytesAnyAddress: as kStepsBytes, and the plane pointer itself need
#     not be aligned either.
#   kStepsReduceBits, kStepsReduceBitsC4: kStepsElements for the dithering
#     methods whose drivers count rows in samples (error diffusion, types 1 to
#     3, in every layout; ordered dithering, type 4, in C1, C3 and AC4 but not
#     in C4), kStepsBytes for the others (no dithering; type 4 in C4).
# No export refuses a step for not being whole elements; the step tests of
# gamma and colour twist (a step below 1) apply to any byte count.
STEP_RULES = (
    (r"^vztiCFAToRGB_", "kStepsElements"),
    (r"^vztiDemosaicAHD_", "kStepsBytesAnyAddress"),
    (r"^vztiReduceBits_.*_C4R$", "kStepsReduceBitsC4"),
    (r"^vztiReduceBits_", "kStepsReduceBits"),
    (r"^vzti(RGB|BGR)ToLUV_32f_", "kStepsBytes"),  # the forward float driver takes bytes, the inverse elements
    (r"^vzti(RGBToXYZ|XYZToRGB|RGBToLUV|LUVToRGB|LUVToBGR|RGBToYCC|YCCToRGB|RGBToHLS|HLSToRGB|RGBToHSV|HSVToRGB"
     r"|ColorToGray_(16u|16s|32f)|RGBToGray)_", "kStepsElements"),
    (r"^vzti((RGB|BGR)ToLab|LabTo(RGB|BGR))_", "kStepsBytes"),  # Lab walks its rows by the byte steps itself
    (r"^vzti(ColorToGray_64f|GrayToRGB|ColorTwist|GammaFwd|GammaInv|ToneMap)", "kStepsBytes"),
    (r"^vzti\w*YCoCg", "kStepsBytes"),
)


def step_rule(name, descs):
    """The StepRule of an export; an export with elements wider than a byte
    must match a rule, so that a new family states how it takes its steps."""
    for pattern, rule in STEP_RULES:
        if re.search(pattern, name):
            return rule
    if any(d["kind"] == "kImage" and d["bits"] > 8 for d in descs):
        fail(f"{name}: no step rule for its elements wider than a byte")
    return "kStepsBytes"


def describe(e):
    params = [Param(p) for p in e.params.split(",")] if e.args else []
    names = [p.name for p in params]
    bayer = e.name.startswith(("vztiCFAToRGB", "vztiDemosaicAHD"))
    src = dst = None
    suffix, variant = "R", []
    if any(p.name in IMAGE_NAMES for p in params) and not bayer:
        src, dst, suffix, variant = sides(e.name)
    flags = []
    block = (1, 1, 0)
    if src is not None:
        block = region_block(e.name, src, dst, variant)
    if "sliceLayout" in names:
        flags.append("kSliceRows")
    if suffix == "" and src is not None:
        flags.append("kWholeImage")
    out = []
    for p in params:
        d = dict(kind=None, role=0, count=0, step=-1, bits=p.elem_bits(), planes=[], dims="kRegion")
        if p.name in IMAGE_NAMES:
            d["kind"] = "kImage"
            d["role"] = IMAGE_NAMES[p.name]
            d["count"] = p.dims[0] if p.dims else 1
            if p.name in STEP_OF and STEP_OF[p.name] in names:
                d["step"] = names.index(STEP_OF[p.name])
            if bayer:
                if d["role"] == 0:
                    d["dims"] = "kBayerImage"
                    d["planes"] = [(d["bits"], 1, 1, 1, 0)]
                else:
                    d["dims"] = "kBayerRect"
                    d["planes"] = [(d["bits"], 3, 1, 1, 0)]
            else:
                side = src if d["role"] == 0 else dst
                if d["role"] == 2:
                    side = src
                planes = plane_specs(side, d["count"], p.name, block[2])
                if "1u" in e.name and d["role"] == 1:
                    planes = [(1, 1, 1, 1, 0)]
                if e.name == "vztiYCbCr422ToGray_8u_C2C1R" and d["role"] == 0:
                    planes = [(8, 2, 1, 1, LAST_UNUSED)]  # nothing after the last Y is read
                if e.name == "vztiRGBToYCbCr422_8u_C3P3R" and d["role"] == 0:
                    planes = [(8, 3, 1, 1, WHOLE_REGION)]  # its rows hold every pixel, converted or not
                d["planes"] = planes
        elif p.name == "pBuffer":
            d["kind"] = "kBuffer"
            if "bufferStep" in names:
                d["step"] = names.index("bufferStep")
                d["dims"] = "kAhdBuffer"
        elif p.name == "pBufferSize":
            d["kind"] = "kResult"
        elif p.name in ("twist", "coeffs"):
            d["kind"] = "kMatrix"
            d["count"] = p.dims[0] * (p.dims[1] if len(p.dims) > 1 else 1)
        elif p.name.lower().endswith("step"):
            d["kind"] = "kStepArray" if p.dims else ("kStep64" if p.type == "int64_t" else "kStep")
            d["count"] = p.dims[0] if p.dims else 1
        elif p.type == "VztiRegionSize":
            d["kind"] = "kSize"
        elif p.type == "VztiRegionSizeL":
            d["kind"] = "kSizeL"
        elif p.type == "VztiRect":
            d["kind"] = "kRect"
        elif p.name in SCALAR_KIND:
            d["kind"] = SCALAR_KIND[p.name]
        else:
            fail(f"{e.name}: no rule for parameter '{p.type} {p.name}'")
        out.append(d)
    return params, out, flags, block, expectation(e.name, src, dst, bayer), step_rule(e.name, out)


def arg_expr(p, k, d):
    if d["kind"] in ("kStep", "kBufferStep") or d["kind"] in ("kNoise", "kLevels", "kDither", "kSlice",
                                                            "kBitOffset", "kIgnored", "kChannels", "kGrid"):
        return f"a.i[{k}]"
    if d["kind"] == "kStep64":
        return f"a.l[{k}]"
    if d["kind"] == "kSize":
        return "a.size"
    if d["kind"] == "kSizeL":
        return "a.sizeL"
    if d["kind"] == "kRect":
        return "a.rect"
    if d["kind"] in ("kRangeMin", "kRangeMax"):
        return f"a.f[{k}]"
    if d["kind"] in ("kAlpha", "kThreshold"):
        if p.type == "Vzt32f":
            return f"a.f[{k}]"
        return f"static_cast<{p.type}>(a.i[{k}])"
    return f"({p.cast()})a.p[{k}]"


def gen_table(exports):
    out = ["// Generated from the export manifest by tools/genfuzz.py; do not edit.", ""]
    entries = []
    for n, e in enumerate(exports):
        if n == 0:
            entries.append(f'    {{"{e.name}", reinterpret_cast<const void*>(&{e.name}), '
                           f"[](const Args&) -> VztStatus {{ return versionQueryStatus({e.name}()); }}, 0, 0, 1, 1, kExpectNone, "
                           f"kStepsBytes, {{}}}},")
            continue
        params, descs, flags, block, expect, steps = describe(e)
        call = ", ".join(arg_expr(p, k, d) for k, (p, d) in enumerate(zip(params, descs)))
        fields = []
        for d in descs:
            planes = ", ".join(f"{{{b}, {s}, {x}, {y}, {f}}}" for b, s, x, y, f in d["planes"])
            fields.append(f"{{{d['kind'] or 'kNone'}, {d['role']}, {d['count']}, {d['step']}, {d['bits']}, "
                         f"{d['dims']}, {{{planes}}}}}")
        flag_text = " | ".join(flags) if flags else "0"
        entries.append(f'    {{"{e.name}", reinterpret_cast<const void*>(&{e.name}),\n'
                       f"     [](const Args& a) -> VztStatus {{ return {e.name}({call}); }},\n"
                       f"     {len(params)}, {flag_text}, {block[0]}, {block[1]}, {expect}, {steps},\n"
                       f"     {{{', '.join(fields)}}}}},")
    out.append(f"const ExportEntry kExports[{len(exports)}] = {{")
    out += entries
    out += ["};", ""]
    return "\n".join(out)


# Tails of the seeds that lead to ordinary calls: after the random-state word,
# a region of 8 x 8 (size mode 6, then 7 and 7), and every later choice the
# first to fourth entry of its list (valid family arguments, pointers, steps
# of whole rows with a little padding; for elements wider than a byte the tail
# of 3s keeps the steps whole elements, the others mostly add a byte or more).
# Several tails, so that some seed of every export passes all its checks and
# converts; 4 also picks uniform sources where the fuzz target checks their
# values.
ORDINARY_TAILS = ([1], [2], [3], [4], [1, 2], [2, 3, 1])


def gen_seeds(exports, directory):
    os.makedirs(directory, exist_ok=True)
    rng = random.Random(17)
    for n, e in enumerate(exports):
        bodies = []
        for k in range(3):
            bodies.append(bytes([n & 0xFF, n >> 8, k]) + bytes(rng.randrange(256) for _ in range(48)))
        for tail in ORDINARY_TAILS:
            bodies.append(bytes([n & 0xFF, n >> 8, 0x5B, 0x17, 0xC3, 0x2D, 6, 7, 7]) + bytes(tail * (96 // len(tail))))
        for k, body in enumerate(bodies):
            with open(os.path.join(directory, f"{e.name}.{k}"), "wb") as f:
                f.write(body)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--out", help="directory for vzt_fuzz_table.inc")
    ap.add_argument("--seeds", help="directory for the seed corpus")
    a = ap.parse_args()
    exports = read_manifest(a.manifest)
    if a.out:
        os.makedirs(a.out, exist_ok=True)
        write_if_changed(os.path.join(a.out, "vzt_fuzz_table.inc"), gen_table(exports))
    if a.seeds:
        gen_seeds(exports, a.seeds)


if __name__ == "__main__":
    main()
