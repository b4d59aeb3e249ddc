#pragma once

// JSON text from outside the program (data files, scripts, saves from other
// machines) read within bounds: nesting depth, members per object and
// numbers a double holds. The library's own parser has no depth limit for
// what is later done with the value, and its ordered object looks every new
// member up among the ones before.

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

struct JsonLimits {
    int maxDepth = 64;
    std::size_t maxMembers = std::numeric_limits<std::size_t>::max();
};

// Text that is not JSON or goes past the limits: the JSON pointer of the
// value being read ("" for the root) and the problem, each fit for one line.
class JsonTextError : public std::runtime_error {
public:
    JsonTextError(std::string path, std::string problem);
    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
};

nlohmann::json ParseJsonText(std::string_view text, const JsonLimits& limits = {});
nlohmann::ordered_json ParseOrderedJsonText(std::string_view text, const JsonLimits& limits = {});

// Text echoed in a one-line message: control characters escaped (so nothing
// splits the line or reaches the terminal as an escape), cut to maxBytes at
// a character boundary, with "..." where it was cut.
std::string OneLineText(std::string_view text, std::size_t maxBytes = 300);
// A name or value echoed in a message: in double quotes, escaped and cut.
std::string QuotedText(std::string_view text, std::size_t maxBytes = 60);

// A JSON pointer token: "~" and "/" escaped.
std::string JsonPointerToken(std::string_view name);

} // namespace platform
