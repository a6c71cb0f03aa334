/*
 * Collects a module's log lines in a memory stream and its unknown channel names in a list, by
 * standing in for the log and the host block. Release passes both on; destruction without it drops
 * them.
 */
#include "loading/HeldModuleReport.h"

#include <cstdlib>

HeldModuleReport::HeldModuleReport(std::FILE* log, const KdLoaderHost* host) : log_(log), real_(host)
{
    if (log_ != nullptr)
        held_ = open_memstream(&buffer_, &size_);
    if (real_ != nullptr) {
        host_ = *real_;
        // The copied block keeps the host's other entries but carries this object as context,
        // which OnUnknownChannel casts back.
        host_.context = this;
        host_.UnknownChannel = &HeldModuleReport::OnUnknownChannel;
    }
}

HeldModuleReport::~HeldModuleReport()
{
    if (held_ != nullptr)
        std::fclose(held_);
    // The stream's buffer belongs to the caller and may be freed only after the stream is closed.
    std::free(buffer_);
}

void HeldModuleReport::OnUnknownChannel(void* context, const char* name)
{
    if (name != nullptr)
        static_cast<HeldModuleReport*>(context)->unknown_.emplace_back(name);
}

void HeldModuleReport::Release()
{
    // The flush is what brings buffer_ and size_ up to date.
    if (held_ != nullptr && std::fflush(held_) == 0 && size_ > 0)
        std::fwrite(buffer_, 1, size_, log_);
    if (held_ != nullptr)
        std::fclose(held_);
    held_ = nullptr;
    if (real_ != nullptr && real_->UnknownChannel != nullptr)
        for (const std::string& name : unknown_)
            real_->UnknownChannel(real_->context, name.c_str());
    unknown_.clear();
}
