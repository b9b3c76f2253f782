// The version query: one constant record that describes this build.
#include "vzt_impl_decls.h"
#include "version_config.h"

#define VZT_STR2(x) #x
#define VZT_STR(x) VZT_STR2(x)

namespace vzt::impl {

namespace {

constexpr VztVersionInfo kVersion = {
    VZT_VERSION_MAJOR,
    VZT_VERSION_MINOR,
    VZT_VERSION_UPDATE,
    VZT_REVISION,
    {'g', 'x', '\0', '\0'},
    "vztKL GX (gx)",
    VZT_STR(VZT_VERSION_MAJOR) "." VZT_STR(VZT_VERSION_MINOR) "." VZT_STR(VZT_VERSION_UPDATE) " (r" VZT_STR(
        VZT_REVISION) ")",
    VZT_BUILD_DATE,
};

}  // namespace

const VztVersionInfo* vztklGetLibVersion(void) { return &kVersion; }

}  // namespace vzt::impl
