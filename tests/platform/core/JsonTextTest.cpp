/*
 * Checks that JSON text is parsed within limits on nesting and on members per object, and that a
 * refusal names the path of the value and the problem. FailureOf turns the thrown error into a
 * string, so whole messages can be compared. The last test covers OneLineText and QuotedText,
 * which escape and shorten text for echoing.
 */
#include "platform/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Returns "accepted" when nothing is thrown, so a text that slips through shows up as a plain
// mismatch. Exceptions of other types are not caught and fail the test.
std::string FailureOf(const std::string& text, const JsonLimits& limits = {})
{
    try {
        ParseJsonText(text, limits);
    } catch (const JsonTextError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(JsonText, ReadsWhatTheLibraryReads)
{
    // The members come back in the order of the text, b before a.
    const auto value = ParseOrderedJsonText(R"({"b":[1,-2,3.5,"x",null,true],"a":{"c":{}}})");
    EXPECT_EQ(value.dump(), R"({"b":[1,-2,3.5,"x",null,true],"a":{"c":{}}})");
    EXPECT_EQ(ParseJsonText(R"({"k":1,"k":2})")["k"], 2) << "the last of a repeated member wins, as before";
    EXPECT_EQ(ParseJsonText("7"), 7);
}

// Each refusal names the value being read and the problem on one line.
TEST(JsonText, RefusesWhatGoesPastItsBoundsAtTheValue)
{
    // The limits are the depth, then the members per object. With a depth of 3, the outer object,
    // /a and /a/0 use it up, so the array at /a/0/0 is refused.
    const struct {
        std::string text;
        JsonLimits limits;
        std::string message;
    } cases[] = {
        {std::string(50'000, '[') + std::string(50'000, ']'), {},
            "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
            "0/0/0/0/0/0/0/0/0...: nested deeper than 64 arrays and objects"},
        {R"({"a":[[[1]]]})", {3, 1000}, "/a/0/0: nested deeper than 3 arrays and objects"},
        {R"({"cmd":"advance","seconds":1e400})", {}, "/seconds: number out of range at line 1, column 32: 1e400"},
        {"[1,\n -1e400]", {}, "/1: number out of range at line 2, column 7: -1e400"},
        {R"({"a":1,"b":2,"c":3})", {64, 2}, "/: an object with more than 2 members"},
        {R"([{"a":{"b":1,"c":2,"d":3}}])", {64, 2}, "/0/a: an object with more than 2 members"},
        {"{\n  \"a\": 30,\n}", {},
            "/: invalid JSON at line 3, column 1: syntax error while parsing object key - unexpected '}'; expected "
            "string literal"},
        {"", {},
            "/: invalid JSON at line 1, column 1: syntax error while parsing value - unexpected end of input; "
            "expected '[', '{', or a literal"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf(c.text, c.limits), c.message) << c.text.substr(0, 40);
    }
}

TEST(JsonText, EchoedTextStaysOnOneShortLine)
{
    EXPECT_EQ(OneLineText("a\nb\tc\x1b[31md\x7f"), "a\\nb\\tc\\u001B[31md\\u007F");
    // The literal is split because a hex escape swallows every hex digit after it, and the 2 would
    // join \x9b.
    EXPECT_EQ(OneLineText("\xc2\x9b"
                          "2J \xff end"),
        "\\u009B2J \\xFF end")
        << "C1 controls and stray bytes";
    EXPECT_EQ(OneLineText("Zürich 東京"), "Zürich 東京");
    EXPECT_EQ(OneLineText(std::string(1'000'000, 'x'), 10), "xxxxxxxxxx...");
    // Each é is two bytes in UTF-8, so 5 bytes hold two of them and half of a third, which is left
    // out.
    EXPECT_EQ(OneLineText("ééééé", 5), "éé...") << "cut between characters, never inside one";
    EXPECT_EQ(QuotedText("say \"hi\"\\\n"), R"("say \"hi\"\\\n")");
    // The limit counts neither the dots nor the quotes.
    EXPECT_EQ(QuotedText(std::string(100, 'y'), 4), "\"yyyy...\"");
}

} // namespace
} // namespace platform
