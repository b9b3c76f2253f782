#!/usr/bin/env python3
"""Argument checks of every export, called as a user's program calls them
(through ctypes), with arguments built from the prototypes of the export
manifest:

  1. every image pointer null and a 0 × 0 region: the null-pointer status,
     except where a function tests its size first;
  2. valid pointers and a 0 × 0 region: the size status, except the
     functions without a size test;
  3. one plane pointer inside a plane array null and a 0 × 0 region: the
     size status where the planes are tested after the size, else -8;
  4. the minimum sizes: one below (width or height) fails with -6, the
     minimum itself passes;
  5. each pointer argument, step array and plane pointer null by itself at
     a valid size: -8 (the ReduceBits work buffer only where the dither
     type uses it);
  6. steps: a zero and a negative step (each step argument, each element of
     a step array) fail with -14 in the families that test steps and are
     converted like any other step elsewhere; where the step test stands in
     the order (before or after the size, after the pointers), and the 32f
     gamma range test before everything;
  7. the region-rounded warning: +35 from exactly the functions and the
     region shapes that report it, 0 from every other function for the same
     shapes; negative widths and heights;
  8. every call of 5 to 7 that fails, or has no pixels, leaves each
     destination byte (and the work buffer) as it was;
  9. the fourth sample of every four-channel destination: AC4 keeps its own,
     a C4 destination fed from fewer channels holds `alpha` (0 from the two
     three-plane AC4 forms), a P4 or AP4 destination and an AP4 source's C4
     destination hold a copy of the source's alpha;
 10. the fourth sample of an AC4 source, and of a C4 source converted to
     planes, changes nothing else the call writes.

usage: argument_checks.py LIBRARY MANIFEST
"""
import ctypes as C
import re
import sys

OK, NOTHING, ROUNDED = 0, 1, 35
BAD_SIZE, NULL, BAD_STEP, BAD_RANGE = -6, -8, -14, -49


class Size(C.Structure):
    _fields_ = [("width", C.c_int), ("height", C.c_int)]


class SizeL(C.Structure):
    _fields_ = [("width", C.c_int64), ("height", C.c_int64)]


class Rect(C.Structure):
    _fields_ = [("x", C.c_int), ("y", C.c_int), ("width", C.c_int), ("height", C.c_int)]


# Functions that test the size before any pointer.
SIZE_FIRST = {"vztiYCrCb420ToBGR_8u_P2C4R", "vztiYCrCb420ToRGB_8u_P2C4R"}

# Functions that test the plane pointers inside their arrays after the size.
PLANES_AFTER_SIZE = set("""
vztiBGRToYUV420_8u_AC4P3R vztiRGBToYCbCr420_8u_C3P3R vztiRGBToYCbCr422_8u_P3C2R vztiRGBToYCbCr_8u_P3R
vztiRGBToYCrCb422_8u_P3C2R vztiRGBToYUV420_8u_C3P3 vztiRGBToYUV420_8u_C3P3R vztiRGBToYUV420_8u_P3
vztiRGBToYUV420_8u_P3R vztiRGBToYUV422_8u_C3P3 vztiRGBToYUV422_8u_C3P3R vztiRGBToYUV422_8u_P3
vztiRGBToYUV422_8u_P3R vztiRGBToYUV_8u_AC4P4R vztiRGBToYUV_8u_C3P3R vztiRGBToYUV_8u_P3R
vztiYCbCr420ToBGR_709CSC_8u_P3C3R vztiYCbCr420ToBGR_709HDTV_8u_P3C4R vztiYCbCr420ToBGR_8u_P3C3R
vztiYCbCr420ToBGR_8u_P3C4R vztiYCbCr420ToRGB_8u_P3C3R vztiYCbCr422ToRGB_8u_C2P3R vztiYCbCrToRGB_8u_P3C4R
vztiYCbCrToRGB_8u_P3R vztiYCrCb420ToBGR_Filter_8u_P3C4R vztiYCrCb420ToRGB_8u_P3C4R vztiYCrCb422ToRGB_8u_C2P3R
vztiYUV420ToBGR_8u_P3C3R vztiYUV420ToRGB_8u_P3 vztiYUV420ToRGB_8u_P3AC4R vztiYUV420ToRGB_8u_P3C3
vztiYUV420ToRGB_8u_P3C3R vztiYUV420ToRGB_8u_P3R vztiYUV422ToRGB_8u_P3 vztiYUV422ToRGB_8u_P3AC4R
vztiYUV422ToRGB_8u_P3C3 vztiYUV422ToRGB_8u_P3C3R vztiYUV422ToRGB_8u_P3R vztiYUVToRGB_8u_P3C3R vztiYUVToRGB_8u_P3R
vztiYCbCr420ToYCrCb420_8u_P2P3R vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R
""".split())

