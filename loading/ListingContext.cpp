#include "loading/ListingContext.h"

#include "core/LogFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

void ListingContext::NoteRefused(const char* note, const std::string& line) const
{
    if (log != nullptr)
        WriteLogLine(log, kd::Format(kd::Utf8ToCp1251(note).c_str(), line.c_str()));
}
