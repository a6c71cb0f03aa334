/*
 * Converts one numbered filter between a settings section and XML: export loads it from the store
 * and writes it out, import parses an element into an entry that can later be saved under an
 * index.
 */
#include "shell/FilterListXml.h"

#include "views/logic/CKdFilter.h"

namespace {

class FilterEntry : public SettingsListXml::Entry {
public:
    std::string GetDatabase() const override { return {}; }
    void SaveToRegistry(kd::SettingsStore& store, const std::string& section, int index) const override
    {
        filter.SaveToRegistry(store, section, index);
    }

    CKdFilter filter;
};

} // namespace

std::string FilterListXml::GetEntryXml(const kd::SettingsStore& store, const std::string& section, int index,
                                       const std::string&) const
{
    CKdFilter filter;
    filter.LoadFromRegistry(store, section, index);
    return filter.WriteXml(kernel_);
}

std::unique_ptr<SettingsListXml::Entry> FilterListXml::LoadEntryXml(const kd::XmlNode& element, bool apply) const
{
    auto entry = std::make_unique<FilterEntry>();
    // A filter that ReadXml rejects is discarded together with its entry, so the caller must
    // expect null.
    if (!entry->filter.ReadXml(element, kernel_, apply))
        return nullptr;
    return entry;
}
