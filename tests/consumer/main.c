/*
 * Prints the library's name and version, and exits 0 only when the target code starts with 'g'.
 */
#include <stdio.h>

#include "vztkl.h"

int main(void) {
    const VztVersionInfo* v = vztklGetLibVersion();
    printf("%s %s\n", v->name, v->version);
    return v->targetCode[0] == 'g' ? 0 : 1;
}
