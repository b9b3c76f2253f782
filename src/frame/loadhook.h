// The library's load hook. The loader of this platform has no hook that is
// told of every process and thread attach and detach, so the library calls
// its own hook from its load and unload handlers. The library has nothing to
// set up or tear down: the hook reports success for every reason.
#pragma once

namespace vzt {

enum class LoadReason : int {
    processDetach = 0,
    processAttach = 1,
    threadAttach = 2,
    threadDetach = 3,
};

// Returns 1 (success) for every reason and does nothing else.
int libraryLoadHook(void* module, LoadReason reason, void* reserved);

}  // namespace vzt
