#pragma once
// The exchange files as the program reads them (AutoSelectExchangeFile):
// the title, and the three lists merged into the lists given.

#include "options/logic/ExchangeFileSource.h"

class ExchangeFileReading : public ExchangeFileSource {
public:
    std::optional<std::string> ReadTitle(const std::string& path) const override;
    bool LoadInto(const std::string& path, Lists& lists) const override;
};
