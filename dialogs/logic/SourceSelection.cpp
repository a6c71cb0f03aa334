/*
 * Holds a working copy of the automatic loading choices while they are edited. The constructor
 * reads the kernel's experts and advisers into sorted entries and sets of pointers; the Set
 * methods and ChooseMode change only those sets and the mode, the display methods read them, and
 * Apply writes them back. The sets are keyed by object address, so the kernel must keep the same
 * objects for as long as this one is used. The mode is held twice: connectionType_ is the one in
 * force, modeEntry_ the one shown, and the two can differ.
 */
#include "dialogs/logic/SourceSelection.h"

#include <algorithm>

#include "core/CKdAdviser.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/XmlText.h"
#include "dialogs/DialogTexts.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Cp1251.h"

namespace {

constexpr std::uint16_t kProgrammes = KD_DATA_PROGRAMS;
constexpr std::uint16_t kAnnouncements = KD_DATA_ANNOUNCES;
constexpr std::uint16_t kReviews = KD_DATA_REVIEWS;
constexpr std::uint16_t kOnline = KD_DATA_ONLINE;

constexpr const char* kConnections = "Settings\\Connections";
constexpr const char* kConnectionType = "ConnectionType";
constexpr int kDefaultConnectionType = 2;

std::string Text(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

std::size_t Index(SourceSelection::Category category) { return static_cast<std::size_t>(category); }

bool Delivers(const CKdExpert& expert, std::uint16_t types) { return (expert.GetDataTypes() & types) != 0; }

// Position of a type in kModeTypes {4, 1, 2, 3}: type 4 gives entry 0, type 2 gives entry 2. An
// unknown type would give 4, one past the end, so callers pass only 1 to 4.
std::size_t EntryOfType(int type)
{
    const auto& types = SourceSelection::kModeTypes;
    return static_cast<std::size_t>(std::find(types.begin(), types.end(), type) - types.begin());
}

} // namespace

// connectionType_ is declared before modeEntry_ and so is initialised first, which lets modeEntry_
// be derived from the corrected value: a stored 7 becomes type 2 and entry 2.
SourceSelection::SourceSelection(CKdKernel& kernel, std::int32_t connectionType)
    : kernel_(kernel),
      connectionType_(connectionType >= 1 && connectionType <= kOwnChoice ? connectionType : kDefaultConnectionType),
      modeEntry_(EntryOfType(connectionType_))
{
    for (const std::shared_ptr<CKdExpert>& shared : kernel.GetExperts()) {
        CKdExpert* expert = shared.get();
        // An expert with rating 0 gets no entry and joins no list here, so Apply writes 0 to its
        // switches unless ChooseMode has listed it in the meantime.
        if (expert == nullptr || expert->GetRating() == 0)
            continue;
        const std::uint16_t flags = expert->GetAutoLoad();
        const bool allowed = expert->IsAllowed();
        // An expert that delivers programmes and reviews passes this test and the one for reviews,
        // and gets an entry in both categories. A stored switch counts only for an allowed expert
        // that delivers that kind of data.
        if (Delivers(*expert, kProgrammes | kAnnouncements)) {
            if (allowed && Delivers(*expert, kProgrammes) && (flags & kProgrammes) != 0)
                programmes_.insert(expert);
            if (allowed && Delivers(*expert, kAnnouncements) && (flags & kAnnouncements) != 0)
                announcements_.insert(expert);
            // Acceptance is taken over even for an expert that is not allowed or loads nothing, so
            // that SetListed does not ask about it again.
            if ((flags & CKdExpert::kAutoLoadAccepted) != 0)
                accepted_.insert(expert);
            entries_[Index(Category::Programmes)].push_back({Category::Programmes, expert, nullptr, expert->GetTitle()});
        }
        if (Delivers(*expert, kReviews)) {
            if (allowed && (flags & kReviews) != 0)
                reviews_.insert(expert);
            entries_[Index(Category::Reviews)].push_back({Category::Reviews, expert, nullptr, expert->GetTitle()});
        }
    }
    for (const auto& adviser : kernel.GetAdvisers()) {
        if (adviser->GetAutoLoad() != 0)
            advices_.insert(adviser.get());
        entries_[Index(Category::Advices)].push_back({Category::Advices, nullptr, adviser.get(), adviser->GetTitle()});
    }
    for (auto& entries : entries_)
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return kd::CompareAlphabetical(a.title, b.title) < 0;
        });
}

std::int32_t SourceSelection::StoredConnectionType(const kd::SettingsStore& settings)
{
    return settings.GetNumber(kConnections, kConnectionType, kDefaultConnectionType);
}

std::string SourceSelection::CategoryTitle(Category category)
{
    switch (category) {
    case Category::Programmes: return Text(dialog_texts::kProgrammesCategory);
    case Category::Advices: return Text(dialog_texts::kAdvicesCategory);
    case Category::Reviews: return Text(dialog_texts::kReviewsCategory);
    }
    return {};
}

const std::vector<SourceSelection::Entry>& SourceSelection::GetEntries(Category category) const
{
    return entries_[Index(category)];
}

