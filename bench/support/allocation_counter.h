#pragma once
// Counts heap allocations of the whole benchmark process, so a benchmark can show that its
// loop allocates nothing.

#include <cstdint>

namespace Bench {

uint64_t AllocationCount();

}  // namespace Bench
