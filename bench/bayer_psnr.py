#!/usr/bin/python3
"""PSNR of the Bayer demosaics against the original photo.

Mosaics scikit-image's sample photos (python3-skimage) with an RGGB grid,
demosaics them with vztiCFAToRGB / vztiDemosaicAHD (8- and 16-bit, through
the built shared library) and with OpenCV's bilinear, edge-aware and VNG
demosaics (python3-opencv), and prints the PSNR of each against the original.

    /usr/bin/python3 bench/bayer_psnr.py build/libvztkl.so   (Debian's python3 with numpy)
"""
import ctypes
import sys

import numpy as np
from skimage import data


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int)]


class Size(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int)]


RGGB = 1


def mosaic(rgb):
    h, w, _ = rgb.shape
    m = np.empty((h, w), rgb.dtype)
    m[0::2, 0::2] = rgb[0::2, 0::2, 0]
    m[0::2, 1::2] = rgb[0::2, 1::2, 1]
    m[1::2, 0::2] = rgb[1::2, 0::2, 1]
    m[1::2, 1::2] = rgb[1::2, 1::2, 2]
    return m


def psnr(a, b, peak):
    err = np.mean((a.astype(np.float64) - b.astype(np.float64)) ** 2)
    return 10 * np.log10(peak * peak / err)


def ours(lib, name, m, ahd):
    h, w = m.shape
    item = m.dtype.itemsize
    out = np.zeros((h, w, 3), m.dtype)
    ptr = lambda a: a.ctypes.data_as(ctypes.c_void_p)
    args = [ptr(m), Rect(0, 0, w, h), Size(w, h), w * item, ptr(out), 3 * w * item, RGGB]
    if ahd:
        buf = np.zeros((30, w + 6), m.dtype)
        args += [ptr(buf), (w + 6) * item]
    fn = getattr(lib, name)
    fn.restype = ctypes.c_int
    assert fn(*args) == 0
    return out


def main():
    lib = ctypes.CDLL(sys.argv[1] if len(sys.argv) > 1 else "build/libvztkl.so")
    try:
        import cv2
    except ImportError:
        cv2 = None
    photos = {"astronaut": data.astronaut(), "coffee": data.coffee(), "chelsea": data.chelsea()}
    print("| photo | depth | gradient (ours) | AHD (ours) | OpenCV bilinear | OpenCV EA | OpenCV VNG |")
    print("|---|---|---|---|---|---|---|")
    for name, rgb in photos.items():
        for depth in (8, 16):
            img = rgb if depth == 8 else rgb.astype(np.uint16) * 257
            peak = 255 if depth == 8 else 65535
            m = mosaic(img)
            row = [psnr(ours(lib, f"vztiCFAToRGB_{depth}u_C1C3R", m, False), img, peak),
                   psnr(ours(lib, f"vztiDemosaicAHD_{depth}u_C1C3R", m, True), img, peak)]
            for code in ("", "_EA", "_VNG"):
                best = None
                if cv2 is not None:
                    # OpenCV names its grids from the second row; take the
                    # code whose layout matches (the others score far lower).
                    for grid in ("BG", "GB", "RG", "GR"):
                        try:
                            got = cv2.cvtColor(m, getattr(cv2, f"COLOR_Bayer{grid}2RGB{code}"))
                        except cv2.error:
                            continue
                        p = psnr(got, img, peak)
                        best = p if best is None else max(best, p)
                row.append(best)
            cells = ["–" if v is None else f"{v:.2f}" for v in row]
            print(f"| {name} | {depth}u | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
