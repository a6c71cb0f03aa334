/*
 * Fills the host record with pointers into the table's own strings and vectors, and collects the
 * unknown names the module reports through the callback.
 */
#include "loading/LoaderHostTable.h"

#include <algorithm>

#include "core/CKdKernel.h"

LoaderHostTable::LoaderHostTable(const CKdKernel& kernel, const std::filesystem::path& modulesFolder)
    : modulesFolder_((modulesFolder / "").string())
{
    titles_.reserve(kernel.GetChannels().size());
    for (const auto& channel : kernel.GetChannels())
        titles_.push_back(channel->GetTitle());
    // Runs once the titles are complete, because growing that vector could move the strings these
    // pointers refer to.
    for (std::size_t i = 0; i < titles_.size(); ++i)
        channels_.push_back(KdChannelTitle{kernel.GetChannels()[i]->GetId(), 0, titles_[i].c_str()});
    host_.channels = channels_.data();
    host_.channelCount = static_cast<std::int32_t>(channels_.size());
    host_.modulesFolder = modulesFolder_.c_str();
    // The callback gets the table back through this pointer.
    host_.context = this;
    host_.UnknownChannel = &LoaderHostTable::OnUnknownChannel;
}

void LoaderHostTable::OnUnknownChannel(void* context, const char* name)
{
    auto* table = static_cast<LoaderHostTable*>(context);
    if (name != nullptr && std::find(table->unknown_.begin(), table->unknown_.end(), name) == table->unknown_.end())
        table->unknown_.emplace_back(name);
}
