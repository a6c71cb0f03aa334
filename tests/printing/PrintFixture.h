#pragma once
// What the print tests share: print templates written into a folder, text
// metrics and a canvas without a device, and the items written out short.
//
// The fixed metrics make every character half as wide as its font is high
// and every line as high as the font (300 units, 10 points, without one).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "printing/CKdPrintItem.h"
#include "printing/CKdPrintTemplate.h"
#include "printing/PrintCanvas.h"
#include "printing/PrintFontSpec.h"
#include "tests/support/FileContent.h"
#include "tests/support/TestText.h"

namespace printing_test {

inline constexpr const char* kSheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
    "<xsl:output method=\"xml\" encoding=\"Windows-1251\"/>\n";
inline constexpr const char* kSheetTail = "</xsl:stylesheet>\n";

// Writes NAME.kdp and, when given, NAME.xsl (UTF-8 texts) into the folder;
// the description's path in Windows-1251.
inline std::string WritePrintTemplate(const std::filesystem::path& folder, const std::string& name,
                                      const std::string& description, const std::string& xsl = {})
{
    kd::test::WriteFile(folder / (name + ".kdp"), description);
    if (!xsl.empty())
        kd::test::WriteFile(folder / (name + ".xsl"), xsl);
    return kd::Utf8ToCp1251((folder / (name + ".kdp")).string());
}

inline std::unique_ptr<CKdPrintTemplate> LoadPrintTemplate(const std::string& path)
{
    auto loaded = std::make_unique<CKdPrintTemplate>();
    if (!loaded->LoadDescription(path))
        return nullptr;
    return loaded;
}

class FixedMetrics : public PrintCanvas {
public:
    static constexpr std::int32_t kDefaultHeight = 300;

    struct Drawn {
        std::string text; // UTF-8
        std::int32_t x, y, height;
    };
    struct Rule {
        std::int32_t left, right, y, width;
    };

    void SelectFont(const PrintFontSpec* font) override
    {
        if (font != nullptr)
            height_ = font->height;
    }
    PrintExtent Extent(std::string_view text) override
    {
        return {static_cast<std::int32_t>(text.size()) * height_ / 2, height_};
    }
    void DrawText(std::string_view text, std::int32_t x, std::int32_t y) override
    {
        drawn.push_back({kd::test::U(text), x, y, height_});
    }
    void DrawRule(std::int32_t left, std::int32_t right, std::int32_t y, std::int32_t width) override
    {
        rules.push_back({left, right, y, width});
    }

    std::vector<Drawn> drawn;
    std::vector<Rule> rules;

private:
    std::int32_t height_ = kDefaultHeight;
};

// One line per item: "D name", "C name" or "P time|name|info|comment", line
// breaks as "/", in UTF-8.
inline std::string Summary(const std::vector<CKdPrintItem>& items)
{
    const auto flat = [](std::string text) {
        for (char& c : text)
            if (c == '\n')
                c = '/';
        return kd::test::U(text);
    };
    std::string summary;
    for (const CKdPrintItem& item : items) {
        if (item.kind == CKdPrintItem::kDayHeading)
            summary += "D " + flat(item.name);
        else if (item.kind == CKdPrintItem::kChannelHeading)
            summary += "C " + flat(item.name);
        else
            summary += "P " + flat(item.time) + "|" + flat(item.name) + "|" + flat(item.info) + "|" + flat(item.comment);
        summary += "\n";
    }
    return summary;
}

} // namespace printing_test
