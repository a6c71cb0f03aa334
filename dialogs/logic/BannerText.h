#pragma once
// The two-line banner at the top of the alert, progress and several other
// windows and of every wizard page: a line feed, four blanks, the first
// line, a line feed, ten blanks and the second line, with a range of it
// (the first line as each window states it) in bold.

#include <string>
#include <string_view>

// The banner of a wizard page or print dialog as the text tables give it
// (UTF-8): the title, bold from position 4 to boldEnd, and the question.
struct BannerHeader {
    const char* title;
    const char* question;
    int boldEnd;
};

class BannerText {
public:
    // The lines in UTF-8. The bold range is in character positions of the
    // whole text, start included and end excluded; it is kept within the
    // text.
    BannerText(std::string_view first, std::string_view second, int boldStart, int boldEnd);
    explicit BannerText(const BannerHeader& header);

    const std::string& GetText() const { return text_; }
    int GetBoldStart() const { return boldStart_; }
    int GetBoldEnd() const { return boldEnd_; }

private:
    std::string text_;
    int boldStart_;
    int boldEnd_;
};
