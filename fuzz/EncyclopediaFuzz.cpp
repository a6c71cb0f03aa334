// The encyclopedia file as the program opens it (index block, then the
// arrays), then what the dossier and the matching of programmes ask of it:
// title and person searches with the demo's names, the films, persons and
// awards found and the first records of every array, the statistics and the
// auto-selection marks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/AutoSelectCriteria.h"
#include "encyclopedia/CKdCatIndexes.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdCatalogueLookup.h"
#include "encyclopedia/CatalogueFlags.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1251.h"

namespace {

// Records read from the start of each array: enough to reach every block
// of a small file, few enough to keep a run fast.
constexpr std::uint32_t kRecordsRead = 24;

struct Searches {
    std::vector<std::string> titles;
    std::vector<std::string> directors;
    std::vector<std::string> persons;
};

const Searches& DemoSearches()
{
    static const Searches searches = [] {
        auto cp1251 = [](std::initializer_list<const char*> texts) {
            std::vector<std::string> converted;
            for (const char* text : texts)
                converted.push_back(kd::Utf8ToCp1251(text));
            return converted;
        };
        return Searches{
            cp1251({"Солярис", "Сталкер", "Метрополис", "Броненосец «Потёмкин»", "The Gold Rush", "Неизвестный"}),
            cp1251({"Тарковский, Андрей", "Чаплин, Чарльз"}),
            cp1251({"Тарковский Андрей", "Fellini, Federico", "Хичкок", "Иванов"})};
    }();
    return searches;
}

void ReadFirstRecords(CKdCatalogue& catalogue)
{
    for (std::uint32_t i = 0; i < std::min(catalogue.Films().Count(), kRecordsRead); ++i)
        if (const auto film = catalogue.GetMovie(i))
            film->GetXml(catalogue, i, true);
    for (std::uint32_t i = 0; i < std::min(catalogue.Persons().Count(), kRecordsRead); ++i)
        if (const auto person = catalogue.GetPerson(i))
            person->GetXml(catalogue, i, PersonRole::kSearchMask);
    for (std::uint32_t i = 0; i < std::min(catalogue.Awards().Count(), kRecordsRead); ++i)
        if (const auto award = catalogue.GetAward(i))
            award->GetXml(catalogue, i);
    for (int set = 1; set <= CKdCatalogue::kDatasetCount; ++set) {
        const auto which = static_cast<CatalogueDataset>(set);
        for (std::uint32_t i = 0; i < std::min(catalogue.Dataset(which).Count(), kRecordsRead); ++i)
            catalogue.GetDatasetEntry(which, i);
    }
}

void Search(CKdCatalogue& catalogue)
{
    const Searches& searches = DemoSearches();
    CKdCatalogueLookup lookup(catalogue);
    for (const std::string& title : searches.titles) {
        std::vector<std::uint32_t> films;
        lookup.FindMovies({title}, searches.directors, films);
        lookup.FindMovies({title}, {}, films);
        lookup.HasSelectedMovie({title}, {});
        for (const std::uint32_t film : films) {
            CatalogueLookup::Film read;
            std::string xml;
            lookup.GetFilm(film, read);
            lookup.GetFilmXml(film, xml);
        }
    }
    for (const std::string& name : searches.persons) {
        std::vector<std::uint32_t> found;
        catalogue.FindPersons(name, PersonRole::kSearchMask, &found);
        lookup.HasDirector(name);
        for (const std::uint32_t position : found)
            if (const CKdCatPersonIndex* entry = catalogue.Indexes().Persons().Get(position))
                if (const auto person = catalogue.GetPerson(entry->RecordId()))
                    person->GetXml(catalogue, entry->RecordId(), PersonRole::kSearchMask);
    }
    lookup.HasSelectedDirector(searches.directors);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = kd::fuzz::WriteInput("Kadrum.cta", data, size);
    try {
        auto indexes = std::make_shared<CKdCatIndexes>();
        CKdCatalogue catalogue(indexes, file);
        indexes->Load(catalogue.Store());
        catalogue.LoadArrays();
        catalogue.MarkAutoSelection({10, 20}, AutoSelect::kNominations | AutoSelect::kAllWorks,
                                    {kd::Utf8ToCp1251("космос")});
        Search(catalogue);
        ReadFirstRecords(catalogue);
        catalogue.GetStatisticsXml();
    } catch (const std::exception&) {
        // A damaged file is refused with an exception, at opening or when a
        // record is read.
    }
    return 0;
}
