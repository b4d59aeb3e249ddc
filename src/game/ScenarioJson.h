#pragma once

#include "data/Enums.h"
#include "data/GridIndex.h"
#include "game/ScenarioRunner.h"
#include "map/MapController.h"
#include "platform/core/JsonText.h"

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace drovenne {

class Station;

// Numbers go out with four decimals at most, so that output compares byte
// for byte between runs.
double RoundedNumber(double value);
// The same for every float member of a record.
nlohmann::ordered_json RoundedJson(const nlohmann::json& record);
nlohmann::ordered_json IndexJson(GridIndex index);

// "Warehouse", "DC", "Destination" or "CoinGenerator".
std::string StationKindName(const Station& station);
// The destination's or coin generator's own kind; null for the others.
nlohmann::ordered_json StationTypeName(const Station& station);
std::string EditStateName(MapController::StationEditState state);
// A parse error without the library's prefix.
std::string JsonErrorText(const nlohmann::ordered_json::exception& error);
// A value from the script echoed in a message: on one line and cut short.
std::string EchoedJson(const nlohmann::ordered_json& value);

// Reads the members of one script command; every problem is a ScenarioError
// naming the line.
class CommandReader {
public:
    CommandReader(const nlohmann::ordered_json& command, int line);

    std::string CommandName() const;
    const nlohmann::ordered_json& Command() const { return command; }
    // Members other than "cmd" must be among these.
    void Only(std::initializer_list<const char*> allowed) const;
    std::string String(const char* member) const;
    double Number(const char* member, double min, double max) const;
    std::uint64_t OptionalSeed(const char* member, std::uint64_t fallback) const;
    bool OptionalBool(const char* member, bool fallback) const;
    // A grid index on the map: [x, y] with |x| + |y| <= 64.
    GridIndex Index(const char* member) const;
    LevelId Level(const char* member) const;

    template <typename E> E Enum(const char* member) const
    {
        const std::string text = String(member);
        if (const auto value = ParseEnum<E>(text)) {
            return *value;
        }
        std::string names;
        for (int i = 0; i < EnumCount<E>(); ++i) {
            names += (i == 0 ? "" : ", ") + std::string(EnumName(static_cast<E>(i)));
        }
        Fail(std::string(member) + " is one of " + names + ", not " + platform::QuotedText(text));
    }

private:
    const nlohmann::ordered_json& Member(const char* member) const;
    [[noreturn]] void Fail(const std::string& problem) const;

    const nlohmann::ordered_json& command;
    int line;
};

} // namespace drovenne
