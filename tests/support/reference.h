// The inverse luma–chroma pixel formula written out independently of the
// library, for the tests' expected values: each channel is
// floor((gY·(Y − offset) + chroma terms + K) / 65536), saturated to 0..255.
#pragma once

namespace vzt::test {

// Multipliers, luma offset and the R, G, B rounding terms of one inverse set.
struct InverseArith {
    int gY, rCr, gCb, gCr, bCb, lumaOffset;
    int kR, kG, kB;
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Division by 65536 rounded toward minus infinity.
constexpr int floorDiv65536(long long s) { return static_cast<int>(s >= 0 ? s / 65536 : -((-s + 65535) / 65536)); }
constexpr int sat255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

constexpr Rgb referenceInverse(const InverseArith& a, int Y, int Cb, int Cr) {
    const long long y = static_cast<long long>(a.gY) * (Y - a.lumaOffset);
    const int u = Cb - 128, v = Cr - 128;
    return Rgb{sat255(floorDiv65536(y + 1LL * a.rCr * v + a.kR)),
               sat255(floorDiv65536(y + 1LL * a.gCb * u + 1LL * a.gCr * v + a.kG)),
               sat255(floorDiv65536(y + 1LL * a.bCb * u + a.kB))};
}

}  // namespace vzt::test
