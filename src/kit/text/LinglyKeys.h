/*
 * Defines the text keys once, as a macro list that takes another macro X and applies it to each
 * name. The enum below expands the list into constants, and the source file expands it again into
 * name strings, so the two cannot drift apart. To add a key, put one X(...) line in the list, with
 * a trailing backslash unless it is the last, and add a member of that exact name to the language
 * tables. The spelling is part of the contract with the tables: ACHEIVEMENTS has to match the
 * member name letter for letter, so correcting it here alone would make the lookup come back
 * empty.
 */
#pragma once

#include <optional>
#include <string_view>

namespace pebblekit {

// Every text key. A key's name is its member name in the text tables; the
// numeric value only lives inside the game.
#define PEBBLEKIT_LINGLY_KEYS(X)                                                                                       \
    X(PLAY)                                                                                                            \
    X(LEADERBOARDS)                                                                                                    \
    X(ACHEIVEMENTS)                                                                                                    \
    X(SETTINGS)                                                                                                        \
    X(MUSIC)                                                                                                           \
    X(EFFECTS)                                                                                                         \
    X(HAPTIC)                                                                                                          \
    X(VIBRATION)                                                                                                       \
    X(GAMEOVER)                                                                                                        \
    X(PAUSE)                                                                                                           \
    X(RESUME)                                                                                                          \
    X(RESTART)                                                                                                         \
    X(HOME)                                                                                                            \
    X(NIGHT_VIEW)                                                                                                      \
    X(MONSOON)                                                                                                         \
    X(HIGHSCORE)                                                                                                       \
    X(LOADING)                                                                                                         \
    X(BACK)                                                                                                            \
    X(START)                                                                                                           \
    X(RESET_GAME_DATA)                                                                                                 \
    X(GDPR_TITLE)                                                                                                      \
    X(GDPR_DESC)                                                                                                       \
    X(GDPR_TOS)                                                                                                        \
    X(GDPR_PP)                                                                                                         \
    X(GDPR_ACCEPT)                                                                                                     \
    X(DELIVERED_PACKAGES_OBJ)                                                                                          \
    X(NUMBER_OF_DAYS_OBJ)                                                                                              \
    X(NUMBER_OF_DESTINATIONS_OBJ)                                                                                      \
    X(NUMBER_OF_HUBS_OBJ)                                                                                              \
    X(NUMBER_OF_STORAGE_UPGRADES_OBJ)                                                                                  \
    X(NUMBER_OF_CONNECTION_UPGRADES_OBJ)                                                                               \
    X(STARS_TO_UNLOCK)                                                                                                 \
    X(DROVENNE_HQ)                                                                                                     \
    X(PARIS)                                                                                                           \
    X(NEW_YORK)                                                                                                        \
    X(LONDON)                                                                                                          \
    X(TOKYO)                                                                                                           \
    X(BERLIN)                                                                                                          \
    X(ISTANBUL)                                                                                                        \
    X(MELBOURNE)                                                                                                       \
    X(CAIRO)                                                                                                           \
    X(LOS_ANGELES)                                                                                                     \
    X(BANGKOK)                                                                                                         \
    X(HOUSE)                                                                                                           \
    X(POST_OFFICE)                                                                                                     \
    X(FACTORY)                                                                                                         \
    X(POLICE)                                                                                                          \
    X(HOSPITAL)                                                                                                        \
    X(CAFE)                                                                                                            \
    X(SALOON)                                                                                                          \
    X(PET_SHOP)                                                                                                        \
    X(PIZZERIA)                                                                                                        \
    X(SCHOOL)                                                                                                          \
    X(GARAGE)                                                                                                          \
    X(HOTEL)                                                                                                           \
    X(BOUTIQUE)                                                                                                        \
    X(LIBRARY)                                                                                                         \
    X(TUT_INTRO)                                                                                                       \
    X(TUT_SECOND_BUILDING)                                                                                             \
    X(TUT_UPGRADE)                                                                                                     \
    X(TUT_PACKAGE_LOST)                                                                                                \
    X(TUT_GAMEOVER)                                                                                                    \
    X(TUT_COST_MULTIPLIER)                                                                                             \
    X(TUT_BUILDING_GENERATION)                                                                                         \
    X(TUT_MAX_CONNECTIONS)                                                                                             \
    X(SIGN_IN)                                                                                                         \
    X(SIGN_OUT)                                                                                                        \
    X(CONNECTION_UPGRADE)                                                                                              \
    X(STORAGE_UPGRADE)                                                                                                 \
    X(DAY)                                                                                                             \
    X(DAY_COMPLETE)                                                                                                    \
    X(HUB)                                                                                                             \
    X(RATING_DESC)                                                                                                     \
    X(RATE)                                                                                                            \
    X(MAYBE_LATER)                                                                                                     \
    X(NO_THANKS)                                                                                                       \
    X(THANKS_FOR_RATING)                                                                                               \
    X(TUTORIAL)                                                                                                        \
    X(TUT_WAREHOUSE)                                                                                                   \
    X(TUT_HUB)                                                                                                         \
    X(GUIDEBOOK)                                                                                                       \
    X(WAREHOUSE)                                                                                                       \
    X(GB_TITLE_0)                                                                                                      \
    X(GB_TITLE_1)                                                                                                      \
    X(GB_TITLE_2)                                                                                                      \
    X(GB_TITLE_3)                                                                                                      \
    X(GB_TITLE_4)                                                                                                      \
    X(GB_TITLE_5)                                                                                                      \
    X(GB_TITLE_6)                                                                                                      \
    X(GB_TITLE_7)                                                                                                      \
    X(GB_TITLE_8)                                                                                                      \
    X(GB_TITLE_9)                                                                                                      \
    X(GB_DESC_0_0)                                                                                                     \
    X(GB_DESC_0_1)                                                                                                     \
    X(GB_DESC_1_0)                                                                                                     \
    X(GB_DESC_1_1)                                                                                                     \
    X(GB_DESC_2_0)                                                                                                     \
    X(GB_DESC_2_1)                                                                                                     \
    X(GB_DESC_3_0)                                                                                                     \
    X(GB_DESC_3_1)                                                                                                     \
    X(GB_DESC_4_0)                                                                                                     \
    X(GB_DESC_4_1)                                                                                                     \
    X(GB_DESC_5_0)                                                                                                     \
    X(GB_DESC_5_1)                                                                                                     \
    X(GB_DESC_6_0)                                                                                                     \
    X(GB_DESC_6_1)                                                                                                     \
    X(GB_DESC_7_0)                                                                                                     \
    X(GB_DESC_7_1)                                                                                                     \
    X(GB_DESC_8_0)                                                                                                     \
    X(GB_DESC_9_0)                                                                                                     \
    X(STATION)                                                                                                         \
    X(BACK_EXIT)                                                                                                       \
    X(GEO_PARK_CG)                                                                                                     \
    X(PINE_TREE_CG)                                                                                                    \
    X(SERVICE_SIGNED_OUT)                                                                                              \
    X(SERVICE_FAILED)                                                                                                  \
    X(LB_NO_SCORES)                                                                                                    \
    X(ACH_LOCKED)                                                                                                      \
    X(ACH_UNLOCKED)                                                                                                    \
    X(ACH_DESC_LEVEL)                                                                                                  \
    X(ACH_DESC_COINS_GAME)                                                                                             \
    X(ACH_DESC_STORAGE_GAME)                                                                                           \
    X(ACH_DESC_BEFORE_UPGRADE)                                                                                         \
    X(ACH_DESC_BRIDGES_GAME)                                                                                           \
    X(ACH_DESC_STARS)                                                                                                  \
    X(ACH_DESC_PARCELS)                                                                                                \
    X(ACH_DESC_DAYS)                                                                                                   \
    X(ACH_DESC_COINS)                                                                                                  \
    X(ACH_DESC_STATIONS)                                                                                               \
    X(ACH_DESC_TRAIN_COINS)                                                                                            \
    X(ACH_DESC_BRIDGES)                                                                                                \
    X(ACH_DESC_GENERATOR_COINS)                                                                                        \
    X(ACH_NAME_THE_OFFICE)                                                                                             \
    X(ACH_NAME_CITY_OF_LIGHT)                                                                                          \
    X(ACH_NAME_BIG_APPLE)                                                                                              \
    X(ACH_NAME_OLD_SMOKE)                                                                                              \
    X(ACH_NAME_RISING_SUN)                                                                                             \
    X(ACH_NAME_PAPER_CITY)                                                                                             \
    X(ACH_NAME_CONSTANTINOPLE)                                                                                         \
    X(ACH_NAME_THE_GARDEN_STATE)                                                                                       \
    X(ACH_NAME_MOTHER_OF_THE_WORLD)                                                                                    \
    X(ACH_NAME_CITY_OF_ANGELS)                                                                                         \
    X(ACH_NAME_LAND_OF_SMILES)                                                                                         \
    X(ACH_NAME_RICHIE_RICH)                                                                                            \
    X(ACH_NAME_HOARDER)                                                                                                \
    X(ACH_NAME_GREEDY)                                                                                                 \
    X(ACH_NAME_BUILDER)                                                                                                \
    X(ACH_NAME_HIGHWAY_STAR)                                                                                           \
    X(ACH_NAME_EBAY)                                                                                                   \
    X(ACH_NAME_ALIBABA)                                                                                                \
    X(ACH_NAME_AMAZON)                                                                                                 \
    X(ACH_NAME_LUNAR_CYCLE)                                                                                            \
    X(ACH_NAME_SOLSTICE)                                                                                               \
    X(ACH_NAME_HAPPY_BIRTHDAY)                                                                                         \
    X(ACH_NAME_UNICORN)                                                                                                \
    X(ACH_NAME_MAGNATE)                                                                                                \
    X(ACH_NAME_MILLIONAIRE)                                                                                            \
    X(ACH_NAME_TESSELWICK)                                                                                             \
    X(ACH_NAME_NESTLE)                                                                                                 \
    X(ACH_NAME_WALMART)                                                                                                \
    X(ACH_NAME_TRAIN_DIGGER)                                                                                           \
    X(ACH_NAME_COSMOPOLIS)                                                                                             \
    X(ACH_NAME_E_ZONE)                                                                                                 \
    X(ACH_NAME_GREEN_PLANET)                                                                                           \
    X(ACH_NAME_ECOTOPIA)                                                                                               \
    X(GB_HINT)

// Values count up from 0 in list order: PLAY is 0, LEADERBOARDS 1, ACHEIVEMENTS 2. Inserting a key
// shifts the ones after it, so keep the name, not the number, in anything that outlives a run.
// Offsets within a family need care as well: GB_DESC pages 0 to 7 have two entries each but pages
// 8 and 9 have one, so GB_DESC_9_0 lies 17 after GB_DESC_0_0, not 2 * 9 = 18. Building the name
// and passing it to ParseLinglyKey avoids that arithmetic.
enum class LinglyKeys {
// Unlike the # form that builds the name strings, this one lets the preprocessor expand the
// argument. If an included header defined a macro with a key's name, such as DAY or HOME, the
// constant would be replaced here while its string kept the plain spelling.
#define PEBBLEKIT_LINGLY_KEY_VALUE(name) name,
    // The ACH_NAME_ entries come out in the same order as LinklyIds::Achievements, and the level
    // names from DROVENNE_HQ to BANGKOK in the order of LinklyIds::Leaderboards. Keep the orders
    // matched when adding to either side.
    PEBBLEKIT_LINGLY_KEYS(PEBBLEKIT_LINGLY_KEY_VALUE)
#undef PEBBLEKIT_LINGLY_KEY_VALUE
};

// A function and not a constant, because the count is taken from the name array, which is private
// to the source file. It grows by itself when the list does. Valid keys are 0 to the count minus
// one; the count itself is not a key, and LinglyKeyName gives "" for it.
int LinglyKeyCount();

// The key's member name in the text tables; "" for a value outside the list.
std::string_view LinglyKeyName(LinglyKeys key);

// Exact, case-sensitive match of a key name.
std::optional<LinglyKeys> ParseLinglyKey(std::string_view name);

} // namespace pebblekit
