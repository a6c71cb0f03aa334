/*
 * Builds, compares and archives a category; the word lists are split once on construction and from
 * then on kept and archived as arrays.
 */
#include "core/CKdCategory.h"

#include <utility>

#include "platform/archive/Archive.h"

KD_IMPLEMENT_SERIAL(CKdCategory, "CKdCategory", 1)

CKdCategory::CKdCategory(std::uint8_t id, std::string title, std::string fullTitle, std::string_view include,
                         std::string_view exclude)
    : id_(id), title_(std::move(title)), fullTitle_(std::move(fullTitle)), include_(SplitWords(include)),
      exclude_(SplitWords(exclude))
{
}

std::vector<std::string> CKdCategory::SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    while (!text.empty()) {
        // For "a;b" the first pass takes "a" and leaves "b"; the second finds no separator, takes
        // the rest and stops. A lone ";" gives one empty word.
        const std::size_t separator = text.find(';');
        words.emplace_back(text.substr(0, separator));
        if (separator == std::string_view::npos)
            break;
        text.remove_prefix(separator + 1);
    }
    return words;
}

bool CKdCategory::IsEqual(const CKdCategory& other) const
{
    return id_ == other.id_ && title_ == other.title_ && fullTitle_ == other.fullTitle_ &&
           include_ == other.include_ && exclude_ == other.exclude_;
}

// Both branches must name the fields in the same order. The selection is not archived, so loading
// leaves it as it was.
void CKdCategory::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring())
        archive << id_ << title_ << fullTitle_ << order_;
    else
        archive >> id_ >> title_ >> fullTitle_ >> order_;
    archive.SerializeArray(include_);
    archive.SerializeArray(exclude_);
}
