#pragma once
// A film company and its country.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdObject.h"

class CKdCatalogue;

class CKdCatCompany : public CKdObject {
public:
    void Load(CKdStore& store) override;

    const std::string& Name() const { return name_; }
    // A country code of the country table; 0 for an international company.
    std::uint8_t Country() const { return country_; }
    std::string GetXml(CKdCatalogue& catalogue, std::uint32_t position) const;

private:
    std::string name_;
    std::uint8_t country_ = 0;
};
