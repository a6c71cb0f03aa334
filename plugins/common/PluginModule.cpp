/*
 * Builds the malloc'd record a plug-in describes itself with. The identity's texts are converted
 * from UTF-8, the URL is copied as given, and the record is returned only when all four texts were
 * allocated.
 */
#include "plugins/common/PluginModule.h"

#include <cstdlib>

#include "plugins/common/PageText.h"

namespace kd::plugin {

ModuleInfo* MakeModuleInfo(const PluginIdentity& identity, const std::string& url) noexcept
{
    try {
        auto* info = static_cast<ModuleInfo*>(std::calloc(1, sizeof(ModuleInfo)));
        if (info == nullptr)
            return nullptr;
        // The first character ends up highest: "ABCD" gives 0x41424344.
        for (int i = 0; i < 4; ++i)
            info->expertId = info->expertId << 8 | static_cast<unsigned char>(identity.id[i]);
        info->dataTypes = identity.dataTypes;
        info->topicality = 0;
        info->minimumInterval = 10;
        info->title = MallocCopy(T(identity.title));
        info->description = MallocCopy(T(identity.description));
        info->copyright = MallocCopy(T("Moss Harbor, модуль рецензий ") + T(identity.title));
        info->url = MallocCopy(url);
        if (info->title != nullptr && info->description != nullptr && info->copyright != nullptr
            && info->url != nullptr)
            return info;
        // Texts that failed are NULL, which free accepts, so no case needs telling apart.
        std::free(info->title);
        std::free(info->description);
        std::free(info->copyright);
        std::free(info->url);
        std::free(info);
        return nullptr;
    } catch (...) {
        return nullptr;
    }
}

} // namespace kd::plugin
