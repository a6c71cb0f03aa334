#pragma once
// The world of the delivery tests: a kernel of three zones, a few categories
// and five channels (a parent with its related channel, a film channel, a
// news channel whose category keeps films and the encyclopedia off, a
// channel without a category), three sources (reliable, unreliable, common),
// a small database, the job's new programmes and announcements, and the zone
// and clock pinned. Programmes and announcements are written with UTF-8
// titles and read back as short texts.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/ProgramsDelivery.h"
#include "loading/CKdAnnounce.h"
#include "loading/DeliveryPreparation.h"
#include "tests/core/DatabaseFixture.h"

namespace kd::test {

enum : std::uint16_t {
    kParentChannel = 1, // shows films; its related channel is kChildChannel
    kChildChannel = 2,
    kFilmChannel = 3,
    kNewsChannel = 4,   // its category id keeps films off
    kPlainChannel = 5,  // no category of its own
    kUnknownChannel = 77,
};

inline constexpr std::uint32_t kReliable = PackExpert("RELI");
inline constexpr std::uint32_t kUnreliable = PackExpert("UNRE");
inline constexpr std::uint32_t kCommon = PackExpert("COMM");
inline constexpr std::uint32_t kStranger = PackExpert("WHO?"); // not in the kernel

// An expert with a given id and title.
class NamedSource : public CKdExpert {
public:
    NamedSource(std::uint32_t id, std::string title, std::int32_t reliable, std::int32_t common)
        : id_(id), title_(std::move(title))
    {
        SetReliable(reliable);
        SetCommon(common);
    }
    std::uint32_t GetId() const override { return id_; }
    std::string GetTitle() const override { return title_; }

private:
    std::uint32_t id_;
    std::string title_;
};

class DeliveryWorld {
public:
    // Category indexes of the kernel.
    enum Category : int { kFilms = 0, kSeries = 1, kNews = 2, kUndefined = 3 };

    // Monday 13 May 2024, the clock at its noon, in Moscow.
    explicit DeliveryWorld(const char* zone = "Europe/Moscow")
        : zone_(zone), monday(DayOf(2024, 5, 13)), clock_(At(monday, 12, 0))
    {
        for (std::uint16_t z = 1; z <= 3; ++z)
            kernel.GetZones().push_back(std::make_unique<CKdZone>(z, "zone " + std::to_string(z)));
        AddCategory(1, "Кино", "х/ф;фильм", true);
        AddCategory(2, "Сериалы", "т/с;сериал", true);
        AddCategory(6, "Новости", "новости", true);
        AddCategory(CKdCategory::kUndefinedId, "(неопределённая)", "", false);
        AddChannel(kParentChannel, 1, 1, {kChildChannel});
        AddChannel(kChildChannel, 1, 1, {});
        AddChannel(kFilmChannel, 2, 2, {});
        AddChannel(kNewsChannel, 2, 6, {});
        AddChannel(kPlainChannel, 3, 0, {});
        kernel.GetExperts().push_back(std::make_shared<NamedSource>(kReliable, W("Надёжный"), 1, 0));
        kernel.GetExperts().push_back(std::make_shared<NamedSource>(kUnreliable, W("Ненадёжный"), 0, 0));
        kernel.GetExperts().push_back(std::make_shared<NamedSource>(kCommon, W("Общий"), 1, 1));
    }

    // The day that many days after Monday.
    std::time_t Day(int offset) const { return AddDays(monday, offset); }

    // ---- the database ----

