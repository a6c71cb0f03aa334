/*
 * Hands a line that lies whole in one block to the handler without copying it; a line split
 * between blocks is joined in pending_ first, so Finish belongs after the last Feed.
 */
#include "platform/http/LineReader.h"

#include <utility>

namespace kd {

LineReader::LineReader(LineHandler handler) : handler_(std::move(handler)) {}

bool LineReader::Feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            pending_.append(bytes);
            return true;
        }
        bool handled;
        if (pending_.empty()) {
            handled = Hand(bytes.substr(0, end));
        } else {
            pending_.append(bytes.substr(0, end));
            handled = Hand(pending_);
            pending_.clear();
        }
        if (!handled)
            return false;
        bytes.remove_prefix(end + 1);
    }
    return true;
}

bool LineReader::Finish()
{
    if (pending_.empty())
        return true;
    const std::string last = std::exchange(pending_, {});
    return Hand(last);
}

// The carriage return is cut here, on the joined line, so it is found even when its line feed came
// in the next block.
bool LineReader::Hand(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return handler_(line);
}

} // namespace kd