# No size test at all: any region writes nothing there and returns 0.
NO_SIZE_TEST = set("""
vztiSBGRToYCoCg_16s32s_C4P3R vztiSBGRToYCoCg_Rev_16s32s_C4P3R vztiSBGRToYCoCg_Rev_16s_C3P3R
vztiSBGRToYCoCg_Rev_16s_C4P3R vztiYCoCgToBGR_16s8u_P3C3R vztiYCoCgToBGR_16s8u_P3C4R vztiYCoCgToBGR_Rev_16s8u_P3C3R
vztiYCoCgToBGR_Rev_16s8u_P3C4R vztiYCoCgToRGB_8u_P3C3R vztiYCoCgToSBGR_16s_P3C3R vztiYCoCgToSBGR_Rev_16s_P3C3R
vztiYCoCgToSBGR_Rev_16s_P3C4R vztiYCoCgToSBGR_Rev_32s16s_P3C3R vztiYCoCgToSBGR_Rev_32s16s_P3C4R
""".split())

# Width-only functions: the height is not tested.
WIDTH_ONLY = {n: 4 for n in """
vztiCbYCr422ToYCbCr411_8u_C2P3R vztiYCbCr411ToYCbCr422_8u_P2C2R vztiYCbCr411ToYCbCr422_8u_P2P3R
vztiYCbCr411ToYCbCr422_8u_P3C2R vztiYCbCr411ToYCbCr422_8u_P3R vztiYCbCr411ToYCrCb422_8u_P3C2R
vztiYCbCr411ToYCrCb422_8u_P3R vztiYCbCr411_8u_P2P3R vztiYCbCr411_8u_P3P2R vztiYCbCr422ToYCbCr411_8u_C2P2R
vztiYCbCr422ToYCbCr411_8u_P3P2R vztiYCbCr422ToYCbCr411_8u_P3R vztiYCrCb422ToYCbCr411_8u_C2P3R
""".split()}
WIDTH_ONLY.update({"vztiYCbCr422ToYCrCb422_8u_C2R": 2, "vztiYCbCr422ToYCrCb422_8u_P3C2R": 2})

# Minimum (width, height) of the functions that do not accept 1 × 1; a
# third value is a required multiple of both.
MINIMUM = {}
for n in """vztiBGRToYCbCr420_709CSC_8u_AC4P2R vztiBGRToYCbCr420_709CSC_8u_AC4P3R vztiBGRToYCbCr420_709CSC_8u_C3P2R
vztiBGRToYCbCr420_709CSC_8u_C3P3R vztiBGRToYCbCr420_709HDTV_8u_AC4P3R vztiBGRToYCbCr420_8u_AC4P3R vztiBGRToYCbCr420_8u_C3P3R
vztiBGRToYCrCb420_709CSC_8u_AC4P3R vztiBGRToYCrCb420_709CSC_8u_C3P3R vztiBGRToYCrCb420_8u_AC4P3R vztiBGRToYCrCb420_8u_C3P3R
vztiRGBToYCrCb420_8u_AC4P3R vztiYUV420ToBGR_8u_P3C3R vztiCbYCr422ToYCbCr420_8u_C2P2R vztiCbYCr422ToYCbCr420_8u_C2P3R
vztiCbYCr422ToYCrCb420_8u_C2P3R vztiYCbCr420ToCbYCr422_8u_P2C2R vztiYCbCr420ToYCbCr422_8u_P2C2R vztiYCbCr420ToYCbCr422_8u_P2P3R
vztiYCbCr420ToYCbCr422_8u_P3R vztiYCbCr420ToYCbCr422_Filter_8u_P2C2R vztiYCbCr420ToYCrCb420_8u_P2P3R
vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R vztiYCbCr420_8u_P2P3R vztiYCbCr420_8u_P3P2R vztiYCbCr422ToYCbCr420_8u_C2P2R
vztiYCbCr422ToYCbCr420_8u_C2P3R vztiYCbCr422ToYCbCr420_8u_P3P2R vztiYCbCr422ToYCbCr420_8u_P3R vztiYCbCr422ToYCrCb420_8u_C2P2R
vztiYCbCr422ToYCrCb420_8u_C2P3R vztiYCrCb420ToCbYCr422_8u_P3C2R vztiYCrCb420ToYCbCr420_8u_P3P2R vztiYCrCb420ToYCbCr422_8u_P3C2R
vztiYCrCb420ToYCbCr422_8u_P3R vztiYCrCb422ToYCbCr420_8u_C2P3R vztiCFAToRGB_8u_C1C3R vztiCFAToRGB_16u_C1C3R""".split():
    MINIMUM[n] = (2, 2)
