/*
 * vztkl: color conversion for images.
 *
 * Plain C interface. Every image function takes caller-owned buffers, the
 * size of the region to convert and returns a VztStatus: 0 on success, a
 * negative value on an error (nothing written) and a positive value for a
 * warning (the work the warning names was done).
 */
#ifndef VZTKL_H
#define VZTKL_H

#include <stdint.h>

#if defined(__GNUC__)
#  define VZT_API __attribute__((visibility("default")))
#else
#  define VZT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Element types, named by the tags of the exported names. */
typedef uint8_t  Vzt8u;
typedef uint16_t Vzt16u;
typedef int16_t  Vzt16s;
typedef int32_t  Vzt32s;
typedef float    Vzt32f;
typedef double   Vzt64f;

/* Size of the region to process, in pixels. */
typedef struct VztiRegionSize {
    int width;
    int height;
} VztiRegionSize;

/* 64-bit region size of the one function whose name ends in _L. */
typedef struct VztiRegionSizeL {
    int64_t width;
    int64_t height;
} VztiRegionSizeL;

/* A rectangle inside a whole image. */
typedef struct VztiRect {
    int x;
    int y;
    int width;
    int height;
} VztiRect;

/* Layout of a Bayer mosaic, named by the colors of pixels (0,0), (1,0), (0,1), (1,1). */
typedef int VztiBayerGrid;
enum {
    vztiBayerBGGR = 0,
    vztiBayerRGGB = 1,
    vztiBayerGBRG = 2,
    vztiBayerGRBG = 3
};

/* Dithering method of bit-depth reduction. */
typedef int VztDitherType;
enum {
    vztDitherNone = 0,
    vztDitherFloydSteinberg = 1,
    vztDitherJarvisJudiceNinke = 2,
    vztDitherStucki = 3,
    vztDitherBayer4x4 = 4
};

/* Pixel layout code given to the work-buffer size query (1, 3, 4 or 9). */
typedef int VztChannelLayout;

/* Which horizontal slice of an image a filtered call covers. */
typedef int SliceLayout;
enum {
    sliceFirst = 1,
    sliceMiddle = 4,
    sliceLast = 16,
    sliceWhole = 21
};

/* Result of every image function. */
typedef int32_t VztStatus;
enum {
    vztStatusOk = 0,
    vztStatusNothingDone = 1,
    vztStatusPowerDomain = 19,      /* internal only, never returned */
    vztStatusRegionRounded = 35,
    vztStatusBadGrid = -5,
    vztStatusBadSize = -6,
    vztStatusNullPointer = -8,
    vztStatusBadStep = -14,
    vztStatusBadStateId = -17,      /* internal only, never returned */
    vztStatusBadChannels = -47,
    vztStatusBadRange = -49,
    vztStatusBadLevels = -54,
    vztStatusBadNoise = -55,
    vztStatusBadDitherType = -224
};

/* The constant record returned by vztklGetLibVersion. */
typedef struct VztVersionInfo {
    int32_t major;
    int32_t minor;
    int32_t update;
    int32_t revision;
    char targetCode[4];
    const char* name;
    const char* version;
    const char* buildDate;
} VztVersionInfo;

