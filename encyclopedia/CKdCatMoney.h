#pragma once
// A sum of money: a film's budget or one of its box-office takings.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdObject.h"

class CKdCatalogue;

class CKdCatMoney : public CKdObject {
public:
    void Load(CKdStore& store) override;

    std::uint32_t Value() const { return value_; }
    // Position in the currency table; 0 for none.
    std::uint8_t Currency() const { return currency_; }
    std::string GetXml(CKdCatalogue& catalogue) const;

private:
    std::uint32_t value_ = 0;
    std::uint8_t currency_ = 0;
};
