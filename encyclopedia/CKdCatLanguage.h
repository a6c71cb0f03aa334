/*
 * Holds one language name; its number is its table position, which the caller passes to GetXml.
 */
#pragma once
// A language in which films are made.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdObject.h"

class CKdCatalogue;

class CKdCatLanguage : public CKdObject {
public:
    void Load(CKdStore& store) override;

    const std::string& Name() const { return name_; }
    std::string GetXml(CKdCatalogue& catalogue, std::uint32_t position) const;

private:
    std::string name_;
};
