#pragma once
// What the new-programmes window lists: one line per channel that received
// programmes, "title: dd.mm.yyyy" for one day or "title: first - last" for
// several, and the line of the sources that delivered them. Texts are
// Windows-1251.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class CKdBase;
class CKdKernel;
class CKdUpdate;

class NewProgrammesAlert {
public:
    struct ChannelLine {
        std::uint16_t channel = 0;
        std::string text;
        // The channel's picture among the window's channel pictures, which
        // come in the order of the channel ids.
        std::size_t picture = 0;
    };

    NewProgrammesAlert(const std::vector<std::unique_ptr<CKdUpdate>>& notices, const std::vector<std::uint32_t>& sources,
                       const CKdBase& database, const CKdKernel& kernel);

    // Sorted by their texts, without regard to case.
    const std::vector<ChannelLine>& GetLines() const { return lines_; }
    // The channels in the order their pictures come.
    const std::vector<std::uint16_t>& GetChannels() const { return channels_; }
    // The titles of the known sources joined by ", ", or "неизвестные".
    const std::string& GetSourcesText() const { return sources_; }

private:
    std::vector<ChannelLine> lines_;
    std::vector<std::uint16_t> channels_;
    std::string sources_;
};
