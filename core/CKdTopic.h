#pragma once
// One broadcast: one programme of one channel at one time, as the listing
// delivered it (times, title, channel, source), with what the user added
// (mark, comment) and, once the merge has bound one, a counted reference to
// the film it shows. It caches what is derived from its title (category,
// Russian and original title, year, series, countries, genres); the flag
// bits 0x04, 0x08 and 0x10 say which parts are present. The cache is never
// stored.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/archive/SerialObject.h"

class CatalogueLookup;
class CKdCategory;
class ChannelEntryLookup;
class CKdMovie;
class KernelLookup;

class CKdTopic : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdTopic)
public:
    static constexpr std::uint8_t kVerified = 0x01;
    static constexpr std::uint8_t kCopied = 0x02;           // from a related channel's listing
    static constexpr std::uint8_t kCategoryResolved = 0x04;
    static constexpr std::uint8_t kTitleAnalysed = 0x08;
    static constexpr std::uint8_t kGenresDetected = 0x10;
    static constexpr std::uint8_t kExcluded = 0x20;
    static constexpr std::uint8_t kDerivedFlags = kCategoryResolved | kTitleAnalysed | kGenresDetected;

    // Channel ids index tables of this many slots.
    static constexpr std::uint32_t kChannelSlots = 9999;

    CKdTopic() = default;
    CKdTopic(std::time_t day, std::time_t start, std::time_t finish, std::string title, std::uint16_t channel,
             std::uint32_t source, bool verified, bool excluded);
    // The copy holds its own counted reference to the film.
    CKdTopic(const CKdTopic& other);
    CKdTopic& operator=(const CKdTopic&) = delete;
    // Releases the film reference.
    ~CKdTopic() override;

    // The programme day (05:00 to 05:00) as the UTC midnight of its date.
    std::time_t GetDay() const { return day_; }
    void SetDay(std::time_t day) { day_ = day; }
    std::time_t GetStart() const { return start_; }
    void SetStart(std::time_t start) { start_ = start; }
    // 0 when unknown.
    std::time_t GetFinish() const { return finish_; }
    void SetFinish(std::time_t finish) { finish_ = finish; }
    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    std::string GetComment() const { return comment_; }
    void SetComment(std::string comment) { comment_ = std::move(comment); }

    CKdMovie* GetFilm() const { return filmLifetime_.expired() ? nullptr : film_; }
    // Lets go of the current film (its count falls) and holds the new one
    // (its count rises); null holds none.
    void BindFilm(CKdMovie* film);

    std::uint16_t GetChannel() const { return channel_; }
    void SetChannel(std::uint16_t channel) { channel_ = channel; }
    // 0 none, 1 reminder, 5 repeat of a reminded programme, 6 auto-selected.
    std::uint8_t GetMark() const { return mark_; }
    void SetMark(std::uint8_t mark) { mark_ = mark; }
    // The delivering expert's id, four characters packed.
    std::uint32_t GetSource() const { return source_; }
    void SetSource(std::uint32_t source) { source_ = source; }
    std::uint8_t GetConfirmations() const { return confirmations_; }
    void SetConfirmations(std::uint8_t confirmations) { confirmations_ = confirmations; }
    // Shared by every programme read from one listing.
    std::uint32_t GetGroupKey() const { return groupKey_; }
    void SetGroupKey(std::uint32_t groupKey) { groupKey_ = groupKey; }
    std::uint8_t GetFlags() const { return flags_; }
    // For the stored bits (verified, copied, excluded); the derived bits go
    // with their data through Analyse, DetectGenres, SetCategory and
    // ClearFlags.
    void SetFlags(std::uint8_t flags);

    // The derived data; empty, 0 or -1 until derived.
    int GetCategory() const { return category_; }
    // Sets the category index (-1 none) and marks it resolved.
    void SetCategory(int category);
    std::string GetRussianTitle() const { return russianTitle_; }
    std::string GetOriginalTitle() const { return originalTitle_; }
    std::uint8_t GetYear() const { return year_; }
    std::uint16_t GetSeries() const { return series_; }
    const std::vector<std::uint8_t>& GetCountries() const { return countries_; }
    const std::vector<std::uint8_t>& GetGenres() const { return genres_; }

    // Drops the derived data of the given bits and clears them; the new
    // flags.
    std::uint8_t ClearFlags(std::uint8_t bits);

    // Chooses the programme's kernel category once. filmCategory is the
    // index of the film category, or -1 when films are not recognised on
    // this channel; fallback is the channel's own category index or -1.
    // True when a rule chose the category, false when it was chosen before
    // or the last (undefined) category was taken for want of another.
    bool ResolveCategory(const std::vector<std::unique_ptr<CKdCategory>>& categories, int filmCategory, int fallback);
    // Splits the title into Russian and original title, countries, year and
    // series, once; false (to be tried again) when the analysis failed.
    bool Analyse();
    // Finds the genres named in the title, once; false when it ran before or
    // found none.
    bool DetectGenres();

    // Whether both programmes show one film, judged by their analysed titles.
    bool IsSameProgramme(CKdTopic& other, int mode);
    // The programme, its film, or one of the film's reviews or advices in
    // which the pattern occurs; null when none.
    const kd::SerialObject* MatchesText(std::string_view pattern, bool wholeWord, bool titlesOnly);
    // Whether this title should replace the other: a title free of the
    // Ukrainian letters and the Latin "I" beats one with them, otherwise the
    // strictly longer one wins.
    bool HasBetterTitleThan(const std::string& other) const;

    // The Topic element. The database and the catalogue may be absent; a
    // channel without an entry in the database is shown with the kernel's
    // channel title.
    std::string GetXml(const KernelLookup& kernel, const ChannelEntryLookup* database, CatalogueLookup* catalogue,
                       bool localTime) const;

    // A channel id from a file fails the load when it does not fit the tables.
    void Serialize(kd::Archive& archive) override;

private:
    std::time_t day_ = 0;
    std::time_t start_ = 0;
    std::time_t finish_ = 0;
    std::string title_;
    CKdMovie* film_ = nullptr; // counted reference
    std::weak_ptr<const void> filmLifetime_;
    std::uint16_t channel_ = 0;
    std::uint8_t mark_ = 0;
    std::uint32_t source_ = 0;
    std::string comment_;
    std::uint8_t confirmations_ = 0;
    std::uint32_t groupKey_ = 0;
    std::uint8_t flags_ = 0;

    // Derived, not stored.
    int category_ = -1;
    std::string russianTitle_;
    std::string originalTitle_;
    std::uint8_t year_ = 0;
    std::uint16_t series_ = 0;
    std::vector<std::uint8_t> countries_;
    std::vector<std::uint8_t> genres_;
};
