/*
 * Turns serious toolkit log messages into test failures. Once installed, the writer gets GLib's
 * structured log records, gathers the domain and text from their fields, adds a failure if the
 * domain is a toolkit one, and then hands the record on to GLib's default writer.
 */
#include "tests/support/window/ToolkitWarnings.h"

#include <cstring>
#include <string>
#include <string_view>

#include <glib.h>
#include <gtest/gtest.h>

namespace kd::test {

namespace {

std::string FieldText(const GLogField& field)
{
    // A field may carry no value, and a std::string must not be built from null.
    if (field.value == nullptr)
        return {};
    const char* text = static_cast<const char*>(field.value);
    // GLib marks zero-terminated text with a negative length; otherwise the length counts and no
    // terminator is promised.
    return field.length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(field.length));
}

bool IsToolkitDomain(std::string_view domain)
{
    // Prefixes take in sub-domains as well: "GLib-GObject" matches "GLib".
    for (const std::string_view prefix : {"Gtk", "Gdk", "GLib"})
        if (domain.substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    if ((level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0) {
        std::string domain;
        std::string message;
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = FieldText(fields[i]);
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = FieldText(fields[i]);
        }
        if (IsToolkitDomain(domain))
            ADD_FAILURE() << domain << ((level & G_LOG_LEVEL_CRITICAL) != 0 ? "-CRITICAL: " : "-WARNING: ")
                          << message;
    }
    return g_log_writer_default(level, fields, count, data);
}

} // namespace

void FailOnToolkitWarnings()
{
    // GLib accepts a writer function once per program, so the static's initialiser makes the call
    // a single time.
    static const bool installed = [] {
        g_log_set_writer_func(&Write, nullptr, nullptr);
        return true;
    }();
    (void)installed;
}

} // namespace kd::test
