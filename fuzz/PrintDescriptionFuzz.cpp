// A print template description from the Print folder (the program's own or
// one a user copied in), as the print dialog reads it: modes, page formats
// and the sections' fonts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/TemplateChecks.h"
#include "platform/text/Cp1251.h"
#include "printing/CKdPrintTemplate.h"
#include "printing/PrintFontSpec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The loader takes a path in the program's code page, so the input goes through a scratch
    // file. A description it refuses ends the run without a failure.
    const std::string path = kd::Utf8ToCp1251(kd::fuzz::WriteInput("template.kdp", data, size).string());
    CKdPrintTemplate loaded;
    if (!loaded.LoadDescription(path))
        return 0;
    kd::fuzz::CheckTemplateLoaded(loaded, path);
    const auto& layouts = loaded.GetLayouts();
    // Runs from one below the first index to one past the last: with three formats -1 to 3, with
    // none -1 and 0.
    for (int index = -1; index <= static_cast<int>(layouts.size()); ++index) {
        const CKdPrintLayout& chosen = loaded.ChooseLayout(index);
        // Compares addresses, not contents: the reference must lie inside the template's own
        // array, or be the built-in A4 object itself when the template has no formats.
        if (layouts.empty() ? &chosen != &CKdPrintLayout::BuiltInA4() : &chosen < layouts.data()
                                                                           || &chosen >= layouts.data() + layouts.size())
            kd::fuzz::Fail("a chosen page format is neither one of the template's nor the built-in one");
    }
    for (int section = 0; section < CKdPrintTemplate::kSectionCount; ++section) {
        const CKdPrintSection* found = loaded.GetSection(static_cast<CKdPrintTemplate::Section>(section));
        if (found == nullptr)
            continue;
        // A font text that cannot be parsed is no failure; one that is parsed needs a face and a
        // height other than 0.
        const std::optional<PrintFontSpec> font = PrintFontSpec::Parse(found->Font);
        if (font && (font->face.empty() || font->height == 0))
            kd::fuzz::Fail("a section's font is read without a face or a height: " + found->Font);
    }
    return 0;
}
