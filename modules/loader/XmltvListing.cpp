/*
 * Reads an XMLTV document element by element and writes its programmes as a listing of kernel
 * channels in blocks by broadcast day. IsXmltv looks at the root, then Read collects channels and
 * programmes and calls Settle, and Write puts out what is left, so Read must have succeeded before
 * Write. Channels and programmes may come in any order: a programme refers to its channel by
 * index, and the channel's verdict, which may change until Settle, decides whether the programme
 * stays. Texts are held in Windows-1251 from the moment they are taken from the XML tree.
 */
#include "XmltvListing.h"

#include <algorithm>
#include <string_view>
#include <cstring>
#include <ctime>
#include <unordered_map>

#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include "ListingFile.h"
#include "XmlElements.h"
#include "platform/text/CivilDays.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlBlankText.h"

namespace {

// An attribute's value in UTF-8; empty when absent.
std::string Attribute(xmlNode* node, const char* name) { return AttributeUtf8(node, name).value_or(std::string()); }

std::string Text(xmlNode* node) { return ElementText(node); }

std::vector<xmlNode*> Children(xmlNode* node, const char* name) { return ChildElements(node, name); }

bool Named(const xmlNode* node, const char* name) { return IsElementNamed(node, name); }

// Looks at the first two letters in either case, so "ru", "RU" and "ru-RU" all count.
bool IsRussian(xmlNode* node)
{
    const std::string lang = Attribute(node, "lang");
    return lang.size() >= 2 && (lang[0] == 'r' || lang[0] == 'R') && (lang[1] == 'u' || lang[1] == 'U');
}

// The elements of the preferred language: the Russian ones when there are
// any, else those in the language of the first.
std::vector<xmlNode*> Preferred(const std::vector<xmlNode*>& elements)
{
    std::vector<xmlNode*> chosen;
    for (xmlNode* element : elements)
        if (IsRussian(element))
            chosen.push_back(element);
    if (!chosen.empty() || elements.empty())
        return chosen;
    // With no Russian element, languages "en", "de", "en" give the first and the third. Elements
    // without a lang attribute compare as empty and so form a language of their own.
    const std::string lang = Attribute(elements.front(), "lang");
    for (xmlNode* element : elements)
        if (Attribute(element, "lang") == lang)
            chosen.push_back(element);
    return chosen;
}

// Takes the first element of the preferred language even when its text is blank; the others are
// not tried.
std::string PreferredText(xmlNode* node, const char* name)
{
    const std::vector<xmlNode*> chosen = Preferred(Children(node, name));
    return chosen.empty() ? std::string() : Text(chosen.front());
}

std::string JoinTexts(const std::vector<xmlNode*>& elements)
{
    std::string joined;
    for (xmlNode* element : elements) {
        const std::string text = ListingFile::OneLine(Text(element));
        // The search is for a part of the joined text, so a text is left out when it is repeated
        // and also when it stands inside an earlier one.
        if (text.empty() || kd::Find(joined, text) >= 0)
            continue;
        if (!joined.empty())
            joined += ", ";
        joined += text;
    }
    return joined;
}

// The literals here are UTF-8 while the listing and the log are Windows-1251; each label goes
// through this before it meets other text.
std::string W(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

// "Серия 5" or "Сезон 2, серия 5" of an episode number: xmltv_ns counts
// from 0 ("1.4.0/2"), other systems are taken as they stand.
std::string EpisodeText(xmlNode* programme)
{
    for (xmlNode* episode : Children(programme, "episode-num")) {
        const std::string text = ListingFile::OneLine(Text(episode));
        if (text.empty())
            continue;
        // The first episode number with text in another system ends the search, even if an
        // xmltv_ns one follows.
        if (Attribute(episode, "system") != "xmltv_ns")
            return W("Серия: ") + text;
        // Reads the part-th field between dots, up to a slash: "1.4.0/2" gives 1 for part 0 and 4
        // for part 1, shown as season 2, series 5. A missing or blank field, or one with other
        // characters than digits and spaces, gives -1.
        const auto number = [&](int part) -> long {
            std::size_t start = 0;
            for (int i = 0; i < part; ++i) {
                start = text.find('.', start);
                if (start == std::string::npos)
                    return -1;
                ++start;
            }
            long value = -1;
            for (std::size_t i = start; i < text.size() && text[i] != '.' && text[i] != '/'; ++i) {
                if (text[i] >= '0' && text[i] <= '9')
                    value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
                else if (text[i] != ' ')
                    return -1;
                // Checked after each digit, so a long run of digits stops well before the long
                // could overflow.
                if (value > 100000)
                    return -1;
            }
            return value;
        };
        const long season = number(0);
        const long series = number(1);
        // A season alone is not enough; the next episode element is tried. ".4." has a series
        // without a season and gives the short form with 5.
        if (series < 0)
            continue;
        return season >= 0 ? kd::Format(W("Сезон %ld, серия %ld").c_str(), season + 1, series + 1)
                           : kd::Format(W("Серия %ld").c_str(), series + 1);
    }
    return {};
}

// The year of a date element ("1999", "19990314"), empty when it has none.
std::string YearText(xmlNode* programme)
{
    for (xmlNode* date : Children(programme, "date")) {
        const std::string text = Text(date);
        // The length is tested first, since begin() + 4 would pass the end of a shorter text.
        if (text.size() >= 4 && std::all_of(text.begin(), text.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
            return text.substr(0, 4);
    }
    return {};
}

// An empty text adds nothing, not even its label. Line breaks go between lines, so the description
// neither starts nor ends with one added here.
void AddLine(std::string& description, const std::string& label, const std::string& text)
{
    if (text.empty())
        return;
    if (!description.empty())
        description += '\n';
    description += label + text;
}

// The one-line texts of the elements, each once.
std::vector<std::string> DistinctTexts(const std::vector<xmlNode*>& elements)
{
    std::vector<std::string> texts;
    for (xmlNode* element : elements) {
        std::string text = ListingFile::OneLine(Text(element));
        // Compares whole texts, unlike JoinTexts, and keeps the order of first appearance.
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    }
    return texts;
}

bool IsWordCharacter(char c) { return kd::IsDigit(c) || kd::IsLetter(c); }

// Whether the text holds the word (lower case) with no letter or digit
// right before or after it.
bool HoldsWord(const std::string& text, const std::string& word)
{
    if (word.empty())
        return true;
    // Goes on one character after each rejected place: in "usage, usa" the word "usa" fails at the
    // start, where "g" follows, and is found at the end.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t after = at + word.size();
        if ((at == 0 || !IsWordCharacter(text[at - 1])) && (after == text.size() || !IsWordCharacter(text[after])))
            return true;
    }
    return false;
}

// The broadcast day a programme belongs to, as the program reads the
// listing: the date of its local time, a day earlier before 05:00 of that
// date in the computer's time, a day later from 05:00 of the next date.
// Days count from 1 January 1970; the starts of days are kept.
class BroadcastDays {
public:
    // Needs a stamp that XmltvStamp::Parse accepted, whose text starts with yyyymmdd. A programme
    // at 02:00 computer time goes to the day before. The step forward is for a stamp whose own
    // clock is behind the computer's, so that the moment is past 05:00 of the next date here.
    long DayOf(const XmltvStamp& stamp)
    {
        const std::string_view date(stamp.solid);
        const long day = static_cast<long>(kd::CivilDays(kd::ReadDecimal(date.substr(0, 4)),
                                                         kd::ReadDecimal(date.substr(4, 2)),
                                                         kd::ReadDecimal(date.substr(6, 2))));
        if (stamp.moment < StartOf(day))
            return day - 1;
        if (stamp.moment >= StartOf(day + 1))
            return day + 1;
        return day;
    }

private:
    static constexpr long kSecondsPerDay = 86400;
    static constexpr int kDayStartHour = 5;

    std::int64_t StartOf(long day)
    {
        const auto known = starts_.find(day);
        if (known != starts_.end())
            return known->second;
        // The day number becomes a calendar date in UTC, without a zone shift, and mktime then
        // reads 05:00 of that date in the computer's zone.
        const std::time_t midnight = static_cast<std::time_t>(day) * kSecondsPerDay;
        std::tm fields{};
        gmtime_r(&midnight, &fields);
        fields.tm_hour = kDayStartHour;
        // -1 lets mktime find out whether summer time holds on that date; the 0 from gmtime_r
        // would claim that it does not.
        fields.tm_isdst = -1;
        const std::int64_t start = std::mktime(&fields);
        starts_.emplace(day, start);
        return start;
    }

    // DayOf asks for one or two starts per programme, and programmes share few days, so mktime
    // runs once a day number.
    std::unordered_map<long, std::int64_t> starts_;
};

} // namespace

// Expects the reader to stand on the root element already; a null reader or one with no current
// node gives false.
bool XmltvListing::IsXmltv(xmlTextReader* reader)
{
    const xmlNode* root = reader != nullptr ? xmlTextReaderCurrentNode(reader) : nullptr;
    return root != nullptr && Named(root, "tv");
}

XmltvListing::XmltvListing(ChannelDirectory& directory, const KdWordArray& allowed, std::FILE* log)
    : directory_(directory), allowed_(allowed), log_(log)
{
}

// Starts on the root element, where IsXmltv looked. False means the document broke off or could
// not be parsed; Settle has not run then, and the collected data is unfinished.
bool XmltvListing::Read(xmlTextReader* reader)
{
    const bool preserve = kd::xml::PreservesSpace(xmlTextReaderCurrentNode(reader), false);
    // An empty root has no content to step into, so the loop is skipped and the listing is read as
    // empty, with success.
    int read = xmlTextReaderIsEmptyElement(reader) == 1 ? 0 : xmlTextReaderRead(reader);
    while (read == 1 && xmlTextReaderDepth(reader) > 0) {
        // Text, comments and end tags between the elements are stepped over one node at a time.
        if (xmlTextReaderDepth(reader) != 1 || xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) {
            read = xmlTextReaderRead(reader);
            continue;
        }
        // The expanded tree lasts until the reader moves on, so ReadChannel and ReadProgramme copy
        // what they need into strings and keep no node.
        xmlNode* element = xmlTextReaderExpand(reader);
        if (element == nullptr)
            return false;
        // As the program's documents have them.
        kd::xml::DropBlankText(element, preserve);
        if (Named(element, "channel"))
            ReadChannel(element);
        else if (Named(element, "programme"))
            ReadProgramme(element);
        // Next passes over the whole element just handled; a plain read would step into its
        // children.
        read = xmlTextReaderNext(reader);
    }
    if (read < 0)
        return false;
    Settle();
    return true;
}

// Returns an index and not a reference, since channels_ may move as it grows. A programme may name
// a channel before its declaration or without one; the record is then made here and completed by
// ReadChannel if the declaration comes.
std::size_t XmltvListing::ChannelOf(const std::string& xmltvId)
{
    const auto known = channelIndex_.find(xmltvId);
    if (known != channelIndex_.end())
        return known->second;
    Channel channel;
    // The id may carry line breaks as character references.
    channel.idText = ListingFile::OneLine(kd::Utf8ToCp1251(xmltvId));
    // An alias of the id decides before any name.
    const std::vector<ChannelDirectory::Entry>& byId = directory_.WithXmltvId(channel.idText);
    // With no alias the verdict stays Unknown, so that a display name can still decide.
    if (!byId.empty())
        Decide(channel, byId);
    // The size before the push is the index of the new record.
    channelIndex_.emplace(xmltvId, channels_.size());
    channels_.push_back(std::move(channel));
    return channels_.size() - 1;
}

// Called with at least one entry, so the channel is known: when none of them is allowed it is
// NotWanted, which Settle reports differently from Unknown.
void XmltvListing::Decide(Channel& channel, const std::vector<ChannelDirectory::Entry>& entries) const
{
    if (const ChannelDirectory::Entry* entry = ChannelDirectory::FirstAllowed(entries, allowed_)) {
        channel.verdict = Verdict::Taken;
        channel.id = entry->id;
        channel.source = entry->source;
    } else {
        channel.verdict = Verdict::NotWanted;
    }
}

void XmltvListing::ReadChannel(xmlNode* element)
{
    Channel& channel = channels_[ChannelOf(Attribute(element, "id"))];
    channel.declared = true;
    const std::vector<xmlNode*> names = Children(element, "display-name");
    // The preferred names are tried first, then all of them, so a known name in another language
    // still counts. Trying the preferred ones again in the second round finds nothing new.
    for (const std::vector<xmlNode*>& group : {Preferred(names), names}) {
        for (xmlNode* name : group) {
            std::string text = ListingFile::OneLine(Text(name));
            if (text.empty())
                continue;
            // The first name known at all decides; later ones change nothing.
            if (channel.verdict != Verdict::Unknown) {
                // Reached when an alias of the id or an earlier name has decided; the name is then
                // filled in just for display.
                if (channel.name.empty())
                    channel.name = std::move(text);
                return;
            }
            const std::vector<ChannelDirectory::Entry>& entries = directory_.Named(text);
            // The first name is kept for reporting an unknown channel, and gives way to the name
            // the directory knows.
            if (channel.name.empty() || !entries.empty())
                channel.name = std::move(text);
            if (!entries.empty())
                Decide(channel, entries);
        }
    }
}

void XmltvListing::ReadProgramme(xmlNode* element)
{
    Programme programme;
    // The channel may be undeclared so far; its programmes are kept until Settle sees the final
    // verdict.
    programme.channel = ChannelOf(Attribute(element, "channel"));
    Channel& channel = channels_[programme.channel];
    // A channel that its declarations so far leave out takes nothing.
    if (channel.declared && channel.verdict != Verdict::Taken)
        return;
    // Counted before the checks below, so a channel whose programmes are all faulty still competes
    // in SettleRivals.
    ++channel.programmes;
    const std::string startText = Attribute(element, "start");
    const std::optional<XmltvStamp> start = XmltvStamp::Parse(startText);
    if (!start) {
        // Kept with the programme and not logged yet, because the channel may still turn out not
        // to be taken; Settle then drops the note.
        programme.note = NoteText("Передача пропущена: недопустимое время \"%s\".\n", kd::Utf8ToCp1251(startText));
        programmes_.push_back(std::move(programme));
        return;
    }
    programme.start = *start;
    const std::string stopText = Attribute(element, "stop");
    if (!stopText.empty()) {
        const std::optional<XmltvStamp> stop = XmltvStamp::Parse(stopText);
        // A stop that cannot be read or is not after the start counts as missing, and Write puts
        // the start in its place.
        if (stop && stop->moment > start->moment)
            programme.stop = stop->solid;
    }
    const std::string title = ListingFile::OneLine(PreferredText(element, "title"));
    if (title.empty()) {
        programme.note = NoteText("Передача пропущена: нет названия в %s.\n", start->solid);
        programmes_.push_back(std::move(programme));
        return;
    }
    programme.title = WithFilmFacts(title, DistinctTexts(Preferred(Children(element, "country"))), YearText(element));

    std::string& description = programme.description;
    AddLine(description, "", ListingFile::OneLine(PreferredText(element, "sub-title")));
    AddLine(description, "", EpisodeText(element));
    // The description text keeps its own line breaks; the other parts are brought to one line.
    AddLine(description, "", PreferredText(element, "desc"));
    AddLine(description, W("Жанр: "), JoinTexts(Preferred(Children(element, "category"))));
    // Gathered over all credits elements, without the choice of language made for titles and
    // genres.
    std::vector<xmlNode*> directors;
    std::vector<xmlNode*> actors;
    for (xmlNode* credits : Children(element, "credits")) {
        for (xmlNode* director : Children(credits, "director"))
            directors.push_back(director);
        for (xmlNode* actor : Children(credits, "actor"))
            actors.push_back(actor);
    }
    AddLine(description, W("Режиссёр: "), JoinTexts(directors));
    AddLine(description, W("В ролях: "), JoinTexts(actors));
    programmes_.push_back(std::move(programme));
}

std::string XmltvListing::WithFilmFacts(std::string title, const std::vector<std::string>& countries,
                                        const std::string& year)
{
    std::string end;
    const char last = title.empty() ? '\0' : title.back();
    // Finds the tail of the title where such facts usually stand: the closing bracketed part, or
    // what follows the last quote mark (BB closes a quotation in Windows-1251). A title with
    // neither has an empty tail, so a country or year within the name itself does not count as
    // given.
    if (last == ')' || last == ']') {
        const std::size_t open = title.rfind(last == ')' ? '(' : '[');
        if (open != std::string::npos)
            end = title.substr(open);
    } else if (const std::size_t quote = title.find_last_of("\"\xBB"); quote != std::string::npos) {
        end = title.substr(quote + 1);
    }
    // HoldsWord compares exact bytes, so the tail and the country are both put into lower case.
    end = kd::ToLower(end);
    std::string missing;
    const auto add = [&](const std::string& fact, const std::string& word) {
        if (fact.empty() || HoldsWord(end, word))
            return;
        if (!missing.empty())
            missing += ", ";
        missing += fact;
    };
    // "Film (1999)" with country USA and year 1999 becomes "Film (1999) (USA)"; plain "Film"
    // becomes "Film (USA, 1999)".
    for (const std::string& country : countries)
        add(country, kd::ToLower(country));
    add(year, year);
    if (!missing.empty())
        title += " (" + missing + ")";
    return title;
}

// Runs once all elements are read. The order matters: verdicts are reported first, SettleRivals
// may then turn Taken into Outranked, and the programmes are sifted by the result.
void XmltvListing::Settle()
{
    std::vector<std::string> noted;
    for (Channel& channel : channels_) {
        const std::string& name = channel.DisplayName();
        if (channel.verdict == Verdict::Unknown) {
            if (directory_.ReportUnknown(name))
                Note("Не найден канал %s\n", name);
        } else if (channel.verdict == Verdict::NotWanted &&
                   std::find(noted.begin(), noted.end(), name) == noted.end()) {
            // Several XMLTV channels may share a display name; the line is logged once for it.
            noted.push_back(name);
            Note("Программа канала %s не нуждается в анализе.\n", name);
        }
    }
    SettleRivals();

    std::size_t kept = 0;
    for (Programme& programme : programmes_) {
        if (channels_[programme.channel].verdict != Verdict::Taken)
            continue;
        if (!programme.note.empty()) {
            if (log_ != nullptr)
                std::fputs(programme.note.c_str(), log_);
            continue;
        }
        // Moves kept programmes forward in their order. The test avoids moving one onto itself,
        // which could empty its strings.
        if (&programmes_[kept] != &programme)
            programmes_[kept] = std::move(programme);
        ++kept;
    }
    programmes_.resize(kept);
}

void XmltvListing::SettleRivals()
{
    // By kernel channel, the XMLTV channel that gives it; only channels with
    // programmes compete.
    std::unordered_map<std::uint16_t, std::size_t> winners;
    // Just one difference counts: a match by Title yields to a match from another source.
    // Otherwise the channel that came first stays.
    const auto ranksAbove = [](const Channel& a, const Channel& b) {
        return a.source != ChannelDirectory::Source::Title && b.source == ChannelDirectory::Source::Title;
    };
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& channel = channels_[i];
        if (channel.verdict != Verdict::Taken || channel.programmes == 0)
            continue;
        // emplace leaves an existing entry alone and returns it, which shows that the kernel
        // channel is already claimed.
        const auto [known, first] = winners.emplace(channel.id, i);
        if (first)
            continue;
        Channel* loser = &channel;
        Channel* winner = &channels_[known->second];
        // If channel 0 matched id 7 by Title and channel 3 by another source, 3 takes over and the
        // map is updated, so later rivals are measured against 3.
        if (ranksAbove(channel, *winner)) {
            std::swap(loser, winner);
            known->second = i;
        }
        loser->verdict = Verdict::Outranked;
        if (log_ != nullptr)
            std::fputs(kd::Format(W("Канал %s [%s] пропущен: программа канала %u взята из канала %s [%s].\n").c_str(),
                                  loser->DisplayName().c_str(), loser->idText.c_str(),
                                  static_cast<unsigned>(loser->id), winner->DisplayName().c_str(),
                                  winner->idText.c_str())
                           .c_str(),
                       log_);
    }
}

bool XmltvListing::Write(const char* path) const
{
    ListingFile file(path, kFormatLine);
    if (!file.IsOpen())
        return false;
    // The pointers lead into programmes_, which stays unchanged while the listing is written.
    std::vector<std::vector<const Programme*>> byChannel(channels_.size());
    for (const Programme& programme : programmes_)
        byChannel[programme.channel].push_back(&programme);
    BroadcastDays days;
    bool first = true;
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        std::vector<const Programme*>& list = byChannel[c];
        // Stable, so programmes with the same start keep the order of the document.
        std::stable_sort(list.begin(), list.end(),
                         [](const Programme* a, const Programme* b) { return a->start.moment < b->start.moment; });
        long blockDay = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Programme& programme = *list[i];
            const long day = days.DayOf(programme.start);
            // A new block starts with each channel and each change of broadcast day. A programme
            // at 20:00 and one at 02:00 the next night share a block, as DayOf gives both the same
            // day.
            if (i == 0 || day != blockDay) {
                // Blank lines separate blocks, across channels too, so none comes before the
                // first.
                if (!first)
                    file.Line("");
                first = false;
                blockDay = day;
                file.Line(std::to_string(channels_[c].id) + "\t" + channels_[c].DisplayName());
            }
            // A start for a stop: the end is not known.
            const std::string& stop = programme.stop.empty() ? programme.start.solid : programme.stop;
            file.Line("\t" + programme.start.solid + "\t" + stop + "\t" + programme.title);
            file.Description(programme.description);
        }
    }
    // The outcome of closing the file is the outcome of the whole listing.
    return file.Close();
}

void XmltvListing::Note(const char* utf8Format, const std::string& text) const
{
    if (log_ != nullptr)
        std::fputs(NoteText(utf8Format, text).c_str(), log_);
}

// The format is UTF-8 and is converted here, while the text must already be Windows-1251. The
// format holds one %s; the text is passed as its argument, so percent signs in it are harmless.
std::string XmltvListing::NoteText(const char* utf8Format, const std::string& text)
{
    return kd::Format(kd::Utf8ToCp1251(utf8Format).c_str(), text.c_str());
}
