/*
 * Pairs a minimum age with a text; the record does not know its table position, so GetXml takes it
 * from the caller.
 */
#pragma once
// An age certificate.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdObject.h"

class CKdCatalogue;

class CKdCatCertificate : public CKdObject {
public:
    void Load(CKdStore& store) override;

    std::uint32_t MinimumAge() const { return minimumAge_; }
    const std::string& Text() const { return text_; }
    std::string GetXml(CKdCatalogue& catalogue, std::uint32_t position) const;

private:
    std::uint32_t minimumAge_ = 0;
    std::string text_;
};