// Reads the adviser for Advices and the expert for the other categories, so the entry must carry
// the pointer that matches its category. A source that does not load has the same image whether
// selected or not.
SourceSelection::Images SourceSelection::ImagesOf(const Entry& entry) const
{
    switch (entry.category) {
    case Category::Programmes:
        return LoadsProgrammes(*entry.expert) || LoadsAnnouncements(*entry.expert) ? Images {2, 3} : Images {4, 4};
    case Category::Reviews:
        return LoadsReviews(*entry.expert) ? Images {5, 6} : Images {7, 7};
    case Category::Advices:
        return LoadsAdvices(*entry.adviser) ? Images {8, 9} : Images {10, 10};
    }
    return {4, 4};
}

bool SourceSelection::Wanted(const CKdExpert& expert) const { return expert.GetNeedsRun() != 0 || IsAccepted(expert); }

SourceSelection::Boxes SourceSelection::BoxesFor(Category category, const Entry* entry) const
{
    Boxes boxes;
    // A category node shows only the general box, disabled and unchecked, with the text for Data.
    if (entry == nullptr) {
        boxes.general.shown = true;
        return boxes;
    }
    switch (category) {
    case Category::Programmes: {
        const CKdExpert& expert = *entry->expert;
        const bool online = Delivers(expert, kOnline);
        boxes.programmes.shown = boxes.announcements.shown = true;
        // For a source that is not online both boxes stay visible but disabled and unchecked, as
        // Box starts out.
        if (online) {
            boxes.programmes.enabled = Delivers(expert, kProgrammes);
            // A listed source that is neither needed nor accepted shows an empty box, though it
            // stays in programmes_ and Apply still writes its switch.
            boxes.programmes.checked = Wanted(expert) && LoadsProgrammes(expert);
            boxes.announcements.enabled = Delivers(expert, kAnnouncements);
            boxes.announcements.checked = Wanted(expert) && LoadsAnnouncements(expert);
        }
        break;
    }
    case Category::Reviews: {
        const bool online = Delivers(*entry->expert, kOnline);
        // The values are shown, enabled and checked, in that order.
        boxes.general = {true, online, online && LoadsReviews(*entry->expert)};
        boxes.text = GeneralText::Reviews;
        break;
    }
    case Category::Advices:
        boxes.general = {true, true, LoadsAdvices(*entry->adviser)};
        boxes.text = GeneralText::Advices;
        break;
    }
    return boxes;
}

// Shared by SetProgrammes and SetAnnouncements, which differ only in the list and the question.
// Only ticking can ask; clearing a box goes straight through.
bool SourceSelection::SetListed(std::set<const CKdExpert*>& list, CKdExpert& expert, bool on, const char* question,
                                const std::function<bool(const char*)>& confirm)
{
    if (on) {
        // Asks only if the kernel does not need the source and neither its stored switches nor
        // this dialog hold an acceptance. Since a yes goes into accepted_, ticking the other box
        // of the same source does not ask again.
        const bool needsAsking = expert.GetNeedsRun() == 0
                                 && (expert.GetAutoLoad() & CKdExpert::kAutoLoadAccepted) == 0 && !IsAccepted(expert);
        if (needsAsking) {
            if (!confirm(question))
                return false;
            accepted_.insert(&expert);
        }
        list.insert(&expert);
    } else {
        // The acceptance stays in accepted_, so ticking the box again in this dialog asks nothing.
        list.erase(&expert);
    }
    // The mode in force changes too, not just the entry shown. If type 2 was in force, choosing it
    // again now counts as another mode, so it asks and rebuilds the lists.
    connectionType_ = kOwnChoice;
    modeEntry_ = EntryOfType(kOwnChoice);
    return true;
}

bool SourceSelection::SetProgrammes(CKdExpert& expert, bool on, const std::function<bool(const char*)>& confirm)
{
    return SetListed(programmes_, expert, on, dialog_texts::kNotNeededProgrammes, confirm);
}

bool SourceSelection::SetAnnouncements(CKdExpert& expert, bool on, const std::function<bool(const char*)>& confirm)
{
    return SetListed(announcements_, expert, on, dialog_texts::kNotNeededAnnouncements, confirm);
}

void SourceSelection::SetReviews(CKdExpert& expert, bool on)
{
    if (on)
        reviews_.insert(&expert);
    else
        reviews_.erase(&expert);
}

void SourceSelection::SetAdvices(CKdAdviser& adviser, bool on)
{
    if (on)
        advices_.insert(&adviser);
    else
        advices_.erase(&adviser);
}