    CKdTopic* Stored(int day, int hour, int minute, std::uint16_t channel, const std::string& title,
                     std::uint32_t source = kReliable, std::uint8_t flags = 0)
    {
        CKdTopic* topic = AddTopic(base, Day(day), At(Day(day), hour, minute), channel, W(title), source);
        topic->SetFlags(flags);
        return topic;
    }
    CKdMovie* Film(const std::string& title, std::uint8_t year = 0)
    {
        CKdMovie* film = AddMovie(base, W(title));
        film->SetYear(year);
        return film;
    }
    // A review (or announcement) of the stored film from the source, with
    // one text file of the database.
    CKdReview* StoredReview(CKdMovie& film, std::uint32_t source, const std::string& text, bool announcement)
    {
        film.Reviews().push_back(std::make_unique<CKdReview>(&film, source, W("Источник"), announcement));
        CKdReview* review = film.Reviews().back().get();
        review->RussianTitles() = film.RussianTitles();
        base.Files().push_back(std::make_unique<CKdFile>("file" + std::to_string(base.Files().size())));
        base.Files().back()->SetText(W(text));
        base.Files().back()->AddReference();
        review->Files().push_back(base.Files().back().get());
        return review;
    }

    // ---- the job's lists ----

    CKdTopic& Item(int day, int hour, int minute, std::uint16_t channel, const std::string& title,
                   std::uint32_t source = kReliable, std::uint8_t flags = 0, std::uint32_t groupKey = 0)
    {
        items.push_back(std::make_unique<CKdTopic>(Day(day), At(Day(day), hour, minute), 0, W(title), channel, source,
                                                   false, false));
        items.back()->SetFlags(flags);
        items.back()->SetGroupKey(groupKey);
        return *items.back();
    }
    CKdAnnounce& Announce(int day, int hour, int minute, std::uint16_t channel, const std::string& title,
                          const std::string& text, std::uint32_t source = kReliable, bool copy = false)
    {
        announcements.push_back(
            std::make_unique<CKdAnnounce>(At(Day(day), hour, minute), channel, W(title), W(text), source));
        announcements.back()->SetCopy(copy);
        return *announcements.back();
    }

