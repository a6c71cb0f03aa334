/*
 * Reads a template's XML description, compiles the XSL style sheet named after it and runs XML
 * through that sheet. The description has to be loaded first, because it sets the path LoadXsl
 * opens. Until LoadXsl succeeds, both ApplyStyleSheet overloads return nullopt. The text overload
 * parses, transforms and cleans, while the document overload hands back the result tree uncleaned.
 */
#include "printing/CKdTemplate.h"

#include <algorithm>
#include <system_error>

#include "core/ModuleFileName.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCp1251Declaration = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>";

// The mode number of an Id text: its leading decimal number, 0 without one.
std::int32_t ModeNumber(const std::optional<std::string>& id)
{
    return id ? kd::ReadDecimal(*id) : 0;
}

} // namespace

CKdTemplate::CKdTemplate() = default;

CKdTemplate::~CKdTemplate() = default;

bool CKdTemplate::LoadDescription(const std::string&) { return false; }

bool CKdTemplate::LoadDescription(const std::string& path, std::string_view kind)
{
    modeTitles_.clear();
    modeIds_.clear();
    kind_ = kind;
    description_ = kd::XmlDocument();
    if (!description_.LoadFile(kd::Cp1251ToUtf8(path)))
        return false;

    title_ = DescriptionItem("Title");
    const kd::XmlNode modes = description_.SelectSingle("//" + kind_ + "/Modes");
    for (const kd::XmlNode& mode : modes ? modes.Children() : std::vector<kd::XmlNode>{}) {
        // Zero marks a node to skip: one that is no element, has no Id or has an Id without a
        // leading number. Skipping before both pushes keeps titles and ids parallel, so a FindMode
        // index fits either list.
        const std::int32_t id = mode.IsElement() ? ModeNumber(mode.Attribute("Id")) : 0;
        if (id == 0)
            continue;
        modeTitles_.push_back(mode.Text());
        modeIds_.push_back(id);
    }

    // "forms/week.xml" gives "forms/week.xsl"; a path without any dot gives just ".xsl".
    const int dot = kd::ReverseFind(path, '.');
    xslPath_ = (dot < 0 ? std::string() : path.substr(0, static_cast<std::size_t>(dot))) + ".xsl";
    return true;
}

std::string CKdTemplate::DescriptionItem(std::string_view item) const
{
    const kd::XmlNode node = description_.SelectSingle("//" + kind_ + "/" + std::string(item));
    return node ? node.FirstChildText() : std::string();
}

bool CKdTemplate::LoadXsl()
{
    // Dropped first, so a failed reload leaves no sheet and IsXslLoaded turns false.
    styleSheet_.reset();
    fs::path file = kd::Cp1251ToUtf8(xslPath_);
    std::error_code error;
    // Templates made on Windows may spell their style sheet in another case.
    if (!fs::exists(file, error) && file.has_filename())
        file = FindFileNoCase(file.parent_path(), kd::Utf8ToCp1251(file.filename().string()));
    auto sheet = std::make_unique<kd::XslStyleSheet>();
    if (!sheet->LoadFile(file))
        return false;
    styleSheet_ = std::move(sheet);
    return true;
}

std::string CKdTemplate::DayText(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2, 11 becomes "2024-03-11". The fields
    // are UTC, independent of the local time zone.
    return kd::Format("%04ld-%02ld-%02ld", static_cast<long>(fields.tm_year) + 1900,
                      static_cast<long>(fields.tm_mon) + 1, static_cast<long>(fields.tm_mday));
}

int CKdTemplate::FindMode(std::int32_t id) const
{
    const auto found = std::find(modeIds_.begin(), modeIds_.end(), id);
    return found == modeIds_.end() ? -1 : static_cast<int>(found - modeIds_.begin());
}

std::optional<std::string> CKdTemplate::ApplyStyleSheet(std::string_view xml, bool removeUtf16Meta) const
{
    if (!styleSheet_)
        return std::nullopt;
    kd::XmlDocument input;
    if (!input.LoadText(xml))
        return std::nullopt;
    kd::XslResult result = styleSheet_->Transform(input);
    if (!result.text)
        return std::nullopt;
    std::string output = CleanOutput(std::move(*result.text), removeUtf16Meta);
    if (output.empty())
        return std::nullopt;
    return output;
}

std::optional<kd::XslResultTree> CKdTemplate::ApplyStyleSheet(kd::XmlDocument& document) const
{
    if (!styleSheet_)
        return std::nullopt;
    std::string error;
    return styleSheet_->Apply(document, error);
}

std::string CKdTemplate::CleanOutput(std::string text, bool removeUtf16Meta)
{
    // One pass can form a new pair: "\r\r\n" becomes "\r\n", then "\n".
    while (kd::Replace(text, "\r\n", "\n") > 0) {
    }
    // Must follow the line end clean-up, since kUtf16Meta ends in a bare LF.
    if (removeUtf16Meta)
        kd::Replace(text, kUtf16Meta, "");
    // With the Windows-1251 declaration already present, a bare one would be a second declaration,
    // so it is removed instead of rewritten.
    if (text.find(kCp1251Declaration) == std::string::npos)
        kd::Replace(text, kBareDeclaration, kCp1251Declaration);
    else
        kd::Replace(text, kBareDeclaration, "");
    return text;
}
