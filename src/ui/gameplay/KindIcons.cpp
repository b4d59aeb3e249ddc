/*
 * Picks the glyph for a destination kind or a coin generator, and the colour for a destination
 * kind. Glyphs are fixed in the code, while the colour is read from the map data on each call.
 */
#include "ui/gameplay/KindIcons.h"

#include "data/RuntimeData.h"
#include "ui/UiStyle.h"

namespace drovenne::ui {

const char* DestinationGlyph(DestinationPackageType type)
{
    // Numbered variants share a glyph, as do the two factories. With no default case, a compiler
    // that checks switches over enums can point out a kind that was left out.
    switch (type) {
    case DestinationPackageType::House1:
    case DestinationPackageType::House2:
        return "\xEF\x80\x95"; // home
    case DestinationPackageType::Factory:
    case DestinationPackageType::FoodFactory:
        return "\xEF\x89\xB5"; // industry
    case DestinationPackageType::Cafe:
        return "\xEF\x83\xB4"; // coffee
    case DestinationPackageType::Pizzeria:
        return "\xEF\x83\xB5"; // cutlery
    case DestinationPackageType::Garage:
        return "\xEF\x82\xAD"; // wrench
    case DestinationPackageType::PostOffice:
        return "\xEF\x83\xA0"; // envelope
    case DestinationPackageType::Library:
        return "\xEF\x80\xAD"; // book
    case DestinationPackageType::Police:
        return "\xEF\x84\xB2"; // shield
    case DestinationPackageType::Hospital:
        return "\xEF\x83\xBE"; // plus-square
    case DestinationPackageType::School:
        return "\xEF\x86\x9D"; // graduation-cap
    case DestinationPackageType::Hotel1:
    case DestinationPackageType::Hotel2:
    case DestinationPackageType::Hotel3:
        return "\xEF\x88\xB6"; // bed
    case DestinationPackageType::BarberShop:
        return "\xEF\x83\x84"; // scissors
    case DestinationPackageType::PetShop:
        return "\xEF\x86\xB0"; // paw
    case DestinationPackageType::FashionShop:
        return "\xEF\x8A\x90"; // shopping-bag
    }
    // Reached by a value that no case handles, so the caller still gets a glyph to draw.
    return Glyphs::Cube;
}

const char* CoinGeneratorGlyph(CoinGeneratorType type)
{
    // Any generator other than PineTree gets the leaf, a newly added type included.
    return type == CoinGeneratorType::PineTree ? "\xEF\x86\xBB" /* tree */ : "\xEF\x81\xAC" /* leaf */;
}

glm::vec4 DestinationColour(DestinationPackageType type)
{
    const auto* config = RuntimeData::MapData().GetDestinationPackageConfig(type);
    return config != nullptr ? config->baseColor : Colours::InkSoft;
}

} // namespace drovenne::ui
