#pragma once
// The scheduled exports as records of the settings file: each entry of a
// database's section below "AutoExports" becomes an AutoExport element
// naming its database, and back.

#include "shell/SettingsListXml.h"

class AutoExportListXml : public SettingsListXml {
public:
    std::string GetEntryXml(const kd::SettingsStore& store, const std::string& section, int index,
                            const std::string& database) const override;
    std::unique_ptr<Entry> LoadEntryXml(const kd::XmlNode& element, bool apply) const override;
};
