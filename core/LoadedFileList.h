#pragma once
// The files a LoadPrograms call downloaded: the module's LoadedFileNode list,
// owned from the moment the call returns. The module allocated every node,
// path and pair array with malloc; they are freed with free.

#include "modules/include/KadrumModule.h"

class LoadedFileList {
public:
    LoadedFileList() = default;
    explicit LoadedFileList(LoadedFileNode* head) : head_(head) {}
    LoadedFileList(const LoadedFileList&) = delete;
    LoadedFileList& operator=(const LoadedFileList&) = delete;
    LoadedFileList(LoadedFileList&& other) noexcept;
    LoadedFileList& operator=(LoadedFileList&& other) noexcept;
    ~LoadedFileList();

    LoadedFileNode* Head() const { return head_; }
    bool IsEmpty() const { return head_ == nullptr; }
    // Frees the held list and takes the new one.
    void Reset(LoadedFileNode* head = nullptr);
    // Hands the list over; the list is empty afterwards.
    LoadedFileNode* Release();

    // Frees one node with its path and pairs (not the nodes after it).
    static void FreeNode(LoadedFileNode* node);

private:
    LoadedFileNode* head_ = nullptr;
};
