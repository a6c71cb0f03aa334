#pragma once
// The class record of a serial class: the name written into archives, the
// schema number written with it, the factory that makes an empty object when
// an archive is read, and the base class record for typed reads.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kd {

class SerialObject;

class SerialClass {
public:
    using Factory = std::unique_ptr<SerialObject> (*)();

    // The name is written into archives: it must be 1..63 bytes of ASCII
    // without blanks (std::invalid_argument otherwise).
    SerialClass(std::string_view name, std::uint16_t schema, Factory factory,
                const SerialClass* base = nullptr);

    SerialClass(const SerialClass&) = delete;
    SerialClass& operator=(const SerialClass&) = delete;

    const std::string& Name() const { return name_; }
    std::uint16_t Schema() const { return schema_; }
    const SerialClass* Base() const { return base_; }

    // A new default-constructed object; null when the factory could not make one.
    std::unique_ptr<SerialObject> Create() const;

    // This class, or a class derived from it through the base links.
    bool IsDerivedFrom(const SerialClass& other) const;

    // Longest name an archive may carry, in bytes.
    static constexpr std::size_t kMaxNameLength = 63;

private:
    std::string name_;
    std::uint16_t schema_;
    Factory factory_;
    const SerialClass* base_;
};

} // namespace kd
