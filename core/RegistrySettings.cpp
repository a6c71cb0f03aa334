/*
 * Resolves settings whose fallback needs computing: an empty sound value becomes folder plus
 * default file name, and a zero time becomes its default hour times 60.
 */
#include "core/RegistrySettings.h"

namespace RegistrySettings {

std::string AlertSoundFile(const kd::SettingsStore& store, const AlertEvent& event, std::string_view soundsFolder)
{
    std::string file = event.sound.Read(store);
    if (file.empty())
        file = std::string(soundsFolder) + std::string(event.defaultSoundFile);
    return file;
}

std::int32_t DayPartMinutes(const kd::SettingsStore& store, const DayPart& part)
{
    const std::int32_t value = part.value.Read(store);
    return value == 0 ? part.defaultHour * 60 : value;
}

} // namespace RegistrySettings
