#pragma once
// The options page "Список передач::Цвета": the text and background colours
// of the programme list, each row with its sample and the buttons that
// choose its two colours.

#include <cstdint>
#include <vector>

#include "options/CKdOptionsStorePage.h"
#include "ui/XrcLayout.h"

class CKdOptionsColorsPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 298;

    explicit CKdOptionsColorsPage(OptionsServices& services);

    void OnInitDialog() override;
    bool OnApply() override;

    static XrcLayout LayoutLookups();

private:
    struct Colours {
        std::uint32_t text;
        std::uint32_t body;
    };
    void Choose(std::size_t row, bool body);
    void ShowSample(std::size_t row);

    std::vector<Colours> colours_;
};