for n in """vztiBGRToYCbCr422_8u_AC4C2R vztiBGRToYCbCr422_8u_AC4P3R vztiBGRToYCbCr422_8u_C3C2R vztiBGRToYCbCr422_8u_C3P3R
vztiRGBToYCbCr422_8u_C3P3R vztiCbYCr422ToYCbCr422_8u_C2P3R vztiCbYCr422ToYCbCr422_8u_C2R vztiYCbCr422ToBGR_8u_C2C3R
vztiYCbCr422ToBGR_8u_C2C4R vztiYCbCr422ToBGR_8u_P3C3R vztiYCbCr422ToCbYCr422_8u_C2R vztiYCbCr422ToCbYCr422_8u_P3C2R
vztiYCbCr422ToRGB_8u_P3C3R vztiYCbCr422_8u_C2P3R vztiYCbCr422_8u_P3C2R vztiYCrCb422ToYCbCr422_8u_C2P3R""".split():
    MINIMUM[n] = (2, 1)
for n in """vztiBGRToYCbCr411_8u_AC4P3R vztiBGRToYCbCr411_8u_C3P3R vztiYCbCr411ToBGR_8u_P3C3R vztiYCbCr411ToBGR_8u_P3C4R
vztiYCbCr422ToYCbCr411_8u_C2P3R""".split():
    MINIMUM[n] = (4, 1)
for n in """vztiYCbCr411ToYCbCr420_8u_P2P3R vztiYCbCr411ToYCbCr420_8u_P3P2R vztiYCbCr411ToYCbCr420_8u_P3R
vztiYCbCr411ToYCrCb420_8u_P2P3R vztiYCbCr420ToYCbCr411_8u_P2P3R vztiYCbCr420ToYCbCr411_8u_P3P2R
vztiYCrCb420ToYCbCr411_8u_P3P2R""".split():
    MINIMUM[n] = (4, 2)
for n in """vztiYCbCr420To422_Interlace_8u_P3R vztiYCbCr422To420_Interlace_8u_P3R
vztiCbYCr422ToYCbCr420_Interlace_8u_C2P3R vztiYCbCr420ToCbYCr422_Interlace_8u_P3C2R""".split():
    MINIMUM[n] = (2, 4)
for n in """vztiYCbCr420ToYCbCr422_Filter_8u_P2P3R vztiYCbCr420ToYCbCr422_Filter_8u_P3R
vztiYCrCb420ToYCbCr422_Filter_8u_P3R""".split():
    MINIMUM[n] = (2, 8)
for n in "vztiYCbCr1620To420_8u_P3R vztiYCbCr411To420_8u_P3R vztiYCbCr420To1620_8u_P3R".split():
    MINIMUM[n] = (4, 4, 4)
MINIMUM["vztiYCbCr420To411_8u_P3R"] = (4, 2)
MINIMUM["vztiDemosaicAHD_8u_C1C3R"] = (5, 5)
MINIMUM["vztiDemosaicAHD_16u_C1C3R"] = (5, 5)

# Required multiples (width, height) of the resampling functions.
MULTIPLE = {"vztiYCbCr1620To420_8u_P3R": (4, 4), "vztiYCbCr411To420_8u_P3R": (4, 4),
            "vztiYCbCr420To1620_8u_P3R": (4, 4), "vztiYCbCr420To411_8u_P3R": (4, 2)}

