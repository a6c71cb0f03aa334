#pragma once
// A kind of record kept as numbered entries of a settings section that
// writes and reads its own element of the settings file: the scheduled
// exports (AutoExport, one list per database below "AutoExports") and the
// view and export filters (Filter). The settings file only places these
// elements and dispatches them; the records belong to their own parts of the
// program, which plug them in through this interface.

#include <memory>
#include <string>

#include "platform/settings/SettingsStore.h"
#include "platform/xml/XmlNode.h"

class SettingsListXml {
public:
    // A record read from its element, kept until the import stores it.
    class Entry {
    public:
        virtual ~Entry() = default;
        // The file name of the database a scheduled export belongs to;
        // empty for filters.
        virtual std::string GetDatabase() const = 0;
        virtual void SaveToRegistry(kd::SettingsStore& store, const std::string& section, int index) const = 0;
    };

    virtual ~SettingsListXml() = default;

    // The element of entry `index` of the section as the store holds it.
    // `database` names the database of a scheduled export; empty for
    // filters.
    virtual std::string GetEntryXml(const kd::SettingsStore& store, const std::string& section, int index,
                                    const std::string& database) const = 0;

    // Reads one element into a new record; null when a value is refused.
    // Without apply the element is only checked, as thoroughly as with it.
    virtual std::unique_ptr<Entry> LoadEntryXml(const kd::XmlNode& element, bool apply) const = 0;
};
