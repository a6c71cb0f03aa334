#pragma once
// Writes the settings file's Settings element: the open database's own
// settings (Database), the user's personal settings (Personal) and the
// settings common to every user (Common), each part when it is chosen. The
// text comes from the settings store, the application's cache, the kernel
// and the database; the proxy password only ever in its protected form.

#include <string>

#include "shell/SettingsXmlModel.h"

class SettingsXmlWriter {
public:
    explicit SettingsXmlWriter(const SettingsXmlModel& model) : model_(model) {}

    // The element text, lines ended by "\n" (the file turns them into CR LF).
    // Throws kd::ProtectException when a password kept in the clear cannot
    // be protected.
    std::string GetSettingsXml(bool database, bool personal, bool common) const;

private:
    std::string PersonalXml() const;
    std::string GeneralXml() const;
    std::string NetworkXml() const;
    std::string ShedulerXml() const;
    std::string ViewsXml() const;
    std::string AlertsXml() const;
    std::string ExpertsXml() const;
    std::string AdvisersXml() const;
    std::string AutoExportsXml() const;
    std::string FiltersXml(const std::string& section, const char* element) const;
    std::string BookmarksXml() const;
    std::string CommonXml() const;

    const SettingsXmlModel& model_;
};