# Functions whose height is not tested besides the width-only ones.
HEIGHT_UNTESTED = {"vztiReduceBitsGetBufferSize"}

# The families that test their steps: a step of 0 or below fails with -14.
STEP_FAMILIES = ("vztiColorTwist", "vztiGammaFwd", "vztiGammaInv", "vztiBGRToHLS_8u", "vztiHLSToBGR_8u")
# Steps before the size (after every pointer and plane).
STEPS_BEFORE_SIZE = set("""
vztiBGRToHLS_8u_AC4P4R vztiBGRToHLS_8u_AP4C4R vztiBGRToHLS_8u_AP4R vztiBGRToHLS_8u_C3P3R vztiBGRToHLS_8u_P3C3R
vztiBGRToHLS_8u_P3R vztiHLSToBGR_8u_AC4P4R vztiHLSToBGR_8u_AP4C4R vztiHLSToBGR_8u_AP4R vztiHLSToBGR_8u_C3P3R
vztiHLSToBGR_8u_P3C3R vztiHLSToBGR_8u_P3R
""".split())
# The 32f gamma functions test their range before everything.
RANGE_FIRST = ("vztiGammaFwd_32f", "vztiGammaInv_32f")

# The region-rounded warning (+35): the 4:2:0 conversions between RGB/BGR and
# YCbCr, YCrCb or YUV report an odd width or height, two 4:1:1 forms a width
# that is not a multiple of 4, the interlaced forms an odd width or a height
# that is not a multiple of 4.
ROUNDED_420_PREFIXES = ("vztiBGRToYCbCr420", "vztiBGRToYCrCb420", "vztiRGBToYCbCr420", "vztiRGBToYUV420",
                        "vztiYCbCr420ToBGR", "vztiYCbCr420ToRGB", "vztiYCrCb420ToBGR", "vztiYCrCb420ToRGB",
                        "vztiYUV420ToRGB")
ROUNDED_420 = {"vztiBGRToYUV420_8u_AC4P3R", "vztiRGBToYCrCb420_8u_AC4P3R", "vztiYUV420ToBGR_8u_P3C3R"}
ROUNDED_411 = {"vztiBGRToYCbCr411_8u_AC4P3R", "vztiBGRToYCbCr411_8u_C3P3R"}


def rounded_status(name, w, h):
    """The status of a valid call on a w x h region."""
    if name in MULTIPLE:
        mw, mh = MULTIPLE[name]
        if w % mw or h % mh:
            return BAD_SIZE
    if name.startswith(ROUNDED_420_PREFIXES) or name in ROUNDED_420:
        return ROUNDED if w % 2 or h % 2 else OK
    if name in ROUNDED_411:
        return ROUNDED if w % 4 else OK
    if "_Interlace_" in name:
        return ROUNDED if w % 2 or h % 4 else OK
    return OK


BUF = 1 << 20  # bytes behind every plane pointer: far more than any call here touches
STEP = 512


class Param:
    def __init__(self, text):
        text = text.strip()
        m = re.match(r"(.*?)\b([A-Za-z_][A-Za-z0-9_]*)\s*((?:\[\d+\])*)$", text)
        self.type, self.name, self.dims = m.group(1).strip(), m.group(2), m.group(3)
        self.pointer = "*" in self.type
        self.plane_array = self.pointer and self.dims != ""
        self.image = self.pointer and not self.dims and self.name != "pBufferSize" or self.name == "pBufferSize"


def parse(manifest):
    out = []
    for line in open(manifest):
        m = re.match(r"\s*(?:const\s+)?\w+\*?\s+(vzti\w+)\((.*)\)\s*$", line)
        if m:
            out.append((m.group(1), [Param(p) for p in m.group(2).split(",")]))
    return out


