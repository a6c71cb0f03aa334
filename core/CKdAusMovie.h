#pragma once
// One favourite film of the auto-selection: its title, the title's key
// (derived, never stored) and optionally its directors, owned.

#include <memory>
#include <string>
#include <vector>

#include "core/CKdAusDirector.h"
#include "platform/archive/SerialObject.h"
#include "platform/xml/XmlNode.h"

class CKdAusMovie : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdAusMovie)
public:
    CKdAusMovie() = default;
    CKdAusMovie(const CKdAusMovie&) = delete;
    CKdAusMovie& operator=(const CKdAusMovie&) = delete;

    // Deletes the directors.
    virtual void Clear();
    // The text form "Title [Surname, Name; Surname, Name]"; the bracket part
    // is optional, and a text starting with "[" is all title.
    virtual void SetText(const std::string& text);
    // Stores the title as given and its key.
    virtual void SetTitle(const std::string& title);
    // Whether the entry takes part in searches without a result list.
    virtual bool IsEnabled() const;

    const std::string& GetTitle() const { return title_; }
    const std::string& GetKey() const { return key_; }
    std::vector<std::unique_ptr<CKdAusDirector>>& Directors() { return directors_; }
    const std::vector<std::unique_ptr<CKdAusDirector>>& Directors() const { return directors_; }

    // The title, with withDirectors followed by the stored names in square
    // brackets when there are any.
    std::string GetText(bool withDirectors) const;

    // <Movie> with its Translation and Director elements, no trailing line
    // feed.
    std::string GetXml() const;
    // Takes the Translation and Director children (only with apply; the old
    // directors are dropped first). False when the node is no element.
    bool LoadXml(const kd::XmlNode& element, bool apply);

    // The title, then the directors as an object array; loading rebuilds
    // the key and refuses a missing director.
    void Serialize(kd::Archive& archive) override;

private:
    std::string title_;
    std::string key_;
    std::vector<std::unique_ptr<CKdAusDirector>> directors_;
};
