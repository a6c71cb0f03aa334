// Linked beside HeapCounter.cpp: libxml2 and libxslt take their blocks
// through the same count. Set up before main, ahead of the libraries' first
// use; blocks are still the C allocator's, so whatever was taken before is
// freed alike.
#include <cstring>

#include <libxml/xmlmemory.h>

#include "bench/support/HeapCounter.h"

namespace {

char* CountedStrdup(const char* text)
{
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(kd::bench::CountedMalloc(size));
    if (copy != nullptr)
        std::memcpy(copy, text, size);
    return copy;
}

const int gInstalled = xmlMemSetup(kd::bench::CountedFree, kd::bench::CountedMalloc, kd::bench::CountedRealloc,
                                   CountedStrdup);

} // namespace
