#pragma once
// The entries of the navigation tree's image list (24 x 16): the root and
// week pictures, the twenty pictures of the encyclopedia modes, a normal and
// a selected picture per weekday, and from kFirstLogo on one logo per kernel
// channel in kernel order, so that a channel's logo stands at kFirstLogo
// plus its kernel position.

#include <cstddef>
#include <ctime>

class TreeImageLayout {
public:
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 16;

    static constexpr int kRoot = 0;
    static constexpr int kRootSelected = 1;
    static constexpr int kFirstCatalogue = 2;
    static constexpr int kCatalogueCount = 20;
    static constexpr int kFirstWeekday = 22;
    static constexpr int kFirstLogo = 36;

    // 2h + 20 for the weekday h, 1 Monday to 7 Sunday; selected one more.
    static int DayImage(std::time_t day);
    static int DaySelectedImage(std::time_t day) { return DayImage(day) + 1; }
    static int LogoImage(std::size_t kernelPosition) { return kFirstLogo + static_cast<int>(kernelPosition); }
};
