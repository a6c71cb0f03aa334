#pragma once
// A recommendation server of the kernel with its contact texts.

#include <cstdint>
#include <string>

#include "platform/archive/SerialObject.h"

class CKdAdviser : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdAdviser)
public:
    CKdAdviser() = default;
    CKdAdviser(std::uint32_t id, std::string name, std::string email, std::string url, std::string title,
               std::string description);

    std::uint32_t GetId() const { return id_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetEmail() const { return email_; }
    const std::string& GetUrl() const { return url_; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetDescription() const { return description_; }

    // Whether its recommendations are fetched. Lives only while the program
    // runs: the settings import sets it.
    std::int32_t GetAutoLoad() const { return autoLoad_; }
    void SetAutoLoad(std::int32_t autoLoad) { autoLoad_ = autoLoad; }

    // Same id and texts, byte for byte.
    bool IsEqual(const CKdAdviser& other) const;

    // The Adviser element of the recommendation descriptions.
    std::string GetDescriptionXml() const;
    // The Adviser element of the settings file.
    std::string GetSettingsXml() const;

    void Serialize(kd::Archive& archive) override;

private:
    std::uint32_t id_ = 0;
    std::string name_;
    std::string email_;
    std::string url_;
    std::string title_;
    std::string description_;
    std::int32_t autoLoad_ = 1;
};
