/*
 * Writes a listing through a handle it owns. A failed open makes Line do nothing and Close return
 * false, while a failed write is kept in failed_ until Close, so callers can write everything and
 * check once at the end.
 */
#include "ListingFile.h"

ListingFile::ListingFile(const char* path, std::string_view formatLine)
    : file_(path != nullptr && *path != '\0' ? std::fopen(path, "wb") : nullptr)
{
    Line(formatLine);
    Line("");
}

void ListingFile::Line(std::string_view text)
{
    if (!file_)
        return;
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() || std::fputs("\r\n", file_.get()) < 0)
        failed_ = true;
}

void ListingFile::Description(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string line = OneLine(text.substr(0, end));
        if (!line.empty())
            Line("\t\t" + line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

bool ListingFile::Close()
{
    if (!file_)
        return false;
    // release() gives up the handle so that it is not closed twice; fclose flushes the buffer, so
    // a write error may show up only here.
    const bool closed = std::fclose(file_.release()) == 0;
    return closed && !failed_;
}

std::string ListingFile::OneLine(std::string_view text)
{
    std::string line;
    bool blank = false;
    for (const char c : text) {
        // The no-break space of Windows-1251 counts as a blank.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\xA0') {
            blank = !line.empty();
            continue;
        }
        if (blank)
            line += ' ';
        blank = false;
        line += c;
    }
    return line;
}
