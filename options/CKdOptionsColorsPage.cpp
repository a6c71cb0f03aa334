/*
 * Edits a private copy of the colours and puts it into the settings on apply. The vector colours_
 * runs parallel to kRows: OnInitDialog fills it in table order, and the index captured by each
 * button handler picks the same row in both. Choose changes the copy and the sample, while the
 * stored colours stay as they are until OnApply writes every pair. OnInitDialog therefore has to
 * run before the other methods index the vector.
 */
#include "options/CKdOptionsColorsPage.h"

#include <wx/button.h>

#include "core/RegistrySettings.h"
#include "options/CKdColorButton.h"

namespace rs = RegistrySettings;

namespace {

constexpr int kSampleDepth = 2;

struct ColourRow {
    XrcControl<CKdColorButton> sample;
    // UTF-8.
    const char* caption;
    NumberSetting text;
    NumberSetting body;
    XrcControl<wxButton> chooseText;
    XrcControl<wxButton> chooseBody;
};

const ColourRow kRows[] = {
    {XrcControl<CKdColorButton>("ID_1349"), "Прошедшие передачи", rs::ColorBeforeText, rs::ColorBeforeBody,
     XrcControl<wxButton>("ID_1343"), XrcControl<wxButton>("ID_1344")},
    {XrcControl<CKdColorButton>("ID_1352"), "Передачи, идущие сейчас", rs::ColorNowText, rs::ColorNowBody,
     XrcControl<wxButton>("ID_1345"), XrcControl<wxButton>("ID_1346")},
    {XrcControl<CKdColorButton>("ID_1353"), "Передачи, которые только будут", rs::ColorAfterText, rs::ColorAfterBody,
     XrcControl<wxButton>("ID_1347"), XrcControl<wxButton>("ID_1348")},
    {XrcControl<CKdColorButton>("ID_1354"), "Фильмы из Энциклопедии", rs::ColorCatalogueText, rs::ColorCatalogueBody,
     XrcControl<wxButton>("ID_1350"), XrcControl<wxButton>("ID_1351")},
};

// The default is kept as a signed number and converted modulo 2^32 to match the unsigned store; a
// default of -1, for instance, would be read as 4294967295.
std::uint32_t Read(const kd::SettingsStore& store, const NumberSetting& setting)
{
    return store.GetUnsigned(setting.section, setting.name, static_cast<std::uint32_t>(setting.defaultValue));
}

} // namespace

CKdOptionsColorsPage::CKdOptionsColorsPage(OptionsServices& services)
    : CKdOptionsStorePage(kId, "Список передач::Цвета", services, {}, {})
{
}

void CKdOptionsColorsPage::OnInitDialog()
{
    for (std::size_t index = 0; index < std::size(kRows); ++index) {
        const ColourRow& row = kRows[index];
        const Colours colours {Read(services_.settings, row.text), Read(services_.settings, row.body)};
        // Entries are appended, so the indices match kRows only if this runs once for a page.
        colours_.push_back(colours);
        Control(row.sample).SetLabel(wxString::FromUTF8(row.caption));
        // The text colour fills both of the last two colour arguments, in the same order
        // ShowSample uses for SetColors.
        CKdColorButton::SubclassSample(row.sample.GetId(), *this, colours.body, colours.text, colours.text,
                                       kSampleDepth);
        // The index is captured by value because the handler outlives the loop; the flag tells
        // Choose which colour of the pair is meant.
        Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { Choose(index, false); }, row.chooseText.GetId());
        Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { Choose(index, true); }, row.chooseBody.GetId());
    }
}

void CKdOptionsColorsPage::Choose(std::size_t row, bool body)
{
    // This is a reference into colours_, so the assignment below changes the kept copy directly.
    // It stays valid because the vector does not grow here.
    std::uint32_t& colour = body ? colours_[row].body : colours_[row].text;
    const std::optional<std::uint32_t> chosen = services_.ChooseColour(*this, colour);
    // An empty result leaves the colour, the sample and the page's changed mark alone.
    if (!chosen)
        return;
    colour = *chosen;
    ShowSample(row);
    // Button clicks are not among the events TryBefore counts as a change, so the page is marked
    // here.
    SetModified();
}

void CKdOptionsColorsPage::ShowSample(std::size_t row)
{
    const Colours& colours = colours_[row];
    Control(kRows[row].sample).SetColors(colours.body, colours.text, colours.text);
}

bool CKdOptionsColorsPage::OnApply()
{
    // Both colours of each row are written whether changed or not, so a colour that came from a
    // default becomes a stored value too.
    for (std::size_t index = 0; index < std::size(kRows); ++index) {
        services_.settings.SetUnsigned(kRows[index].text.section, kRows[index].text.name, colours_[index].text);
        services_.settings.SetUnsigned(kRows[index].body.section, kRows[index].body.name, colours_[index].body);
    }
    return true;
}

XrcLayout CKdOptionsColorsPage::LayoutLookups()
{
    XrcLayout layout = Layout("dlg_298", {}, {}, {});
    for (const ColourRow& row : kRows)
        layout.controls.insert(layout.controls.end(), {row.sample, row.chooseText, row.chooseBody});
    return layout;
}
