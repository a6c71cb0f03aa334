/*
 * Reads the grid's two switches and four colour pairs from the settings store in one pass. Each
 * pair is read with the struct's own initial colours as the fallback, so those initialisers are
 * the default scheme.
 */
#include "views/logic/GridSettings.h"

namespace {

GridSettings::Colours ReadColours(const kd::SettingsStore& store, std::string_view text, std::string_view body,
                                  const GridSettings::Colours& defaults)
{
    return {store.GetUnsigned(GridSettings::kSection, text, defaults.text),
            store.GetUnsigned(GridSettings::kSection, body, defaults.body)};
}

} // namespace

GridSettings GridSettings::Read(const kd::SettingsStore& store)
{
    GridSettings settings;
    // A number other than 0 switches the option on, and the fallback is off.
    settings.hideArchive = store.GetNumber(kSection, "HideArchive", 0) != 0;
    settings.channelsByTitle = store.GetNumber(kSection, "ChannelsByTitle", 0) != 0;
    settings.before = ReadColours(store, "ColorBeforeText", "ColorBeforeBody", settings.before);
    settings.now = ReadColours(store, "ColorNowText", "ColorNowBody", settings.now);
    settings.after = ReadColours(store, "ColorAfterText", "ColorAfterBody", settings.after);
    settings.catalogue = ReadColours(store, "ColorCatalogueText", "ColorCatalogueBody", settings.catalogue);
    return settings;
}
