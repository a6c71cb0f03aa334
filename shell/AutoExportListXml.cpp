/*
 * Carries scheduled exports between the settings store and XML elements, leaving both formats to
 * the record class. The database name travels beside the record, since the record takes it as an
 * argument when writing XML and hands it back when reading.
 */
#include "shell/AutoExportListXml.h"

#include "printing/CKdAutoExport.h"

namespace {

class AutoExportEntry : public SettingsListXml::Entry {
public:
    std::string GetDatabase() const override { return database; }
    void SaveToRegistry(kd::SettingsStore& store, const std::string& section, int index) const override
    {
        entry.SaveToRegistry(store, section, index);
    }

    std::string database;
    CKdAutoExport entry;
};

} // namespace

std::string AutoExportListXml::GetEntryXml(const kd::SettingsStore& store, const std::string& section, int index,
                                           const std::string& database) const
{
    CKdAutoExport entry;
    entry.LoadFromRegistry(store, section, index);
    return entry.GetXml(database);
}

std::unique_ptr<SettingsListXml::Entry> AutoExportListXml::LoadEntryXml(const kd::XmlNode& element, bool apply) const
{
    auto read = std::make_unique<AutoExportEntry>();
    // One call fills both the record and the database name; when it refuses the element, the
    // partly filled entry is freed here and the caller gets null.
    if (!read->entry.LoadFromXml(element, read->database, apply))
        return nullptr;
    return read;
}
