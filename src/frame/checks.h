// Argument checks shared by every image function.
//
// A function lists its checks in its own order; each step runs only while all
// earlier ones passed, so the first failure decides the status and nothing is
// read through a pointer before that pointer was tested:
//
//   return check().notNull(pSrc, pDst).size(roi).planes(pDst, 3)
//                 .then([&] { roiConvert(...); return vztStatusOk; });
#pragma once

#include "vztkl.h"

namespace vzt {

class Checks {
public:
    // -8 when any of the pointers (image pointers, pointer arrays, step arrays) is null.
    template <class... P>
    constexpr Checks& notNull(const P*... p) {
        if (st_ == vztStatusOk && ((p == nullptr) || ...)) st_ = vztStatusNullPointer;
        return *this;
    }

    // -8 when the array itself or one of its first n plane pointers is null;
    // the planes are tested in plane order.
    template <class T>
    Checks& planes(T* const* arr, int n) {
        if (st_ != vztStatusOk) return *this;
        if (arr == nullptr) {
            st_ = vztStatusNullPointer;
            return *this;
        }
        for (int i = 0; i < n; ++i) {
            if (arr[i] == nullptr) {
                st_ = vztStatusNullPointer;
                break;
            }
        }
        return *this;
    }

    // -6 when the width or height is below its minimum.
    constexpr Checks& size(VztiRegionSize r, int minWidth = 1, int minHeight = 1) {
        if (st_ == vztStatusOk && (r.width < minWidth || r.height < minHeight)) st_ = vztStatusBadSize;
        return *this;
    }

    // -6 when the width alone is below its minimum (functions that do not test the height).
    constexpr Checks& width(int w, int minWidth) {
        if (st_ == vztStatusOk && w < minWidth) st_ = vztStatusBadSize;
        return *this;
    }

    // -6 when the width or height is not a multiple of the given block.
    constexpr Checks& multiple(VztiRegionSize r, int widthMultiple, int heightMultiple) {
        if (st_ == vztStatusOk && (r.width % widthMultiple != 0 || r.height % heightMultiple != 0))
            st_ = vztStatusBadSize;
        return *this;
    }

    // -14 when any step is zero or negative (only the families that test steps).
    template <class... S>
    constexpr Checks& steps(S... s) {
        if (st_ == vztStatusOk && ((s <= 0) || ...)) st_ = vztStatusBadStep;
        return *this;
    }

    // A family's own argument: `status` when `bad` holds.
    constexpr Checks& fail(bool bad, VztStatus status) {
        if (st_ == vztStatusOk && bad) st_ = status;
        return *this;
    }

    constexpr bool ok() const { return st_ == vztStatusOk; }
    constexpr VztStatus status() const { return st_; }

    // Runs the work when every check passed and returns its status; otherwise
    // returns the first failure without running it.
    template <class Work>
    VztStatus then(Work&& work) const {
        if (st_ != vztStatusOk) return st_;
        return work();
    }

private:
    VztStatus st_ = vztStatusOk;
};

constexpr Checks check() { return Checks{}; }

// The status after converting a region rounded down to whole blocks.
constexpr VztStatus roundedStatus(VztiRegionSize r, int blockWidth, int blockHeight) {
    return (r.width % blockWidth != 0 || r.height % blockHeight != 0) ? vztStatusRegionRounded : vztStatusOk;
}

}  // namespace vzt
