/*
 * Wraps the module's ParseChannel function as a channel recogniser. Bind yields an object only
 * when the function was found, so ParseChannel calls the pointer without a check.
 */
#include "loading/LoaderChannelRecogniser.h"

#include <utility>

#include "platform/module/ModuleLibrary.h"

std::unique_ptr<LoaderChannelRecogniser> LoaderChannelRecogniser::Bind(std::shared_ptr<const kd::ModuleLibrary> module,
                                                                       const KdLoaderHost* host)
{
    if (!module)
        return nullptr;
    const auto function = module->Find<ParseChannelFunction>("ParseChannel");
    if (function == nullptr)
        return nullptr;
    return std::unique_ptr<LoaderChannelRecogniser>(new LoaderChannelRecogniser(std::move(module), function, host));
}

LoaderChannelRecogniser::LoaderChannelRecogniser(std::shared_ptr<const kd::ModuleLibrary> module,
                                                 ParseChannelFunction function, const KdLoaderHost* host)
    : module_(std::move(module)), function_(function), host_(host)
{
}

std::uint16_t LoaderChannelRecogniser::ParseChannel(const std::string& name, std::FILE* log,
                                                    const std::vector<std::uint16_t>& channels) const
{
    // The request only borrows the name and the channel ids, which live until the call returns. An
    // empty list goes over as a null pointer with count 0.
    ChannelRequest request{name.c_str(), log,
                           {channels.empty() ? nullptr : channels.data(), static_cast<std::int32_t>(channels.size())},
                           host_};
    // Only the low 16 bits are the id: 0x10005 gives 5.
    return static_cast<std::uint16_t>(function_(&request) & 0xFFFF);
}
