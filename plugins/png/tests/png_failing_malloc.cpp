// The malloc wrapper of the texture tests: passes every allocation on, but fails the chosen size.
#include "png_failing_malloc.h"

#include <cstdlib>

namespace {

bool g_failing = false;
size_t g_failing_size = 0;

}  // namespace

// The linker's names for the wrapped and the real malloc.
extern "C" void* __real_malloc(size_t size);
extern "C" void* __wrap_malloc(size_t size)
{
    if (g_failing && size == g_failing_size) return nullptr;
    return __real_malloc(size);
}

namespace png_test {

FailedAllocationsC::FailedAllocationsC(size_t size)
{
    g_failing_size = size;
    g_failing = true;
}

FailedAllocationsC::~FailedAllocationsC() { g_failing = false; }

bool FailedAllocationsC::work()
{
    // Called through a pointer the compiler cannot see through, so the allocation is really made.
    void* (*volatile allocate)(size_t) = std::malloc;
    const size_t probe = 12347;
    void* block = nullptr;
    {
        FailedAllocationsC failing(probe);
        block = allocate(probe);
    }
    std::free(block);
    return block == nullptr;
}

}  // namespace png_test