class Call:
    """Arguments for one export: every plane behind its own large buffer."""

    def __init__(self, name, params):
        self.name, self.params = name, params
        self.keep = []

    def buffer(self):
        b = (C.c_uint8 * BUF)()
        self.keep.append(b)
        return C.cast(b, C.c_void_p)

    def args(self, size, null_images=False, null_plane=False):
        out = []
        arrays = [p for p in self.params if p.plane_array]
        for p in self.params:
            if p.plane_array:
                n = int(p.dims.strip("[]"))
                planes = [self.buffer() for _ in range(n)]
                if null_plane and p is arrays[-1]:
                    planes[1] = None
                arr = (C.c_void_p * n)(*planes)
                self.keep.append(arr)
                out.append(None if null_images else C.cast(arr, C.c_void_p))
            elif p.pointer:
                out.append(None if null_images else self.buffer())
            elif p.dims:  # step arrays, weights, matrices
                a = array_arg(p)
                self.keep.append(a)
                out.append(None if (null_images and p.name.lower().endswith("step")) else C.cast(a, C.c_void_p))
            else:
                out.append(plain_arg(p, size))
        return out


def array_arg(p, steps=None):
    """A step array (each element from steps[(name, k)], else STEP) or a
    weight or matrix array of 0.25s."""
    steps = steps or {}
    if p.type.endswith("int"):
        return (C.c_int * 4)(*[steps.get((p.name, k), STEP) for k in range(4)])
    if "64f" in p.type:
        return (C.c_double * 16)(*([0.25] * 16))
    return (C.c_float * 16)(*([0.25] * 16))


SMALL_INTS = {"sliceLayout": 21, "levels": 2, "noise": 0, "ditherType": 0, "bitOffset": 0, "channels": 1, "grid": 0,
              "threshold": 128}


def plain_arg(p, size, steps=None, floats=None, alpha=0):
    """A by-value argument: the region as size (a rectangle at the origin),
    alpha, float extras (floats[name], else 1 for rangeMax and 0), steps
    (steps[name], else STEP) and the small integers by name."""
    steps, floats = steps or {}, floats or {}
    if p.type == "VztiRegionSize":
        return Size(*size)
    if p.type == "VztiRegionSizeL":
        return SizeL(*size)
    if p.type == "VztiRect":
        return Rect(0, 0, size[0], size[1])
    if p.name == "alpha":
        return C.c_float(alpha) if p.type == "Vzt32f" else C.c_int(int(alpha))
    if p.type in ("Vzt32f", "Vzt64f"):
        return C.c_float(floats.get(p.name, 1.0 if p.name == "rangeMax" else 0.0))
    if p.type == "int64_t":
        return C.c_int64(steps.get(p.name, STEP))
    if is_step(p):
        return C.c_int(steps.get(p.name, STEP))
    return C.c_int(SMALL_INTS.get(p.name, 0))


DST_NAMES = {"pDst", "pDstY", "pDstC", "pSrcDst", "pBuffer", "pBufferSize"}
WINDOW = 1 << 14  # bytes on both sides of every plane pointer of the probe, so negative steps stay inside
VALID = (8, 8)    # a region every function accepts: multiples of 4 and 8, above every minimum


def is_step(p):
    return p.name.lower().endswith("step") and not p.pointer


class Probe:
    """Arguments with one thing changed at a time: a pointer, step array or
    plane made null, a step or a range value replaced. Every plane pointer
    points into the middle of its own buffer; the destination buffers are
    filled with a marker and compared after the call."""

    def __init__(self, name, params):
        self.name, self.params = name, params

    def plane(self, dst, name):
        b = (C.c_uint8 * (2 * WINDOW))()
        if self.source_bytes and (not dst or name == "pSrcDst"):
            C.memmove(b, self.source_bytes, 2 * WINDOW)
        elif dst:
            C.memset(b, 0x5A, 2 * WINDOW)
        if dst:
            self.dst.append(b)
        self.keep.append(b)
        self.planes.setdefault(name, []).append(b)
        return C.c_void_p(C.addressof(b) + WINDOW)

    def run(self, fn, size, null=(), null_plane=None, steps=None, floats=None, source_bytes=None, alpha=0):
        """(status, whether any destination byte changed). source_bytes fills
        every source buffer; self.planes keeps the buffers of each parameter."""
        steps, floats = steps or {}, floats or {}
        self.keep, self.dst, self.planes, self.source_bytes = [], [], {}, source_bytes
        out = []
        for p in self.params:
            dst = p.name in DST_NAMES
            if p.plane_array:
                n = int(p.dims.strip("[]"))
                planes = [self.plane(dst, p.name) for _ in range(n)]
                if null_plane and null_plane[0] == p.name:
                    planes[null_plane[1]] = None
                arr = (C.c_void_p * n)(*planes)
                self.keep.append(arr)
                out.append(None if p.name in null else C.cast(arr, C.c_void_p))
            elif p.pointer:
                out.append(None if p.name in null else self.plane(dst, p.name))
            elif p.dims:  # step arrays, weights, matrices
                a = array_arg(p, steps)
                self.keep.append(a)
                out.append(None if p.name in null else C.cast(a, C.c_void_p))
            else:
                out.append(plain_arg(p, size, steps, floats, alpha))
        before = [bytes(b) for b in self.dst]
        status = fn(*out)
        return status, any(bytes(b) != x for b, x in zip(self.dst, before))


