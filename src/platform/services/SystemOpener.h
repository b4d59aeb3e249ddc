#pragma once

#include <string>

namespace platform {

// Hands a web address or a file's path to the desktop's opener (xdg-open) as
// its one argument, with no shell between, so nothing in the target is ever
// run as a command. Does not wait for the opener; openers started earlier
// that have finished are reaped on the next call. Returns false for a target
// that is empty, starts with '-' (it would read as an option) or holds a
// control character, and when the opener cannot be started.
bool OpenWithSystem(const std::string& target, const std::string& opener = "xdg-open");

} // namespace platform
