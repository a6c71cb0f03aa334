#pragma once
// The tiny fixture catalogue built once for a test program, and the source
// indexes of its persons and films by name.

#include <filesystem>
#include <memory>

#include "tests/encyclopedia/CatalogueFixture.h"
#include "tools/catalogue/CatalogueBuilder.h"

namespace enc_test {

namespace tiny {
enum Person : std::uint32_t {
    Tarkovsky, Nirenburg, Ryazanov, Mikhalkov, Chaplin, Lumet, Banionis, Solonitsyn,
    Artemyev, Yusov, Feiginova, Gorenstein, Fonda, Anonymous, Goddard,
};
enum Film : std::uint32_t { Solaris, Solaris1968, Stalker, Rublev, Irony, Burnt, Eyes, GoldRush, Modern, Angry, Twelve };
} // namespace tiny

class TinyCatalogue {
public:
    static TinyCatalogue& Get();

    const std::filesystem::path& Path() const { return path_; }
    const CatalogueBuilder& Builder() const { return *builder_; }
    std::uint32_t PersonPosition(tiny::Person person) const { return builder_->PersonPosition(person); }
    // The position of the film's first (Russian) title.
    std::uint32_t TitlePosition(tiny::Film film) const { return builder_->TitlePositions(film)[0]; }

private:
    TinyCatalogue();

    TempFolder folder_;
    CatalogueSource source_;
    std::unique_ptr<CatalogueBuilder> builder_;
    std::filesystem::path path_;
};

} // namespace enc_test
