/*
 * Carries out the wizard's Finish on the prepared database. Run shows the busy state, removes the
 * cached versions.htm and stops there if an existing file is to be opened. Otherwise it fills the
 * lists from the exchange files, sets the festivals, has the encyclopedia marked and selects the
 * kernel's categories, in that order.
 */
#include "options/logic/NewDatabaseFinish.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "core/CKdAusDirector.h"
#include "core/CKdAusMovie.h"
#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"

namespace {

// Switches the busy state on for a scope and off again on every way out of it, early returns and
// exceptions included. It keeps a reference, so the function given must outlive it; a copy would
// switch the state off twice.
class BusyWhile {
public:
    explicit BusyWhile(const std::function<void(bool)>& setBusy) : setBusy_(setBusy)
    {
        if (setBusy_)
            setBusy_(true);
    }
    ~BusyWhile()
    {
        if (setBusy_)
            setBusy_(false);
    }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;

private:
    const std::function<void(bool)>& setBusy_;
};

void FillLists(CKdBase& base, const std::vector<std::string>& files, const ExchangeFileSource* source)
{
    base.DirectorIdx().Clear();
    base.MovieIdx().Clear();
    base.Patterns().clear();

    ExchangeFileSource::Lists lists;
    // All files merge into the same lists before anything reaches the database. Without a source
    // each file is reported as not loaded, and the database ends up with empty lists.
    for (const std::string& path : files)
        if (source == nullptr || !source->LoadInto(path, lists))
            ShowMessageBox(NewDatabaseFinish::LoadFailure(path), kMbIconExclamation);

    for (const std::string& line : lists.directors) {
        auto director = std::make_unique<CKdAusDirector>();
        director->SetName(line);
        base.DirectorIdx().Add(std::move(director));
    }
    for (const std::string& line : lists.movies) {
        auto movie = std::make_unique<CKdAusMovie>();
        movie->SetText(line);
        base.MovieIdx().Add(std::move(movie));
    }
    base.Patterns() = lists.patterns;
    // The indexes are rebuilt once, after the last line has been added.
    base.DirectorIdx().Rebuild();
    base.MovieIdx().Rebuild();
}

void SelectCategories(CKdKernel& kernel, const std::vector<std::uint8_t>& ids)
{
    for (const auto& category : kernel.GetCategories())
        category->SetSelected(false);
    if (CKdCategory* first = kernel.FindCategory(1, true))
        first->SetSelected(true);
    for (const std::uint8_t id : ids) {
        // With ids 3, 7 and 10 the categories 1, 3 and 10 end up selected; 7 is passed over.
        if (id != 2 && id != 3 && id != 10)
            continue;
        if (CKdCategory* category = kernel.FindCategory(id, true))
            category->SetSelected(true);
    }
}

} // namespace

void NewDatabaseFinish::Run(CreateWizardContext& context, const Services& services)
{
    const BusyWhile busy(services.setBusy);
    std::error_code ignored;
    // The error code overload keeps a missing or locked file from throwing and stopping Finish.
    std::filesystem::remove(std::filesystem::path(kd::Cp1251ToUtf8(services.cacheFolder + "versions.htm")), ignored);

    // The prepared database is discarded and the file opened brings its own
    // settings: nothing shared may be changed for it.
    if (context.openExisting || context.base == nullptr)
        return;
    CKdBase& base = *context.base;
    FillLists(base, context.catalogueFiles, services.files);
    // Set before the encyclopedia is marked, because the marking reads the festivals from the
    // database.
    base.Festivals() = context.festivalIds;
    if (services.markEncyclopedia)
        services.markEncyclopedia(base);
    if (context.kernel != nullptr)
        SelectCategories(*context.kernel, context.categoryIds);
}

std::string NewDatabaseFinish::LoadFailure(const std::string& path)
{
    // The path is already Windows-1251, so only the fixed texts are converted before they are
    // joined.
    return kd::Utf8ToCp1251("Невозможно загрузить файл ") + path
           + kd::Utf8ToCp1251("! Некоторые шаблоны автовыделения работать не будут!");
}
