// Filter elements of a settings or filter file, read with the demo kernel as
// the import reads them: checked, then applied and saved to the settings
// store. A filter the check accepts must apply; the filter the store gives
// back must save and load again equal, and write an element that reads back
// to the same element.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/CKdKernel.h"
#include "fuzz/FuzzSupport.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/xml/XmlDocument.h"
#include "views/logic/CKdFilter.h"

namespace {

// Elements read per input, so that a run stays quick.
constexpr std::size_t kFiltersRead = 16;

const CKdKernel& Kernel()
{
    static const std::unique_ptr<CKdKernel> kernel = kd::fuzz::ReadDemoKernel();
    return *kernel;
}

// The text as the XML reader gives it back: line ends as line feeds, and
// white space in the title attribute as blanks.
std::string AsRead(std::string xml)
{
    for (std::size_t at = 0; (at = xml.find('\r', at)) != std::string::npos;) {
        if (at + 1 < xml.size() && xml[at + 1] == '\n')
            xml.erase(at, 1);
        else
            xml[at] = '\n';
    }
    const std::string_view start = "<Filter Title=\"";
    if (xml.starts_with(start)) {
        const std::size_t end = xml.find('"', start.size());
        for (std::size_t i = start.size(); i < end && i < xml.size(); ++i)
            if (xml[i] == '\t' || xml[i] == '\n')
                xml[i] = ' ';
    }
    return xml;
}

void CheckSavedFilter(const CKdFilter& saved)
{
    kd::MemorySettingsStore store;
    saved.SaveToRegistry(store, CKdFilter::kViewSection, 0);
    CKdFilter loaded;
    loaded.LoadFromRegistry(store, CKdFilter::kViewSection, 0);
    if (!(loaded == saved))
        kd::fuzz::Fail("a saved filter loads otherwise");

    const std::string xml = saved.WriteXml(&Kernel());
    kd::XmlDocument document;
    if (!document.LoadText(xml))
        kd::fuzz::Fail("a written filter is no XML: " + document.Error() + "\n" + xml);
    CKdFilter read;
    if (!read.ReadXml(document.Root(), &Kernel(), true))
        kd::fuzz::Fail("a written filter is refused:\n" + xml);
    if (read.WriteXml(&Kernel()) != AsRead(xml))
        kd::fuzz::Fail("a written filter reads back otherwise:\n" + xml);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kd::XmlDocument document;
    if (!document.LoadText(std::string_view(reinterpret_cast<const char*>(data), size),
                           kd::XmlTextEncoding::Declared))
        return 0;
    std::size_t read = 0;
    for (const kd::XmlNode& element : document.Select("//Filter")) {
        if (++read > kFiltersRead)
            break;
        CKdFilter checked;
        if (!checked.ReadXml(element, &Kernel(), false))
            continue;
        CKdFilter applied;
        if (!applied.ReadXml(element, &Kernel(), true))
            kd::fuzz::Fail("a filter the check accepts is refused when applied");
        kd::MemorySettingsStore store;
        applied.SaveToRegistry(store, CKdFilter::kViewSection, 0);
        CKdFilter saved;
        saved.LoadFromRegistry(store, CKdFilter::kViewSection, 0);
        CheckSavedFilter(saved);
    }
    return 0;
}
