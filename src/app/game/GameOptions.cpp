/*
 * Turns the command line into a GameOptions and holds the usage text. ParseGameOptions walks the
 * arguments once from left to right: switches stand alone, and the other options take the argument
 * after them as their value. Level names, environments, sizes and frame counts are checked on the
 * spot, and the first bad one ends the walk with a message in `error`. Options that need one
 * another are compared only after the walk, so they may come in either order.
 */
#include "app/game/GameOptions.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace drovenne {
namespace {

// Goes through the enum by number from 0 to EnumCount, so the values of LevelId must run without
// gaps.
std::string LevelNames()
{
    std::string names;
    for (int i = 0; i < EnumCount<LevelId>(); ++i) {
        names += (i > 0 ? ", " : "") + std::string(EnumName(static_cast<LevelId>(i)));
    }
    return names;
}

// The player's two switches: night and rain, either or both; day is both off.
std::optional<EnvironmentSettings> ParseEnvironment(const std::string& value)
{
    // "day" counts only as the whole value; "day,rain" goes on to the loop, which refuses "day" as
    // a name.
    if (value == "day") {
        return EnvironmentSettings{};
    }
    EnvironmentSettings settings;
    std::size_t start = 0;
    // The bound includes the end of the string so that an empty last name is still looked at:
    // "night," comes round again with start at 6, finds an empty name and is refused, as is an
    // empty value.
    while (start <= value.size()) {
        // Without a further comma, find gives npos, which min cuts down to the end of the value.
        const std::size_t end = std::min(value.find(',', start), value.size());
        const std::string_view name(value.data() + start, end - start);
        // An unknown name is bound to isWeather too, but the test below returns before anything is
        // written through the reference. A flag that is already on means a repeated name, so
        // "rain,rain" is refused.
        bool& isOn = name == "night" ? settings.isNightView : settings.isWeather;
        if ((name != "night" && name != "rain") || isOn) {
            return std::nullopt;
        }
        isOn = true;
        // For "night,rain" the names span 0 to 5 and 6 to 10; start then becomes 11, past the size
        // of 10, and the loop ends.
        start = end + 1;
    }
    return settings;
}

} // namespace

// The defaults are written out by hand here, so a change to GameOptions::frames, for one, has to
// be repeated. The parser doesn't fill in 1280x720: without --size, the size stays empty.
const char* const GameUsage = "usage: drovenne [--level NAME] [--env ENV] [--script FILE [--dump FILE]]\n"
                              "                [--record FILE] [--data-dir DIR] [--cloud-dir DIR] [--unlocked]\n"
                              "                [--size WxH] [--mute] [--screenshot FILE --frames N]\n"
                              "  --level NAME       open this level straight away (default: the splash, then\n"
                              "                     the game in progress or the menus)\n"
                              "  --env ENV          day, rain, night or night,rain (default: day)\n"
                              "  --script FILE      play these scenario commands first (one JSON command a line)\n"
                              "  --dump FILE        write what the script's dump commands print to FILE\n"
                              "  --record FILE      write the session (the script, then every action with the\n"
                              "                     frames between) as a script drovenne-sim script replays\n"
                              "  --data-dir DIR     where the device save lives\n"
                              "  --cloud-dir DIR    the cloud folder for the saved progress, for example one a\n"
                              "                     sync client shares (default: $DROVENNE_CLOUD_DIR, else none)\n"
                              "  --unlocked         play the level even if the stars earned don't unlock it\n"
                              "  --screenshot FILE  render, write the last frame as a PNG and quit\n"
                              "  --frames N         frames to render before the screenshot (default 1)\n"
                              "  --size WxH         the window's size (default 1280x720)\n"
                              "  --mute             play without sound (the music and effects switches of the\n"
                              "                     device settings stay as they are)\n"
                              "  Mouse: open the build panel, drag a station onto the map, confirm it; drag the\n"
                              "  map (or right-drag anywhere) to pan, wheel to zoom about the cursor, click a\n"
                              "  station to upgrade it.\n"
                              "  Keys: Space pauses and plays, F fast-forwards, Enter confirms a placement,\n"
                              "  Esc cancels or goes back (on the main menu, twice within 2 s, it quits), arrows and\n"
                              "  WASD pan, + and - zoom, F12 or Print Screen saves a screenshot into the\n"
                              "  pictures folder, F11 toggles fullscreen.\n";