ELEMENT_BYTES = {"Vzt8u": 1, "Vzt16u": 2, "Vzt16s": 2, "Vzt32s": 4, "Vzt32f": 4, "Vzt64f": 8}


def element_bytes(p):
    return next(v for k, v in ELEMENT_BYTES.items() if re.search(rf"\b{k}\b", p.type))


def layout_words(name):
    """Source and destination layout words of an image function's name."""
    tail = name.split("_")[-1]
    tail = re.sub(r"(IR|R)$", "", tail)
    words = re.findall(r"AC4|AP4|IP3|C1|C2|C3|C4|P2|P3|P4", tail)
    if not words:
        return None, None, False
    return words[0], words[-1], name.split("_")[-1].endswith("IR")


def alpha_rules(name, params, fn, expect):
    """The fourth sample: an AC4 destination keeps it unwritten; a
    four-channel destination fed from fewer channels takes `alpha` (0 from
    the two three-plane AC4 forms); an AC4 source with a P4 destination, and
    an AP4 source, copy their alpha to the destination's."""
    src, dst, inplace = layout_words(name)
    if name.startswith(("vztiCFA", "vztiDemosaic")) or (dst not in ("AC4", "C4", "P4", "AP4")):
        return
    if dst == "C4" and src == "C4":
        return  # all four channels are converted
    pr = Probe(name, params)
    w, h = VALID
    pattern = bytes((k * 37 + 11) & 0xFF for k in range(2 * WINDOW))
    alpha = 77
    status, _ = pr.run(fn, VALID, source_bytes=pattern, alpha=alpha)
    if status != OK:
        expect("alpha rules: valid call", status, OK)
        return
    byname = {p.name: p for p in params}
    out = "pSrcDst" if inplace else "pDst"
    eb = element_bytes(byname[out])
    planes = pr.planes[out]
    base = WINDOW

    def element(buf, offset):
        return bytes(buf[offset:offset + eb])

    if dst == "AC4":
        if name in ("vztiYUV420ToRGB_8u_P3AC4R", "vztiYUV422ToRGB_8u_P3AC4R"):
            want = lambda r, x: bytes(eb)  # zero
        elif inplace:  # the pixels' own fourth samples
            want = lambda r, x: element(pattern, base + r * STEP + (4 * x + 3) * eb)
        else:  # the destination's own bytes (the marker)
            want = lambda r, x: bytes([0x5A]) * eb
        got_buf, at = planes[0], lambda r, x: base + r * STEP + (4 * x + 3) * eb
    elif dst == "C4":
        if src == "AP4":  # the fourth source plane is copied
            want = lambda r, x: element(pattern, base + r * STEP + x * eb)
        else:
            floating = byname["alpha"].type == "Vzt32f"
            raw = bytes(C.c_float(alpha)) if floating else int(alpha).to_bytes(eb, "little", signed=True)
            want = lambda r, x: raw
        got_buf, at = planes[0], lambda r, x: base + r * STEP + (4 * x + 3) * eb
    else:  # P4 or AP4 destination: the fourth plane
        if src == "AC4":
            want = lambda r, x: element(pattern, base + r * STEP + (4 * x + 3) * eb)
        else:  # AP4 source: a copy of its fourth plane
            want = lambda r, x: element(pattern, base + r * STEP + x * eb)
        got_buf, at = planes[3], lambda r, x: base + r * STEP + x * eb
    bad = [(r, x) for r in range(h) for x in range(w) if element(got_buf, at(r, x)) != want(r, x)]
    if bad:
        r, x = bad[0]
        expect(f"alpha of pixel ({x}, {r}) ({len(bad)} pixels differ)", element(got_buf, at(r, x)).hex(),
               want(r, x).hex())