/* ---- exported functions (generated from src/frame/exports.manifest) ---- */
/* BEGIN EXPORTS */
/* The library's version record (docs/conventions.md). */
VZT_API const VztVersionInfo* vztklGetLibVersion(void);
/* BGR to CbYCr 4:2:2; BT.709 full range; 8-bit; 4-channel with alpha to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiBGRToCbYCr422_709HDTV_8u_AC4C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to CbYCr 4:2:2; BT.709 full range; 8-bit; packed 3-channel to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiBGRToCbYCr422_709HDTV_8u_C3C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to CbYCr 4:2:2; 8-bit; 4-channel with alpha to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiBGRToCbYCr422_8u_AC4C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to HLS; 8-bit; 4-channel with alpha to 4 planes, region (docs/hls.md). */
VZT_API VztStatus vztiBGRToHLS_8u_AC4P4R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[4], int dstStep, VztiRegionSize regionSize);
/* BGR to HLS; 8-bit; 4-channel with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiBGRToHLS_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to HLS; 8-bit; 4 planes with alpha to packed 4-channel, region (docs/hls.md). */
VZT_API VztStatus vztiBGRToHLS_8u_AP4C4R(const Vzt8u* const pSrc[4], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to HLS; 8-bit; 4 planes with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiBGRToHLS_8u_AP4R(const Vzt8u* const pSrc[4], int srcStep, Vzt8u* const pDst[4], int dstStep, VztiRegionSize regionSize);
/* BGR to HLS; 8-bit; packed 3-channel to 3 planes, region (docs/hls.md). */
VZT_API VztStatus vztiBGRToHLS_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* BGR to HLS; 8-bit; 3 planes to packed 3-channel, region (docs/hls.md). */
VZT_API VztStatus vztiBGRToHLS_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to HLS; 8-bit; 3 planes, region (docs/hls.md). */
VZT_API VztStatus vztiBGRToHLS_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* BGR to CIE LUV; 32-bit float; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiBGRToLUV_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to CIE LUV; 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiBGRToLUV_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to CIE Lab; 32-bit float; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiBGRToLab_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to CIE Lab; 8-bit to 16-bit unsigned; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiBGRToLab_8u16u_C3R(const Vzt8u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to CIE Lab; 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiBGRToLab_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to YCbCr 4:1:1; 8-bit; 4-channel with alpha to 3 planes, region (docs/ycbcr411.md). */
VZT_API VztStatus vztiBGRToYCbCr411_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCbCr 4:1:1; 8-bit; packed 3-channel to 3 planes, region (docs/ycbcr411.md). */
VZT_API VztStatus vztiBGRToYCbCr411_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:0; BT.709 studio range; 8-bit; 4-channel with alpha to luma plane and chroma pairs, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCbCr420_709CSC_8u_AC4P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:0; BT.709 studio range; 8-bit; 4-channel with alpha to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCbCr420_709CSC_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:0; BT.709 studio range; 8-bit; packed 3-channel to luma plane and chroma pairs, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCbCr420_709CSC_8u_C3P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:0; BT.709 studio range; 8-bit; packed 3-channel to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCbCr420_709CSC_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:0; BT.709 full range; 8-bit; 4-channel with alpha to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCbCr420_709HDTV_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:0; 8-bit; 4-channel with alpha to luma plane and chroma pairs, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCbCr420_8u_AC4P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:0; 8-bit; 4-channel with alpha to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCbCr420_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:0; 8-bit; packed 3-channel to luma plane and chroma pairs, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCbCr420_8u_C3P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:0; 8-bit; packed 3-channel to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCbCr420_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:2; 8-bit; 4-channel with alpha to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiBGRToYCbCr422_8u_AC4C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:2; 8-bit; 4-channel with alpha to 3 planes, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiBGRToYCbCr422_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:2; 8-bit; packed 3-channel to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiBGRToYCbCr422_8u_C3C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* BGR to YCbCr 4:2:2; 8-bit; packed 3-channel to 3 planes, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiBGRToYCbCr422_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCoCg; 8-bit to 16-bit signed; packed 3-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiBGRToYCoCg_8u16s_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* BGR to YCoCg; 8-bit to 16-bit signed; packed 4-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiBGRToYCoCg_8u16s_C4P3R(const Vzt8u* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* BGR to YCoCg; reversible; 8-bit to 16-bit signed; packed 3-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiBGRToYCoCg_Rev_8u16s_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* BGR to YCoCg; reversible; 8-bit to 16-bit signed; packed 4-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiBGRToYCoCg_Rev_8u16s_C4P3R(const Vzt8u* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* BGR to YCrCb 4:2:0; BT.709 studio range; 8-bit; 4-channel with alpha to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCrCb420_709CSC_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCrCb 4:2:0; BT.709 studio range; 8-bit; packed 3-channel to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCrCb420_709CSC_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCrCb 4:2:0; 8-bit; 4-channel with alpha to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCrCb420_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YCrCb 4:2:0; 8-bit; packed 3-channel to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiBGRToYCrCb420_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* BGR to YUV 4:2:0; 8-bit; 4-channel with alpha to 3 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiBGRToYUV420_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* Bayer mosaic to RGB; 16-bit unsigned; one channel to packed 3-channel, region (docs/bayer.md). */
VZT_API VztStatus vztiCFAToRGB_16u_C1C3R(const Vzt16u* pSrc, VztiRect srcRect, VztiRegionSize srcSize, int srcStep, Vzt16u* pDst, int dstStep, VztiBayerGrid grid);
/* Bayer mosaic to RGB; 8-bit; one channel to packed 3-channel, region (docs/bayer.md). */
VZT_API VztStatus vztiCFAToRGB_8u_C1C3R(const Vzt8u* pSrc, VztiRect srcRect, VztiRegionSize srcSize, int srcStep, Vzt8u* pDst, int dstStep, VztiBayerGrid grid);
/* CbYCr 4:2:2 to BGR; BT.709 full range; 8-bit; packed 4:2:2 to packed 3-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiCbYCr422ToBGR_709HDTV_8u_C2C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CbYCr 4:2:2 to BGR; BT.709 full range; 8-bit; packed 4:2:2 to packed 4-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiCbYCr422ToBGR_709HDTV_8u_C2C4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* CbYCr 4:2:2 to BGR; 8-bit; packed 4:2:2 to packed 4-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiCbYCr422ToBGR_8u_C2C4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* CbYCr 4:2:2 to RGB; 8-bit; packed 4:2:2 to packed 3-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiCbYCr422ToRGB_8u_C2C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CbYCr 4:2:2 to YCbCr 4:1:1; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiCbYCr422ToYCbCr411_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* CbYCr 4:2:2 to YCbCr 4:2:0; 8-bit; packed 4:2:2 to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiCbYCr422ToYCbCr420_8u_C2P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* CbYCr 4:2:2 to YCbCr 4:2:0; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiCbYCr422ToYCbCr420_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* CbYCr 4:2:2 to YCbCr 4:2:0; interlaced (field-wise chroma); 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiCbYCr422ToYCbCr420_Interlace_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* CbYCr 4:2:2 to YCbCr 4:2:2; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiCbYCr422ToYCbCr422_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* CbYCr 4:2:2 to YCbCr 4:2:2; 8-bit; packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiCbYCr422ToYCbCr422_8u_C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CbYCr 4:2:2 to YCrCb 4:2:0; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiCbYCr422ToYCrCb420_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* Color to gray with caller weights; 16-bit signed; 4-channel with alpha to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiColorToGray_16s_AC4C1R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f coeffs[3]);
/* Color to gray with caller weights; 16-bit signed; packed 3-channel to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiColorToGray_16s_C3C1R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f coeffs[3]);
/* Color to gray with caller weights; 16-bit unsigned; 4-channel with alpha to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiColorToGray_16u_AC4C1R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f coeffs[3]);
/* Color to gray with caller weights; 16-bit unsigned; packed 3-channel to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiColorToGray_16u_C3C1R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f coeffs[3]);
/* Color to gray with caller weights; 32-bit float; 4-channel with alpha to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiColorToGray_32f_AC4C1R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f coeffs[3]);
/* Color to gray with caller weights; 32-bit float; packed 3-channel to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiColorToGray_32f_C3C1R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f coeffs[3]);
/* Color to gray with caller weights; 64-bit float; 4-channel with alpha to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiColorToGray_64f_AC4C1R(const Vzt64f* pSrc, int srcStep, Vzt64f* pDst, int dstStep, VztiRegionSize regionSize, const Vzt64f coeffs[3]);
/* Color to gray with caller weights; 64-bit float; packed 3-channel to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiColorToGray_64f_C3C1R(const Vzt64f* pSrc, int srcStep, Vzt64f* pDst, int dstStep, VztiRegionSize regionSize, const Vzt64f coeffs[3]);
/* Color to gray with caller weights; 8-bit; 4-channel with alpha to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiColorToGray_8u_AC4C1R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f coeffs[3]);
/* Color to gray with caller weights; 8-bit; packed 3-channel to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiColorToGray_8u_C3C1R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f coeffs[3]);
/* Color-twist matrix with float coefficients; 16-bit signed; 4-channel with alpha, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16s_AC4IR(Vzt16s* pSrcDst, int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit signed; 4-channel with alpha, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16s_AC4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit signed; packed 3-channel, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16s_C3IR(Vzt16s* pSrcDst, int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit signed; packed 3-channel, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16s_C3R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit signed; 3 planes, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16s_IP3R(Vzt16s* const pSrcDst[3], int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit signed; 3 planes, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16s_P3R(const Vzt16s* const pSrc[3], int srcStep, Vzt16s* const pDst[3], int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit unsigned; 4-channel with alpha, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16u_AC4IR(Vzt16u* pSrcDst, int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit unsigned; 4-channel with alpha, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit unsigned; packed 3-channel, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16u_C3IR(Vzt16u* pSrcDst, int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit unsigned; packed 3-channel, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit unsigned; 3 planes, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16u_IP3R(Vzt16u* const pSrcDst[3], int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 16-bit unsigned; 3 planes, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_16u_P3R(const Vzt16u* const pSrc[3], int srcStep, Vzt16u* const pDst[3], int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 8-bit; 4-channel with alpha, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_8u_AC4IR(Vzt8u* pSrcDst, int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 8-bit; 4-channel with alpha, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 8-bit; packed 3-channel, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_8u_C3IR(Vzt8u* pSrcDst, int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 8-bit; packed 3-channel, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 8-bit; 3 planes, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_8u_IP3R(Vzt8u* const pSrcDst[3], int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Color-twist matrix with float coefficients; 8-bit; 3 planes, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist32f_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* 3×4 color-twist matrix; 32-bit float; 4-channel with alpha, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist_32f_AC4IR(Vzt32f* pSrcDst, int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* 3×4 color-twist matrix; 32-bit float; 4-channel with alpha, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* 3×4 color-twist matrix; 32-bit float; packed 3-channel, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist_32f_C3IR(Vzt32f* pSrcDst, int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* 3×4 color-twist matrix; 32-bit float; packed 3-channel, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* 3×4 color-twist matrix; 32-bit float; packed 4-channel, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist_32f_C4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize, const Vzt32f twist[4][4]);
/* 3×4 color-twist matrix; 32-bit float; 3 planes, in place (docs/twist.md). */
VZT_API VztStatus vztiColorTwist_32f_IP3R(Vzt32f* const pSrcDst[3], int srcDstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* 3×4 color-twist matrix; 32-bit float; 3 planes, region (docs/twist.md). */
VZT_API VztStatus vztiColorTwist_32f_P3R(const Vzt32f* const pSrc[3], int srcStep, Vzt32f* const pDst[3], int dstStep, VztiRegionSize regionSize, const Vzt32f twist[3][4]);
/* Bayer mosaic to RGB by adaptive homogeneity-directed demosaicing; 16-bit unsigned; one channel to packed 3-channel, region (docs/bayer.md). */
VZT_API VztStatus vztiDemosaicAHD_16u_C1C3R(const Vzt16u* pSrc, VztiRect srcRect, VztiRegionSize srcSize, int srcStep, Vzt16u* pDst, int dstStep, VztiBayerGrid grid, Vzt16u* pBuffer, int bufferStep);
/* Bayer mosaic to RGB by adaptive homogeneity-directed demosaicing; 8-bit; one channel to packed 3-channel, region (docs/bayer.md). */
VZT_API VztStatus vztiDemosaicAHD_8u_C1C3R(const Vzt8u* pSrc, VztiRect srcRect, VztiRegionSize srcSize, int srcStep, Vzt8u* pDst, int dstStep, VztiBayerGrid grid, Vzt8u* pBuffer, int bufferStep);
/* Forward BT.709 gamma correction; 16-bit unsigned; 4-channel with alpha, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_16u_AC4IR(Vzt16u* pSrcDst, int srcDstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 16-bit unsigned; 4-channel with alpha, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 16-bit unsigned; packed 3-channel, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_16u_C3IR(Vzt16u* pSrcDst, int srcDstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 16-bit unsigned; packed 3-channel, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 16-bit unsigned; 3 planes, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_16u_IP3R(Vzt16u* const pSrcDst[3], int srcDstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 16-bit unsigned; 3 planes, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_16u_P3R(const Vzt16u* const pSrc[3], int srcStep, Vzt16u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 32-bit float; 4-channel with alpha, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_32f_AC4IR(Vzt32f* pSrcDst, int srcDstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Forward BT.709 gamma correction; 32-bit float; 4-channel with alpha, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Forward BT.709 gamma correction; 32-bit float; packed 3-channel, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_32f_C3IR(Vzt32f* pSrcDst, int srcDstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Forward BT.709 gamma correction; 32-bit float; packed 3-channel, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Forward BT.709 gamma correction; 32-bit float; 3 planes, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_32f_IP3R(Vzt32f* const pSrcDst[3], int srcDstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Forward BT.709 gamma correction; 32-bit float; 3 planes, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_32f_P3R(const Vzt32f* const pSrc[3], int srcStep, Vzt32f* const pDst[3], int dstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Forward BT.709 gamma correction; 8-bit; 4-channel with alpha, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_8u_AC4IR(Vzt8u* pSrcDst, int srcDstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 8-bit; 4-channel with alpha, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 8-bit; packed 3-channel, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_8u_C3IR(Vzt8u* pSrcDst, int srcDstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 8-bit; packed 3-channel, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 8-bit; 3 planes, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_8u_IP3R(Vzt8u* const pSrcDst[3], int srcDstStep, VztiRegionSize regionSize);
/* Forward BT.709 gamma correction; 8-bit; 3 planes, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaFwd_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 16-bit unsigned; 4-channel with alpha, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_16u_AC4IR(Vzt16u* pSrcDst, int srcDstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 16-bit unsigned; 4-channel with alpha, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 16-bit unsigned; packed 3-channel, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_16u_C3IR(Vzt16u* pSrcDst, int srcDstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 16-bit unsigned; packed 3-channel, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 16-bit unsigned; 3 planes, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_16u_IP3R(Vzt16u* const pSrcDst[3], int srcDstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 16-bit unsigned; 3 planes, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_16u_P3R(const Vzt16u* const pSrc[3], int srcStep, Vzt16u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 32-bit float; 4-channel with alpha, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_32f_AC4IR(Vzt32f* pSrcDst, int srcDstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Inverse BT.709 gamma correction; 32-bit float; 4-channel with alpha, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Inverse BT.709 gamma correction; 32-bit float; packed 3-channel, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_32f_C3IR(Vzt32f* pSrcDst, int srcDstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Inverse BT.709 gamma correction; 32-bit float; packed 3-channel, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Inverse BT.709 gamma correction; 32-bit float; 3 planes, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_32f_IP3R(Vzt32f* const pSrcDst[3], int srcDstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Inverse BT.709 gamma correction; 32-bit float; 3 planes, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_32f_P3R(const Vzt32f* const pSrc[3], int srcStep, Vzt32f* const pDst[3], int dstStep, VztiRegionSize regionSize, Vzt32f rangeMin, Vzt32f rangeMax);
/* Inverse BT.709 gamma correction; 8-bit; 4-channel with alpha, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_8u_AC4IR(Vzt8u* pSrcDst, int srcDstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 8-bit; 4-channel with alpha, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 8-bit; packed 3-channel, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_8u_C3IR(Vzt8u* pSrcDst, int srcDstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 8-bit; packed 3-channel, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 8-bit; 3 planes, in place (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_8u_IP3R(Vzt8u* const pSrcDst[3], int srcDstStep, VztiRegionSize regionSize);
/* Inverse BT.709 gamma correction; 8-bit; 3 planes, region (docs/gamma.md). */
VZT_API VztStatus vztiGammaInv_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Gray to RGB; 16-bit unsigned; one channel to packed 3-channel, region (docs/gray.md). */
VZT_API VztStatus vztiGrayToRGB_16u_C1C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* Gray to RGB; 16-bit unsigned; one channel to packed 4-channel, region (docs/gray.md). */
VZT_API VztStatus vztiGrayToRGB_16u_C1C4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, Vzt16u alpha);
/* Gray to RGB; 32-bit float; one channel to packed 3-channel, region (docs/gray.md). */
VZT_API VztStatus vztiGrayToRGB_32f_C1C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* Gray to RGB; 32-bit float; one channel to packed 4-channel, region (docs/gray.md). */
VZT_API VztStatus vztiGrayToRGB_32f_C1C4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize, Vzt32f alpha);
/* Gray to RGB; 8-bit; one channel to packed 3-channel, region (docs/gray.md). */
VZT_API VztStatus vztiGrayToRGB_8u_C1C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* Gray to RGB; 8-bit; one channel to packed 4-channel, region (docs/gray.md). */
VZT_API VztStatus vztiGrayToRGB_8u_C1C4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* HLS to BGR; 8-bit; 4-channel with alpha to 4 planes, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToBGR_8u_AC4P4R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[4], int dstStep, VztiRegionSize regionSize);
/* HLS to BGR; 8-bit; 4 planes with alpha to packed 4-channel, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToBGR_8u_AP4C4R(const Vzt8u* const pSrc[4], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* HLS to BGR; 8-bit; 4 planes with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToBGR_8u_AP4R(const Vzt8u* const pSrc[4], int srcStep, Vzt8u* const pDst[4], int dstStep, VztiRegionSize regionSize);
/* HLS to BGR; 8-bit; packed 3-channel to 3 planes, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToBGR_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* HLS to BGR; 8-bit; 3 planes to packed 3-channel, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* HLS to BGR; 8-bit; 3 planes, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToBGR_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* HLS to RGB; 16-bit signed; 4-channel with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToRGB_16s_AC4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* HLS to RGB; 16-bit signed; packed 3-channel, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToRGB_16s_C3R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* HLS to RGB; 16-bit unsigned; 4-channel with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToRGB_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* HLS to RGB; 16-bit unsigned; packed 3-channel, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToRGB_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* HLS to RGB; 32-bit float; 4-channel with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToRGB_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* HLS to RGB; 32-bit float; packed 3-channel, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToRGB_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* HLS to RGB; 8-bit; 4-channel with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToRGB_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* HLS to RGB; 8-bit; packed 3-channel, region (docs/hls.md). */
VZT_API VztStatus vztiHLSToRGB_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* HSV to RGB; 16-bit unsigned; 4-channel with alpha, region (docs/hsv.md). */
VZT_API VztStatus vztiHSVToRGB_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* HSV to RGB; 16-bit unsigned; packed 3-channel, region (docs/hsv.md). */
VZT_API VztStatus vztiHSVToRGB_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* HSV to RGB; 8-bit; 4-channel with alpha, region (docs/hsv.md). */
VZT_API VztStatus vztiHSVToRGB_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* HSV to RGB; 8-bit; packed 3-channel, region (docs/hsv.md). */
VZT_API VztStatus vztiHSVToRGB_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE LUV to BGR; 32-bit float; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLUVToBGR_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE LUV to BGR; 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLUVToBGR_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE LUV to RGB; 16-bit signed; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiLUVToRGB_16s_AC4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE LUV to RGB; 16-bit signed; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLUVToRGB_16s_C3R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE LUV to RGB; 16-bit unsigned; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiLUVToRGB_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE LUV to RGB; 16-bit unsigned; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLUVToRGB_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE LUV to RGB; 32-bit float; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiLUVToRGB_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE LUV to RGB; 32-bit float; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLUVToRGB_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE LUV to RGB; 8-bit; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiLUVToRGB_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE LUV to RGB; 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLUVToRGB_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE Lab to BGR; 16-bit unsigned to 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLabToBGR_16u8u_C3R(const Vzt16u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE Lab to BGR; 32-bit float; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLabToBGR_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE Lab to BGR; 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLabToBGR_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE Lab to RGB; 32-bit float; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLabToRGB_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE Lab to RGB; 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiLabToRGB_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CbYCr 4:2:2 through the BT.709 transfer table; 8-bit; packed 3-channel to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiRGBToCbYCr422Gamma_8u_C3C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CbYCr 4:2:2; 8-bit; packed 3-channel to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiRGBToCbYCr422_8u_C3C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to gray; 16-bit signed; 4-channel with alpha to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiRGBToGray_16s_AC4C1R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to gray; 16-bit signed; packed 3-channel to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiRGBToGray_16s_C3C1R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to gray; 16-bit unsigned; 4-channel with alpha to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiRGBToGray_16u_AC4C1R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to gray; 16-bit unsigned; packed 3-channel to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiRGBToGray_16u_C3C1R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to gray; 32-bit float; 4-channel with alpha to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiRGBToGray_32f_AC4C1R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to gray; 32-bit float; packed 3-channel to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiRGBToGray_32f_C3C1R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to gray; 8-bit; 4-channel with alpha to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiRGBToGray_8u_AC4C1R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to gray; 8-bit; packed 3-channel to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiRGBToGray_8u_C3C1R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HLS; 16-bit signed; 4-channel with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiRGBToHLS_16s_AC4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HLS; 16-bit signed; packed 3-channel, region (docs/hls.md). */
VZT_API VztStatus vztiRGBToHLS_16s_C3R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HLS; 16-bit unsigned; 4-channel with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiRGBToHLS_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HLS; 16-bit unsigned; packed 3-channel, region (docs/hls.md). */
VZT_API VztStatus vztiRGBToHLS_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HLS; 32-bit float; 4-channel with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiRGBToHLS_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HLS; 32-bit float; packed 3-channel, region (docs/hls.md). */
VZT_API VztStatus vztiRGBToHLS_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HLS; 8-bit; 4-channel with alpha, region (docs/hls.md). */
VZT_API VztStatus vztiRGBToHLS_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HLS; 8-bit; packed 3-channel, region (docs/hls.md). */
VZT_API VztStatus vztiRGBToHLS_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HSV; 16-bit unsigned; 4-channel with alpha, region (docs/hsv.md). */
VZT_API VztStatus vztiRGBToHSV_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HSV; 16-bit unsigned; packed 3-channel, region (docs/hsv.md). */
VZT_API VztStatus vztiRGBToHSV_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HSV; 8-bit; 4-channel with alpha, region (docs/hsv.md). */
VZT_API VztStatus vztiRGBToHSV_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to HSV; 8-bit; packed 3-channel, region (docs/hsv.md). */
VZT_API VztStatus vztiRGBToHSV_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE LUV; 16-bit signed; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToLUV_16s_AC4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE LUV; 16-bit signed; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToLUV_16s_C3R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE LUV; 16-bit unsigned; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToLUV_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE LUV; 16-bit unsigned; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToLUV_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE LUV; 32-bit float; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToLUV_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE LUV; 32-bit float; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToLUV_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE LUV; 8-bit; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToLUV_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE LUV; 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToLUV_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE Lab; 32-bit float; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToLab_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE Lab; 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToLab_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE XYZ; 16-bit signed; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToXYZ_16s_AC4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE XYZ; 16-bit signed; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToXYZ_16s_C3R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE XYZ; 16-bit unsigned; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToXYZ_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE XYZ; 16-bit unsigned; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToXYZ_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE XYZ; 32-bit float; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToXYZ_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE XYZ; 32-bit float; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToXYZ_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE XYZ; 8-bit; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToXYZ_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to CIE XYZ; 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiRGBToXYZ_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to Photo YCC; 16-bit signed; 4-channel with alpha, region (docs/ycc.md). */
VZT_API VztStatus vztiRGBToYCC_16s_AC4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to Photo YCC; 16-bit signed; packed 3-channel, region (docs/ycc.md). */
VZT_API VztStatus vztiRGBToYCC_16s_C3R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to Photo YCC; 16-bit unsigned; 4-channel with alpha, region (docs/ycc.md). */
VZT_API VztStatus vztiRGBToYCC_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to Photo YCC; 16-bit unsigned; packed 3-channel, region (docs/ycc.md). */
VZT_API VztStatus vztiRGBToYCC_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to Photo YCC; 32-bit float; 4-channel with alpha, region (docs/ycc.md). */
VZT_API VztStatus vztiRGBToYCC_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to Photo YCC; 32-bit float; packed 3-channel, region (docs/ycc.md). */
VZT_API VztStatus vztiRGBToYCC_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to Photo YCC; 8-bit; 4-channel with alpha, region (docs/ycc.md). */
VZT_API VztStatus vztiRGBToYCC_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to Photo YCC; 8-bit; packed 3-channel, region (docs/ycc.md). */
VZT_API VztStatus vztiRGBToYCC_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to YCbCr 4:2:0; 8-bit; packed 3-channel to luma plane and chroma pairs, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiRGBToYCbCr420_8u_C3P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* RGB to YCbCr 4:2:0; 8-bit; packed 3-channel to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiRGBToYCbCr420_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* RGB to YCbCr 4:2:0; 8-bit; packed 4-channel to luma plane and chroma pairs, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiRGBToYCbCr420_8u_C4P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* RGB to YCbCr 4:2:0; BT.709 full range; 8-bit; packed 3-channel to luma plane and chroma pairs, region; 64-bit sizes and steps (docs/ycbcr420.md). */
VZT_API VztStatus vztiRGBToYCbCr420_HDTV709r6_8u_C3P2R_L(const Vzt8u* pSrc, int64_t srcStep, Vzt8u* pDstY, int64_t dstYStep, Vzt8u* pDstC, int64_t dstCStep, VztiRegionSizeL regionSize);
/* RGB to YCbCr 4:2:2; 8-bit; packed 3-channel to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiRGBToYCbCr422_8u_C3C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to YCbCr 4:2:2; 8-bit; packed 3-channel to 3 planes, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiRGBToYCbCr422_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* RGB to YCbCr 4:2:2; 8-bit; 3 planes to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiRGBToYCbCr422_8u_P3C2R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to YCbCr; 8-bit; 4-channel with alpha to 3 planes, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiRGBToYCbCr_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* RGB to YCbCr; 8-bit; 4-channel with alpha, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiRGBToYCbCr_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to YCbCr; 8-bit; packed 3-channel to 3 planes, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiRGBToYCbCr_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* RGB to YCbCr; 8-bit; packed 3-channel, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiRGBToYCbCr_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to YCbCr; 8-bit; 3 planes, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiRGBToYCbCr_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* RGB to YCoCg; 8-bit; packed 3-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiRGBToYCoCg_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* RGB to YCrCb 4:2:0; 8-bit; 4-channel with alpha to 3 planes, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiRGBToYCrCb420_8u_AC4P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* RGB to YCrCb 4:2:2; 8-bit; packed 3-channel to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiRGBToYCrCb422_8u_C3C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to YCrCb 4:2:2; 8-bit; 3 planes to packed 4:2:2, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiRGBToYCrCb422_8u_P3C2R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to YUV 4:2:0; 8-bit; packed 3-channel to 3 planes, whole image (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV420_8u_C3P3(const Vzt8u* pSrc, Vzt8u* const pDst[3], VztiRegionSize imageSize);
/* RGB to YUV 4:2:0; 8-bit; packed 3-channel to 3 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV420_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* RGB to YUV 4:2:0; 8-bit; 3 planes, whole image (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV420_8u_P3(const Vzt8u* const pSrc[3], Vzt8u* const pDst[3], VztiRegionSize imageSize);
/* RGB to YUV 4:2:0; 8-bit; 3 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV420_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* RGB to YUV 4:2:2; 8-bit; packed 3-channel to packed 4:2:2, region (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV422_8u_C3C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to YUV 4:2:2; 8-bit; packed 3-channel to 3 planes, whole image (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV422_8u_C3P3(const Vzt8u* pSrc, Vzt8u* const pDst[3], VztiRegionSize imageSize);
/* RGB to YUV 4:2:2; 8-bit; packed 3-channel to 3 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV422_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* RGB to YUV 4:2:2; 8-bit; 3 planes, whole image (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV422_8u_P3(const Vzt8u* const pSrc[3], Vzt8u* const pDst[3], VztiRegionSize imageSize);
/* RGB to YUV 4:2:2; 8-bit; 3 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV422_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* RGB to YUV; 8-bit; 4-channel with alpha to 4 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV_8u_AC4P4R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[4], int dstStep, VztiRegionSize regionSize);
/* RGB to YUV; 8-bit; 4-channel with alpha, region (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to YUV; 8-bit; packed 3-channel to 3 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV_8u_C3P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* RGB to YUV; 8-bit; packed 3-channel, region (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* RGB to YUV; 8-bit; 3 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiRGBToYUV_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Size of the work buffer of the bit-depth reductions (docs/reduce.md). */
VZT_API VztStatus vztiReduceBitsGetBufferSize(VztChannelLayout channels, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int* pBufferSize);
/* Bit-depth reduction with optional dithering; 16-bit signed to 8-bit; 4-channel with alpha, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16s8u_AC4R(const Vzt16s* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit signed to 8-bit; one channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16s8u_C1R(const Vzt16s* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit signed to 8-bit; packed 3-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16s8u_C3R(const Vzt16s* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit signed to 8-bit; packed 4-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16s8u_C4R(const Vzt16s* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit signed; 4-channel with alpha, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16s_AC4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit signed; one channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16s_C1R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit signed; packed 3-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16s_C3R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit signed; packed 4-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16s_C4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit unsigned to 8-bit; 4-channel with alpha, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16u8u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit unsigned to 8-bit; one channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16u8u_C1R(const Vzt16u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit unsigned to 8-bit; packed 3-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16u8u_C3R(const Vzt16u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit unsigned to 8-bit; packed 4-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16u8u_C4R(const Vzt16u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit unsigned; 4-channel with alpha, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit unsigned; one channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16u_C1R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit unsigned; packed 3-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 16-bit unsigned; packed 4-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_16u_C4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 16-bit signed; 4-channel with alpha, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f16s_AC4R(const Vzt32f* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 16-bit signed; one channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f16s_C1R(const Vzt32f* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 16-bit signed; packed 3-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f16s_C3R(const Vzt32f* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 16-bit signed; packed 4-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f16s_C4R(const Vzt32f* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 16-bit unsigned; 4-channel with alpha, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f16u_AC4R(const Vzt32f* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 16-bit unsigned; one channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f16u_C1R(const Vzt32f* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 16-bit unsigned; packed 3-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f16u_C3R(const Vzt32f* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 16-bit unsigned; packed 4-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f16u_C4R(const Vzt32f* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 8-bit; 4-channel with alpha, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f8u_AC4R(const Vzt32f* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 8-bit; one channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f8u_C1R(const Vzt32f* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 8-bit; packed 3-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f8u_C3R(const Vzt32f* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 32-bit float to 8-bit; packed 4-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_32f8u_C4R(const Vzt32f* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 8-bit to 1-bit packed; one channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_8u1u_C1R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, int bitOffset, VztiRegionSize regionSize, int ignored1, int ignored2, VztDitherType ditherType, Vzt8u threshold, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 8-bit; 4-channel with alpha, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 8-bit; one channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_8u_C1R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 8-bit; packed 3-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Bit-depth reduction with optional dithering; 8-bit; packed 4-channel, region (docs/reduce.md). */
VZT_API VztStatus vztiReduceBits_8u_C4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int noise, VztDitherType ditherType, int levels, Vzt8u* pBuffer);
/* Signed BGR to YCoCg; 16-bit signed to 32-bit signed; packed 3-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiSBGRToYCoCg_16s32s_C3P3R(const Vzt16s* pSrc, int srcStep, Vzt32s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Signed BGR to YCoCg; 16-bit signed to 32-bit signed; packed 4-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiSBGRToYCoCg_16s32s_C4P3R(const Vzt16s* pSrc, int srcStep, Vzt32s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Signed BGR to YCoCg; 16-bit signed; packed 3-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiSBGRToYCoCg_16s_C3P3R(const Vzt16s* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Signed BGR to YCoCg; 16-bit signed; packed 4-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiSBGRToYCoCg_16s_C4P3R(const Vzt16s* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Signed BGR to YCoCg; reversible; 16-bit signed to 32-bit signed; packed 3-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiSBGRToYCoCg_Rev_16s32s_C3P3R(const Vzt16s* pSrc, int srcStep, Vzt32s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Signed BGR to YCoCg; reversible; 16-bit signed to 32-bit signed; packed 4-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiSBGRToYCoCg_Rev_16s32s_C4P3R(const Vzt16s* pSrc, int srcStep, Vzt32s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Signed BGR to YCoCg; reversible; 16-bit signed; packed 3-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiSBGRToYCoCg_Rev_16s_C3P3R(const Vzt16s* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Signed BGR to YCoCg; reversible; 16-bit signed; packed 4-channel to 3 planes, region (docs/ycocg.md). */
VZT_API VztStatus vztiSBGRToYCoCg_Rev_16s_C4P3R(const Vzt16s* pSrc, int srcStep, Vzt16s* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* Tone mapping of float data to 8 bits, linear; 32-bit float to 8-bit; one channel, region (docs/tonemap.md). */
VZT_API VztStatus vztiToneMapLinear_32f8u_C1R(const Vzt32f* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* Tone mapping of float data to 8 bits, by the mean; 32-bit float to 8-bit; one channel, region (docs/tonemap.md). */
VZT_API VztStatus vztiToneMapMean_32f8u_C1R(const Vzt32f* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE XYZ to RGB; 16-bit signed; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiXYZToRGB_16s_AC4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE XYZ to RGB; 16-bit signed; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiXYZToRGB_16s_C3R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE XYZ to RGB; 16-bit unsigned; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiXYZToRGB_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE XYZ to RGB; 16-bit unsigned; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiXYZToRGB_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE XYZ to RGB; 32-bit float; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiXYZToRGB_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE XYZ to RGB; 32-bit float; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiXYZToRGB_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE XYZ to RGB; 8-bit; 4-channel with alpha, region (docs/cie.md). */
VZT_API VztStatus vztiXYZToRGB_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* CIE XYZ to RGB; 8-bit; packed 3-channel, region (docs/cie.md). */
VZT_API VztStatus vztiXYZToRGB_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* Photo YCC to RGB; 16-bit signed; 4-channel with alpha, region (docs/ycc.md). */
VZT_API VztStatus vztiYCCToRGB_16s_AC4R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* Photo YCC to RGB; 16-bit signed; packed 3-channel, region (docs/ycc.md). */
VZT_API VztStatus vztiYCCToRGB_16s_C3R(const Vzt16s* pSrc, int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* Photo YCC to RGB; 16-bit unsigned; 4-channel with alpha, region (docs/ycc.md). */
VZT_API VztStatus vztiYCCToRGB_16u_AC4R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* Photo YCC to RGB; 16-bit unsigned; packed 3-channel, region (docs/ycc.md). */
VZT_API VztStatus vztiYCCToRGB_16u_C3R(const Vzt16u* pSrc, int srcStep, Vzt16u* pDst, int dstStep, VztiRegionSize regionSize);
/* Photo YCC to RGB; 32-bit float; 4-channel with alpha, region (docs/ycc.md). */
VZT_API VztStatus vztiYCCToRGB_32f_AC4R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* Photo YCC to RGB; 32-bit float; packed 3-channel, region (docs/ycc.md). */
VZT_API VztStatus vztiYCCToRGB_32f_C3R(const Vzt32f* pSrc, int srcStep, Vzt32f* pDst, int dstStep, VztiRegionSize regionSize);
/* Photo YCC to RGB; 8-bit; 4-channel with alpha, region (docs/ycc.md). */
VZT_API VztStatus vztiYCCToRGB_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* Photo YCC to RGB; 8-bit; packed 3-channel, region (docs/ycc.md). */
VZT_API VztStatus vztiYCCToRGB_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 1620 (chroma a quarter each way) to YCbCr 4:2:0; 8-bit; 3 planes, region (docs/filtered-420.md). */
VZT_API VztStatus vztiYCbCr1620To420_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:1:1 to YCbCr 4:2:0; 8-bit; 3 planes, region (docs/filtered-420.md). */
VZT_API VztStatus vztiYCbCr411To420_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:1:1 to BGR; 8-bit; 3 planes to packed 3-channel, region (docs/ycbcr411.md). */
VZT_API VztStatus vztiYCbCr411ToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:1:1 to BGR; 8-bit; 3 planes to packed 4-channel, region (docs/ycbcr411.md). */
VZT_API VztStatus vztiYCbCr411ToBGR_8u_P3C4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCbCr 4:1:1 to YCbCr 4:2:0; 8-bit; luma plane and chroma pairs to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411ToYCbCr420_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:1:1 to YCbCr 4:2:0; 8-bit; 3 planes to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411ToYCbCr420_8u_P3P2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCbCr 4:1:1 to YCbCr 4:2:0; 8-bit; 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411ToYCbCr420_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:1:1 to YCbCr 4:2:2; 8-bit; luma plane and chroma pairs to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411ToYCbCr422_8u_P2C2R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:1:1 to YCbCr 4:2:2; 8-bit; luma plane and chroma pairs to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411ToYCbCr422_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:1:1 to YCbCr 4:2:2; 8-bit; 3 planes to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411ToYCbCr422_8u_P3C2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:1:1 to YCbCr 4:2:2; 8-bit; 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411ToYCbCr422_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:1:1 to YCrCb 4:2:0; 8-bit; luma plane and chroma pairs to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411ToYCrCb420_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:1:1 to YCrCb 4:2:2; 8-bit; 3 planes to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411ToYCrCb422_8u_P3C2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:1:1 to YCrCb 4:2:2; 8-bit; 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411ToYCrCb422_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:1:1, between layouts; 8-bit; luma plane and chroma pairs to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:1:1, between layouts; 8-bit; 3 planes to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr411_8u_P3P2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCbCr 1620 (chroma a quarter each way); 8-bit; 3 planes, region (docs/filtered-420.md). */
VZT_API VztStatus vztiYCbCr420To1620_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCbCr 4:1:1; 8-bit; 3 planes, region (docs/filtered-420.md). */
VZT_API VztStatus vztiYCbCr420To411_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCbCr 4:2:2; interlaced (field-wise chroma); 8-bit; 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420To422_Interlace_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:0 to BGR; BT.709 studio range; 8-bit; 3 planes to packed 3-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCbCr420ToBGR_709CSC_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:0 to BGR; BT.709 full range; 8-bit; 3 planes to packed 4-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCbCr420ToBGR_709HDTV_8u_P3C4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCbCr 4:2:0 to BGR; 8-bit; luma plane and chroma pairs to packed 3-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCbCr420ToBGR_8u_P2C3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:0 to BGR; 8-bit; luma plane and chroma pairs to packed 4-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCbCr420ToBGR_8u_P2C4R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCbCr 4:2:0 to BGR; 8-bit; 3 planes to packed 3-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCbCr420ToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:0 to BGR; 8-bit; 3 planes to packed 4-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCbCr420ToBGR_8u_P3C4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCbCr 4:2:0 to CbYCr 4:2:2; 8-bit; luma plane and chroma pairs to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420ToCbYCr422_8u_P2C2R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:0 to CbYCr 4:2:2; interlaced (field-wise chroma); 8-bit; 3 planes to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420ToCbYCr422_Interlace_8u_P3C2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:0 to RGB; 8-bit; luma plane and chroma pairs to packed 3-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCbCr420ToRGB_8u_P2C3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:0 to RGB; 8-bit; luma plane and chroma pairs to packed 4-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCbCr420ToRGB_8u_P2C4R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCbCr 4:2:0 to RGB; 8-bit; 3 planes to packed 3-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCbCr420ToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCbCr 4:1:1; 8-bit; luma plane and chroma pairs to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420ToYCbCr411_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCbCr 4:1:1; 8-bit; 3 planes to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420ToYCbCr411_8u_P3P2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCbCr 4:2:2; 8-bit; luma plane and chroma pairs to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420ToYCbCr422_8u_P2C2R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCbCr 4:2:2; 8-bit; luma plane and chroma pairs to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420ToYCbCr422_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCbCr 4:2:2; 8-bit; 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420ToYCbCr422_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCbCr 4:2:2; filtered chroma; 8-bit; luma plane and chroma pairs to packed 4:2:2, region (docs/filtered-420.md). */
VZT_API VztStatus vztiYCbCr420ToYCbCr422_Filter_8u_P2C2R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, int sliceLayout);
/* YCbCr 4:2:0 to YCbCr 4:2:2; filtered chroma; 8-bit; luma plane and chroma pairs to 3 planes, region (docs/filtered-420.md). */
VZT_API VztStatus vztiYCbCr420ToYCbCr422_Filter_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCbCr 4:2:2; filtered chroma; 8-bit; 3 planes, region (docs/filtered-420.md). */
VZT_API VztStatus vztiYCbCr420ToYCbCr422_Filter_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCrCb 4:2:0; 8-bit; luma plane and chroma pairs to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420ToYCrCb420_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:0 to YCrCb 4:2:0; filtered chroma; 8-bit; luma plane and chroma pairs to 3 planes, region (docs/filtered-420.md). */
VZT_API VztStatus vztiYCbCr420ToYCrCb420_Filter_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize, int sliceLayout);
/* YCbCr 4:2:0, between layouts; 8-bit; luma plane and chroma pairs to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420_8u_P2P3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:0, between layouts; 8-bit; 3 planes to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr420_8u_P3P2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCbCr 4:2:0; interlaced (field-wise chroma); 8-bit; 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422To420_Interlace_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:2 to BGR; 8-bit; packed 4:2:2 to packed 3-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCbCr422ToBGR_8u_C2C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to BGR; 8-bit; packed 4:2:2 to packed 4-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCbCr422ToBGR_8u_C2C4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCbCr 4:2:2 to BGR; 8-bit; 3 planes to packed 3-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCbCr422ToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to CbYCr 4:2:2; 8-bit; packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToCbYCr422_8u_C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to CbYCr 4:2:2; 8-bit; 3 planes to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToCbYCr422_8u_P3C2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to gray; 8-bit; packed 4:2:2 to one channel, region (docs/gray.md). */
VZT_API VztStatus vztiYCbCr422ToGray_8u_C2C1R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to RGB; 8-bit; packed 4:2:2 to packed 3-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCbCr422ToRGB_8u_C2C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to RGB; 8-bit; packed 4:2:2 to packed 4-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCbCr422ToRGB_8u_C2C4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCbCr 4:2:2 to RGB; 8-bit; packed 4:2:2 to 3 planes, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCbCr422ToRGB_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to RGB; 8-bit; 3 planes to packed 3-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCbCr422ToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCbCr 4:1:1; 8-bit; packed 4:2:2 to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCbCr411_8u_C2P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCbCr 4:1:1; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCbCr411_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCbCr 4:1:1; 8-bit; 3 planes to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCbCr411_8u_P3P2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCbCr 4:1:1; 8-bit; 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCbCr411_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCbCr 4:2:0; 8-bit; packed 4:2:2 to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCbCr420_8u_C2P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCbCr 4:2:0; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCbCr420_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCbCr 4:2:0; 8-bit; 3 planes to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCbCr420_8u_P3P2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCbCr 4:2:0; 8-bit; 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCbCr420_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCrCb 4:2:0; 8-bit; packed 4:2:2 to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCrCb420_8u_C2P2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCrCb 4:2:0; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCrCb420_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCrCb 4:2:2; 8-bit; packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCrCb422_8u_C2R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2 to YCrCb 4:2:2; 8-bit; 3 planes to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422ToYCrCb422_8u_P3C2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr 4:2:2, between layouts; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCbCr 4:2:2, between layouts; 8-bit; 3 planes to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCbCr422_8u_P3C2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr to BGR; BT.709 studio range; 8-bit; 3 planes to packed 3-channel, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiYCbCrToBGR_709CSC_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr to BGR; BT.709 studio range; 8-bit; 3 planes to packed 4-channel, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiYCbCrToBGR_709CSC_8u_P3C4R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCbCr to BGR; 8-bit; 3 planes to packed 3-channel, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiYCbCrToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr to BGR; 8-bit; 3 planes to packed 4-channel, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiYCbCrToBGR_8u_P3C4R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCbCr to RGB; 8-bit; 4-channel with alpha, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiYCbCrToRGB_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr to RGB; 8-bit; packed 3-channel, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiYCbCrToRGB_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr to RGB; 8-bit; 3 planes to packed 3-channel, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiYCbCrToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCbCr to RGB; 8-bit; 3 planes to packed 4-channel, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiYCbCrToRGB_8u_P3C4R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCbCr to RGB; 8-bit; 3 planes, region (docs/ycbcr444.md). */
VZT_API VztStatus vztiYCbCrToRGB_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* YCoCg to BGR; 16-bit signed to 8-bit; 3 planes to packed 3-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToBGR_16s8u_P3C3R(const Vzt16s* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCoCg to BGR; 16-bit signed to 8-bit; 3 planes to packed 4-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToBGR_16s8u_P3C4R(const Vzt16s* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCoCg to BGR; reversible; 16-bit signed to 8-bit; 3 planes to packed 3-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToBGR_Rev_16s8u_P3C3R(const Vzt16s* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCoCg to BGR; reversible; 16-bit signed to 8-bit; 3 planes to packed 4-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToBGR_Rev_16s8u_P3C4R(const Vzt16s* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCoCg to RGB; 8-bit; 3 planes to packed 3-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCoCg to signed BGR; 16-bit signed; 3 planes to packed 3-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToSBGR_16s_P3C3R(const Vzt16s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* YCoCg to signed BGR; 16-bit signed; 3 planes to packed 4-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToSBGR_16s_P3C4R(const Vzt16s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, Vzt16s alpha);
/* YCoCg to signed BGR; 32-bit signed to 16-bit signed; 3 planes to packed 3-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToSBGR_32s16s_P3C3R(const Vzt32s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* YCoCg to signed BGR; 32-bit signed to 16-bit signed; 3 planes to packed 4-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToSBGR_32s16s_P3C4R(const Vzt32s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, Vzt16s alpha);
/* YCoCg to signed BGR; reversible; 16-bit signed; 3 planes to packed 3-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToSBGR_Rev_16s_P3C3R(const Vzt16s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* YCoCg to signed BGR; reversible; 16-bit signed; 3 planes to packed 4-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToSBGR_Rev_16s_P3C4R(const Vzt16s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, Vzt16s alpha);
/* YCoCg to signed BGR; reversible; 32-bit signed to 16-bit signed; 3 planes to packed 3-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToSBGR_Rev_32s16s_P3C3R(const Vzt32s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize);
/* YCoCg to signed BGR; reversible; 32-bit signed to 16-bit signed; 3 planes to packed 4-channel, region (docs/ycocg.md). */
VZT_API VztStatus vztiYCoCgToSBGR_Rev_32s16s_P3C4R(const Vzt32s* const pSrc[3], int srcStep, Vzt16s* pDst, int dstStep, VztiRegionSize regionSize, Vzt16s alpha);
/* YCrCb 4:2:0 to BGR; 8-bit; luma plane and chroma pairs to packed 3-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCrCb420ToBGR_8u_P2C3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCrCb 4:2:0 to BGR; 8-bit; luma plane and chroma pairs to packed 4-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCrCb420ToBGR_8u_P2C4R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCrCb 4:2:0 to BGR; filtered chroma; 8-bit; 3 planes to packed 4-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCrCb420ToBGR_Filter_8u_P3C4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCrCb 4:2:0 to CbYCr 4:2:2; 8-bit; 3 planes to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCrCb420ToCbYCr422_8u_P3C2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCrCb 4:2:0 to RGB; 8-bit; luma plane and chroma pairs to packed 3-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCrCb420ToRGB_8u_P2C3R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCrCb 4:2:0 to RGB; 8-bit; luma plane and chroma pairs to packed 4-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCrCb420ToRGB_8u_P2C4R(const Vzt8u* pSrcY, int srcYStep, const Vzt8u* pSrcC, int srcCStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCrCb 4:2:0 to RGB; 8-bit; 3 planes to packed 4-channel, region (docs/ycbcr420.md). */
VZT_API VztStatus vztiYCrCb420ToRGB_8u_P3C4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCrCb 4:2:0 to YCbCr 4:1:1; 8-bit; 3 planes to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCrCb420ToYCbCr411_8u_P3P2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCrCb 4:2:0 to YCbCr 4:2:0; 8-bit; 3 planes to luma plane and chroma pairs, region (docs/sampling.md). */
VZT_API VztStatus vztiYCrCb420ToYCbCr420_8u_P3P2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDstY, int dstYStep, Vzt8u* pDstC, int dstCStep, VztiRegionSize regionSize);
/* YCrCb 4:2:0 to YCbCr 4:2:2; 8-bit; 3 planes to packed 4:2:2, region (docs/sampling.md). */
VZT_API VztStatus vztiYCrCb420ToYCbCr422_8u_P3C2R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCrCb 4:2:0 to YCbCr 4:2:2; 8-bit; 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCrCb420ToYCbCr422_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCrCb 4:2:0 to YCbCr 4:2:2; filtered chroma; 8-bit; 3 planes, region (docs/filtered-420.md). */
VZT_API VztStatus vztiYCrCb420ToYCbCr422_Filter_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCrCb 4:2:2 to BGR; 8-bit; packed 4:2:2 to packed 3-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCrCb422ToBGR_8u_C2C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCrCb 4:2:2 to BGR; 8-bit; packed 4:2:2 to packed 4-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCrCb422ToBGR_8u_C2C4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCrCb 4:2:2 to RGB; 8-bit; packed 4:2:2 to packed 3-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCrCb422ToRGB_8u_C2C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YCrCb 4:2:2 to RGB; 8-bit; packed 4:2:2 to packed 4-channel, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCrCb422ToRGB_8u_C2C4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YCrCb 4:2:2 to RGB; 8-bit; packed 4:2:2 to 3 planes, region (docs/ycbcr422.md). */
VZT_API VztStatus vztiYCrCb422ToRGB_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* YCrCb 4:2:2 to YCbCr 4:1:1; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCrCb422ToYCbCr411_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCrCb 4:2:2 to YCbCr 4:2:0; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCrCb422ToYCbCr420_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YCrCb 4:2:2 to YCbCr 4:2:2; 8-bit; packed 4:2:2 to 3 planes, region (docs/sampling.md). */
VZT_API VztStatus vztiYCrCb422ToYCbCr422_8u_C2P3R(const Vzt8u* pSrc, int srcStep, Vzt8u* const pDst[3], const int dstStep[3], VztiRegionSize regionSize);
/* YUV 4:2:0 to BGR; 8-bit; 3 planes to packed 3-channel, region (docs/yuv.md). */
VZT_API VztStatus vztiYUV420ToBGR_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YUV 4:2:0 to RGB; 8-bit; 3 planes, whole image (docs/yuv.md). */
VZT_API VztStatus vztiYUV420ToRGB_8u_P3(const Vzt8u* const pSrc[3], Vzt8u* const pDst[3], VztiRegionSize imageSize);
/* YUV 4:2:0 to RGB; 8-bit; 3 planes to 4-channel with alpha, region (docs/yuv.md). */
VZT_API VztStatus vztiYUV420ToRGB_8u_P3AC4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YUV 4:2:0 to RGB; 8-bit; 3 planes to packed 3-channel, whole image (docs/yuv.md). */
VZT_API VztStatus vztiYUV420ToRGB_8u_P3C3(const Vzt8u* const pSrc[3], Vzt8u* pDst, VztiRegionSize imageSize);
/* YUV 4:2:0 to RGB; 8-bit; 3 planes to packed 3-channel, region (docs/yuv.md). */
VZT_API VztStatus vztiYUV420ToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YUV 4:2:0 to RGB; 8-bit; 3 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiYUV420ToRGB_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* YUV 4:2:2 to RGB; 8-bit; packed 4:2:2 to packed 3-channel, region (docs/yuv.md). */
VZT_API VztStatus vztiYUV422ToRGB_8u_C2C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YUV 4:2:2 to RGB; 8-bit; 3 planes, whole image (docs/yuv.md). */
VZT_API VztStatus vztiYUV422ToRGB_8u_P3(const Vzt8u* const pSrc[3], Vzt8u* const pDst[3], VztiRegionSize imageSize);
/* YUV 4:2:2 to RGB; 8-bit; 3 planes to 4-channel with alpha, region (docs/yuv.md). */
VZT_API VztStatus vztiYUV422ToRGB_8u_P3AC4R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YUV 4:2:2 to RGB; 8-bit; 3 planes to packed 3-channel, whole image (docs/yuv.md). */
VZT_API VztStatus vztiYUV422ToRGB_8u_P3C3(const Vzt8u* const pSrc[3], Vzt8u* pDst, VztiRegionSize imageSize);
/* YUV 4:2:2 to RGB; 8-bit; 3 planes to packed 3-channel, region (docs/yuv.md). */
VZT_API VztStatus vztiYUV422ToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YUV 4:2:2 to RGB; 8-bit; 3 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiYUV422ToRGB_8u_P3R(const Vzt8u* const pSrc[3], const int srcStep[3], Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* YUV to RGB; 8-bit; 4-channel with alpha, region (docs/yuv.md). */
VZT_API VztStatus vztiYUVToRGB_8u_AC4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YUV to RGB; 8-bit; packed 3-channel to packed 4-channel, region (docs/yuv.md). */
VZT_API VztStatus vztiYUVToRGB_8u_C3C4R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize, Vzt8u alpha);
/* YUV to RGB; 8-bit; packed 3-channel, region (docs/yuv.md). */
VZT_API VztStatus vztiYUVToRGB_8u_C3R(const Vzt8u* pSrc, int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YUV to RGB; 8-bit; 3 planes to packed 3-channel, region (docs/yuv.md). */
VZT_API VztStatus vztiYUVToRGB_8u_P3C3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* pDst, int dstStep, VztiRegionSize regionSize);
/* YUV to RGB; 8-bit; 3 planes, region (docs/yuv.md). */
VZT_API VztStatus vztiYUVToRGB_8u_P3R(const Vzt8u* const pSrc[3], int srcStep, Vzt8u* const pDst[3], int dstStep, VztiRegionSize regionSize);
/* END EXPORTS */

#ifdef __cplusplus
}
#endif

#endif /* VZTKL_H */