bool SourceSelection::ChooseMode(std::size_t entry, const std::function<bool(const char*)>& confirm)
{
    if (entry >= kModeTypes.size())
        return false;
    const int type = kModeTypes[entry];
    // Choosing the own choice moves only the entry shown. With type 2 in force, entry 0 is then
    // shown while connectionType_ stays 2, and going back to entry 2 neither asks nor rebuilds, as
    // the lists still belong to type 2.
    if (type == kOwnChoice || type == connectionType_) {
        modeEntry_ = entry;
        return true;
    }
    if (!confirm(dialog_texts::kModeChange)) {
        // Falls back to the mode in force, which need not be the entry shown before: with type 2
        // in force and entry 0 shown, a refusal shows entry 2.
        modeEntry_ = EntryOfType(connectionType_);
        return false;
    }
    connectionType_ = type;
    modeEntry_ = entry;
    // Only the three lists that the policies decide are emptied; accepted_ and advices_ keep the
    // user's choices.
    programmes_.clear();
    announcements_.clear();
    reviews_.clear();
    for (const std::shared_ptr<CKdExpert>& expert : kernel_.GetExperts()) {
        if (!expert)
            continue;
        // A policy's answer counts only for kinds of data the expert delivers, the same limit the
        // constructor sets for stored switches.
        const std::uint16_t loads = expert->AutoLoadByPolicy(type);
        if (Delivers(*expert, kProgrammes) && (loads & kProgrammes) != 0)
            programmes_.insert(expert.get());
        if (Delivers(*expert, kAnnouncements) && (loads & kAnnouncements) != 0)
            announcements_.insert(expert.get());
        if (Delivers(*expert, kReviews) && (loads & kReviews) != 0)
            reviews_.insert(expert.get());
    }
    return true;
}

std::string SourceSelection::SummaryXml(Category category) const
{
    struct Pair {
        std::string title;
        const char* value;
    };
    std::vector<Pair> pairs;
    switch (category) {
    case Category::Programmes:
        for (const Entry& entry : entries_[Index(Category::Programmes)]) {
            const CKdExpert& expert = *entry.expert;
            const bool programmes = LoadsProgrammes(expert), announcements = LoadsAnnouncements(expert);
            // A source that is listed but neither needed nor accepted is left out, in line with
            // its empty boxes in BoxesFor.
            if (!Wanted(expert) || !(programmes || announcements))
                continue;
            pairs.push_back({expert.GetTitle(), programmes && announcements ? dialog_texts::kValueBoth
                                                : programmes                ? dialog_texts::kValueProgrammes
                                                                            : dialog_texts::kValueAnnouncements});
        }
        break;
    case Category::Advices:
        for (const Entry& entry : entries_[Index(Category::Advices)])
            if (LoadsAdvices(*entry.adviser))
                pairs.push_back({entry.adviser->GetTitle(), dialog_texts::kValueAdvices});
        break;
    case Category::Reviews:
        // Unlike for programmes, an acceptance does not count here: a review source appears only
        // when the kernel needs it.
        for (const Entry& entry : entries_[Index(Category::Reviews)])
            if (LoadsReviews(*entry.expert) && entry.expert->GetNeedsRun() != 0)
                pairs.push_back({entry.expert->GetTitle(), dialog_texts::kValueReviews});
        break;
    }
    // Compares the titles byte by byte, not with CompareAlphabetical as the entries are, so "Z"
    // comes before "a" and the order can differ from that of GetEntries.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.title < b.title; });

    // Without pairs the result is still a complete document with an empty Pairs element.
    std::string xml = "<Data>\n  <Pairs Title=\"" + Text(dialog_texts::kSummaryTitle) + "\">\n";
    for (const Pair& pair : pairs) {
        xml += "    <Pair>\n      <Title>";
        // A "&" or "<" in a title would break the XML, so titles are escaped. The fixed texts go
        // through Text, which turns them from UTF-8 into the Windows-1251 of the titles.
        xml += EscapeXmlText(pair.title);
        xml += "</Title>\n      <Value>";
        xml += Text(pair.value);
        xml += "</Value>\n    </Pair>\n";
    }
    xml += "  </Pairs>\n</Data>";
    return xml;
}

void SourceSelection::Apply(kd::SettingsStore& settings) const
{
    for (const std::shared_ptr<CKdExpert>& expert : kernel_.GetExperts()) {
        if (!expert)
            continue;
        // Built from zero, so a bit that is not set again below is lost when SetAutoLoad replaces
        // the switches.
        std::uint16_t flags = 0;
        if (LoadsProgrammes(*expert))
            flags |= kProgrammes;
        if (LoadsAnnouncements(*expert))
            flags |= kAnnouncements;
        if (LoadsReviews(*expert))
            flags |= kReviews;
        // Acceptance is kept only together with a programme or announcement switch: both with
        // acceptance give 1 + 2 + 0x40 = 0x43. An accepted source with both boxes cleared loses
        // the mark, and a later dialog asks about it again if it is still not needed.
        if ((flags & (kProgrammes | kAnnouncements)) != 0 && IsAccepted(*expert))
            flags |= CKdExpert::kAutoLoadAccepted;
        expert->SetAutoLoad(flags);
    }
    for (const auto& adviser : kernel_.GetAdvisers())
        adviser->SetAutoLoad(LoadsAdvices(*adviser) ? 1 : 0);
    // Stores the type of the entry shown, not connectionType_: if type 2 is in force but the own
    // choice was picked last, 4 is written.
    settings.SetNumber(kConnections, kConnectionType, kModeTypes[modeEntry_]);
}
