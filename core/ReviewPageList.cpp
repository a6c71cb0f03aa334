/*
 * Keeps a malloc-built linked list under a single owner: moving and Release swap the head for
 * null, while Reset and the destructor free the nodes one by one.
 */
#include "core/ReviewPageList.h"

#include <cstdlib>
#include <utility>

ReviewPageList::ReviewPageList(ReviewPageList&& other) noexcept
    : head_(std::exchange(other.head_, nullptr))
{
}

ReviewPageList& ReviewPageList::operator=(ReviewPageList&& other) noexcept
{
    if (this != &other)
        Reset(std::exchange(other.head_, nullptr));
    return *this;
}

ReviewPageList::~ReviewPageList()
{
    Reset();
}

void ReviewPageList::Reset(ReviewPage* head)
{
    ReviewPage* page = std::exchange(head_, head);
    // Stops at the new head, so resetting to the current head frees nothing. The exchange reads
    // next before FreePage releases the node.
    while (page != nullptr && page != head)
        FreePage(std::exchange(page, page->next));
}

ReviewPage* ReviewPageList::Release()
{
    return std::exchange(head_, nullptr);
}

void ReviewPageList::FreePage(ReviewPage* page)
{
    if (page == nullptr)
        return;
    // Absent texts may be null, since free ignores null.
    std::free(page->path);
    std::free(page->source);
    std::free(page->address);
    std::free(page->russianTitles);
    std::free(page->originalTitles);
    std::free(page->directors);
    std::free(page->nativeDirectors);
    std::free(page->countries);
    std::free(page->genres);
    std::free(page);
}
