#pragma once
// Reading the elements of what the program hands the module (a document, or
// the elements a reader expands):
// names compared as they stand, texts in Windows-1251.

#include <optional>
#include <string>
#include <vector>

struct _xmlNode;

bool IsElementNamed(const struct _xmlNode* node, const char* name);
std::vector<struct _xmlNode*> ChildElements(struct _xmlNode* node, const char* name);
// The first child element of that name; null for none (or no node).
struct _xmlNode* ChildElement(struct _xmlNode* node, const char* name);
// An attribute's value in UTF-8, or nothing when absent.
std::optional<std::string> AttributeUtf8(struct _xmlNode* node, const char* name);
// The element's text in Windows-1251, trimmed.
std::string ElementText(struct _xmlNode* node);