def ignored_alpha(name, params, fn, expect):
    """An AC4 source (and a C4 source of a conversion to planes) gives the
    same converted samples whatever its fourth samples hold."""
    src, dst, inplace = layout_words(name)
    if inplace or not (src == "AC4" or (src == "C4" and dst in ("P2", "P3"))):
        return
    byname = {p.name: p for p in params}
    eb = element_bytes(byname["pSrc"])
    w, h = VALID
    one = bytearray((k * 37 + 11) & 0xFF for k in range(2 * WINDOW))
    other = bytearray(one)
    for r in range(h):
        for x in range(w):
            at = WINDOW + r * STEP + (4 * x + 3) * eb
            other[at:at + eb] = bytes((b ^ 0xA7) for b in other[at:at + eb])
    results = []
    for pattern in (bytes(one), bytes(other)):
        pr = Probe(name, params)
        status, _ = pr.run(fn, VALID, source_bytes=pattern)
        planes = [b for n in ("pDst", "pDstY", "pDstC") for b in pr.planes.get(n, [])]
        if dst in ("P4", "AP4"):
            planes = planes[:3]  # the fourth plane is the copy of the source's alpha
        results.append((status, [bytes(b) for b in planes]))
    expect("source alpha changed: status", results[1][0], results[0][0])
    if results[0][1] != results[1][1]:
        expect("source alpha changed: converted samples", "differ", "equal")


def minimum(name):
    if name in WIDTH_ONLY:
        return WIDTH_ONLY[name], None
    if name in NO_SIZE_TEST:
        return None, None
    if name in HEIGHT_UNTESTED:
        return 1, None
    w, h = MINIMUM.get(name, (1, 1))[:2]
    return w, h


def size_status(name, w, h):
    """The status of an otherwise valid call on a w x h region."""
    mw, mh = minimum(name)
    if mw is not None and w < mw:
        return BAD_SIZE
    if mh is not None and h < mh:
        return BAD_SIZE
    if w <= 0 or h <= 0:
        return OK  # a dimension that is not tested: nothing to convert
    return rounded_status(name, w, h)


