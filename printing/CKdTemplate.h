#pragma once
// A template of printing, export or disc covers: a small XML description
// naming the template and its output modes, and an XSL style sheet of the
// same base name that turns XML built from the database into the output.
// The kinds (export, print, cover) read their own items of the description
// and build their own XML; the base reads the shared items, compiles the
// style sheet once and cleans what it produces.
//
// Paths are Windows-1251 texts like every text of the model; the files are
// opened by their UTF-8 names. A template object is used by one thread at a
// time.

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XslStyleSheet.h"

class CKdTemplate {
public:
    // Output modes from this id on show the encyclopedia's films of each
    // programme.
    static constexpr std::int32_t kFirstCatalogueMode = 100;

    CKdTemplate();
    virtual ~CKdTemplate();
    CKdTemplate(const CKdTemplate&) = delete;
    CKdTemplate& operator=(const CKdTemplate&) = delete;

    // The kind's loader, called once on a new object; the base's always
    // fails.
    virtual bool LoadDescription(const std::string& path);
    // Loads and compiles the style sheet (again); false when it cannot be
    // read or is no style sheet.
    virtual bool LoadXsl();
    bool IsXslLoaded() const { return styleSheet_ != nullptr; }

    const std::string& GetTitle() const { return title_; }
    // The description's path with its extension replaced by ".xsl".
    const std::string& GetXslPath() const { return xslPath_; }
    // One per accepted mode, in the description's order.
    const std::vector<std::string>& GetModeTitles() const { return modeTitles_; }
    const std::vector<std::int32_t>& GetModeIds() const { return modeIds_; }
    // The position of the mode with that id; -1 when the template has none.
    int FindMode(std::int32_t id) const;

    // The clean-up of every output: CR LF becomes LF (until none is left),
    // with removeUtf16Meta the processor's UTF-16 meta line goes, and the
    // XML declaration ends up saying Windows-1251 once.
    static std::string CleanOutput(std::string text, bool removeUtf16Meta);
    static constexpr std::string_view kUtf16Meta =
        "<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-16\">\n";
    static constexpr std::string_view kBareDeclaration = "<?xml version=\"1.0\"?>";

protected:
    // The shared reader: the description file, its Title and Modes below
    // the element named after the kind (at any depth, first match), and the
    // style sheet's path. False when the file is no XML document.
    bool LoadDescription(const std::string& path, std::string_view kind);
    // The text of the first child of the first "//kind/item" element; empty
    // when there is none.
    std::string DescriptionItem(std::string_view item) const;
    // The XML text transformed by the compiled style sheet and cleaned;
    // nullopt when the text does not parse, the transformation fails or its
    // output is empty.
    std::optional<std::string> ApplyStyleSheet(std::string_view xml, bool removeUtf16Meta) const;
    // The document transformed by the compiled style sheet, not yet written
    // or cleaned; nullopt without a sheet or when the transformation fails.
    std::optional<kd::XslResultTree> ApplyStyleSheet(kd::XmlDocument& document) const;
    const kd::XmlDocument& Description() const { return description_; }
    // Another style sheet for the template, loaded by the next LoadXsl.
    void SetXslPath(std::string path) { xslPath_ = std::move(path); }

    // A day value as the documents handed to style sheets write it,
    // "2024-03-11".
    static std::string DayText(std::time_t day);

private:
    std::string kind_;
    std::string xslPath_;
    std::string title_;
    kd::XmlDocument description_;
    std::unique_ptr<kd::XslStyleSheet> styleSheet_;
    std::vector<std::string> modeTitles_;
    std::vector<std::int32_t> modeIds_;
};
