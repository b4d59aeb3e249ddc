/*
 * Turns game values into JSON for dumps and reads the members of script commands back out of JSON.
 * The writing half rounds floats and names enums so that dumps compare cleanly. The reading half
 * is CommandReader: its getters fetch a member, check its type and range, and end in Fail, which
 * throws with the script line. Optional getters return their fallback only when the member is
 * absent; a present member of the wrong type is still a problem.
 */
#include "game/ScenarioJson.h"

#include "map/grid/NodeGraph.h"
#include "map/stations/CoinGenerator.h"
#include "map/stations/Destination.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace drovenne {

using nlohmann::ordered_json;

double RoundedNumber(double value)
{
    // For example 1.23456 becomes 12345.6, rounds to 12346 and comes back as 1.2346. A value such
    // as -0.00001 rounds to negative zero, which the next line replaces.
    const double rounded = std::round(value * 10000.0) / 10000.0;
    return rounded == 0.0 ? 0.0 : rounded; // no "-0"
}

namespace {

ordered_json Rounded(const nlohmann::json& value)
{
    if (value.is_number_float()) {
        return RoundedNumber(value.get<double>());
    }
    if (value.is_array()) {
        ordered_json out = ordered_json::array();
        for (const auto& item : value) {
            out.push_back(Rounded(item));
        }
        return out;
    }
    if (value.is_object()) {
        ordered_json out = ordered_json::object();
        for (const auto& [key, item] : value.items()) {
            // A plain json object is walked in key order, so the members of the result come out
            // sorted by name.
            out[key] = Rounded(item);
        }
        return out;
    }
    return ordered_json::parse(EchoedJson(value));
}

} // namespace

ordered_json RoundedJson(const nlohmann::json& record) { return Rounded(record); }

ordered_json IndexJson(GridIndex index) { return ordered_json::array({index.x, index.y}); }

std::string StationKindName(const Station& station)
{
    if (const auto* connected = dynamic_cast<const ConnectedStations*>(&station)) {
        return std::string(EnumName(connected->StationType()));
    }
    // Whatever is not a ConnectedStations gets this name, so another kind of standalone station
    // would be reported under it too.
    return "CoinGenerator";
}

ordered_json StationTypeName(const Station& station)
{
    if (const auto* destination = dynamic_cast<const Destination*>(&station)) {
        return std::string(EnumName(destination->DestinationPackageType()));
    }
    if (const auto* generator = dynamic_cast<const CoinGenerator*>(&station)) {
        return std::string(EnumName(generator->CoinGeneratorType()));
    }
    return nullptr;
}

std::string EditStateName(MapController::StationEditState state)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a state is added.
    switch (state) {
    case MapController::StationEditState::None:
        return "None";
    case MapController::StationEditState::Began:
        return "Began";
    case MapController::StationEditState::Waiting:
        return "Waiting";
    case MapController::StationEditState::Edited:
        return "Edited";
    }
    return "None";
}

std::string JsonErrorText(const ordered_json::exception& error)
{
    const std::string text = error.what();
    // The library starts its messages with an identifier in brackets:
    // "[json.exception.type_error.302] type must be string" becomes "type must be string". A text
    // without that ending is returned whole.
    const auto end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

std::string EchoedJson(const ordered_json& value) { return platform::OneLineText(value.dump(), 80); }

// The reader keeps a reference to the command, not a copy, so the command must outlive it.
CommandReader::CommandReader(const ordered_json& json, int lineNumber) : command(json), line(lineNumber)
{
    if (!command.is_object()) {
        Fail("a command is a JSON object such as {\"cmd\":\"dump\"}");
    }
}

void CommandReader::Fail(const std::string& problem) const { throw ScenarioError(line, problem); }

const ordered_json& CommandReader::Member(const char* member) const
{
    const auto it = command.find(member);
    if (it == command.end()) {
        Fail(CommandName() + " needs \"" + member + "\"");
    }
    return *it;
}

std::string CommandReader::CommandName() const
{
    // Member and Only call this to word their own problems, so a command without a name is
    // reported as such before anything else about it.
    const auto it = command.find("cmd");
    if (it == command.end() || !it->is_string()) {
        Fail("a command needs \"cmd\" with the command's name");
    }
    return it->get<std::string>();
}

void CommandReader::Only(std::initializer_list<const char*> allowed) const
{
    for (const auto& [key, value] : command.items()) {
        if (key == "cmd") {
            continue;
        }
        bool isKnown = false;
        for (const char* name : allowed) {
            // Comparing with the std::string key compares the text, not the pointers.
            isKnown = isKnown || key == name;
        }
        if (!isKnown) {
            Fail(CommandName() + " takes no " + platform::QuotedText(key));
        }
    }
}

std::string CommandReader::String(const char* member) const
{
    const ordered_json& value = Member(member);
    if (!value.is_string()) {
        Fail(std::string(member) + " must be a string, not " + EchoedJson(value));
    }
    return value.get<std::string>();
}

double CommandReader::Number(const char* member, double min, double max) const
{
    const ordered_json& value = Member(member);
    // The type is tested first, so the value is read as a double only when it is a number. Both
    // bounds are allowed values.
    if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
        Fail(std::string(member) + " must be a number from " + nlohmann::json(min).dump() + " to " +
            nlohmann::json(max).dump() + ", not " + EchoedJson(value));
    }
    return value.get<double>();
}

