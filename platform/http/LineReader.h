#pragma once
// Cuts a byte stream into text lines as it arrives: a line ends at a line
// feed, which is not part of it, nor a carriage return right before it. What
// follows the last line feed is one more line at the end. Only the unfinished
// line is held.

#include <functional>
#include <string>
#include <string_view>

namespace kd {

class LineReader {
public:
    // Receives each line; false stops the reading.
    using LineHandler = std::function<bool(std::string_view line)>;

    explicit LineReader(LineHandler handler);

    // Takes the next block; false when the handler stopped.
    bool Feed(std::string_view bytes);
    // Hands over the unfinished last line, if any; false when the handler stopped.
    bool Finish();

private:
    bool Hand(std::string_view line);

    LineHandler handler_;
    std::string pending_;
};

} // namespace kd
