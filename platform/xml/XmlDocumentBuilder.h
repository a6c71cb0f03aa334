#pragma once
// A document made from its text while the text is being written: each piece
// is parsed as it comes, and text of white space only never becomes a node.
// Neither the whole text nor blank nodes of a large document stand in memory,
// and the tree is the one XmlDocument::LoadText would make of the whole text
// (model text, Windows-1251 whatever the declaration says, the same rules).
//
// Pieces may split the text anywhere. After the first error the rest of the
// text is not read; Finish reports it. A zero byte ends the text, as it ends
// a text loaded whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlPointers.h"

namespace kd {

class XmlDocumentBuilder {
public:
    // The parser takes the text in pieces of this size: it parses what it
    // is given at once and keeps the rest in its buffer, so much larger
    // pieces make it move and grow that buffer over and over, and many small
    // ones cost a call each.
    static constexpr std::size_t kPieceSize = 64 * 1024;

    // Tests hand smaller pieces on to reach the parser's boundaries.
    explicit XmlDocumentBuilder(std::size_t pieceSize = kPieceSize);
    ~XmlDocumentBuilder();
    XmlDocumentBuilder(const XmlDocumentBuilder&) = delete;
    XmlDocumentBuilder& operator=(const XmlDocumentBuilder&) = delete;

    void Append(std::string_view piece);
    // The end of the text: the document into `document`; false, with the
    // reason in Error(), when the text did not make one. Once only.
    bool Finish(XmlDocument& document);

    // Why the text did not make a document (Windows-1251); empty else.
    const std::string& Error() const { return error_; }

private:
    class Handlers;

    void Parse(const char* bytes, int size, bool last);
    void ParsePending();

    const std::size_t pieceSize_;
    xml::ParserContextPtr context_;
    std::string error_;
    // Text not yet handed to the parser.
    std::string pending_;
    // The characters of the text being read, held while they are white
    // space only: they become a node only if more than white space follows
    // before the next markup.
    std::string blanks_;
    bool inText_ = false;
    // The part of a section handed on last ended with a carriage return.
    bool sectionReturn_ = false;
    // A zero byte came: the rest is not read.
    bool ended_ = false;
    // Whether each open element keeps white space (xml:space="preserve").
    std::vector<bool> preserves_;
};

} // namespace kd
