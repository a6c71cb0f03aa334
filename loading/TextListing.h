#pragma once
// The layout both text listings share, and what their readers share. A file
// is a format line, an empty line, then blocks separated by empty lines:
// each a first line that names the block, then programme lines, a
// programme line followed by its description lines (longer than two
// characters, beginning with two tabs). Typographic marks are made plain
// before a line is looked at.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "loading/ListingBlock.h"
#include "loading/ListingContext.h"
#include "loading/ListingSource.h"
#include "loading/ListingWindow.h"

class CKdLoaded;
class CKdLocale;
class ListingChannels;

class TextListingReader {
protected:
    explicit TextListingReader(ListingContext& context) : context_(context) {}
    virtual ~TextListingReader() = default;

    // Reads the file through the hooks below. False for a file of another
    // format and when the job was cancelled (tested before each line; the
    // current block then ends unfinished).
    bool ReadFile(const std::filesystem::path& path, std::string_view formatLine, CKdLoaded* loaded,
                  const ListingSource& source);

    // The first line of a block: decides skip_ and takes the entry.
    virtual void StartBlock(const std::string& line) = 0;
    // A programme line of a block not skipped that the source and the
    // entry take. description: the description lines' texts after the tabs,
    // joined by line feeds, trimmed.
    virtual void ProgrammeLine(const std::string& line, const std::string& description) = 0;
    // An empty line or the end of the file.
    virtual void EndBlock() = 0;

    // Takes the channel's entry for the block; false when the expert's
    // condition blocks the channel.
    bool TakeEntry(const CKdLocale& locale, std::uint32_t expertId);
    // The block into the job's lists, unless skipped; it is empty afterwards.
    // A block the listing rules drop is noted.
    void FinishBlock(long zoneOffset, bool plausibility);
    // Notes of refused lines (UTF-8, "%s" for the line).
    static constexpr const char* kImpossibleDate = "Блок пропущен: недопустимая дата в заголовке \"%s\".";
    static constexpr const char* kImpossibleTime = "Строка пропущена: недопустимое время \"%s\".";
    // Writes the note with the line to the logs (Note).
    void NoteRefused(const char* note, const std::string& line);
    // Writes the text (Windows-1251) to the context's log and, while the
    // file's expert has its log switched on, to the expert's run log.
    void Note(const std::string& text);
    // A file of which fewer than one taken block or line in five lay outside
    // the announced period covers it.
    static void NoteCoverage(CKdLoaded* loaded, int taken, int outside);

    ListingContext& context_;
    // Set while a file is read.
    const ListingChannels* channels_ = nullptr;
    CKdLoaded* loaded_ = nullptr;
    ListingSource source_;
    ListingWindow window_;
    ListingBlock block_;
    ExpertRunLog expertLog_; // opened at the first note
    bool skip_ = true;
    // The entry of the current block.
    bool subscribed_ = false;
    bool derived_ = false;
    std::int32_t minutes_ = 0;
};
