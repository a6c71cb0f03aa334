/*
 * Cleans output as it streams from Write through Emit to the writer; a closing Finish releases the
 * carriage returns still held back. Their count carries over between calls, so a line end split
 * across two pieces is mended too. Emit also watches for the texts that call for a second
 * clean-up.
 */
#include "printing/CleanedOutput.h"

#include <algorithm>

#include "printing/CKdTemplate.h"

CleanedOutput::CleanedOutput(Writer writer, bool removeUtf16Meta)
    : writer_(std::move(writer)), removeUtf16Meta_(removeUtf16Meta)
{
}

bool CleanedOutput::Write(std::string_view piece)
{
    out_.clear();
    out_.reserve(piece.size() + returns_);
    for (const char c : piece) {
        if (c == '\r') {
            // Only counted for now, as the line feed may come with the next piece: "a\r" then
            // "\r\nb" goes out as "a" and "\nb".
            ++returns_;
            continue;
        }
        // A run of carriage returns before a line feed goes: "\r\n" made
        // "\n" until none is left.
        if (c != '\n')
            out_.append(returns_, '\r');
        returns_ = 0;
        out_ += c;
    }
    return Emit(out_);
}

bool CleanedOutput::Finish()
{
    out_.assign(returns_, '\r');
    returns_ = 0;
    return Emit(out_);
}

bool CleanedOutput::Emit(std::string& bytes)
{
    if (bytes.empty())
        return true;
    if (!needsWholeText_) {
        const std::string_view meta = CKdTemplate::kUtf16Meta;
        const std::string_view bare = CKdTemplate::kBareDeclaration;
        const std::string seen = tail_ + bytes;
        needsWholeText_ = seen.find(bare) != std::string::npos ||
                          (removeUtf16Meta_ && seen.find(meta) != std::string::npos);
        // One byte less than the longer text is enough to find a match that is cut by the end of
        // this piece.
        const std::size_t keep = std::max(meta.size(), bare.size()) - 1;
        tail_ = seen.substr(seen.size() > keep ? seen.size() - keep : 0);
    }
    written_ += bytes.size();
    return writer_(bytes);
}
