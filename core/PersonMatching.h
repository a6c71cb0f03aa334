#pragma once
// Person-name keys and their comparison. A person key is a phonetic code,
// optionally followed by "." (the word was abbreviated), a tab and the
// initials with which the word may be abbreviated in another spelling. The
// encyclopedia's person index stores keys made by MakePersonKeys, so the keys
// must stay exactly as they are, letter for letter. Texts are Windows-1251;
// the functions hold no state.

#include <string>
#include <vector>

// Empties the list and fills it with the name's keys, one per word, the
// surname normally first.
void MakePersonKeys(const std::string& name, std::vector<std::string>& keys);

// The key of one word; empty when no code results (no letter of the reduced
// alphabet, or a lone "Й").
std::string NormalizePersonName(const std::string& word);

// The part before the first tab (the whole key without one) and the part after
// it (empty without one).
void SplitKeyPair(const std::string& key, std::string& code, std::string& initials);

// 0 equal, 1 one inserted, dropped or replaced character, 2 more.
int CompareWithOneTypo(const std::string& first, const std::string& second);

// Compares two key lists and removes the keys it pairs from both.
bool MatchNameKeyArrays(std::vector<std::string>& first, std::vector<std::string>& second);
// MatchNameKeyArrays on copies; the arguments stay untouched.
bool MatchNameKeys(const std::vector<std::string>& first, const std::vector<std::string>& second);
// The same result as MatchNameKeys (used by the encyclopedia's searches).
bool MatchPersonKeys(const std::vector<std::string>& first, const std::vector<std::string>& second);

// True when some name of the first list and some of the second match
// (MatchNameKeys of their keys, the first list's name first).
bool AnyPersonMatches(const std::vector<std::string>& first, const std::vector<std::string>& second);

// "Surname, Name" as "Name, Surname" (and back): the text after its first
// comma without the blanks that follow it, ", ", the text before the comma.
// False, with the out string emptied, when there is no comma, the comma comes
// first or the text ends with ".".
bool SwapNameParts(const std::string& text, std::string& out);

// "First names Surname" as "Surname, First names".
std::string MakeLastFirst(const std::string& text);

// Empties the list and fills it with the trimmed pieces between separators,
// each turned by MakeLastFirst when convert is set. Empty pieces are dropped.
void SplitNameList(const std::string& text, std::vector<std::string>& out, char separator, bool convert);
