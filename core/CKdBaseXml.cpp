// The Database element of the settings file.

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/XmlText.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

// Turns the database settings into a Database element and reads them back, with one packed flag
// word, autoSelectFlags_, holding the on/off criteria. GetXml writes the sections in a fixed order
// and leaves out those whose list is empty. LoadXml walks the child elements in document order
// and, with apply off, makes its checks without storing into the members. Order matters on
// loading: AutoSelect assigns the whole flag word, while Festivals, Movies and Directors add their
// own bits to it afterwards. The constants below are the bit positions both directions must agree
// on.
constexpr int kYearBit = 4;
// Bands take bits 4 to 8, directly below the regions at 9 to 16, so a sixth band would collide
// with the first region.
constexpr int kYearBands = 5;
constexpr int kRegionBit = 9;
// The index is the offset from kRegionBit: "North America" is index 2, hence bit 11. Reordering or
// renaming entries changes the meaning of stored flags or makes existing files fail to load.
constexpr const char* kRegions[] = {"USSR", "exUSSR", "North America", "South America",
                                    "Africa", "Asia", "East Europe", "West Europe"};

struct NamedBit {
    const char* name;
    int bit;
};
// Used only for loading. GetXml repeats these names and bit numbers in its format call, so a
// change here has to be made there as well.
constexpr NamedBit kSwitches[] = {{"Hits", 17}, {"Voted", 18}, {"Classical", 19}, {"Silent", 3}, {"BlackWhite", 2}};
constexpr int kNominationsBit = 0;
constexpr int kAllWorksBit = 1;
constexpr int kDirectorsIgnoreBit = 20;
constexpr int kMoviesIgnoreBit = 21;

// Returns long because the results go straight to %ld in the format calls.
long Bit(std::uint32_t flags, int bit) { return static_cast<long>((flags >> bit) & 1u); }

std::uint32_t Mask(int bit) { return std::uint32_t{1} << bit; }

// A missing attribute reads as 0, which the callers reading an ID then refuse.
long ReadNumberAttribute(const kd::XmlNode& element, const char* name)
{
    const auto value = element.Attribute(name);
    return value ? kd::ReadDecimal(*value) : 0;
}

// A switch is on when present with any value but "0".
bool IsSwitchOn(const kd::XmlNode& element, const char* name)
{
    // An attribute that is present but empty therefore counts as on, and a missing one as off.
    const auto value = element.Attribute(name);
    return value && *value != "0";
}

// A nested element's lines, each indented by four blanks, with a line feed.
std::string Indented(std::string text)
{
    // The replacement only reaches lines that follow a line feed, so the first line gets its
    // blanks separately: "a\nb" becomes "    a\n    b\n". The text should not end in a line feed
    // itself, or a line of bare blanks would follow.
    kd::Replace(text, "\n", "\n    ");
    return "    " + text + "\n";
}

} // namespace

