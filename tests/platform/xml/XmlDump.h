#pragma once
// A document as libxml2 writes it (UTF-8), for comparing trees in tests.

#include <string>

#include <libxml/tree.h>

#include "platform/xml/XmlDocument.h"

namespace kd::test {

inline std::string Dump(const XmlDocument& document)
{
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(document.Raw(), &bytes, &size, "UTF-8");
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    xmlFree(bytes);
    return text;
}

} // namespace kd::test
