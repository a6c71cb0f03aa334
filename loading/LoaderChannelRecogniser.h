#pragma once
// The channel recognition of the bound recognition module (loader.dll).

#include <memory>

#include "loading/ChannelRecogniser.h"
#include "modules/include/KadrumModule.h"

namespace kd {
class ModuleLibrary;
}

class LoaderChannelRecogniser : public ChannelRecogniser {
public:
    // Null when there is no module or it has no ParseChannel.
    static std::unique_ptr<LoaderChannelRecogniser> Bind(std::shared_ptr<const kd::ModuleLibrary> module);

    std::uint16_t ParseChannel(const std::string& name, std::FILE* log,
                               const std::vector<std::uint16_t>& channels) const override;

private:
    LoaderChannelRecogniser(std::shared_ptr<const kd::ModuleLibrary> module, ParseChannelFunction function);

    // Keeps the library bound while the function may be called.
    std::shared_ptr<const kd::ModuleLibrary> module_;
    ParseChannelFunction function_;
};
