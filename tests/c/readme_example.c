/* The example of the README, built and run as a test. */
#include <stdio.h>
#include "vztkl.h"

int main(void) {
    Vzt8u rgb[2 * 3] = {255, 0, 0, 255, 255, 255}; /* two pixels, one row */
    Vzt8u ycc[2 * 3];
    VztiRegionSize size = {2, 1};
    VztStatus st = vztiRGBToYCbCr_8u_C3R(rgb, 6, ycc, 6, size);
    printf("status %d: Y %d Cb %d Cr %d\n", st, ycc[0], ycc[1], ycc[2]); /* 0: 82 90 240 */
    return st == vztStatusOk ? 0 : 1;
}
