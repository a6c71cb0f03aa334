#pragma once
// A keyword: a topic of films. The group is the topic group under which the
// auto-selection settings offer it. The Autoselect flag is set at run time by
// the auto-selection marking, which may run while worker jobs read it.

#include <atomic>
#include <cstdint>
#include <string>

#include "encyclopedia/CKdObject.h"

class CKdCatalogue;

class CKdCatKeyword : public CKdObject {
public:
    CKdCatKeyword() = default;
    // Keywords move only while their table loads, before anyone shares them.
    CKdCatKeyword(CKdCatKeyword&& other) noexcept;
    CKdCatKeyword& operator=(CKdCatKeyword&& other) noexcept;

    void Load(CKdStore& store) override;

    const std::string& Name() const { return name_; }
    const std::string& Group() const { return group_; }
    std::uint32_t Autoselect() const { return autoselect_.load(std::memory_order_relaxed); }
    void SetAutoselect(std::uint32_t value) { autoselect_.store(value, std::memory_order_relaxed); }

    std::string GetXml(CKdCatalogue& catalogue, std::uint32_t position) const;

private:
    std::string name_;
    std::string group_;
    std::atomic<std::uint32_t> autoselect_{0};
};
