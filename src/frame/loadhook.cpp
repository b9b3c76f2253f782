/*
 * Calls the hook with the attach reason at load and the detach reason at unload, ignoring its
 * result.
 */
#include "frame/loadhook.h"

namespace vzt {

int libraryLoadHook(void*, LoadReason, void*) { return 1; }

namespace {

__attribute__((constructor)) void onLibraryLoad() { libraryLoadHook(nullptr, LoadReason::processAttach, nullptr); }

__attribute__((destructor)) void onLibraryUnload() { libraryLoadHook(nullptr, LoadReason::processDetach, nullptr); }

}  // namespace

}  // namespace vzt
