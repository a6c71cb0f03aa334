/*
 * Holds one text; its id is not stored, so GetXml takes the position in the reason table from its
 * caller.
 */
#pragma once
// A reason given for an age certificate.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdObject.h"

class CKdCatalogue;

class CKdCatReason : public CKdObject {
public:
    void Load(CKdStore& store) override;

    const std::string& Text() const { return text_; }
    std::string GetXml(CKdCatalogue& catalogue, std::uint32_t position) const;

private:
    std::string text_;
};
