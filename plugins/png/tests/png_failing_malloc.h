// Allocations made to fail for the texture tests: the test program is linked with --wrap=malloc, so
// every malloc of the code linked into it (the module's among them) passes through here first.
#pragma once

#include <cstddef>

namespace png_test {

// While it lives, every malloc of exactly `size` bytes gives null.
class FailedAllocationsC {
public:
    explicit FailedAllocationsC(size_t size);
    ~FailedAllocationsC();
    FailedAllocationsC(const FailedAllocationsC&) = delete;
    FailedAllocationsC& operator=(const FailedAllocationsC&) = delete;

    // False where the link does not pass malloc through the wrapper.
    static bool work();
};

}  // namespace png_test
