#pragma once
// One user's view of the encyclopedia file: its own store, the three lazily
// loaded arrays (persons, films, awards) and the twelve datasets, on an index
// object shared with every other catalogue. The application has one; each
// worker job that matches against the encyclopedia builds its own on the
// same index object, so jobs never touch the user interface's caches.
//
// Opening: construct on the shared index object (a missing file throws
// kd::FileException), have the index object load through Store() once, then
// LoadArrays(). A damaged file throws CatalogueError from either step.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/CKdCatAward.h"
#include "encyclopedia/CKdCatDataset.h"
#include "encyclopedia/CKdCatIndexes.h"
#include "encyclopedia/CKdCatMovie.h"
#include "encyclopedia/CKdCatPerson.h"
#include "encyclopedia/CKdDynamicArray.h"
#include "encyclopedia/CKdSolidArray.h"
#include "encyclopedia/CKdStore.h"

// The twelve datasets in file order.
enum class CatalogueDataset {
    FilmsByCountry = 1,
    FilmsByYear,
    DirectorsByCountry,
    FilmsByKeyword,
    FilmsByLanguage,
    FilmsByCompany,
    ActorsByCountry,
    CameramenByCountry,
    ComposersByCountry,
    EditorsByCountry,
    ProducersByCountry,
    WritersByCountry,
};

class CKdCatalogue {
public:
    static constexpr int kDatasetCount = 12;
    // The encyclopedia file of the program folder.
    static constexpr const char* kFileName = "Kadrum.cta";

    CKdCatalogue(std::shared_ptr<CKdCatIndexes> indexes, const std::filesystem::path& path,
                 std::uint32_t mode = CKdStore::kModeRead);
    virtual ~CKdCatalogue();

    CKdCatalogue(const CKdCatalogue&) = delete;
    CKdCatalogue& operator=(const CKdCatalogue&) = delete;

    // Searches. With a result list every hit (a title or person position) is
    // appended, once, and the answer says whether the list is not empty.
    // Without one the answer is whether an entry marked auto-selected matches.
    virtual bool FindMovies(const std::vector<std::string>& titles, const std::vector<std::string>& directors,
                            std::vector<std::uint32_t>* results);
    virtual bool FindPersonsByNames(const std::vector<std::string>& names, std::uint16_t roleMask,
                                    std::vector<std::uint32_t>* results);
    // The name as given, then in the other order of its parts.
    virtual bool FindPersons(const std::string& name, std::uint16_t roleMask, std::vector<std::uint32_t>* results);
    // Reads the counts and block positions of the arrays and datasets.
    virtual void LoadArrays();
    virtual bool FindPersonsByName(const std::string& name, std::uint16_t roleMask,
                                   std::vector<std::uint32_t>* results);
    // The found person entry whose record id is the given one; none otherwise.
    const CKdCatPersonIndex* FindPerson(std::uint32_t recordId, const std::string& name, std::uint16_t roleMask);

    // Recomputes every auto-selection mark of the shared index object from
    // the chosen festival ids, the criteria word and the chosen topics (lower
    // case).
    void MarkAutoSelection(const std::vector<std::uint16_t>& festivalIds, std::uint32_t criteria,
                           const std::vector<std::string>& topics);

    std::string GetStatisticsXml();

    // Without the search flag the entry at that position, with it the first
    // whose stored id equals the id; none when there is none.
    const CKdCatFestival* GetFestival(std::uint16_t id, bool search) const;
    const CKdCatGenre* GetGenre(std::uint8_t id, bool search) const;

    CKdCatIndexes& Indexes() { return *indexes_; }
    const std::shared_ptr<CKdCatIndexes>& SharedIndexes() const { return indexes_; }
    CKdStore& Store() { return store_; }

    CKdDynamicArray<CKdCatPerson>& Persons() { return persons_; }
    CKdDynamicArray<CKdCatMovie>& Films() { return films_; }
    CKdDynamicArray<CKdCatAward>& Awards() { return awards_; }
    CKdSolidArray<CKdCatDataset>& Dataset(CatalogueDataset which);

    // Records through this catalogue's store; none for an index outside the
    // array.
    std::shared_ptr<const CKdCatPerson> GetPerson(std::uint32_t index) { return persons_.GetAt(index, store_); }
    std::shared_ptr<const CKdCatMovie> GetMovie(std::uint32_t index) { return films_.GetAt(index, store_); }
    std::shared_ptr<const CKdCatAward> GetAward(std::uint32_t index) { return awards_.GetAt(index, store_); }
    std::shared_ptr<const CKdCatDataset> GetDatasetEntry(CatalogueDataset which, std::uint32_t index)
    {
        return Dataset(which).GetAt(index, store_);
    }
    // The first entry of the dataset with that key; none when there is none.
    std::shared_ptr<const CKdCatDataset> FindDatasetEntry(CatalogueDataset which, std::uint32_t key);

private:
    bool MatchesAnyDirector(const CKdCatMovieIndex& entry, const std::vector<std::string>& keys) const;

    std::shared_ptr<CKdCatIndexes> indexes_;
    CKdStore store_;
    CKdDynamicArray<CKdCatPerson> persons_;
    CKdDynamicArray<CKdCatMovie> films_;
    CKdDynamicArray<CKdCatAward> awards_;
    std::array<CKdSolidArray<CKdCatDataset>, kDatasetCount> datasets_;
};