// The categories belong to the caller and only their selection is exported. Flags tied to a list,
// such as IgnoreRestrictions, are written with that list and so do not appear when it is empty.
std::string CKdBase::GetXml(const std::vector<std::unique_ptr<CKdCategory>>& categories) const
{
    const std::uint32_t flags = autoSelectFlags_;
    std::string out = kd::Format("<Database AutoCleanArchive=\"%ld\" ArchiveSize=\"%ld\">\n",
                                 static_cast<long>(autoCleanArchive_), static_cast<long>(archiveSize_));
    // A section that is left out is not the same as an empty one: LoadXml keeps the current list
    // when the element is absent and clears it when the element is there without children.
    if (!locales_.empty()) {
        out += "  <Channels>\n";
        for (const auto& locale : locales_)
            out += Indented(locale->GetXml());
        out += "  </Channels>\n";
    }

    // Written whatever the flags, so that criteria all switched off survive
    // an export and import.
    std::string years;
    // One character per band, lowest bit first: with only bits 4 and 6 set the result is "X-X--".
    // The length is always kYearBands, which LoadXml insists on.
    for (int k = 0; k < kYearBands; ++k)
        years += Bit(flags, kYearBit + k) != 0 ? 'X' : '-';
    out += kd::Format("  <AutoSelect Hits=\"%ld\" Voted=\"%ld\" Classical=\"%ld\" Silent=\"%ld\" BlackWhite=\"%ld\" "
                      "Years=\"%s\">\n",
                      Bit(flags, 17), Bit(flags, 18), Bit(flags, 19), Bit(flags, 3), Bit(flags, 2), years.c_str());
    for (int k = 0; k < static_cast<int>(std::size(kRegions)); ++k) {
        if (Bit(flags, kRegionBit + k) != 0)
            out += kd::Format("    <Region Name=\"%s\"/>\n", kRegions[k]);
    }
    out += "  </AutoSelect>\n";

    // Checked beforehand so that no empty Categories element is written; on loading, that element
    // would deselect every category.
    const bool anySelected = std::any_of(categories.begin(), categories.end(),
                                         [](const auto& category) { return category->IsSelected(); });
    if (anySelected) {
        out += "  <Categories>\n";
        // The ID is what LoadXml matches on. The title is for the reader and is ignored on import,
        // but still needs escaping as it may hold markup characters.
        for (const auto& category : categories) {
            if (category->IsSelected())
                out += kd::Format("    <Category ID=\"%ld\">%s</Category>\n", static_cast<long>(category->GetId()),
                                  EscapeXmlText(category->GetTitle()).c_str());
        }
        out += "  </Categories>\n";
    }
    if (!festivals_.empty()) {
        out += kd::Format("  <Festivals Nominations=\"%ld\" AllWorks=\"%ld\">\n", Bit(flags, kNominationsBit),
                          Bit(flags, kAllWorksBit));
        // Widened to long to match %ld, since the ID is a 16-bit value.
        for (const std::uint16_t id : festivals_)
            out += kd::Format("    <Festival ID=\"%ld\"/>\n", static_cast<long>(id));
        out += "  </Festivals>\n";
    }
    if (!movieIdx_.Entries().empty()) {
        out += kd::Format("  <Movies IgnoreRestrictions=\"%ld\">\n", Bit(flags, kMoviesIgnoreBit));
        for (const auto& movie : movieIdx_.Entries())
            out += Indented(movie->GetXml());
        out += "  </Movies>\n";
    }
    if (!directorIdx_.Entries().empty()) {
        out += kd::Format("  <Directors IgnoreRestrictions=\"%ld\">\n", Bit(flags, kDirectorsIgnoreBit));
        for (const auto& director : directorIdx_.Entries())
            out += Indented(director->GetXml());
        out += "  </Directors>\n";
    }
    // Keywords and patterns are free text, so they are escaped; LoadXml takes them back through
    // the node's text.
    if (!keywords_.empty()) {
        out += "  <Keywords>\n";
        for (const auto& keyword : keywords_)
            out += "    <Keyword>" + EscapeXmlText(keyword) + "</Keyword>\n";
        out += "  </Keywords>\n";
    }
    if (!patterns_.empty()) {
        out += "  <Patterns>\n";
        for (const auto& pattern : patterns_)
            out += "    <Pattern>" + EscapeXmlText(pattern) + "</Pattern>\n";
        out += "  </Patterns>\n";
    }
    // No line feed at the end, so the caller decides what follows.
    out += "</Database>";
    return out;
}

