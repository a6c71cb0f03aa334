/*
 * Turns command-line arguments into an export of programmes and carries it out. Parse checks that
 * the arguments are complete and fit together, and gives either a command or an error text. Run
 * reads the kernel, then the database, which needs the kernel, and gathers everything in
 * ExportParams before it writes through JTV or a template. Text goes in as Windows-1251 and
 * messages come back as UTF-8. The params hold plain pointers to objects local to Run, so these
 * must live until the export is written.
 */
#include "ExportCommand.h"

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdCatalogueLookup.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/text/Cp1251.h"
#include "printing/CKdExportTemplate.h"
#include "printing/ExportOutput.h"
#include "printing/ExportParams.h"
#include "printing/JtvExport.h"
#include "tools/source/DayText.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/DefaultFilters.h"

namespace fs = std::filesystem;

namespace {

// Modes from this id on show the encyclopedia's films.
constexpr std::int32_t kFirstCatalogueMode = 100;

std::optional<std::int32_t> ParseMode(const std::string& text)
{
    std::size_t used = 0;
    try {
        const long mode = std::stol(text, &used);
        // stol stops at the first character it cannot use, so "12x" is caught by comparing the
        // length used. It throws when there is no number or one too large for a long, which also
        // ends as no value.
        if (used == text.size() && mode >= INT32_MIN && mode <= INT32_MAX)
            return static_cast<std::int32_t>(mode);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::vector<CKdFilter> ExportFilters(const kd::SettingsStore& settings)
{
    // One stored filter is enough to leave the default ones out. Those are made in a store in
    // memory, so the user's settings stay as they are.
    std::vector<CKdFilter> filters = CKdFilter::LoadListFromRegistry(settings, CKdFilter::kExportSection);
    if (!filters.empty())
        return filters;
    // As printing and exporting do when there are none yet.
    kd::MemorySettingsStore defaults;
    CreateDefaultExportFilters(defaults);
    return CKdFilter::LoadListFromRegistry(defaults, CKdFilter::kExportSection);
}

} // namespace

std::optional<ExportCommand> ExportCommand::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    ExportCommand command;
    // Separate flags record what was given, since mode 0 is itself a value the user may ask for.
    bool first = false, last = false, mode = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Every option except --jtv takes a value. The second branch below refuses one at the end
        // of the list, so the later branches can read arguments[++i] without passing the end. The
        // value is taken as it is, even if it starts with a dash.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--jtv") {
            command.jtv = true;
        } else if (argument.starts_with("--") && !hasValue) {
            error = argument + " wants a value";
            return std::nullopt;
        } else if (argument == "--home") {
            command.home = arguments[++i];
        } else if (argument == "--database") {
            command.database = arguments[++i];
        } else if (argument == "--first" || argument == "--last") {
            const std::optional<std::time_t> day = ParseDayText(arguments[++i]);
            if (!day) {
                error = "not a date: " + arguments[i];
                return std::nullopt;
            }
            (argument == "--first" ? command.firstDay : command.lastDay) = *day;
            (argument == "--first" ? first : last) = true;
        } else if (argument == "--template") {
            command.templateFile = arguments[++i];
        } else if (argument == "--mode") {
            const std::optional<std::int32_t> id = ParseMode(arguments[++i]);
            if (!id) {
                error = "not a mode id: " + arguments[i];
                return std::nullopt;
            }
            command.mode = *id;
            mode = true;
        } else if (argument == "--today") {
            command.today = ParseNoonText(arguments[++i]);
            if (!command.today) {
                error = "not a date: " + arguments[i];
                return std::nullopt;
            }
        } else if (argument == "--filter") {
            command.filter = kd::Utf8ToCp1251(arguments[++i]);
        } else if (argument.starts_with("-") || !command.output.empty()) {
            // Reached by an unknown option that has something after it, by a single-dash argument
            // and by a second output name.
            error = "unexpected argument: " + argument;
            return std::nullopt;
        } else {
            command.output = argument;
        }
    }
    // The first problem found is the one reported. The second test compares two booleans, which
    // are equal when neither kind of export was chosen or both were, so --jtv with --mode fails
    // there. What remains for the third is --template or --mode alone. Equal first and last days
    // pass and export one day.
    if (command.home.empty() || command.database.empty() || !first || !last || command.output.empty())
        error = "--home, --database, --first, --last and OUT are needed";
    else if (command.jtv == (!command.templateFile.empty() || mode))
        error = "either --jtv or --template with --mode";
    else if (!command.jtv && (command.templateFile.empty() || !mode))
        error = "--template and --mode go together";
    else if (command.lastDay < command.firstDay)
        error = "the last day is before the first";
    // The error text must come in empty, as any text already in it would count as a failure here.
    if (!error.empty())
        return std::nullopt;
    return command;
}

