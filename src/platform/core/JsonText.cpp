/*
 * Parses JSON through the library's SAX events, so depth and member counts are checked while the
 * value is built rather than afterwards. BoundedBuilder receives the events, places values through
 * Put and keeps the open containers on a stack, from which it also works out the JSON pointer for
 * an error. The first failure is stored and its event returns false, which ends the parse; Parse
 * then throws it. The escaping functions below make fragments of the input fit for those messages.
 */
#include "platform/core/JsonText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
namespace {

std::string HexEscape(const char* prefix, unsigned value)
{
    std::array<char, 12> text{};
    std::snprintf(text.data(), text.size(), "%s%02X", prefix, value);
    return text.data();
}

// Bytes of the UTF-8 character starting at text[at], 0 when it is not one.
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6               ? 2
        : (lead >> 4) == 0xE               ? 3
        : (lead >> 3) == 0x1E              ? 4
                                           : 0;
    // A sequence cut off by the end of the text is invalid too: E2 82 as the last two bytes
    // announces three, so the result is 0.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Continuation bytes start with the bits 10, which the shift leaves as 2.
        if ((static_cast<unsigned char>(text[at + i]) >> 6) != 0x2) {
            return 0;
        }
    }
    return length;
}

// maxBytes bounds the escaped output before "..." is added, and a piece goes in whole or not at
// all. With maxBytes 4, "abc" and a newline give "abc...", because the two-character escape would
// make five.
std::string Escaped(std::string_view text, std::size_t maxBytes, bool isQuoted)
{
    static constexpr std::string_view Cut = "...";
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        const auto byte = static_cast<unsigned char>(text[at]);
        std::string piece;
        if (length == 0) {
            piece = HexEscape("\\x", byte);
        } else if (byte == '\n') {
            piece = "\\n";
        } else if (byte == '\t') {
            piece = "\\t";
        } else if (byte == '\r') {
            piece = "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            piece = HexEscape("\\u00", byte);
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            // C1 controls: some terminals take U+009B as the start of an escape.
            piece = HexEscape("\\u00", static_cast<unsigned char>(text[at + 1]));
        } else if (isQuoted && (byte == '"' || byte == '\\')) {
            piece = std::string("\\") + static_cast<char>(byte);
        } else {
            piece = text.substr(at, length);
        }
        if (out.size() + piece.size() > maxBytes) {
            out += Cut;
            break;
        }
        out += piece;
        // An invalid byte is escaped alone and passed by itself, so a valid character right after
        // it is still recognised.
        at += length == 0 ? 1 : length;
    }
    return out;
}

std::string LineAndColumn(std::string_view text, std::size_t position)
{
    std::size_t line = 1;
    std::size_t lineStart = 0;
    const std::size_t end = std::min(position, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart);
}

