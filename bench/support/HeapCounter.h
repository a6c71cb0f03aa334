#pragma once
// Heap accounting for the memory figures of the benchmarks: a program that
// links HeapCounter.cpp counts every allocation made while a counting scope
// is open. Blocks freed inside the scope but taken before it are not
// subtracted, so figures only compare what one scope took. A program that
// also links XmlHeapCounter.cpp counts the blocks of libxml2 and libxslt.

#include <cstddef>

namespace kd::bench {

// The C allocator with the count, for libraries that take their own.
void* CountedMalloc(std::size_t size);
void* CountedRealloc(void* block, std::size_t size);
void CountedFree(void* block) noexcept;

class HeapCount {
public:
    // Starts from zero.
    HeapCount();
    ~HeapCount();
    HeapCount(const HeapCount&) = delete;
    HeapCount& operator=(const HeapCount&) = delete;

    // Bytes held now and the most held at once since the scope opened.
    std::size_t Now() const;
    std::size_t Peak() const;
};

} // namespace kd::bench
