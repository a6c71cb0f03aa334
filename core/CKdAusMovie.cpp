/*
 * Holds a favourite film and converts it between its one-line text, XML and archive forms. Title
 * and key are set together in SetTitle, which the text, XML and archive readers all use, and each
 * of these readers drops the old directors before adding new ones. The directors are objects of
 * their own, with their own keys.
 */
#include "core/CKdAusMovie.h"

#include <algorithm>

#include "core/DomReaders.h"
#include "core/PersonMatching.h"
#include "core/TitleMatching.h"
#include "core/XmlText.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveException.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdAusMovie, "CKdAusMovie", 1)

void CKdAusMovie::Clear() { directors_.clear(); }

void CKdAusMovie::SetTitle(const std::string& title)
{
    title_ = title;
    // MakeTitleKey works in place, so the key starts as a copy and title_ keeps its spelling.
    key_ = title;
    MakeTitleKey(key_);
}

bool CKdAusMovie::IsEnabled() const { return true; }

void CKdAusMovie::SetText(const std::string& text)
{
    Clear();
    std::string titlePart = text;
    std::string directorPart;
    const int bracket = kd::Find(text, '[');
    // A bracket at position 0 fails this test as a missing one does, so the whole text stays the
    // title.
    if (bracket > 0) {
        titlePart = kd::Left(text, bracket);
        directorPart = kd::Mid(text, bracket + 1);
        // The closing bracket is optional and only taken off at the very end: "Title [A; B]" and
        // "Title [A; B" give the same directors.
        if (!directorPart.empty() && directorPart.back() == ']')
            directorPart.pop_back();
    }
    kd::Trim(titlePart);
    SetTitle(titlePart);
    kd::TrimLeft(directorPart);
    std::vector<std::string> names;
    // The separator is a semicolon because the names themselves contain commas.
    SplitNameList(directorPart, names, ';', false);
    for (const std::string& name : names)
        directors_.push_back(std::make_unique<CKdAusDirector>(name));
}

std::string CKdAusMovie::GetText(bool withDirectors) const
{
    std::string text = title_;
    if (!withDirectors || directors_.empty())
        return text;
    if (!text.empty())
        text += ' ';
    text += '[';
    for (std::size_t i = 0; i < directors_.size(); ++i) {
        // Names are taken as stored, "Surname, Name", which is the form SetText expects to read
        // back.
        const std::string name = directors_[i]->GetName(false);
        if (i == 0)
            text += name;
        else if (!name.empty())
            text += "; " + name;
    }
    return text + "]";
}

std::string CKdAusMovie::GetXml() const
{
    std::string xml = "<Movie>\n  <Translation>" + EscapeXmlText(title_) + "</Translation>\n";
    for (const auto& director : directors_) {
        std::string element = director->GetXml();
        // Indents any further lines of the element to match the two blanks put in front of its
        // first line.
        kd::Replace(element, "\n", "\n  ");
        xml += "  " + element + "\n";
    }
    return xml + "</Movie>";
}

bool CKdAusMovie::LoadXml(const kd::XmlNode& element, bool apply)
{
    if (!element.IsElement())
        return false;
    // Without apply this is a mere test of the node; the film stays untouched.
    if (!apply)
        return true;
    Clear();
    for (const kd::XmlNode& child : element.ChildElements()) {
        const std::string name = child.Name();
        // The title changes only when a Translation child is present; with several, the last one
        // wins.
        if (name == "Translation")
            SetTitle(GetNodeText(child));
        else if (name == "Director")
            directors_.push_back(std::make_unique<CKdAusDirector>(GetNodeText(child)));
    }
    return true;
}

void CKdAusMovie::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << std::string_view(title_);
    } else {
        Clear();
        std::string title;
        archive >> title;
        SetTitle(title);
    }
    archive.SerializeOwned(directors_);
    // Other code calls methods on the directors without a null check, so an empty slot ends the
    // load here.
    if (archive.IsLoading() && std::find(directors_.begin(), directors_.end(), nullptr) != directors_.end())
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, "null auto-selection director");
}
