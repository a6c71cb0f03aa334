#include "dialogs/AusEntryEditors.h"

#include "core/CKdAusDirector.h"
#include "core/CKdAusMovie.h"
#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"

namespace {

bool NotReady(const char* windowUtf8)
{
    ShowMessageBox(kd::Utf8ToCp1251(std::string("Окно «") + windowUtf8 + "» ещё не готово в этой версии Kadrum."),
                   kMbIconInformation);
    return false;
}

} // namespace

AusEntryEditors AusEntryEditors::Program()
{
    // The editors' windows come later.
    return {[](CKdAusDirector&, wxWindow*) { return NotReady("Режиссёр"); },
            [](CKdAusMovie&, wxWindow*) { return NotReady("Фильм"); }};
}

std::optional<std::string> AusEntryEditors::EditDirectorLine(const std::optional<std::string>& line,
                                                             wxWindow* parent) const
{
    CKdAusDirector entry;
    if (line)
        entry.SetName(*line);
    if (!director || !director(entry, parent))
        return std::nullopt;
    return entry.GetName(false);
}

std::optional<std::string> AusEntryEditors::EditMovieLine(const std::optional<std::string>& line,
                                                          wxWindow* parent) const
{
    CKdAusMovie entry;
    if (line)
        entry.SetText(*line);
    if (!movie || !movie(entry, parent))
        return std::nullopt;
    return entry.GetText(true);
}
