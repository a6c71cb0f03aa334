#pragma once
// Test databases built in code: single programmes put where the database's
// invariants want them, and a generated database of many channels and days
// with shared films, reviews with files, reminders, a review queue and
// auto-selection lists. The zone pin, the fixed clock and the date helpers
// of tests/support come with it.

#include <cstdint>
#include <map>
#include <set>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CKdAusDirector.h"
#include "core/CKdAusMovie.h"
#include "core/CKdBase.h"
#include "core/CKdFile.h"
#include "core/CKdLocale.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"
#include "core/TvDate.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestText.h"

namespace kd::test {

inline constexpr std::uint32_t PackExpert(const char (&text)[5])
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

inline constexpr std::uint32_t kFixtureExpert = PackExpert("TEST");

// Adds a programme at its place in the programme list and its channel-day
// (made when missing) and relinks the channel-days.
inline CKdTopic* AddTopic(CKdBase& base, std::time_t day, std::time_t start, std::uint16_t channel,
                          std::string title, std::uint32_t source = kFixtureExpert)
{
    auto owned = std::make_unique<CKdTopic>(day, start, 0, std::move(title), channel, source, false, false);
    CKdTopic* topic = owned.get();
    auto& topics = base.Topics();
    auto at = topics.begin();
    while (at != topics.end() && !CKdBase::CompareTopics(*topic, **at))
        ++at;
    topics.insert(at, std::move(owned));

    CKdUnit* unit = base.FindUnit(day, channel);
    if (unit == nullptr) {
        auto made = std::make_unique<CKdUnit>(day, channel);
        unit = made.get();
        auto& units = base.Units();
        auto place = units.begin();
        while (place != units.end() && !CKdBase::CompareUnits(*unit, **place))
            ++place;
        units.insert(place, std::move(made));
    }
    auto& list = unit->Topics();
    auto slot = list.begin();
    while (slot != list.end() && (*slot)->GetStart() <= start)
        ++slot;
    list.insert(slot, topic);
    base.RebuildUnitLinks();
    return topic;
}

inline CKdMovie* AddMovie(CKdBase& base, std::string russianTitle)
{
    base.Movies().push_back(std::make_unique<CKdMovie>());
    CKdMovie* film = base.Movies().back().get();
    film->RussianTitles().push_back(std::move(russianTitle));
    return film;
}

// A review of the film from the expert with one text file in the database's
// file list.
inline CKdReview* AddReview(CKdBase& base, CKdMovie& film, std::uint32_t expert, const std::string& fileName,
                            const std::string& text)
{
    film.Reviews().push_back(std::make_unique<CKdReview>(&film, expert, W("Обзор"), false));
    CKdReview* review = film.Reviews().back().get();
    review->SourceIds().push_back(expert);
    review->RussianTitles() = film.RussianTitles();
    base.Files().push_back(std::make_unique<CKdFile>(fileName));
    CKdFile* file = base.Files().back().get();
    file->SetText(text);
    review->Files().push_back(file);
    file->AddReference();
    return review;
}

struct GeneratedShape {
    int channels = 10;
    int days = 14;
    int perDay = 20;
    std::time_t firstDay = 0; // a day value
    int films = 60;           // shared by every third programme
    int reminderEvery = 97;   // every so many programmes gets mark 1
    int queued = 5;           // films in the review queue
    int reviewed = 10;        // films with a review and its file
};

// A small database with an entry in every list: 2 channels, 3 days of 3
// programmes each (18), 4 films, 2 of them reviewed and 2 queued, every
// fourth programme reminded.
inline GeneratedShape SmallShape(std::time_t firstDay)
{
    GeneratedShape shape;
    shape.channels = 2;
    shape.days = 3;
    shape.perDay = 3;
    shape.films = 4;
    shape.reviewed = 2;
    shape.queued = 2;
    shape.reminderEvery = 4;
    shape.firstDay = firstDay;
    return shape;
}

// Fills an empty database: channels 1..channels with subscribed entries;
// programmes every (23 hours / perDay) from 05:30 on each day; channel-days
// listing the fixture's expert as source.
inline void GenerateDatabase(CKdBase& base, const GeneratedShape& shape)
{
    for (int c = 1; c <= shape.channels; ++c)
        base.Locales().push_back(std::make_unique<CKdLocale>(static_cast<std::uint16_t>(c),
                                                             W("Канал ") + std::to_string(c), 0, true, c));
    std::vector<CKdMovie*> films;
    for (int f = 0; f < shape.films; ++f)
        films.push_back(AddMovie(base, W("Фильм ") + std::to_string(f)));
    for (int f = 0; f < shape.reviewed && f < shape.films; ++f)
        AddReview(base, *films[static_cast<std::size_t>(f)], kFixtureExpert, "review" + std::to_string(f),
                  W("Рецензия на фильм ") + std::to_string(f));
    for (int f = 0; f < shape.queued && f < shape.films; ++f)
        base.ReviewQueue().push_back(films[static_cast<std::size_t>(shape.films - 1 - f)]);

    const int period = 23 * 60 / shape.perDay;
    long serial = 0;
    for (int d = 0; d < shape.days; ++d) {
        const std::time_t day = AddDays(shape.firstDay, d);
        std::vector<CKdUnit*> units;
        for (int c = 1; c <= shape.channels; ++c) {
            base.Units().push_back(std::make_unique<CKdUnit>(day, static_cast<std::uint16_t>(c)));
            units.push_back(base.Units().back().get());
            units.back()->TopicSources().push_back(kFixtureExpert);
        }
        for (int k = 0; k < shape.perDay; ++k) {
            const std::time_t start = At(day, 5, 30 + k * period);
            const std::time_t finish = At(day, 5, 30 + (k + 1) * period);
            for (int c = 1; c <= shape.channels; ++c, ++serial) {
                const bool showsFilm = !films.empty() && serial % 3 == 0;
                const std::size_t filmIndex = static_cast<std::size_t>((serial / 3) % shape.films);
                std::string title = showsFilm ? films[filmIndex]->RussianTitles().front()
                                              : W("Передача ") + std::to_string(serial % 500);
                auto topic = std::make_unique<CKdTopic>(day, start, finish, std::move(title),
                                                        static_cast<std::uint16_t>(c), kFixtureExpert, false, false);
                if (showsFilm)
                    topic->BindFilm(films[filmIndex]);
                topic->SetGroupKey(static_cast<std::uint32_t>(d * 100 + c));
                if (shape.reminderEvery > 0 && serial % shape.reminderEvery == 0) {
                    topic->SetMark(1);
                    base.Reminders().push_back(topic.get());
                }
                units[static_cast<std::size_t>(c - 1)]->Topics().push_back(topic.get());
                base.Topics().push_back(std::move(topic));
            }
        }
    }
    base.RebuildUnitLinks();

    auto favourite = std::make_unique<CKdAusMovie>();
    favourite->SetTitle(W("Солярис"));
    base.MovieIdx().Add(std::move(favourite));
    base.MovieIdx().Rebuild();
    base.DirectorIdx().Add(std::make_unique<CKdAusDirector>(W("Тарковский, Андрей")));
    base.DirectorIdx().Rebuild();
    base.Patterns().push_back(W("сталкер"));
    base.Keywords().push_back(W("космос"));
    base.Festivals().push_back(7);
}

// The first broken invariant of the database, empty when all hold: list
// orders, every programme in exactly its channel-day, next-unit links, the
// reminders and the queue inside the database, film and file counts.
inline std::string FindBrokenInvariant(const CKdBase& base)
{
    const auto& topics = base.Topics();
    for (std::size_t i = 1; i < topics.size(); ++i) {
        if (CKdBase::CompareTopics(*topics[i], *topics[i - 1]))
            return "programme list out of order at " + std::to_string(i);
    }
    const auto& units = base.Units();
    for (std::size_t i = 1; i < units.size(); ++i) {
        if (!CKdBase::CompareUnits(*units[i - 1], *units[i]))
            return "channel-day list out of order at " + std::to_string(i);
    }
    std::map<const CKdTopic*, int> placed;
    for (const auto& unit : units) {
        const auto& list = unit->Topics();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->GetDay() != unit->GetDay() || list[i]->GetChannel() != unit->GetChannel())
                return "programme in a foreign channel-day";
            if (i > 0 && list[i]->GetStart() < list[i - 1]->GetStart())
                return "channel-day out of order";
            ++placed[list[i]];
        }
        const CKdUnit* expected = nullptr;
        for (const auto& later : units) {
            if (later->GetChannel() == unit->GetChannel() && later->GetDay() > unit->GetDay()) {
                expected = later.get();
                break;
            }
        }
        if (unit->GetNext() != expected)
            return "wrong next unit";
    }
    std::set<const CKdTopic*> owned;
    std::map<const CKdMovie*, int> filmCounts;
    for (const auto& topic : topics) {
        owned.insert(topic.get());
        if (placed[topic.get()] != 1)
            return "programme not in exactly one channel-day";
        if (topic->GetFinish() != 0 && topic->GetFinish() < topic->GetStart())
            return "programme ending before it starts";
        if (topic->GetFilm() != nullptr)
            ++filmCounts[topic->GetFilm()];
    }
    if (placed.size() != topics.size())
        return "channel-day holds a programme outside the list";
    for (const CKdTopic* reminder : base.Reminders()) {
        if (owned.count(reminder) == 0)
            return "reminder outside the programme list";
    }
    std::set<const CKdMovie*> films;
    std::map<const CKdFile*, int> fileCounts;
    for (const auto& film : base.Movies()) {
        films.insert(film.get());
        if (film->GetReferences() != filmCounts[film.get()])
            return "film count differs from its programmes";
        for (const auto& review : film->Reviews()) {
            for (const CKdFile* file : review->Files())
                ++fileCounts[file];
        }
    }
    for (const auto& [film, count] : filmCounts) {
        if (films.count(film) == 0)
            return "programme holds a film outside the list";
    }
    for (const CKdMovie* film : base.ReviewQueue()) {
        if (films.count(film) == 0)
            return "queued film outside the list";
    }
    for (const auto& file : base.Files()) {
        if (file->GetReferences() != fileCounts[file.get()])
            return "file count differs from its reviews";
    }
    return {};
}

} // namespace kd::test
