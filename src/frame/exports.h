// The export table: one implementation address per export, in ordinal order.
#pragma once

#include <cstddef>

namespace vzt {

using ExportSlot = void (*)();

// Filled when the library is built; nothing writes it afterwards.
extern const ExportSlot exportSlotTable[];
// The export names in the same order (for the self-checks of the tests).
extern const char* const exportNames[];
extern const std::size_t exportCount;

}  // namespace vzt