bool ExportCommand::Run(const kd::SettingsStore& settings, std::vector<std::string>& messages) const
{
    const auto fail = [&messages](std::string text) {
        messages.push_back(std::move(text));
        return false;
    };
    std::unique_ptr<CKdKernel> kernel = CKdKernel::ReadFile(home / CKdKernel::kFileName);
    if (!kernel)
        return fail(home.string() + " has no kernel file");
    std::unique_ptr<CKdBase> base;
    try {
        DatabaseFile::Times times;
        base = DatabaseFile(kernel.get()).Load(database, times);
    } catch (const std::exception& failure) {
        return fail("cannot read " + database.string() + ": " + failure.what());
    }

    ExportParams params;
    params.Base = base.get();
    params.Kernel = kernel.get();
    params.Settings = &settings;
    params.DayChoice = 2;
    params.PartMode = 0;
    params.FirstDay = firstDay;
    params.LastDay = lastDay;
    params.OutputPath = kd::Utf8ToCp1251(output.string());
    if (filter) {
        // The first title that matches, upper and lower case being alike, is used. It is copied
        // because the list ends with the loop. A name without a match stops the export, so that it
        // does not silently run unfiltered.
        for (const CKdFilter& candidate : ExportFilters(settings))
            if (kd::EqualsNoCase(candidate.GetTitle(), *filter)) {
                params.Filter = std::make_unique<CKdFilter>(candidate);
                break;
            }
        if (!params.Filter)
            return fail("no export filter \"" + kd::Cp1251ToUtf8(*filter) + "\"");
    }

    // This way returns before any template or encyclopedia is loaded. Problems are passed on
    // whether or not the file was written.
    if (jtv) {
        params.ModeIndex = 0;
        params.TemplateName = kd::Utf8ToCp1251("JTV - Формат для поддержки тв-тюнеров");
        std::vector<std::string> problems;
        const bool written = ExportJtv(params, &problems);
        for (const std::string& problem : problems)
            messages.push_back(kd::Cp1251ToUtf8(problem));
        return written;
    }

    auto exporter = std::make_unique<CKdExportTemplate>();
    if (!exporter->LoadDescription(kd::Utf8ToCp1251(templateFile.string())))
        return fail("cannot read the template " + templateFile.string());
    params.ModeIndex = exporter->FindMode(mode);
    // A template without modes is accepted with mode 0 only; the index then stays negative and the
    // mode code is 0. Where the template has modes, the one asked for must be among them, 0
    // included.
    if (params.ModeIndex < 0 && !(mode == 0 && exporter->GetModeIds().empty()))
        return fail("the template has no mode " + std::to_string(mode));
    params.ModeCode = params.ModeIndex >= 0 ? mode : 0;

    // Declared outside the block below because params.Catalogue points at the lookup, which needs
    // the catalogue until WriteExport is done.
    std::shared_ptr<CKdCatIndexes> indexes;
    std::unique_ptr<CKdCatalogue> catalogue;
    std::optional<CKdCatalogueLookup> films;
    const fs::path catalogueFile = home / CKdCatalogue::kFileName;
    std::error_code missing;
    // Given an error code, exists returns false instead of throwing. A missing encyclopedia is
    // passed over without a message, while one that cannot be read adds a message; the export goes
    // on in both cases.
    if (params.ModeCode >= kFirstCatalogueMode && fs::exists(catalogueFile, missing)) {
        try {
            // The indexes are loaded through the store of the catalogue that shares them, so the
            // catalogue is made first. The pointer in params is set last, so a failure on the way
            // leaves no half-loaded encyclopedia in use.
            indexes = std::make_shared<CKdCatIndexes>();
            catalogue = std::make_unique<CKdCatalogue>(indexes, catalogueFile, CKdStore::kModeRead);
            indexes->Load(catalogue->Store());
            catalogue->LoadArrays();
            films.emplace(*catalogue);
            params.Catalogue = &*films;
        } catch (const std::exception& failure) {
            messages.push_back("the encyclopedia cannot be read, exporting without it: " + std::string(failure.what()));
        }
    }

    // Ownership passes to params here, so the template's modes had to be looked up before.
    params.Template = std::move(exporter);
    std::vector<std::string> problems;
    const bool written = ExportOutput::WriteExport(params, nullptr, problems);
    for (const std::string& problem : problems)
        messages.push_back(kd::Cp1251ToUtf8(problem));
    return written;
}
