#pragma once
// The films of a disc cover as the cover wizard's first page shows them:
// the cover list's entries in their order, each line the film's title in
// upper case with its year, one line selected, and moving a film up or down
// or taking it out. The record's films follow every change; which entry of
// the owner's list each line came from is kept, so that the owner can put
// its own list into the same order afterwards.

#include <cstddef>
#include <string>
#include <vector>

struct CoverParams;

class CoverFilmList {
public:
    // The record's films as they stand; the first line selected.
    explicit CoverFilmList(CoverParams& params);

    std::size_t Size() const;
    // "SOLARIS (1972)"; the title alone without a year (Windows-1251).
    std::string LineText(std::size_t line) const;
    int GetSelection() const { return selection_; }
    void Select(int line);

    bool CanGoTo() const { return selection_ >= 0; }
    bool CanRemove() const { return selection_ >= 0; }
    bool CanMoveUp() const { return selection_ > 0; }
    bool CanMoveDown() const { return selection_ >= 0 && static_cast<std::size_t>(selection_) + 1 < Size(); }

    // The question before a removal (UTF-8): the last film's own.
    const char* RemovalQuestion() const;
    // The selected line removed; the line before it (or the first) selected.
    void RemoveSelection();
    void MoveUp();
    void MoveDown();

    // The owner's entry of each line, in the lines' order.
    const std::vector<std::size_t>& GetOrigins() const { return origins_; }
    // The entry the selected line came from.
    std::size_t SelectedOrigin() const { return origins_[static_cast<std::size_t>(selection_)]; }

private:
    void Swap(std::size_t a, std::size_t b);

    CoverParams& params_;
    std::vector<std::size_t> origins_;
    int selection_ = -1;
};
