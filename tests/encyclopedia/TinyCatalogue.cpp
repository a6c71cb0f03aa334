/*
 * Builds a small catalogue and saves it on the first Get(); later calls share that one object.
 */
#include "tests/encyclopedia/TinyCatalogue.h"

namespace enc_test {

TinyCatalogue& TinyCatalogue::Get()
{
    static TinyCatalogue catalogue;
    return catalogue;
}

TinyCatalogue::TinyCatalogue() : source_(TinySource()), path_(folder_.Path() / "Kadrum.cta")
{
    builder_ = std::make_unique<CatalogueBuilder>(source_);
    builder_->Save(path_);
}

} // namespace enc_test
