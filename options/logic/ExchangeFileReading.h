#pragma once
// The exchange files as the program reads them: through the exchange file
// reader of the auto-selection lists.

#include "options/logic/ExchangeFileSource.h"

class ExchangeFileReading : public ExchangeFileSource {
public:
    std::optional<std::string> ReadTitle(const std::string& path) const override;
    bool LoadInto(const std::string& path, Lists& lists) const override;
};
