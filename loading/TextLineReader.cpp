/*
 * Reads blocks into a growing buffer, in which begin_ to end_ marks the bytes not yet handed out;
 * ReadLine cuts lines from that range and calls Fill only when it holds no line feed.
 */
#include "loading/TextLineReader.h"

#include <cstring>

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
}

TextLineReader::TextLineReader(const std::filesystem::path& path)
    : file_(std::fopen(path.c_str(), "rb")), buffer_(kBlockSize)
{
}

bool TextLineReader::Fill()
{
    if (atEnd_ || !file_)
        return false;
    if (begin_ > 0) {
        // Moving the unread rest to the front frees room for fread, so the buffer grows only when
        // one unfinished line fills it.
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2); // a line longer than the buffer
    const std::size_t read = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_.get());
    end_ += read;
    if (read == 0)
        atEnd_ = true;
    return read > 0;
}

bool TextLineReader::ReadLine(std::string& line)
{
    std::size_t searched = begin_;
    for (;;) {
        const void* found = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
        if (found != nullptr) {
            const std::size_t at = static_cast<const char*>(found) - buffer_.data();
            std::size_t stop = at;
            if (stop > begin_ && buffer_[stop - 1] == '\r')
                --stop;
            line.assign(buffer_.data() + begin_, stop - begin_);
            begin_ = at + 1;
            return true;
        }
        // Fill moves the unread bytes to the front, so their count is the position of the first
        // new byte. Earlier bytes hold no line feed and are not searched again.
        searched = end_ - begin_;
        if (!Fill()) {
            if (begin_ == end_)
                return false;
            line.assign(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return true;
        }
    }
}
