/* The public header is plain C: a C99 program includes it and calls the library. */
#include <stdio.h>
#include <string.h>

#include "vztkl.h"

int main(void) {
    const VztVersionInfo* v = vztklGetLibVersion();
    VztiRegionSize size = {1, 1};
    (void)size;
    if (v == NULL || strcmp(v->name, "vztKL GX (gx)") != 0) {
        fprintf(stderr, "unexpected version record\n");
        return 1;
    }
    printf("%s %s %s\n", v->name, v->version, v->buildDate);
    return 0;
}
