/*
 * Holds the tool's help text and picks the command to run. Dispatch compares the first argument
 * with the known command names, hands the remaining arguments to the matching function and passes
 * its exit code back unchanged. Wrong input leaves as a UsageError, which main turns into a
 * message followed by the text of Usage. A new command needs a declaration in the header, a branch
 * in Dispatch and a paragraph in the usage text.
 */
#include "app/sim/SimCommands.h"

#include <cstdio>

namespace drovenne::sim {

// Returns one string literal, so the pointer stays valid for the whole run and the caller frees
// nothing. Dispatch prints it on standard output when help is asked for; main prints it on
// standard error after a UsageError.
const char* Usage()
{
    // Adjacent literals join into one string, so each line carries its own line end. The defaults
    // and limits are typed by hand and must follow the code: RunCommand starts from 60 seconds,
    // runs frames of 1/60 s and takes its limit from GameplayController::MaxGameSeconds, which the
    // text gives as 262144, or half of that at --timescale 2. The quotes of the JSON examples are
    // escaped for C++ only; a script holds them plain.
    return "usage:\n"
           "  drovenne-sim levels\n"
           "      every level as JSON, in list order\n"
           "  drovenne-sim run --level NAME|ID [--seed N] [--seconds S] [--timescale 1|2]\n"
           "      plays a new game headless in frames of 1/60 s for S seconds (default 60)\n"
           "      and prints the game record as JSON; the game clock keeps time for 262144\n"
           "      game seconds, so S is at most that (half at --timescale 2)\n"
           "  drovenne-sim script FILE|-\n"
           "      plays the JSON commands of FILE (- for standard input), one a line, as the\n"
           "      player's actions (build buttons, station buttons, pointer), in frames of 1/60 s:\n"
           "        {\"cmd\":\"start\",\"level\":\"Paris\",\"seed\":1,\"tutorial\":false,\"strict\":false,\n"
           "         \"night\":false,\"rain\":false}\n"
           "            (runs until the level's hubs stand and the map takes input; with\n"
           "            \"intro\":true it runs nothing, and the level's opening plays out in the\n"
           "            frames that follow, as the window shows it)\n"
           "            (\"tutorial\":true plays the guided first game: its lessons pause the game\n"
           "            while their popups wait; the dump's \"tutorial\" shows the lesson, the popup's\n"
           "            text key and the build buttons that work)\n"
           "        {\"cmd\":\"start\",\"resume\":true,\"seed\":1}  resumes the game in progress last\n"
           "            saved (a bad line when none is stored)\n"
           "        {\"cmd\":\"save\"}  saves the game in progress, as the window does when it loses\n"
           "            focus and at the end of every day\n"
           "        {\"cmd\":\"boot\"}  starts as ./play does: the splash for about 3.5 s, then the\n"
           "            stored game resumed, or the menus (consent on first start, the tutorial\n"
           "            offer, the main menu); every change of screen passes the cover (1.5 s)\n"
           "        {\"cmd\":\"menu\",\"button\":\"Play\"}  presses a menu button: Accept, Terms,\n"
           "            Privacy, PlayTutorial, CloseTutorial, Play, Guidebook, Leaderboards,\n"
           "            Achievements, Settings, Home, Start, Back\n"
           "        {\"cmd\":\"card\",\"index\":N}  clicks level card N (0 is the first level): a card\n"
           "            beside the middle one scrolls there, the middle one opens its level\n"
           "        {\"cmd\":\"scroll\",\"index\":N}  scrolls the cards to N\n"
           "        {\"cmd\":\"tutorialToggle\",\"on\":true}  the level select's tutorial switch, beside\n"
           "            the first level's card: on, clicking that card starts the tutorial\n"
           "        {\"cmd\":\"environment\",\"night\":true,\"rain\":false}  the environment panel\n"
           "        {\"cmd\":\"back\"}  the back key (Esc) on the menus\n"
           "        {\"cmd\":\"advance\",\"seconds\":S}  or  {\"cmd\":\"advance\",\"frames\":N}\n"
           "            (the script stops once the game clock passes 262144 s)\n"
           "        {\"cmd\":\"place\",\"kind\":\"Destination\",\"type\":\"Cafe\",\"at\":[x,y]}\n"
           "            (also \"kind\":\"DC\" or \"CoinGenerator\"; the finger drags from the build\n"
           "            panel 100 pixels a frame and lifts)\n"
           "        {\"cmd\":\"confirm\"}  {\"cmd\":\"cancel\"}  {\"cmd\":\"select\",\"at\":[x,y]}\n"
           "        {\"cmd\":\"deselect\"}  {\"cmd\":\"drag\",\"to\":[x,y]}\n"
           "        {\"cmd\":\"upgrade\",\"type\":\"Storage\"|\"Connection\"}  (the selected station)\n"
           "        {\"cmd\":\"timescale\",\"state\":\"Play\"|\"Pause\"|\"FastForward\"}\n"
           "        {\"cmd\":\"pause\"}  the pause button of the upper bar: the pause panel opens\n"
           "        {\"cmd\":\"panel\",\"press\":B}  a button of the open panel: Resume, Restart,\n"
           "            Home or Settings on the pause panel; Confirm (the game-over button), then\n"
           "            Restart or Home on the game-over card; Rate, Later or No on the rating\n"
           "            prompt (Settings is not in the game yet)\n"
           "        {\"cmd\":\"train\",\"railway\":N}  taps the coin train of the level's railway N\n"
           "        {\"cmd\":\"tutorial\",\"press\":\"background\"|\"button\"}  taps the tutorial popup's\n"
           "            background panel (once it takes taps, 2.3 s after it appears) or its button\n"
           "        {\"cmd\":\"press\",\"at\":[px,py]}  {\"cmd\":\"move\",\"at\":[px,py]}\n"
           "        {\"cmd\":\"release\",\"at\":[px,py]}  {\"cmd\":\"tap\",\"at\":[px,py]}\n"
           "            (a finger at screen pixels from the bottom left of a 1280 x 720 screen,\n"
           "            through the map camera; one frame each, two for a tap)\n"
           "        {\"cmd\":\"pinch\",\"pixels\":P}  zooms in (P > 0) or out, like the wheel\n"
           "        {\"cmd\":\"act\",\"action\":\"DragStep\",\"point\":[x,y,z]}  one game action exactly as\n"
           "            applied, at a map point; drovenne --record writes these\n"
           "        {\"cmd\":\"dump\"}  prints the game, its stations, connections and parcels, and\n"
           "            the screen showing (splash, menu, levelSelect, game); on the menus, the\n"
           "            menus and their level cards; in a game, \"panel\": the open panel (Pause,\n"
           "            Gameover, Rating) or null\n"
           "        {\"cmd\":\"act\",\"action\":\"RestartGame\"}  or  \"GoHome\": the buttons of the pause\n"
           "            panel and the game-over card: leave the game behind the cover for a new\n"
           "            game of its level, or for the level select\n"
           "      an action the game refuses (not enough coins, nothing selected, not offered\n"
           "      now, ...) changes nothing: one line on standard error names its script line\n"
           "      and the reason, and the script goes on (with \"strict\":true on start it stops\n"
           "      with exit code 2); a bad line stops the script with exit code 2\n"
           "  drovenne-sim autoplay --level NAME|ID [--seed N] [--days D] [--record FILE]\n"
           "      a simple player builds and upgrades until game over or D days (default 30,\n"
           "      at most the days in 262144 game seconds)\n"
           "      and prints the game record with its parcel counts; --record writes the\n"
           "      commands it issued as a script\n"
           "  run, script and autoplay also take --data-dir DIR [--cloud-dir DIR] (anywhere\n"
           "      among their arguments): the games played keep the player's records there,\n"
           "      and in the cloud folder's saved game, as the window does; without it they\n"
           "      are kept in memory for the one command\n"
           "  drovenne-sim progress --data-dir DIR [--cloud-dir DIR]\n"
           "      prints the player's records kept in DIR as JSON: the stars earned, each\n"
           "      level's high score, objectives and lock, the lifetime totals, the settings\n"
           "      and the stored game in progress (with --cloud-dir, after merging the\n"
           "      cloud copy), each achievement (percentage, completed, and the games\n"
           "      service's entry) and each level's leaderboard on the games service\n"
           "      (null when signed out)\n";
}

// Expects the arguments without the program's name, as main passes them. Command names match
// exactly, including case. Exceptions from a command are not caught here; they reach main, which
// chooses the message and the exit code.
int Dispatch(const std::vector<std::string>& args)
{
    // Must come first: front() and begin() + 1 below need at least one element.
    if (args.empty()) {
        throw UsageError("no command given");
    }
    const std::string& command = args.front();
    // A copy without the command name, empty when the command stands alone. For run --level Paris
    // it holds --level and Paris, so a command's own parsing starts at index 0.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "levels") {
        return LevelsCommand(rest);
    }
    if (command == "run") {
        // RunCommand takes its vector by value because it strips the record options out of it;
        // rest itself stays as it was. ScriptCommand works the same way.
        return RunCommand(rest);
    }
    if (command == "script") {
        return ScriptCommand(rest);
    }
    if (command == "autoplay") {
        return AutoplayCommand(rest);
    }
    if (command == "progress") {
        return ProgressCommand(rest);
    }
    // Asking for help is a successful call: it returns 0 and ignores further arguments, while a
    // missing or unknown command ends in exit code 2.
    if (command == "--help" || command == "-h" || command == "help") {
        // fputs adds no line end and reads no format codes, so the text appears just as written.
        std::fputs(Usage(), stdout);
        return 0;
    }
    // Reached when no branch has returned. The quotes in the message make an empty or oddly spaced
    // name visible.
    throw UsageError("unknown command '" + command + "'");
}

} // namespace drovenne::sim
