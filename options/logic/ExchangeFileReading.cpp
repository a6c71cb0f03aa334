#include "options/logic/ExchangeFileReading.h"

// The exchange file reader is not part of the program yet: until it is, no
// file loads, so none is offered.

std::optional<std::string> ExchangeFileReading::ReadTitle(const std::string&) const { return std::nullopt; }

bool ExchangeFileReading::LoadInto(const std::string&, Lists&) const { return false; }
