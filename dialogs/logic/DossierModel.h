#pragma once
// The rules of the programme dossier: what the film behind a programme
// offers to edit (titles, year, series, directors, countries, the
// announcements and reviews, the two comments) and how the edits are checked
// and stored. Nothing reaches the database before Store; the film is made
// then when the programme has none.
//
// The year byte keeps year - 1800 with 0 for none, so only the years 1801 to
// 2055 are taken; the series keeps 16 bits, so only 1 to 65535 are. Other
// values are refused with a message and nothing is stored. Texts are
// Windows-1251; comments keep their line breaks as line feeds.

#include <cstdint>
#include <string>
#include <vector>

class CKdBase;
class CKdKernel;
class CKdMovie;
class CKdReview;
class CKdTopic;

class DossierModel {
public:
    enum class Refusal { None, Year, Series };
    struct ReviewItem {
        CKdReview* review = nullptr;
        std::string text;
    };

    static constexpr int kFirstYear = 1801;
    static constexpr int kLastYear = 2055;

    DossierModel(CKdTopic& topic, const CKdKernel& kernel);

    // The choices of the three combo boxes, each text once without regard
    // to case.
    const std::vector<std::string>& GetRussianTitles() const { return russianTitles_; }
    const std::vector<std::string>& GetNativeTitles() const { return nativeTitles_; }
    const std::vector<std::string>& GetYears() const { return years_; }

    // What the boxes hold; the window reads them back before checks.
    std::string russianTitle;
    std::string nativeTitle;
    std::string yearText;
    std::string seriesText;
    // "Фамилия, Имя /Surname, Name/" per director.
    std::vector<std::string> directors;
    // The chosen country codes, in their order.
    std::vector<std::uint8_t> countries;
    std::string filmComment;
    std::string topicComment;

    // The country codes not chosen, in code order.
    std::vector<std::uint8_t> GetOtherCountries() const;
    // "Источник сведений: ... Подтверждений ...".
    const std::string& GetSourceLine() const { return sourceLine_; }

    // Whether the page of announcements and reviews is there.
    bool HasReviewsPage() const { return hasReviews_; }
    // Those not marked for deletion, sorted by text.
    std::vector<ReviewItem> GetAnnouncements() const { return Items(true); }
    std::vector<ReviewItem> GetReviews() const { return Items(false); }
    void MarkForDeletion(CKdReview* review);
    void MarkAllForDeletion();
    const std::vector<CKdReview*>& GetMarked() const { return marked_; }

    Refusal Check() const;
    // The message of a refusal (UTF-8).
    static const char* RefusalText(Refusal refusal);
    // Stores every edit; the check must have passed.
    void Store(CKdBase& database);

    CKdTopic& GetTopic() const { return topic_; }
    CKdMovie* GetFilm() const;

private:
    std::vector<ReviewItem> Items(bool announcements) const;

    CKdTopic& topic_;
    std::vector<std::string> russianTitles_;
    std::vector<std::string> nativeTitles_;
    std::vector<std::string> years_;
    std::string sourceLine_;
    bool hasReviews_ = false;
    std::vector<CKdReview*> marked_;
};