// Builds the value as the library's own parser would, and stops at the first
// fault with the pointer of the value it was reading.
template <typename Json> class BoundedBuilder {
public:
    // The library's SAX interface names these members.
    // NOLINTBEGIN(readability-identifier-naming)
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    BoundedBuilder(Json& root, std::string_view text, const JsonLimits& limits)
        : root_(root), text_(text), limits_(limits)
    {
    }

    bool null() { return Put(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Put(Json(value)) != nullptr; }
    bool number_integer(number_integer_t value) { return Put(Json(value)) != nullptr; }
    bool number_unsigned(number_unsigned_t value) { return Put(Json(value)) != nullptr; }
    bool number_float(number_float_t value, const string_t& /*text*/) { return Put(Json(value)) != nullptr; }
    bool string(string_t& value) { return Put(Json(std::move(value))) != nullptr; }
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t /*size*/) { return Open(Json::object()); }
    bool start_array(std::size_t /*size*/) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // Repeated names count towards the limit as well, since the count goes up before the name is
    // looked up anywhere.
    bool key(string_t& name)
    {
        Level& level = open_.back();
        if (++level.count > limits_.maxMembers) {
            // Reported for the object itself, because level.key still holds the previous member's
            // name here.
            return Fail("an object with more than " + std::to_string(limits_.maxMembers) + " members", true);
        }
        level.key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::json::exception& error)
    {
        // 406 is the library's id for a number out of range, such as 1e999. The stack is left
        // alone, so the error carries the path of that number.
        if (error.id == 406) {
            return Fail("number out of range at " + LineAndColumn(text_, position) + ": " + OneLineText(lastToken, 40));
        }
        // Syntax: the library's text reads "[json.exception.parse_error.101]
        // parse error at line 3, column 5: ..."; keep the part from the line
        // on. The fault is between values, so it names no member.
        const std::string what = error.what();
        const auto at = what.find(" at line ");
        // Fail builds the path from open_, so emptying it first gives this error the root's path.
        open_.clear();
        return Fail("invalid JSON" + OneLineText(at == std::string::npos ? ": " + what : what.substr(at), 240));
    }
    // NOLINTEND(readability-identifier-naming)

    bool HasFailed() const { return failure_.has_value(); }
    JsonTextError Failure() const { return *failure_; }

private:
    // An open array or object. The pointer into the tree stays valid because a container takes new
    // values only while it is innermost, so nothing moves the ones still open inside it.
    struct Level {
        Json* value = nullptr;
        std::size_t count = 0; // members or elements so far
        string_t key; // of the member being read
    };

    // Returns the place where the value now lives, which Open needs for the new level.
    Json* Put(Json value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& level = open_.back();
        if (level.value->is_array()) {
            ++level.count;
            level.value->push_back(std::move(value));
            return &level.value->back();
        }
        // A repeated name finds the existing member, so the last value wins: {"a":1,"a":2} ends
        // with 2.
        Json& member = (*level.value)[level.key];
        member = std::move(value);
        return &member;
    }

    // The check comes before Put, while the stack still describes the place the container would
    // take. With maxDepth 2, the third bracket of [[[ fails at /0/0.
    bool Open(Json container)
    {
        if (open_.size() >= static_cast<std::size_t>(limits_.maxDepth)) {
            return Fail("nested deeper than " + std::to_string(limits_.maxDepth) + " arrays and objects");
        }
        Json* opened = Put(std::move(container));
        open_.push_back({opened, 0, {}});
        return true;
    }

    bool Close()
    {
        open_.pop_back();
        return true;
    }

    // The pointer of the value about to be read, or with isOfContainer of
    // the innermost open array or object. An open array is at its last
    // element, the one open inside it, unless it is the innermost.
    std::string Path(bool isOfContainer = false) const
    {
        // Take [1, {"k": 2}] while the object is open: the array's count is 2, as Put has already
        // counted the object. The path of the object stops before the last level and is /1; that
        // of its member is /1/k. The stack must not be empty when isOfContainer is set, which
        // holds because only key sets it.
        const std::size_t levels = isOfContainer ? open_.size() - 1 : open_.size();
        std::string path;
        for (std::size_t i = 0; i < levels; ++i) {
            const Level& level = open_[i];
            const bool isAtNext = !isOfContainer && i + 1 == levels;
            path += "/" +
                (level.value->is_array() ? std::to_string(isAtNext ? level.count : level.count - 1)
                                         : JsonPointerToken(level.key));
        }
        return path;
    }

    // Returns false so that an event can pass the result straight on and stop the parse.
    bool Fail(std::string problem, bool isOfContainer = false)
    {
        failure_.emplace(Path(isOfContainer), std::move(problem));
        return false;
    }

    Json& root_;
    std::string_view text_;
    // A reference, so the limits must outlive the builder; Parse keeps the builder within its own
    // call.
    const JsonLimits& limits_;
    std::vector<Level> open_;
    std::optional<JsonTextError> failure_;
};

template <typename Json> Json Parse(std::string_view text, const JsonLimits& limits)
{
    Json root;
    BoundedBuilder<Json> builder(root, text, limits);
    if (!Json::sax_parse(text, &builder) || builder.HasFailed()) {
        if (builder.HasFailed()) {
            throw builder.Failure();
        }
        throw JsonTextError("", "invalid JSON");
    }
    return root;
}

} // namespace

// The base is built first and copies problem into the message; only then is problem moved into its
// member. An empty path reads "/" in what() but stays empty in Path().
JsonTextError::JsonTextError(std::string path, std::string problem)
    : std::runtime_error((path.empty() ? "/" : OneLineText(path, 120)) + ": " + problem),
      path_(OneLineText(path, 120)),
      problem_(std::move(problem))
{
}

nlohmann::json ParseJsonText(std::string_view text, const JsonLimits& limits)
{
    return Parse<nlohmann::json>(text, limits);
}

// Members keep the order of the text, whereas nlohmann::json sorts them by name.
nlohmann::ordered_json ParseOrderedJsonText(std::string_view text, const JsonLimits& limits)
{
    return Parse<nlohmann::ordered_json>(text, limits);
}

std::string OneLineText(std::string_view text, std::size_t maxBytes) { return Escaped(text, maxBytes, false); }

// The quotes and a possible "..." come on top of maxBytes, so the result can be five bytes longer.
std::string QuotedText(std::string_view text, std::size_t maxBytes)
{
    return "\"" + Escaped(text, maxBytes, true) + "\"";
}

// A single pass over the name, so the "~" brought in by an escape is not escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string JsonPointerToken(std::string_view name)
{
    std::string token;
    for (const char c : name) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

} // namespace platform
