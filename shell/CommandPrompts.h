#pragma once
// What the status bar says of a command while its menu item or tool is
// pointed at, and the short name its tool tip shows: the program's string
// of the command, "prompt\nname". Texts are Windows-1251.

#include <string>

class CommandPrompts {
public:
    struct Prompt {
        std::string prompt;
        std::string name;
    };

    // Both empty for a command without a string.
    static const Prompt& Of(int command);
};
