/*
 * Lets tests run filters without a real programme: a test fills a plain struct, passes it to the
 * fake and hands the fake to the code under test. Each query first appends its own tag to a shared
 * log and then answers from the struct, so a test can check the answer and also which questions
 * were asked, and in what order. The log is not cleared here, so a fake used for a second run
 * still holds the entries of the first.
 */
#pragma once
// A programme as a filter sees it, set up field by field, which also
// records what the filter asked for.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "views/logic/FilterSubject.h"

namespace views_test {

struct SubjectData {
    std::uint16_t channel = 1;
    std::uint8_t mark = 0;
    std::optional<std::uint8_t> category = std::nullopt;
    bool film = false;
    std::uint16_t searchState = 0;
    bool review = false;
    bool announcement = false;
    bool advice = false;
    bool comment = false;
    std::vector<std::uint8_t> genres = {};
    std::vector<std::uint8_t> countries = {};
    // 1980 is stored as 180, and one byte reaches no further than 2055.
    std::uint8_t year = 0; // year - 1800
    // Lower-case Windows-1251 texts searched by the patterns.
    std::vector<std::string> texts = {};
};

class FakeFilterSubject : public FilterSubject {
public:
    explicit FakeFilterSubject(SubjectData data) : data_(std::move(data)) {}

    std::uint16_t Channel() override { return Ask("channel", data_.channel); }
    std::uint8_t Mark() override { return Ask("mark", data_.mark); }
    std::optional<std::uint8_t> CategoryId() override { return Ask("category", data_.category); }
    bool HasFilm() override { return Ask("film", data_.film); }
    std::uint16_t SearchState() override { return Ask("state", data_.searchState); }
    bool HasReview() override { return Ask("review", data_.review); }
    bool HasAnnouncement() override { return Ask("announcement", data_.announcement); }
    bool HasAdvice() override { return Ask("advice", data_.advice); }
    bool HasComment() override { return Ask("comment", data_.comment); }
    const std::vector<std::uint8_t>& Genres() override { return Ask("genres", data_.genres); }
    const std::vector<std::uint8_t>& Countries() override { return Ask("countries", data_.countries); }
    std::uint8_t Year() override { return Ask("year", data_.year); }
    // Logs one entry per call, however many texts it looks through. The search compares bytes and
    // case, so an upper-case pattern misses these lower-case texts. An empty pattern matches as
    // soon as there is one text, but with no texts the answer is false.
    bool MatchesText(std::string_view pattern) override
    {
        asked.push_back("text");
        for (const std::string& text : data_.texts) {
            if (text.find(pattern) != std::string::npos)
                return true;
        }
        return false;
    }

    // What the filter asked for, in order.
    std::vector<std::string> asked;

private:
    // Returns the very reference it was given, which lets the list queries hand out data_ without
    // a copy. Pass a member of data_, not a temporary, or the reference dangles.
    template <class T>
    const T& Ask(const char* what, const T& value)
    {
        asked.push_back(what);
        return value;
    }

    SubjectData data_;
};

} // namespace views_test
