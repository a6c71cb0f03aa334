#pragma once
// The XML the dossier pages are made of: the programme with its film,
// reviews and recommendations (the overview, recommendations and
// announcements pages), what the encyclopedia knows of the programme, and
// one encyclopedia film. Texts are Windows-1251.

#include <cstdint>
#include <string>
#include <vector>

class CKdBase;
class CKdKernel;
class CKdTopic;
class DossierCatalogue;

namespace DossierXml {

// Runs the programme's pending analysis first (category, title, genres).
std::string Programme(CKdTopic& topic, const CKdKernel& kernel, const CKdBase* database);

// The Catalogue element with the films the programme's titles and
// directors name and, for a programme with a film, its directors. Without
// an encyclopedia the element is empty.
std::string CatalogueOfProgramme(CKdTopic& topic, DossierCatalogue* catalogue);

// The Catalogue element of one encyclopedia film; empty of films when the
// film cannot be read.
std::string CatalogueItem(std::uint32_t film, DossierCatalogue& catalogue);

} // namespace DossierXml
