#include "XmltvListing.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include "ListingFile.h"
#include "XmlElements.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlBlankText.h"

namespace {

// An attribute's value in UTF-8; empty when absent.
std::string Attribute(xmlNode* node, const char* name) { return AttributeUtf8(node, name).value_or(std::string()); }

std::string Text(xmlNode* node) { return ElementText(node); }

std::vector<xmlNode*> Children(xmlNode* node, const char* name) { return ChildElements(node, name); }

bool Named(const xmlNode* node, const char* name) { return IsElementNamed(node, name); }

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
    const std::string lang = Attribute(elements.front(), "lang");
    for (xmlNode* element : elements)
        if (Attribute(element, "lang") == lang)
            chosen.push_back(element);
    return chosen;
}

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
        if (text.empty() || kd::Find(joined, text) >= 0)
            continue;
        if (!joined.empty())
            joined += ", ";
        joined += text;
    }
    return joined;
}

std::string W(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

// "Серия 5" or "Сезон 2, серия 5" of an episode number: xmltv_ns counts
// from 0 ("1.4.0/2"), other systems are taken as they stand.
std::string EpisodeText(xmlNode* programme)
{
    for (xmlNode* episode : Children(programme, "episode-num")) {
        const std::string text = ListingFile::OneLine(Text(episode));
        if (text.empty())
            continue;
        if (Attribute(episode, "system") != "xmltv_ns")
            return W("Серия: ") + text;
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
                if (value > 100000)
                    return -1;
            }
            return value;
        };
        const long season = number(0);
        const long series = number(1);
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
        if (text.size() >= 4 && std::all_of(text.begin(), text.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
            return text.substr(0, 4);
    }
    return {};
}

void AddLine(std::string& description, const std::string& label, const std::string& text)
{
    if (text.empty())
        return;
    if (!description.empty())
        description += '\n';
    description += label + text;
}

} // namespace

bool XmltvListing::IsXmltv(xmlTextReader* reader)
{
    const xmlNode* root = reader != nullptr ? xmlTextReaderCurrentNode(reader) : nullptr;
    return root != nullptr && Named(root, "tv");
}

XmltvListing::XmltvListing(ChannelDirectory& directory, const KdWordArray& allowed, std::FILE* log)
    : directory_(directory), allowed_(allowed), log_(log)
{
}

bool XmltvListing::Read(xmlTextReader* reader)
{
    const bool preserve = kd::xml::PreservesSpace(xmlTextReaderCurrentNode(reader), false);
    int read = xmlTextReaderIsEmptyElement(reader) == 1 ? 0 : xmlTextReaderRead(reader);
    while (read == 1 && xmlTextReaderDepth(reader) > 0) {
        if (xmlTextReaderDepth(reader) != 1 || xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) {
            read = xmlTextReaderRead(reader);
            continue;
        }
        xmlNode* element = xmlTextReaderExpand(reader);
        if (element == nullptr)
            return false;
        // As the program's documents have them.
        kd::xml::DropBlankText(element, preserve);
        if (Named(element, "channel"))
            ReadChannel(element);
        else if (Named(element, "programme"))
            ReadProgramme(element);
        read = xmlTextReaderNext(reader);
    }
    if (read < 0)
        return false;
    SettleProgrammes();
    return true;
}

void XmltvListing::ReadChannel(xmlNode* element)
{
    Channel channel;
    channel.xmltvId = Attribute(element, "id");
    const std::vector<xmlNode*> names = Children(element, "display-name");
    std::vector<std::string> texts;
    for (xmlNode* name : Preferred(names))
        texts.push_back(ListingFile::OneLine(Text(name)));
    for (xmlNode* name : names)
        texts.push_back(ListingFile::OneLine(Text(name)));
    texts.push_back(ListingFile::OneLine(kd::Utf8ToCp1251(channel.xmltvId)));
    for (const std::string& text : texts) {
        if (text.empty())
            continue;
        if (channel.name.empty())
            channel.name = text;
        // The allowed ids decide among channels of one name.
        channel.id = directory_.Find(text, allowed_);
        if (channel.id != 0)
            break;
    }
    if (channel.id == 0 && !channel.name.empty() && directory_.Find(channel.name, {}) == 0) {
        if (directory_.ReportUnknown(channel.name))
            Note("Не найден канал %s\n", channel.name);
    }
    if (channelIndex_.emplace(channel.xmltvId, channels_.size()).second)
        channels_.push_back(std::move(channel));
}

