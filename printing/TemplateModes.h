#pragma once
// The output modes of a template as the choosers of the wizards and the
// scheduled-export editor list them: by title without regard to case, each
// with its id; and the two modes of the JTV export in their place.

#include <cstdint>
#include <string>
#include <vector>

class CKdTemplate;

struct TemplateMode {
    std::string title; // Windows-1251
    std::int32_t id;
};

class TemplateModes {
public:
    static std::vector<TemplateMode> Sorted(const CKdTemplate& shown);
    // "Программа телепередач без анонсов" (0) and "... с анонсами" (1).
    static std::vector<TemplateMode> Jtv();
    // The line of the mode with that id; -1 when none has it.
    static int FindId(const std::vector<TemplateMode>& modes, std::int32_t id);
    // The wanted line when there is one, else the first; -1 without modes.
    static int Line(const std::vector<TemplateMode>& modes, int wanted);
};
