#pragma once
// The XML processor as the program sets it up: libxml2 with our own
// Windows-1251 encoding (the C library's converter refuses byte 0x98), and
// libxslt that may read local files but never writes and never goes to the
// network. The classes of this folder call Ensure before they touch either
// library, so callers need not.

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxslt/security.h>

namespace kd {

class XmlLibrary {
public:
    // Sets everything up once; any thread may call it any number of times.
    static void Ensure();

    // The encoding name the program writes into its documents.
    static constexpr const char* kCp1251Name = "Windows-1251";
    static xmlCharEncodingHandler* Cp1251Handler();
    static xsltSecurityPrefs* SecurityPrefs();

    // Parser options of every document: no network, no external entities,
    // no external DTD (no XML_PARSE_NOENT, no XML_PARSE_DTDLOAD).
    static constexpr int kParseOptions = XML_PARSE_NONET;

    // Whether the document declares an entity, general or parameter, in its
    // own DTD. Such documents are refused: none of the program's formats
    // uses entities, and reading the text of nested references expands them
    // without bound.
    static bool DeclaresEntities(const xmlDoc& doc);
};

} // namespace kd
