#pragma once
// The view and export filters as records of the settings file: each entry
// of "Filters\View" or "Filters\Export" becomes a Filter element and back.
// Categories and channels are checked against the kernel, which is not
// owned and may be absent.

#include "shell/SettingsListXml.h"

class CKdKernel;

class FilterListXml : public SettingsListXml {
public:
    explicit FilterListXml(const CKdKernel* kernel) : kernel_(kernel) {}

    std::string GetEntryXml(const kd::SettingsStore& store, const std::string& section, int index,
                            const std::string& database) const override;
    std::unique_ptr<Entry> LoadEntryXml(const kd::XmlNode& element, bool apply) const override;

private:
    const CKdKernel* kernel_;
};
