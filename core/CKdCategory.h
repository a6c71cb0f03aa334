#pragma once
// A programme category of the kernel: its titles and the words that put a
// programme into it or keep it out. Whether the user selected it is kept
// with the database, not with the kernel.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/SerialObject.h"

class CKdCategory : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdCategory)
public:
    // The category that the ini reader adds for what no other one takes.
    static constexpr std::uint8_t kUndefinedId = 255;

    CKdCategory() = default;
    // The word texts are lists separated by ";".
    CKdCategory(std::uint8_t id, std::string title, std::string fullTitle, std::string_view include,
                std::string_view exclude);

    std::uint8_t GetId() const { return id_; }
    // Position in the kernel ini's list; set by the ini reader only.
    std::uint8_t GetOrder() const { return order_; }
    void SetOrder(std::uint8_t order) { order_ = order; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetFullTitle() const { return fullTitle_; }
    const std::vector<std::string>& GetInclude() const { return include_; }
    const std::vector<std::string>& GetExclude() const { return exclude_; }

    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }

    // Same id, titles and word lists, byte for byte; order and selection
    // are not compared.
    bool IsEqual(const CKdCategory& other) const;

    // Splits at ";": "a;;b" gives "a", "" and "b"; a trailing ";" gives no
    // empty last word; an empty text gives none.
    static std::vector<std::string> SplitWords(std::string_view text);

    void Serialize(kd::Archive& archive) override;

private:
    std::uint8_t id_ = 0;
    std::uint8_t order_ = 0;
    std::string title_;
    std::string fullTitle_;
    bool selected_ = false;
    std::vector<std::string> include_;
    std::vector<std::string> exclude_;
};
