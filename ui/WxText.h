#pragma once
// The one place where model text (Windows-1251) meets wxWidgets text.

#include <string>
#include <string_view>

#include <wx/string.h>

#include "platform/text/Cp1251.h"

inline wxString ToWx(std::string_view cp1251) { return wxString::FromUTF8(kd::Cp1251ToUtf8(cp1251)); }

inline std::string FromWx(const wxString& text) { return kd::Utf8ToCp1251(text.utf8_string()); }