def probe_export(name, params, fn, expect):
    """Checks 5 to 8 for one export."""
    pr = Probe(name, params)

    def check(what, want, size=VALID, **kw):
        got, changed = pr.run(fn, size, **kw)
        expect(what, got, want)
        # a region without pixels writes nothing, whatever the status (the
        # buffer query answers for any height)
        empty = (size[0] <= 0 or size[1] <= 0) and name not in HEIGHT_UNTESTED
        if (got < 0 or empty) and changed:
            expect(what + ": destination written", "written", "untouched")

    check("valid 8 x 8", OK)

    # 5. Every pointer by itself, then every plane inside each array.
    for p in params:
        if p.pointer or p.dims and not is_step(p) or p.dims and is_step(p):
            # Untested: the ReduceBits work buffer (dither type 0 needs none) and
            # the gray weights (null selects the default weights).
            untested = (p.name == "pBuffer" and name.startswith("vztiReduceBits")) or p.name == "coeffs"
            check(f"{p.name} null", OK if untested else NULL, null={p.name})
        if p.plane_array:
            for k in range(int(p.dims.strip("[]"))):
                check(f"{p.name}[{k}] null", NULL, null_plane=(p.name, k))
    for p in params:
        if is_step(p) and p.dims and name not in NO_SIZE_TEST:
            # a step array is tested with the pointer arrays, before the size
            check(f"{p.name} null, 0 x 0", BAD_SIZE if name in SIZE_FIRST else NULL, size=(0, 0), null={p.name})
    if name in ("vztiYCbCr420ToYCrCb420_8u_P2P3R", "vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R"):
        # the destination planes come between the two size tests
        check("1 x 1 with a null destination plane", NULL, size=(1, 1), null_plane=("pDst", 2))
        check("1 x 1", BAD_SIZE, size=(1, 1))

    # 6. Steps: each step argument and each element of a step array, zero and negative.
    tests_steps = name.startswith(STEP_FAMILIES)
    step_keys = []
    for p in params:
        if is_step(p) and p.dims:
            step_keys += [(p.name, k) for k in range(int(p.dims.strip("[]")))]
        elif is_step(p):
            step_keys.append(p.name)
    for key in step_keys:
        for value in (0, -STEP):
            check(f"step {key} = {value}", BAD_STEP if tests_steps else OK, steps={key: value})
    if tests_steps and step_keys:
        zero = {step_keys[0]: 0}
        first_pointer = next(p.name for p in params if p.pointer or p.plane_array)
        check("0 x 0 with a zero step", BAD_STEP if name in STEPS_BEFORE_SIZE else BAD_SIZE, size=(0, 0),
              steps=zero)
        check("a null pointer with a zero step", NULL, null={first_pointer}, steps=zero)
        arrays = [p.name for p in params if p.plane_array]
        if arrays:
            check("a null plane with a zero step", NULL, null_plane=(arrays[0], 1), steps=zero)
    if name.startswith(RANGE_FIRST):
        every = {p.name for p in params if p.pointer or p.plane_array}
        check("empty range before everything", BAD_RANGE, size=(0, 0), null=every,
              steps={k: 0 for k in step_keys}, floats={"rangeMin": 1.0, "rangeMax": 1.0})
        check("reversed range", BAD_RANGE, floats={"rangeMin": 2.0, "rangeMax": 1.0})

    # 7. Region shapes: the warning +35 where it belongs, 0 elsewhere; negative sizes.
    for w, h in ((9, 8), (8, 9), (6, 8), (8, 10), (7, 7), (12, 12), (-1, 8), (8, -1)):
        check(f"{w} x {h}", size_status(name, w, h), size=(w, h))


def main():
    lib = C.CDLL(sys.argv[1])
    failures = []
    checked = 0
    for name, params in parse(sys.argv[2]):
        fn = getattr(lib, name)
        fn.restype = C.c_int
        has_images = any(p.pointer or p.plane_array for p in params)
        has_size = any(p.type.startswith("VztiRegionSize") for p in params)
        if not has_size:
            continue
        call = Call(name, params)
        run = lambda size, **kw: fn(*call.args(size, **kw))
        checked += 1

        def expect(what, got, want):
            if got not in (want if isinstance(want, tuple) else (want,)):
                failures.append(f"{name}: {what}: got {got}, want {want}")

        if has_images:
            expect("all pointers null, 0 x 0", run((0, 0), null_images=True),
                   BAD_SIZE if name in SIZE_FIRST else NULL)
        expect("0 x 0", run((0, 0)), OK if name in NO_SIZE_TEST else BAD_SIZE)
        if any(p.plane_array for p in params) and name not in NO_SIZE_TEST:
            expect("a null plane, 0 x 0", run((0, 0), null_plane=True),
                   BAD_SIZE if name in PLANES_AFTER_SIZE else NULL)
        if name in WIDTH_ONLY:
            w = WIDTH_ONLY[name]
            expect("height 0", run((w, 0)), OK)
            expect("width below the minimum", run((w - 1, 1)), BAD_SIZE)
            expect("the minimum", run((w, 1)), (OK, ROUNDED))
        elif name in MINIMUM:
            w, h = MINIMUM[name][:2]
            expect("width below the minimum", run((w - 1, h)), BAD_SIZE)
            expect("height below the minimum", run((w, h - 1)), BAD_SIZE)
            expect("the minimum", run((w, h)), (OK, ROUNDED))
            if len(MINIMUM[name]) == 3:
                expect("width not a multiple", run((w + 2, h)), BAD_SIZE)
        elif name not in NO_SIZE_TEST:
            expect("1 x 1", run((1, 1)), (OK, ROUNDED, NOTHING))
        probe_export(name, params, fn, expect)
        alpha_rules(name, params, fn, expect)
        ignored_alpha(name, params, fn, expect)
    for f in failures:
        print(f)
    print(f"argument checks: {checked - len({f.split(':')[0] for f in failures})} passed, "
          f"{len({f.split(':')[0] for f in failures})} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
