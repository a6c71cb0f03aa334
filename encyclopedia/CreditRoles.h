#pragma once
// The credit roles of films and persons with the words their XML uses, in
// the order each rendering lists them.

#include <array>
#include <cstdint>

#include "encyclopedia/CatalogueFlags.h"

struct CreditRole {
    std::uint16_t bit;
    const char* word;
};

// The credits of a full film rendering.
inline constexpr std::array<CreditRole, 7> kMovieCreditOrder{{
    {PersonRole::kDirector, "Director"},
    {PersonRole::kActor, "Actor"},
    {PersonRole::kCameraman, "Camerman"},
    {PersonRole::kEditor, "Editor"},
    {PersonRole::kComposer, "Composer"},
    {PersonRole::kProducer, "Producer"},
    {PersonRole::kWriter, "Writer"},
}};

// The works of a person rendering.
inline constexpr std::array<CreditRole, 7> kPersonWorkOrder{{
    {PersonRole::kDirector, "Director"},
    {PersonRole::kActor, "Actor"},
    {PersonRole::kCameraman, "Camerman"},
    {PersonRole::kComposer, "Composer"},
    {PersonRole::kEditor, "Editor"},
    {PersonRole::kProducer, "Producer"},
    {PersonRole::kWriter, "Writer"},
}};
