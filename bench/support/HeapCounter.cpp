/*
 * Replaces the program's global new and delete and backs the malloc-like functions, all leading to
 * the same Count and Uncount. These keep the bytes held and their peak in process-wide atomics
 * while gOpen is set. HeapCount resets and opens them, so scopes must not overlap: a second would
 * zero the first's figures, and its end would stop the counting for both.
 */
#include "bench/support/HeapCounter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gOpen{false};
std::atomic<std::size_t> gNow{0};
std::atomic<std::size_t> gPeak{0};

void Count(void* block)
{
    if (block == nullptr || !gOpen.load(std::memory_order_relaxed))
        return;
    // The usable size, not the requested one: a free is given only the block, and both sides must
    // count the same number.
    const std::size_t usable = malloc_usable_size(block);
    const std::size_t now = gNow.fetch_add(usable) + usable;
    std::size_t peak = gPeak.load();
    // A failed exchange reloads peak, so the loop ends once another thread has recorded a peak at
    // least as high.
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
}

void Uncount(void* block) noexcept
{
    if (block != nullptr && gOpen.load(std::memory_order_relaxed))
        gNow.fetch_sub(std::min(gNow.load(), malloc_usable_size(block)));
}

void* Take(std::size_t size)
{
    void* block = kd::bench::CountedMalloc(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void Give(void* block) noexcept { kd::bench::CountedFree(block); }

} // namespace

namespace kd::bench {

void* CountedMalloc(std::size_t size)
{
    // malloc(0) may return null, which Take would report as out of memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    Count(block);
    return block;
}

void* CountedRealloc(void* block, std::size_t size)
{
    // Comes before realloc, which may free the block and leave its size unreadable.
    Uncount(block);
    void* moved = std::realloc(block, size == 0 ? 1 : size);
    // A failed realloc leaves the block as it was.
    Count(moved != nullptr ? moved : block);
    return moved;
}

void CountedFree(void* block) noexcept
{
    Uncount(block);
    std::free(block);
}

} // namespace kd::bench

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void operator delete(void* block) noexcept { Give(block); }
void operator delete[](void* block) noexcept { Give(block); }
void operator delete(void* block, std::size_t) noexcept { Give(block); }
void operator delete[](void* block, std::size_t) noexcept { Give(block); }

namespace kd::bench {

HeapCount::HeapCount()
{
    // Opened last, so that nothing another thread allocates is counted and then wiped by the
    // resets.
    gNow.store(0);
    gPeak.store(0);
    gOpen.store(true);
}

HeapCount::~HeapCount() { gOpen.store(false); }

std::size_t HeapCount::Now() const { return gNow.load(); }

std::size_t HeapCount::Peak() const { return gPeak.load(); }

} // namespace kd::bench
