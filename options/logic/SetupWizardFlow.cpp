/*
 * Pure decisions behind the wizard's pages: each function takes the choices made so far and
 * returns what a page shows or what is to be kept. The item lists carry their check marks, and
 * CheckedIds turns them back into the id lists that Categories and Genres take as chosen. Finish
 * alone writes anything, and it does so in a fixed order: connection type, source flags, expert
 * settings, view filters.
 */
#include "options/logic/SetupWizardFlow.h"

#include <algorithm>

#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/GenreTable.h"
#include "core/RegistrySettings.h"
#include "options/logic/SetupWizardContext.h"
#include "options/logic/WizardButtons.h"
#include "platform/text/Cp1251.h"
#include "views/logic/DefaultFilters.h"

namespace {

bool Has(const std::vector<std::uint8_t>& ids, std::uint8_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void SortByText(std::vector<SetupWizardFlow::Item>& items)
{
    // The stable sort keeps items of equal text in the order of their source.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return kd::CompareAlphabetical(a.text, b.text) < 0;
    });
}

} // namespace

unsigned SetupWizardFlow::Buttons(int page)
{
    switch (page) {
    case kIntro: return WizardButtons::kNext;
    case kGenres: return WizardButtons::kBack | WizardButtons::kFinish;
    default: return WizardButtons::kBack | WizardButtons::kNext;
    }
}

int SetupWizardFlow::RadioShown(int radio, int connectionType)
{
    // Replaced before the switch, because the default branch returns the radio as it is: -1 with
    // type 0 shows 1, while 2 with type 0 stays 2.
    if (radio == -1)
        radio = 1;
    switch (connectionType) {
    case 1: return 0;
    // Two types share the middle radio, and TypeLeft gives 2 for it, so leaving the page with that
    // radio never yields 4.
    case 2:
    case 4: return 1;
    case 3: return 2;
    default: return radio;
    }
}

int SetupWizardFlow::TypeLeft(int radio, int connectionType)
{
    // Radios 0 to 2 become types 1 to 3; a radio outside that range returns the type passed in.
    return radio >= 0 && radio <= 2 ? radio + 1 : connectionType;
}

std::vector<SetupWizardFlow::Item> SetupWizardFlow::Categories(const CKdKernel* kernel,
                                                               const std::vector<std::uint8_t>& chosen)
{
    std::vector<Item> items;
    if (kernel == nullptr)
        return items;
    for (const auto& category : kernel->GetCategories())
        if (!category->GetInclude().empty() || !category->GetExclude().empty())
            items.push_back({category->GetId(), category->GetTitle(), Has(chosen, category->GetId())});
    SortByText(items);
    return items;
}

std::vector<SetupWizardFlow::Item> SetupWizardFlow::Genres(const std::vector<std::uint8_t>& chosen)
{
    std::vector<Item> items;
    for (const GenreRow& row : GenreTable::Rows())
        if (row.id != 1 && row.id != 6)
            items.push_back({row.id, row.plural, Has(chosen, row.id)});
    SortByText(items);
    return items;
}

std::vector<std::uint8_t> SetupWizardFlow::CheckedIds(const std::vector<Item>& items)
{
    std::vector<std::uint8_t> ids;
    for (const Item& item : items)
        if (item.checked)
            ids.push_back(item.id);
    return ids;
}

std::string SetupWizardFlow::CategoriesQuestion()
{
    return kd::Utf8ToCp1251("Вы указали более пяти категорий. Это может привести к неоправданному усложнению "
                            "интерфейса программы. Настоятельно рекомендуем изменить выбор. Изменить?");
}

std::string SetupWizardFlow::GenresQuestion()
{
    return kd::Utf8ToCp1251("Вы указали более трёх жанров. Это может привести к неоправданному усложнению "
                            "интерфейса программы. Настоятельно рекомендуем изменить выбор. Изменить?");
}

void SetupWizardFlow::Finish(const SetupWizardContext& context, const FinishServices& services)
{
    if (context.connectionType != 0) {
        RegistrySettings::ConnectionType.Write(*services.settings, context.connectionType);
        if (context.kernel != nullptr)
            context.kernel->ApplyConnectionType(context.connectionType);
        // Has to follow ApplyConnectionType, whose changes it is to save; an empty function is
        // skipped.
        if (services.saveExpertSettings)
            services.saveExpertSettings();
    }
    // Runs for type 0 too, so services.settings must be set whatever the type is.
    CreateDefaultViewFilters(*services.settings, context.kernel, &context.genres, &context.categories);
}