    // The items in list order (by start, then channel, equals as added).
    void SortItems()
    {
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return CKdBase::CompareTopics(*a, *b); });
    }
    // The sorted items become the delivery's new programmes, for a
    // preparation the test drives step by step.
    DeliveryPreparation Preparation(CatalogueLookup* catalogue = nullptr)
    {
        SortItems();
        delivery.newTopics = std::move(items);
        items.clear();
        return DeliveryPreparation(base, kernel, catalogue, announcements, delivery);
    }
    // Prepares and binds the items into the delivery.
    ProgramsDelivery& Prepare(CatalogueLookup* catalogue = nullptr)
    {
        SortItems();
        delivery = DeliveryPreparation::Prepare(items, announcements, base, kernel, catalogue);
        return delivery;
    }

    // ---- reading back ----

    // The film's first Russian title, "?" without one.
    static std::string FilmTitle(const CKdMovie* film)
    {
        return film != nullptr && !film->RussianTitles().empty() ? U(film->RussianTitles().front()) : std::string("?");
    }
    // "channel weekday hh:mm title", then "v" verified, "c" copy, "+n"
    // confirmations, "=film" the film's first Russian title, "m6" the mark.
    std::string Text(const CKdTopic& topic) const
    {
        static const char* const kDays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
        const long offset = DaysBetween(monday, topic.GetDay());
        const std::string dayName =
            offset >= 0 && offset < 7 ? kDays[offset] : "d" + std::to_string(offset);
        std::tm fields{};
        const std::time_t start = topic.GetStart();
        localtime_r(&start, &fields);
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", fields.tm_hour, fields.tm_min);
        std::string text = std::to_string(topic.GetChannel()) + " " + dayName + " " + time + " " + U(topic.GetTitle());
        if (topic.GetFlags() & CKdTopic::kVerified)
            text += " v";
        if (topic.GetFlags() & CKdTopic::kCopied)
            text += " c";
        if (topic.GetConfirmations() != 0)
            text += " +" + std::to_string(topic.GetConfirmations());
        if (topic.GetFilm() != nullptr)
            text += " =" + FilmTitle(topic.GetFilm());
        if (topic.GetMark() != 0)
            text += " m" + std::to_string(topic.GetMark());
        return text;
    }
    std::vector<std::string> Texts(const std::vector<CKdTopic*>& topics) const
    {
        std::vector<std::string> out;
        for (const CKdTopic* topic : topics)
            out.push_back(Text(*topic));
        return out;
    }
    std::vector<std::string> NewItems() const
    {
        std::vector<std::string> out;
        for (const auto& topic : delivery.newTopics)
            out.push_back(Text(*topic));
        return out;
    }
    std::vector<std::string> Confirmed() const { return Texts(delivery.confirmedTopics); }
    std::vector<std::string> Retested() const { return Texts(delivery.retestTopics); }
    // "stored -> weekday hh:mm".
    std::vector<std::string> Determinations() const
    {
        std::vector<std::string> out;
        for (const CKdDeterminer& determination : delivery.determinations) {
            const CKdTopic moved(determination.day, determination.start, 0, "", 0, 0, false, false);
            const std::string target = Text(moved);
            out.push_back(Text(*determination.topic) + " -> " + target.substr(2, target.size() - 3));
        }
        return out;
    }
    // "film: source names / text".
    static std::string ReviewText(const CKdReview& review)
    {
        std::string text = FilmTitle(review.GetFilm()) + ": " + U(review.GetSourceNames());
        if (!review.Files().empty())
            text += " / " + U(review.Files().front()->GetText());
        return text;
    }
    std::vector<std::string> NewReviews() const
    {
        std::vector<std::string> out;
        for (const auto& review : delivery.newReviews)
            out.push_back(ReviewText(*review));
        return out;
    }
    // "title: review; review".
    std::vector<std::string> NewFilms() const
    {
        std::vector<std::string> out;
        for (const auto& film : delivery.newFilms) {
            std::string text = FilmTitle(film.get()) + ":";
            for (const auto& review : film->Reviews())
                text += " [" + ReviewText(*review) + "]";
            out.push_back(text);
        }
        return out;
    }
    std::vector<std::string> Duplicates() const
    {
        std::vector<std::string> out;
        for (const CKdDupreview& duplicate : delivery.duplicateReviews)
            out.push_back(U(duplicate.expertTitle) + " -> " + ReviewText(*duplicate.review));
        return out;
    }
    // "channel hh:mm title" with "c" for a copy, in list order.
    std::vector<std::string> Announcements() const
    {
        std::vector<std::string> out;
        for (const auto& announcement : announcements) {
            std::tm fields{};
            const std::time_t time = announcement->GetTime();
            localtime_r(&time, &fields);
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", fields.tm_hour, fields.tm_min);
            out.push_back(std::to_string(announcement->GetChannel()) + " " + text + " " +
                          U(announcement->GetTitle()) + (announcement->IsCopy() ? " c" : ""));
        }
        return out;
    }
    // "stored -> film" of the rebinding map, sorted.
    std::vector<std::string> Bindings() const
    {
        std::vector<std::string> out;
        for (const auto& [topic, film] : delivery.bindings)
            out.push_back(Text(*topic) + " -> " + (film != nullptr ? FilmTitle(film) : std::string("none")));
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    void AddCategory(std::uint8_t id, const char* title, const char* include, bool selected)
    {
        kernel.GetCategories().push_back(std::make_unique<CKdCategory>(id, W(title), W(title), W(include), ""));
        kernel.GetCategories().back()->SetSelected(selected);
    }
    void AddChannel(std::uint16_t id, std::uint16_t zone, std::uint8_t category, std::vector<std::uint16_t> children)
    {
        kernel.GetChannels().push_back(
            std::make_unique<CKdChannel>(id, zone, "channel " + std::to_string(id), std::move(children), category, 1));
        kernel.GetChannels().back()->ResolveCategory(kernel.GetCategories());
        base.Locales().push_back(std::make_unique<CKdLocale>(id, "channel " + std::to_string(id), 0, true, id));
    }

    ScopedZone zone_;

public:
    const std::time_t monday;

private:
    FixedClock clock_;

public:
    CKdBase base;
    CKdKernel kernel;
    DeliveryPreparation::TopicList items;
    DeliveryPreparation::AnnounceList announcements;
    ProgramsDelivery delivery;
};

} // namespace kd::test
