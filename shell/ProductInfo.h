#pragma once
// What the program says about its maker: the web site and the mail address
// of the about box and of the "Сайт Kadrum..." command.

inline constexpr const char* kMakerSiteUrl = "https://www.kadrum.example/";
inline constexpr const char* kMakerMailAddress = "support@kadrum.example";
