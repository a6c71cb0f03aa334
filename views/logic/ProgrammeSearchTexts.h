#pragma once
// The questions and the notice of the programme search, shared by the
// grid's search of its rows and the tree's search across nodes
// (Windows-1251).

#include <string>

class ProgrammeSearchTexts {
public:
    // "Достигнут конец списка. Искать с начала?"
    static const std::string& WrapToStart();
    // "Достигнуто начало списка. Искать с конца?"
    static const std::string& WrapToEnd();
    // "Ни одна передача не найдена!"
    static const std::string& NothingFound();
};