// Returns false at the first value it refuses. With apply set, sections handled before that point
// have already been stored, so a run with apply off is the way to learn beforehand whether the
// element is acceptable. Sections and attributes that are absent mostly leave the current settings
// as they are.
bool CKdBase::LoadXml(const kd::XmlNode& element, const KernelLookup& kernel,
                      std::vector<std::unique_ptr<CKdCategory>>& categories, bool apply)
{
    // Presence is tested first because IsSwitchOn alone would read a missing attribute as off and
    // overwrite the current setting.
    if (apply && element.Attribute("AutoCleanArchive"))
        autoCleanArchive_ = IsSwitchOn(element, "AutoCleanArchive") ? 1 : 0;
    if (const auto size = element.Attribute("ArchiveSize")) {
        const long weeks = kd::ReadDecimal(*size);
        // A result of 0 is accepted only for the exact text "0", which separates a real zero from
        // text that merely reads as zero. Even "00" is refused.
        if (weeks == 0 && *size != "0")
            return false;
        if (apply)
            archiveSize_ = static_cast<std::uint16_t>(weeks);
    }

    // An element with a name not handled below is skipped without an error.
    for (const kd::XmlNode& child : element.ChildElements()) {
        const std::string name = child.Name();
        if (name == "Channels") {
            if (apply) {
                // Entries of channels that still have programmes stay: the
                // programmes are shown with their entry.
                std::unordered_set<std::uint16_t> used;
                // Collects the channels of units that have topics; their entries survive the erase
                // below, all others go.
                for (const auto& unit : units_) {
                    if (!unit->Topics().empty())
                        used.insert(unit->GetChannel());
                }
                std::erase_if(locales_, [&used](const auto& locale) { return used.count(locale->GetChannel()) == 0; });
            }
            for (const kd::XmlNode& node : child.ChildElements("Channel")) {
                auto locale = std::make_unique<CKdLocale>();
                if (!locale->LoadXml(node, kernel, apply))
                    return false;
                if (!apply)
                    continue;
                // An entry kept above, or an earlier one in the same file, is replaced in place
                // when its channel turns up again. There is thus no second entry for it, its
                // position stays, and the last one read wins.
                const auto same = std::find_if(locales_.begin(), locales_.end(), [&locale](const auto& kept) {
                    return kept->GetChannel() == locale->GetChannel();
                });
                if (same != locales_.end())
                    *same = std::move(locale);
                else
                    locales_.push_back(std::move(locale));
            }
        } else if (name == "AutoSelect") {
            // Starts from zero, so a switch, band or region not mentioned ends up off, whatever it
            // was before.
            std::uint32_t flags = 0;
            for (const NamedBit& named : kSwitches) {
                if (IsSwitchOn(child, named.name))
                    flags |= Mask(named.bit);
            }
            if (const auto years = child.Attribute("Years")) {
                // The length is checked before indexing. Within the string only 'X' switches a
                // band on; any other character leaves it off.
                if (years->size() != kYearBands)
                    return false;
                for (int k = 0; k < kYearBands; ++k) {
                    if ((*years)[static_cast<std::size_t>(k)] == 'X')
                        flags |= Mask(kYearBit + k);
                }
            }
            for (const kd::XmlNode& region : child.ChildElements("Region")) {
                const std::string regionName = region.Attribute("Name").value_or("");
                // The comparison is exact, including case. A Region without a Name becomes an
                // empty string, matches nothing and is refused.
                const auto found = std::find(std::begin(kRegions), std::end(kRegions), regionName);
                if (found == std::end(kRegions))
                    return false;
                flags |= Mask(kRegionBit + static_cast<int>(found - std::begin(kRegions)));
            }
            // Stored only once the whole element has passed. This also resets bits 0, 1, 20 and
            // 21, which the later sections set again; an AutoSelect placed after Festivals would
            // wipe the two festival bits.
            if (apply)
                autoSelectFlags_ = flags;
        } else if (name == "Categories") {
            // Deselecting first makes the file's list the complete selection instead of an
            // addition to the current one.
            if (apply) {
                for (const auto& category : categories)
                    category->SetSelected(false);
            }
            for (const kd::XmlNode& node : child.ChildElements("Category")) {
                const auto id = static_cast<std::uint8_t>(ReadNumberAttribute(node, "ID") & 0xFF);
                const auto found = std::find_if(categories.begin(), categories.end(),
                                                [id](const auto& category) { return category->GetId() == id; });
                // Refuses a missing ID, which reads as 0, and any ID the given categories do not
                // contain, since loading never creates a category.
                if (id == 0 || found == categories.end())
                    return false;
                if (apply)
                    (*found)->SetSelected(true);
            }
        } else if (name == "Festivals") {
            if (apply) {
                festivals_.clear();
                // Here the bits are only ever added; it is the assignment under AutoSelect that
                // clears them.
                if (IsSwitchOn(child, "Nominations"))
                    autoSelectFlags_ |= Mask(kNominationsBit);
                if (IsSwitchOn(child, "AllWorks"))
                    autoSelectFlags_ |= Mask(kAllWorksBit);
            }
            for (const kd::XmlNode& node : child.ChildElements("Festival")) {
                const auto id = static_cast<std::uint16_t>(ReadNumberAttribute(node, "ID") & 0xFFFF);
                if (id == 0)
                    return false;
                // IDs are appended in file order, and repeated ones are kept.
                if (apply)
                    festivals_.push_back(id);
            }
        } else if (name == "Movies") {
            if (apply) {
                movieIdx_.Clear();
                if (IsSwitchOn(child, "IgnoreRestrictions"))
                    autoSelectFlags_ |= Mask(kMoviesIgnoreBit);
            }
            for (const kd::XmlNode& node : child.ChildElements("Movie")) {
                // Built even when nothing is to be applied, because the movie's own LoadXml does
                // the checking; the object is then discarded.
                auto movie = std::make_unique<CKdAusMovie>();
                if (!movie->LoadXml(node, apply))
                    return false;
                if (apply)
                    movieIdx_.Add(std::move(movie));
            }
            // Called once after the last Add, and also for an empty list, so the index follows the
            // Clear above.
            if (apply)
                movieIdx_.Rebuild();
        } else if (name == "Directors") {
            if (apply) {
                directorIdx_.Clear();
                if (IsSwitchOn(child, "IgnoreRestrictions"))
                    autoSelectFlags_ |= Mask(kDirectorsIgnoreBit);
            }
            for (const kd::XmlNode& node : child.ChildElements("Director")) {
                auto director = std::make_unique<CKdAusDirector>();
                // Takes no apply argument: it fills only this temporary object, which reaches the
                // index solely through the Add below.
                if (!director->SetFromNode(node))
                    return false;
                if (apply)
                    directorIdx_.Add(std::move(director));
            }
            if (apply)
                directorIdx_.Rebuild();
        } else if (name == "Keywords" || name == "Patterns") {
            // Both sections share one path, differing only in target list and child name. Nothing
            // is refused here, so empty and repeated texts are stored as they come.
            auto& list = name == "Keywords" ? keywords_ : patterns_;
            if (apply)
                list.clear();
            for (const kd::XmlNode& node : child.ChildElements(name == "Keywords" ? "Keyword" : "Pattern")) {
                if (apply)
                    list.push_back(node.Text());
            }
        }
    }
    return true;
}