std::uint64_t CommandReader::OptionalSeed(const char* member, std::uint64_t fallback) const
{
    const auto it = command.find(member);
    if (it == command.end()) {
        return fallback;
    }
    // The parser stores 5 as unsigned but -1 as signed and 5.0 as a float, so the last two are
    // refused.
    if (!it->is_number_unsigned()) {
        Fail(std::string(member) + " must be a whole number of 0 or more, not " + EchoedJson(*it));
    }
    return it->get<std::uint64_t>();
}

bool CommandReader::OptionalBool(const char* member, bool fallback) const
{
    const auto it = command.find(member);
    if (it == command.end()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        Fail(std::string(member) + " must be true or false, not " + EchoedJson(*it));
    }
    return it->get<bool>();
}

GridIndex CommandReader::Index(const char* member) const
{
    const ordered_json& value = Member(member);
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer()) {
        Fail(std::string(member) + " must be a grid index [x, y] of two whole numbers, not " + EchoedJson(value));
    }
    // Each part is checked before it is made an int: a number beyond the
    // map is refused, never wrapped onto it.
    const auto onMap = [](const ordered_json& part) {
        // A number above the signed 64-bit range would change its value if read as signed, so
        // unsigned parts are compared as unsigned.
        if (part.is_number_unsigned()) {
            return part.get<std::uint64_t>() <= std::uint64_t{NodeGraph::Limit};
        }
        const std::int64_t number = part.get<std::int64_t>();
        return number >= -NodeGraph::Limit && number <= NodeGraph::Limit;
    };
    const auto offTheMap = [&] {
        Fail(std::string(member) + " " + EchoedJson(value) + " is off the map (|x| + |y| must be at most " +
            std::to_string(NodeGraph::Limit) + ")");
    };
    if (!onMap(value[0]) || !onMap(value[1])) {
        offTheMap();
    }
    const GridIndex index{
        static_cast<int>(value[0].get<std::int64_t>()), static_cast<int>(value[1].get<std::int64_t>())};
    // Both parts are small by now, so neither abs nor the sum can overflow. With a limit of 64,
    // [40, 30] passes the check of each part but is refused here for its sum of 70.
    if (std::abs(index.x) + std::abs(index.y) > NodeGraph::Limit) {
        offTheMap();
    }
    return index;
}

LevelId CommandReader::Level(const char* member) const
{
    const ordered_json& value = Member(member);
    if (value.is_string()) {
        if (const auto level = ParseEnum<LevelId>(value.get<std::string>())) {
            return *level;
        }
    } else if (value.is_number_integer()) {
        const long long id = value.get<long long>();
        // A number too large for long long turns negative when converted and is refused here as
        // well. Unknown names and ids out of range both end at the same message below.
        if (id >= 0 && id < EnumCount<LevelId>()) {
            return static_cast<LevelId>(id);
        }
    }
    Fail(std::string(member) + " must be a level name such as \"Paris\" or an id from 0 to " +
        std::to_string(EnumCount<LevelId>() - 1) + ", not " + EchoedJson(value));
}

} // namespace drovenne