long XmltvListing::ChannelIndex(const std::string& xmltvId)
{
    if (const auto known = channelIndex_.find(xmltvId); known != channelIndex_.end())
        return channels_[known->second].id != 0 ? static_cast<long>(known->second) : -1;
    Channel channel;
    channel.xmltvId = xmltvId;
    // The id may carry line breaks as character references.
    channel.name = ListingFile::OneLine(kd::Utf8ToCp1251(xmltvId));
    channel.id = directory_.Find(channel.name, allowed_);
    if (channel.id == 0 && directory_.Find(channel.name, {}) == 0) {
        if (directory_.ReportUnknown(channel.name))
            Note("Не найден канал %s\n", channel.name);
    }
    channelIndex_.emplace(xmltvId, channels_.size());
    channels_.push_back(std::move(channel));
    return channels_.back().id != 0 ? static_cast<long>(channels_.size() - 1) : -1;
}

void XmltvListing::ReadProgramme(xmlNode* element)
{
    Pending pending;
    pending.xmltvChannel = Attribute(element, "channel");
    // A declared channel is settled for good: later declarations of its id
    // are ignored.
    if (const auto known = channelIndex_.find(pending.xmltvChannel);
        known != channelIndex_.end() && channels_[known->second].id == 0)
        return;
    Programme& programme = pending.programme;
    const std::string startText = Attribute(element, "start");
    const std::optional<XmltvStamp> start = XmltvStamp::Parse(startText);
    if (!start) {
        pending.note = NoteText("Передача пропущена: недопустимое время \"%s\".\n", kd::Utf8ToCp1251(startText));
        programmes_.push_back(std::move(pending));
        return;
    }
    programme.start = *start;
    const std::string stopText = Attribute(element, "stop");
    if (!stopText.empty()) {
        const std::optional<XmltvStamp> stop = XmltvStamp::Parse(stopText);
        if (stop && stop->moment > start->moment)
            programme.stop = stop->solid;
    }
    programme.title = ListingFile::OneLine(PreferredText(element, "title"));
    if (programme.title.empty()) {
        pending.note = NoteText("Передача пропущена: нет названия в %s.\n", start->solid);
        programmes_.push_back(std::move(pending));
        return;
    }
    const std::string countries = JoinTexts(Preferred(Children(element, "country")));
    const std::string year = YearText(element);
    if (!countries.empty() || !year.empty())
        programme.title += " (" + countries + (!countries.empty() && !year.empty() ? ", " : "") + year + ")";

    std::string& description = programme.description;
    AddLine(description, "", ListingFile::OneLine(PreferredText(element, "sub-title")));
    AddLine(description, "", EpisodeText(element));
    AddLine(description, "", PreferredText(element, "desc"));
    AddLine(description, W("Жанр: "), JoinTexts(Preferred(Children(element, "category"))));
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
    programmes_.push_back(std::move(pending));
}

void XmltvListing::SettleProgrammes()
{
    std::size_t kept = 0;
    for (Pending& pending : programmes_) {
        const long channel = ChannelIndex(pending.xmltvChannel);
        if (channel < 0)
            continue;
        if (!pending.note.empty()) {
            if (log_ != nullptr)
                std::fputs(pending.note.c_str(), log_);
            continue;
        }
        pending.programme.channel = static_cast<std::size_t>(channel);
        if (&programmes_[kept] != &pending)
            programmes_[kept] = std::move(pending);
        ++kept;
    }
    programmes_.resize(kept);
}

bool XmltvListing::Write(const char* path) const
{
    ListingFile file(path, kFormatLine);
    if (!file.IsOpen())
        return false;
    std::vector<std::vector<const Programme*>> byChannel(channels_.size());
    for (const Pending& pending : programmes_)
        byChannel[pending.programme.channel].push_back(&pending.programme);
    bool first = true;
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        std::vector<const Programme*>& list = byChannel[c];
        if (list.empty())
            continue;
        std::stable_sort(list.begin(), list.end(),
                         [](const Programme* a, const Programme* b) { return a->start.moment < b->start.moment; });
        if (!first)
            file.Line("");
        first = false;
        file.Line(std::to_string(channels_[c].id) + "\t" + channels_[c].name);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Programme& programme = *list[i];
            // A programme without its stop ends where the next begins.
            std::string stop = programme.stop;
            if (stop.empty())
                stop = i + 1 < list.size() && list[i + 1]->start.moment > programme.start.moment
                           ? list[i + 1]->start.solid
                           : programme.start.solid;
            file.Line("\t" + programme.start.solid + "\t" + stop + "\t" + programme.title);
            file.Description(programme.description);
        }
    }
    return file.Close();
}

void XmltvListing::Note(const char* utf8Format, const std::string& text) const
{
    if (log_ != nullptr)
        std::fputs(NoteText(utf8Format, text).c_str(), log_);
}

std::string XmltvListing::NoteText(const char* utf8Format, const std::string& text)
{
    return kd::Format(kd::Utf8ToCp1251(utf8Format).c_str(), text.c_str());
}
