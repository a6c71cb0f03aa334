#pragma once
// HTML pages as plain text, numeric character references, folders as URL
// paths and the word search of the text searches. Texts are Windows-1251.

#include <string>
#include <string_view>

// The plain text of an HTML page, line by line: line-breaking tags end output
// lines, markup, comments, style sheets and scripts are dropped and the usual
// named entities and numeric references are decoded. Nothing before the line
// holding "<html" is read; a text without such a line comes back unchanged.
std::string HtmlToText(std::string_view html);

// Replaces the numeric character references "&#N;" by their Windows-1251
// characters. A reference ends at a ";" at most a few characters on, with no
// blank or "&" before it; a long one that names no character of the code page
// becomes one blank; "&#0;" and a "&#" that ends no reference stay as they are.
std::string DecodeNumericEntities(std::string_view text);

// A folder as the path part of a file URL: trimmed, with forward slashes and
// no trailing slash; empty stays empty.
std::string ToUrlPath(std::string_view folder);

// Whether the word (passed in lower case) occurs in the text, case-insensitive;
// with wholeWords only an occurrence with a separator or the text's end on
// both sides counts.
bool FindWord(std::string_view text, std::string_view word, bool wholeWords);

// A blank or one of the punctuation characters ~`!@#$%^&*()_+-=:;"'\/?,.<>|
bool IsWordSeparator(char c);
