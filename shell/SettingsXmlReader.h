#pragma once
// Reads a settings file into the settings store, the application's cache,
// the kernel and the open database, in passes over the loaded document: a
// check pass (apply false) that refuses the file at the first value it
// cannot take and changes nothing, then an apply pass that writes element by
// element in file order. Every value the apply pass could refuse, the
// kernel's expert and adviser ids included, is refused by the check pass
// already, so a file the check pass accepts is taken whole.
//
// Each element is read completely before any of its values is written.
// Numbers are clamped to the ranges the program uses them in.

#include <functional>
#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "shell/SettingsXmlModel.h"

class SettingsXmlReader {
public:
    explicit SettingsXmlReader(SettingsXmlModel& model) : model_(model) {}

    // One pass; false at the first refused value. Throws
    // kd::ProtectException when a password the file holds in the clear
    // cannot be protected.
    bool ImportSettingsXml(const kd::XmlDocument& document, bool apply);

private:
    // What an element changes, made only once all of it was read.
    using Changes = std::vector<std::function<void()>>;

    bool ImportPersonalXml(const kd::XmlNode& element, bool apply);
    bool ImportGeneralXml(const kd::XmlNode& element, Changes& changes);
    bool ImportNetworkXml(const kd::XmlNode& element, Changes& changes);
    bool ImportShedulerXml(const kd::XmlNode& element, Changes& changes);
    bool ImportViewsXml(const kd::XmlNode& element, Changes& changes);
    bool ImportAlertsXml(const kd::XmlNode& element, Changes& changes);
    bool ImportExpertsXml(const kd::XmlNode& element, Changes& changes);
    bool ImportAdvisersXml(const kd::XmlNode& element, Changes& changes);
    bool ImportAutoExportsXml(const kd::XmlNode& element, bool apply, Changes& changes);
    bool ImportFiltersXml(const kd::XmlNode& element, const std::string& section, bool apply, Changes& changes);
    bool ImportBookmarksXml(const kd::XmlNode& element, bool apply, Changes& changes);
    bool ImportCommonXml(const kd::XmlNode& element, Changes& changes);
    bool ImportDatabaseXml(const kd::XmlNode& element, bool apply);

    // The children of Network, Sheduler, Views and Alerts.
    bool ImportProxyXml(const kd::XmlNode& element, Changes& changes);
    bool ImportTimeRangeXml(const kd::XmlNode& element, Changes& changes);
    bool ImportGridXml(const kd::XmlNode& element, Changes& changes);
    bool ImportColorXml(const kd::XmlNode& element, Changes& changes);
    bool ImportEventXml(const kd::XmlNode& element, Changes& changes);

    kd::SettingsStore& Store() const { return model_.app.GetSettings(); }

    SettingsXmlModel& model_;
};
