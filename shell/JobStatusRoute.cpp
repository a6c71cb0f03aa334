/*
 * Routes a status text by its beginning: "...abc" goes only to the log, one starting with
 * kExporting only to the pane.
 */
#include "shell/JobStatusRoute.h"

#include "platform/text/Cp1251.h"

namespace {

const std::string kAnalysing = kd::Utf8ToCp1251("Идёт анализ");
const std::string kExporting = kd::Utf8ToCp1251("Идёт экспорт");

} // namespace

JobStatusRoute JobStatusRoute::Of(const std::string& text)
{
    return {!text.starts_with("..."), !text.starts_with(kAnalysing) && !text.starts_with(kExporting)};
}
