/*
 * Passes ownership of a malloc'ed node chain between lists by exchanging head pointers, so that
 * one list at a time frees it. Destruction and move assignment both end in Reset.
 */
#include "core/LoadedFileList.h"

#include <cstdlib>
#include <utility>

LoadedFileList::LoadedFileList(LoadedFileList&& other) noexcept
    : head_(std::exchange(other.head_, nullptr))
{
}

LoadedFileList& LoadedFileList::operator=(LoadedFileList&& other) noexcept
{
    if (this != &other)
        Reset(std::exchange(other.head_, nullptr));
    return *this;
}

LoadedFileList::~LoadedFileList()
{
    Reset();
}

void LoadedFileList::Reset(LoadedFileNode* head)
{
    LoadedFileNode* node = std::exchange(head_, head);
    // The next pointer is read before its node is freed. Stopping at the new head keeps a chain
    // alive that is still part of the old one.
    while (node != nullptr && node != head)
        FreeNode(std::exchange(node, node->next));
}

LoadedFileNode* LoadedFileList::Release()
{
    return std::exchange(head_, nullptr);
}

void LoadedFileList::FreeNode(LoadedFileNode* node)
{
    if (node == nullptr)
        return;
    std::free(node->path);
    std::free(node->pairs);
    std::free(node);
}
