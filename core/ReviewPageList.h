#pragma once
// The pages a review plug-in found: its ReviewPage list, owned by the review
// job. The plug-in allocated every node, text and code array with malloc;
// they are freed with free.

#include "modules/include/KadrumModule.h"

class ReviewPageList {
public:
    ReviewPageList() = default;
    explicit ReviewPageList(ReviewPage* head) : head_(head) {}
    ReviewPageList(const ReviewPageList&) = delete;
    ReviewPageList& operator=(const ReviewPageList&) = delete;
    ReviewPageList(ReviewPageList&& other) noexcept;
    ReviewPageList& operator=(ReviewPageList&& other) noexcept;
    ~ReviewPageList();

    ReviewPage* Head() const { return head_; }
    bool IsEmpty() const { return head_ == nullptr; }
    // Frees the held list and takes the new one.
    void Reset(ReviewPage* head = nullptr);
    // Hands the list over; the list is empty afterwards.
    ReviewPage* Release();

    // Frees one page with its texts and codes (not the pages after it).
    static void FreePage(ReviewPage* page);

private:
    ReviewPage* head_ = nullptr;
};
