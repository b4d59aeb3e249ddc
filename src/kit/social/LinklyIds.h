/*
 * Holds the string keys of the leaderboards and achievements as named constants, then gathers them
 * in two fixed arrays whose order carries meaning. The constants are the single spelling of each
 * key, and the arrays refer to them instead of repeating the text. A new key needs its constant, a
 * place in the matching array and a larger array size: too many initialisers do not compile, while
 * a size larger than the list leaves null pointers at the end.
 */
#pragma once

#include <array>

namespace pebblekit::LinklyIds {

// The game's own keys of its leaderboards and achievements; the games
// service's identifiers are looked up from the configuration by these.

inline constexpr const char* LB_DROVENNE_HQ = "DROVENNE_HQ";
// These are plain character pointers, so comparing two of them with == compares addresses. Compare
// through std::string or std::string_view, as happens when one side is LinklyEntry::key.
inline constexpr const char* LB_PARIS = "PARIS";
inline constexpr const char* LB_NEW_YORK = "NEW_YORK";
inline constexpr const char* LB_LONDON = "LONDON";
inline constexpr const char* LB_TOKYO = "TOKYO";
inline constexpr const char* LB_BERLIN = "BERLIN";
inline constexpr const char* LB_ISTANBUL = "ISTANBUL";
inline constexpr const char* LB_MELBOURNE = "MELBOURNE";
inline constexpr const char* LB_CAIRO = "CAIRO";
inline constexpr const char* LB_LOS_ANGELES = "LOS_ANGELES";
inline constexpr const char* LB_BANGKOK = "BANGKOK";

// The first eleven achievements, down to ACH_LAND_OF_SMILES, follow the order of the eleven
// leaderboards: ACH_CITY_OF_LIGHT is second here as LB_PARIS is second there. Each achievement key
// also has a text key made of "ACH_NAME_" and the key's value, such as ACH_NAME_THE_OFFICE, so a
// changed value needs its text key changed with it.
inline constexpr const char* ACH_THE_OFFICE = "THE_OFFICE";
inline constexpr const char* ACH_CITY_OF_LIGHT = "CITY_OF_LIGHT";
inline constexpr const char* ACH_BIG_APPLE = "BIG_APPLE";
inline constexpr const char* ACH_OLD_SMOKE = "OLD_SMOKE";
inline constexpr const char* ACH_RISING_SUN = "RISING_SUN";
inline constexpr const char* ACH_PAPER_CITY = "PAPER_CITY";
inline constexpr const char* ACH_CONSTANTINOPLE = "CONSTANTINOPLE";
inline constexpr const char* ACH_THE_GARDEN_STATE = "THE_GARDEN_STATE";
inline constexpr const char* ACH_MOTHER_OF_THE_WORLD = "MOTHER_OF_THE_WORLD";
inline constexpr const char* ACH_CITY_OF_ANGELS = "CITY_OF_ANGELS";
inline constexpr const char* ACH_LAND_OF_SMILES = "LAND_OF_SMILES";
// From here on the achievements do not belong to one level, so index 11 of the Achievements array,
// this one, is the first without a leaderboard at the same index.
inline constexpr const char* ACH_RICHIE_RICH = "RICHIE_RICH";
inline constexpr const char* ACH_HOARDER = "HOARDER";
inline constexpr const char* ACH_GREEDY = "GREEDY";
inline constexpr const char* ACH_BUILDER = "BUILDER";
inline constexpr const char* ACH_HIGHWAY_STAR = "HIGHWAY_STAR";
inline constexpr const char* ACH_EBAY = "EBAY";
inline constexpr const char* ACH_ALIBABA = "ALIBABA";
inline constexpr const char* ACH_AMAZON = "AMAZON";
inline constexpr const char* ACH_LUNAR_CYCLE = "LUNAR_CYCLE";
inline constexpr const char* ACH_SOLSTICE = "SOLSTICE";
inline constexpr const char* ACH_HAPPY_BIRTHDAY = "HAPPY_BIRTHDAY";
inline constexpr const char* ACH_UNICORN = "UNICORN";
inline constexpr const char* ACH_MAGNATE = "MAGNATE";
inline constexpr const char* ACH_MILLIONAIRE = "MILLIONAIRE";
inline constexpr const char* ACH_TESSELWICK = "TESSELWICK";
inline constexpr const char* ACH_NESTLE = "NESTLE";
inline constexpr const char* ACH_WALMART = "WALMART";
inline constexpr const char* ACH_TRAIN_DIGGER = "TRAIN_DIGGER";
inline constexpr const char* ACH_COSMOPOLIS = "COSMOPOLIS";
inline constexpr const char* ACH_E_ZONE = "E_ZONE";
inline constexpr const char* ACH_GREEN_PLANET = "GREEN_PLANET";
inline constexpr const char* ACH_ECOTOPIA = "ECOTOPIA";

// In level order.
inline constexpr std::array<const char*, 11> Leaderboards{LB_DROVENNE_HQ, LB_PARIS, LB_NEW_YORK, LB_LONDON, LB_TOKYO,
    LB_BERLIN, LB_ISTANBUL, LB_MELBOURNE, LB_CAIRO, LB_LOS_ANGELES, LB_BANGKOK};

// The level achievements in level order, then the single-game ones, then the
// running totals: the order the achievements panel lists them in.
inline constexpr std::array<const char*, 33> Achievements{ACH_THE_OFFICE, ACH_CITY_OF_LIGHT, ACH_BIG_APPLE,
    ACH_OLD_SMOKE, ACH_RISING_SUN, ACH_PAPER_CITY, ACH_CONSTANTINOPLE, ACH_THE_GARDEN_STATE, ACH_MOTHER_OF_THE_WORLD,
    ACH_CITY_OF_ANGELS, ACH_LAND_OF_SMILES, ACH_RICHIE_RICH, ACH_HOARDER, ACH_GREEDY, ACH_BUILDER, ACH_HIGHWAY_STAR,
    ACH_EBAY, ACH_ALIBABA, ACH_AMAZON, ACH_LUNAR_CYCLE, ACH_SOLSTICE, ACH_HAPPY_BIRTHDAY, ACH_UNICORN, ACH_MAGNATE,
    ACH_MILLIONAIRE, ACH_TESSELWICK, ACH_NESTLE, ACH_WALMART, ACH_TRAIN_DIGGER, ACH_COSMOPOLIS, ACH_E_ZONE,
    ACH_GREEN_PLANET, ACH_ECOTOPIA};

} // namespace pebblekit::LinklyIds