namespace {

// "1280x720" as a window size; none when malformed or out of range.
std::optional<glm::ivec2> ParseSize(const std::string& value)
{
    // Splits at the first "x"; a second one ends up in the height and is refused there.
    const std::size_t x = value.find('x');
    if (x == std::string::npos) {
        return std::nullopt;
    }
    glm::ivec2 size{0};
    const char* const end = value.data() + value.size();
    const auto [widthEnd, widthError] = std::from_chars(value.data(), value.data() + x, size.x);
    const auto [heightEnd, heightError] = std::from_chars(value.data() + x + 1, end, size.y);
    // from_chars stops without an error at the first character it can't use, so both ends are
    // compared as well: in "1280x720p" the height parses as 720 but stops one short of the end.
    if (widthError != std::errc() || heightError != std::errc() || widthEnd != value.data() + x || heightEnd != end) {
        return std::nullopt;
    }
    // Both limits are included, so 200x200 and 8192x8192 pass. A negative number parses and is
    // turned away here.
    if (size.x < 200 || size.y < 200 || size.x > 8192 || size.y > 8192) {
        return std::nullopt;
    }
    return size;
}

} // namespace

// Fields are written as the options are read, so after a false return `options` may be partly
// filled. An option given twice keeps its last value, and --help doesn't stop the walk, so a bad
// option after it still fails.
bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error)
{
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
            continue;
        }
        if (arg == "--unlocked") {
            options.isUnlocked = true;
            continue;
        }
        if (arg == "--mute") {
            options.isMuted = true;
            continue;
        }
        // Tested before the value is fetched, so an unknown last argument is reported as unknown
        // and not as lacking a value. A name added here needs its own branch below, because the
        // closing else treats whatever is left as --frames.
        if (arg != "--level" && arg != "--env" && arg != "--script" && arg != "--dump" && arg != "--record" &&
            arg != "--data-dir" && arg != "--cloud-dir" && arg != "--screenshot" && arg != "--frames" &&
            arg != "--size") {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // Steps over the value so the loop doesn't read it as an option. It is taken whatever it
        // looks like: in "--dump --mute", "--mute" is the file name.
        const std::string& value = args[++i];
        if (arg == "--level") {
            const auto level = ParseEnum<LevelId>(value);
            if (!level) {
                error = "unknown level \"" + value + "\"; levels: " + LevelNames();
                return false;
            }
            options.level = *level;
            options.isLevelChosen = true;
        } else if (arg == "--env") {
            const auto environment = ParseEnvironment(value);
            if (!environment) {
                error = "--env is day, rain, night or night,rain, not \"" + value + "\"";
                return false;
            }
            options.environment = *environment;
        } else if (arg == "--script") {
            options.script = value;
        } else if (arg == "--dump") {
            options.dump = value;
        } else if (arg == "--record") {
            options.record = value;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--cloud-dir") {
            options.cloudDir = value;
        } else if (arg == "--screenshot") {
            options.screenshot = value;
        } else if (arg == "--size") {
            options.size = ParseSize(value);
            if (!options.size) {
                error = "--size is WIDTHxHEIGHT, each from 200 to 8192, not \"" + value + "\"";
                return false;
            }
        } else {
            int frames = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
            // Refuses numbers too large for an int through ec, trailing characters as in "3x"
            // through end, and 0 or less.
            if (ec != std::errc() || end != value.data() + value.size() || frames < 1) {
                error = "--frames needs a whole number of at least 1, not \"" + value + "\"";
                return false;
            }
            options.frames = frames;
            // Kept apart from options.frames because that is 1 by default, which looks the same as
            // an explicit "--frames 1".
            framesGiven = true;
        }
    }
    if (framesGiven && !options.screenshot) {
        error = "--frames goes with --screenshot";
        return false;
    }
    if (options.dump && !options.script) {
        error = "--dump goes with --script";
        return false;
    }
    return true;
}

} // namespace drovenne
