#pragma once
// The database of the export tests, built in the zone the test pinned: on
// Monday 11 March 2024 the channel "Первый" (1) shows programmes at 05:00,
// 12:00, 18:00 (excluded), 23:30 and, after midnight, 00:30 of the 12th,
// which still belongs to the 11th; "Спорт: Лига" (7) shows a match at 12:00;
// the unsubscribed "Культура" (3) a concert at 20:00. On Tuesday "Первый"
// has a film at 21:00 with two announcements. The film programmes carry
// "х/ф", the word of the kernel's film category. The shipped templates are
// read from the source tree.

#include <memory>
#include <string>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "printing/ExportParams.h"
#include "tests/core/DatabaseFixture.h"

namespace printing_test {

using kd::test::At;
using kd::test::DayOf;
using kd::test::W;

inline std::string ShippedTemplate(const std::string& relative)
{
    return kd::Utf8ToCp1251(std::string(KADRUM_SOURCE_DIR) + "/data/" + relative);
}

inline std::unique_ptr<CKdKernel> MakeExportKernel()
{
    auto kernel = std::make_unique<CKdKernel>();
    auto& categories = kernel->GetCategories();
    categories.push_back(std::make_unique<CKdCategory>(1, W("Кино"), W("Художественные фильмы"), W("х/ф"), ""));
    categories.push_back(std::make_unique<CKdCategory>(10, W("Спорт"), W("Спорт"), W("футбол"), ""));
    categories.push_back(std::make_unique<CKdCategory>(255, W("(неопределённая)"), "", "", ""));
    auto& channels = kernel->GetChannels();
    channels.push_back(std::make_unique<CKdChannel>(1, 1, W("Первый"), std::vector<std::uint16_t> {}, 0, 1));
    channels.push_back(std::make_unique<CKdChannel>(3, 1, W("Культура"), std::vector<std::uint16_t> {}, 0, 1));
    channels.push_back(std::make_unique<CKdChannel>(7, 1, W("Спорт: Лига"), std::vector<std::uint16_t> {}, 10, 1));
    for (const auto& channel : channels)
        channel->ResolveCategory(categories);
    return kernel;
}

struct ExportFixture {
    std::time_t monday = DayOf(2024, 3, 11);
    std::time_t tuesday = DayOf(2024, 3, 12);
    std::unique_ptr<CKdKernel> kernel = MakeExportKernel();
    CKdBase base;
    CKdTopic* film = nullptr;

    ExportFixture()
    {
        using kd::test::AddTopic;
        base.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый"), 0, true, 0));
        base.Locales().push_back(std::make_unique<CKdLocale>(7, W("Спорт: Лига"), 0, true, 1));
        base.Locales().push_back(std::make_unique<CKdLocale>(3, W("Культура"), 0, false, 2));
        AddTopic(base, monday, At(monday, 5, 0), 1, W("Утро"));
        AddTopic(base, monday, At(monday, 12, 0), 1, W("Новости"));
        AddTopic(base, monday, At(monday, 18, 0), 1, W("Скрытая"))->SetFlags(CKdTopic::kExcluded);
        AddTopic(base, monday, At(monday, 23, 30), 1, W("х/ф \"Поздний\""));
        AddTopic(base, monday, At(tuesday, 0, 30), 1, W("Ночной сеанс"));
        AddTopic(base, monday, At(monday, 12, 0), 7, W("Футбол. Финал"));
        AddTopic(base, monday, At(monday, 20, 0), 3, W("Концерт"));
        film = AddTopic(base, tuesday, At(tuesday, 21, 0), 1, W("х/ф Гроза"));
        CKdMovie* movie = kd::test::AddMovie(base, W("Гроза"));
        film->BindFilm(movie);
        AddAnnouncement(*movie, "a1.txt", W("Коротко."));
        AddAnnouncement(*movie, "a2.txt", W("Драма о любви.\nИ о долге."));
    }

    // An announcement of the film whose plot is the text of its file.
    void AddAnnouncement(CKdMovie& movie, const std::string& fileName, const std::string& text)
    {
        movie.Reviews().push_back(std::make_unique<CKdReview>(&movie, 0, W("Анонс"), true));
        base.Files().push_back(std::make_unique<CKdFile>(fileName));
        CKdFile* file = base.Files().back().get();
        file->SetText(text);
        movie.Reviews().back()->Files().push_back(file);
        file->AddReference();
    }

    // A run over the days, every programme, no template.
    ExportParams Params(std::time_t first, std::time_t last)
    {
        ExportParams params;
        params.Base = &base;
        params.Kernel = kernel.get();
        params.FirstDay = first;
        params.LastDay = last;
        return params;
    }
};

} // namespace printing_test
