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
    // Null when there is no module or it has no ParseChannel. The host
    // record, when given, outlives the recogniser.
    static std::unique_ptr<LoaderChannelRecogniser> Bind(std::shared_ptr<const kd::ModuleLibrary> module,
                                                         const KdLoaderHost* host = nullptr);

    std::uint16_t ParseChannel(const std::string& name, std::FILE* log,
                               const std::vector<std::uint16_t>& channels) const override;

private:
    LoaderChannelRecogniser(std::shared_ptr<const kd::ModuleLibrary> module, ParseChannelFunction function,
                            const KdLoaderHost* host);

    // Keeps the library bound while the function may be called.
    std::shared_ptr<const kd::ModuleLibrary> module_;
    ParseChannelFunction function_;
    const KdLoaderHost* host_;
};
