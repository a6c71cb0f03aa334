// kadrum-make-catalogue SOURCE OUT: builds an encyclopedia file from a
// catalogue source text.

#include <exception>
#include <iostream>

#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/CatalogueSourceReader.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: kadrum-make-catalogue SOURCE OUT\n";
        return 2;
    }
    try {
        const CatalogueSource source = CatalogueSourceReader::ReadFile(argv[1]);
        CatalogueBuilder(source).Save(argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "kadrum-make-catalogue: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
