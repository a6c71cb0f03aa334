/*
 * Runs the two passes of SettingsXmlReader over one loaded document and picks the message that
 * tells the outcome. The pointer to that message also decides the result, so success is the one
 * case that returns true.
 */
#include "shell/SettingsImport.h"

#include <optional>
#include <string>

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"
#include "platform/xml/XmlDocument.h"
#include "shell/SettingsXmlReader.h"

namespace {

struct Message {
    const char* text; // UTF-8
    unsigned style;
};

const Message kNotOpened {"Невозможно открыть файл! Возможно, формат данного файла на соответствует шаблону "
                          "файла с установками.",
                          kMbIconStop};
const Message kRefused {"Невозможно импортировать установки! Возможно, формат данного файла на соответствует "
                        "шаблону файла с установками.",
                        kMbIconStop};
const Message kApplyFailed {"Во время импорта установок произошла неизвестная ошибка!", kMbIconStop};
const Message kException {"Во время импорта настроек произошла неизвестная ошибка!", kMbIconStop};
const Message kImported {"Настройки импортированы успешно!", kMbIconInformation};

// Calling an empty std::function throws, hence the test.
void Call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

} // namespace

bool SettingsImport::Run(const std::filesystem::path& file)
{
    Call(hooks_.pauseProcesses);
    model_.app.SetBusy(true);
    const Message* outcome = &kException;
    try {
        kd::XmlDocument document;
        SettingsXmlReader reader(model_);
        if (!document.LoadFile(file)) {
            outcome = &kNotOpened;
        } else if (!reader.ImportSettingsXml(document, false)) {
            // The checking pass: apply is false, so a refusal here leaves the settings as they
            // were.
            outcome = &kRefused;
        } else {
            const bool applied = reader.ImportSettingsXml(document, true);
            // What the apply pass wrote stays, also after a failure.
            model_.app.GetSettings().Flush();
            if (applied) {
                // The application's cache is refreshed before the hook, whose listeners may read
                // from it.
                model_.app.LoadSettings();
                Call(hooks_.reloadSettings);
            }
            outcome = applied ? &kImported : &kApplyFailed;
        }
    } catch (...) {
        outcome = &kException;
    }
    // The busy state ends before the message box waits for the user; the processes resume only
    // after it is closed.
    model_.app.SetBusy(false);
    ShowMessageBox(kd::Utf8ToCp1251(outcome->text), outcome->style);
    Call(hooks_.resumeProcesses);
    return outcome == &kImported;
}
