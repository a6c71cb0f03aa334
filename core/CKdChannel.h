#pragma once
// A channel of the kernel: its group, its programme category and the related
// channels whose programmes it carries.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive/SerialObject.h"

class CKdCategory;

class CKdChannel : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdChannel)
public:
    // Channel ids lie below this; the database indexes tables of this size.
    static constexpr std::uint32_t kIdLimit = 9999;

    CKdChannel() = default;
    CKdChannel(std::uint16_t id, std::uint16_t zone, std::string title, std::vector<std::uint16_t> children,
               std::uint8_t category, std::uint32_t available);

    std::uint16_t GetId() const { return id_; }
    std::uint16_t GetZone() const { return zone_; }
    const std::string& GetTitle() const { return title_; }
    // Id of its category, 0 for none.
    std::uint8_t GetCategory() const { return category_; }
    // Index of the category in the kernel's array, -1 until resolved.
    int GetCategoryIndex() const { return categoryIndex_; }
    std::uint32_t GetAvailable() const { return available_; }
    const std::vector<std::uint16_t>& GetChildren() const { return children_; }

    bool HasChild(std::uint16_t id) const;

    // Finds the category's index in the array. True when the channel has no
    // category (the index stays) or the category was found.
    bool ResolveCategory(const std::vector<std::unique_ptr<CKdCategory>>& categories);

    // Same id, zone, title, category and children; availability is not
    // compared.
    bool IsEqual(const CKdChannel& other) const;

    void Serialize(kd::Archive& archive) override;

private:
    std::uint16_t id_ = 0;
    std::uint16_t zone_ = 0;
    std::string title_;
    std::uint8_t category_ = 0;
    int categoryIndex_ = -1;
    std::uint32_t available_ = 1;
    std::vector<std::uint16_t> children_;
};
