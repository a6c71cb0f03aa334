#pragma once
// A channel group of the kernel, as the maker's server distributes it.

#include <cstdint>
#include <string>

#include "platform/archive/SerialObject.h"

class CKdZone : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdZone)
public:
    CKdZone() = default;
    CKdZone(std::uint16_t id, std::string title);

    std::uint16_t GetId() const { return id_; }
    const std::string& GetTitle() const { return title_; }

    // Same id and title, byte for byte.
    bool IsEqual(const CKdZone& other) const;

    void Serialize(kd::Archive& archive) override;

private:
    std::uint16_t id_ = 0;
    std::string title_;
};
