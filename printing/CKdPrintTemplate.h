#pragma once
// A print template (".kdp" in the Print folder): beyond title and modes its
// description holds the page formats and the styles of the eight kinds of
// printed text. It also makes what a print run prints: the programmes of the
// run's days, parts of the day and filter go to the style sheet one day at a
// time as a Print document, and the sheet's answer becomes a flat list of
// print items (a day heading, channel headings, programme entries) for the
// layout. For every page the sheet is asked once more for the page's header
// and footer texts.
//
// A style sheet that cannot be loaded is replaced, for the template's life,
// by "default.xsl" of the same folder.
//
// Collecting reads the database and completes the programmes' derived data,
// so it runs on the thread that owns the database.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "printing/CKdPrintItem.h"
#include "printing/CKdPrintLayout.h"
#include "printing/CKdPrintSection.h"
#include "printing/CKdTemplate.h"

class CKdBase;
class CKdTopic;
class ProgressSink;
struct ExportParams;

class CKdPrintTemplate : public CKdTemplate {
public:
    // The eight sections in the order of their names and of loading their
    // fonts.
    enum Section { kDay, kChannel, kTopic, kInfo, kComment, kTime, kHeader, kFooter, kSectionCount };
    static const std::array<std::string_view, kSectionCount>& SectionNames();

    // The collection's share of the print preparation's progress (0 to
    // 750); the layout goes on to 1000.
    static constexpr int kCollectedProgress = 750;

    struct PageTexts {
        std::string headerLeft, headerRight, footerLeft, footerRight;
    };

    bool LoadDescription(const std::string& path) override;
    // Replaces the page formats by those of the description.
    void LoadLayouts();
    // Reads the sections of the description; a later section of a name
    // replaces an earlier one, one of another name is left out.
    void LoadSections();

    const std::vector<CKdPrintLayout>& GetLayouts() const { return layouts_; }
    // Null when the description has no section of that name.
    const CKdPrintSection* GetSection(Section section) const;
    // The page format a run prints on: the one at the index; the first when
    // the index names none; the built-in A4 when the template has none.
    const CKdPrintLayout& ChooseLayout(int index) const;

    // Every print item of the run, appended day by day. Progress, when
    // given, runs from 0 to 750. False, with the list emptied, when a day
    // cannot be transformed.
    bool CollectPrograms(std::vector<CKdPrintItem>& items, const ExportParams& params, ProgressSink* progress);
    // One day's items: its programmes sorted (by channel order then start,
    // or by start then channel order when grouped by time) and transformed;
    // a day heading, then a channel heading at every change of channel
    // (none when grouped by time) and the entries. No programmes: nothing.
    bool MakeItems(std::vector<CKdPrintItem>& items, std::vector<CKdTopic*>& programmes,
                   const std::vector<std::uint32_t>& channelOrder, const ExportParams& params);
    // The style sheet's answer to the Print document of the programmes (none
    // for a page's texts) and the page number (-1 for the programme pass),
    // cleaned and loaded into the document. False when no sheet loads, the
    // transformation fails or its answer is no XML document.
    bool Transform(const ExportParams& params, const std::vector<CKdTopic*>* programmes, int page,
                   kd::XmlDocument& document);
    // The Print document handed to the style sheet, built as a tree while
    // its programmes are written; false when their text makes no document.
    bool BuildDocument(const ExportParams& params, const std::vector<CKdTopic*>* programmes, int page,
                       kd::XmlDocument& document) const;
    // The header and footer texts of the page, each ending before its first
    // backslash-n pair; false, leaving the texts, when the transformation
    // fails.
    bool GetPageTexts(const ExportParams& params, int page, PageTexts& texts);

    // Each channel id's place in the database's channel order (by the
    // entries' order numbers, then titles) from 1; 0 for channels the
    // database has no entry of.
    static std::vector<std::uint32_t> ChannelOrder(const CKdBase& base);

private:
    std::array<std::optional<CKdPrintSection>, kSectionCount> sections_;
    std::vector<CKdPrintLayout> layouts_;
};
