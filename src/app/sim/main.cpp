// drovenne-sim: the game without a window, for tools, tests and level authors.

#include "app/sim/SimCommands.h"
#include "data/DataError.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

// Drops the program's name and turns the outcome into the exit code: the command's own, 2 for
// wrong arguments, 1 for bad data or another standard exception. UsageError and DataError must be
// caught before std::exception, their base, which would otherwise take them.
int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return drovenne::sim::Dispatch(args);
    } catch (const drovenne::sim::UsageError& e) {
        std::fprintf(stderr, "drovenne-sim: %s\n\n%s", e.what(), drovenne::sim::Usage());
        return 2;
    } catch (const drovenne::DataError& e) {
        std::fprintf(stderr, "drovenne-sim: bad game data: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "drovenne-sim: %s\n", e.what());
        return 1;
    }
}
