/*
 * Cuts a line into runs by script, with HarfBuzz's Unicode data giving the script of each code
 * point. SplitIntoRuns closes a run when a character of another script arrives, unless both
 * scripts use the CJK face, and labels it with a script tag and a face. The runs are views into
 * the caller's text, which has to outlive them.
 */
#include "platform/text/TextRuns.h"

#include "platform/text/unicode/Utf8.h"

#include <hb.h>

#include <array>

namespace platform {
namespace {

// Neither starts nor breaks a run.
bool IsShared(hb_script_t script)
{
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

ScriptFace FaceOf(hb_script_t script)
{
    switch (script) {
    case HB_SCRIPT_ARABIC:
        return ScriptFace::Arabic;
    case HB_SCRIPT_THAI:
        return ScriptFace::Thai;
    case HB_SCRIPT_DEVANAGARI:
        return ScriptFace::Devanagari;
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_HANGUL:
    case HB_SCRIPT_BOPOMOFO:
        return ScriptFace::Cjk;
    default:
        return ScriptFace::Asked;
    }
}

std::string Tag(hb_script_t script)
{
    // hb_tag_to_string writes four characters and no terminator, hence the explicit length below.
    std::array<char, 5> tag{};
    hb_tag_to_string(static_cast<hb_tag_t>(script), tag.data());
    return {tag.data(), 4};
}

} // namespace

std::vector<TextRun> SplitIntoRuns(std::string_view utf8)
{
    std::vector<TextRun> runs;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::size_t runStart = 0;
    hb_script_t runScript = HB_SCRIPT_COMMON;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t start = at;
        const hb_script_t script = hb_unicode_script(unicode, NextCodePoint(utf8, at));
        if (IsShared(script) || script == runScript) {
            continue;
        }
        // Kana and Han of one line share a font, and so one run.
        const bool isSameFace = FaceOf(script) == ScriptFace::Cjk && FaceOf(runScript) == ScriptFace::Cjk;
        // The run keeps the tag of its first script, so kana followed by Han stays tagged as kana.
        if (isSameFace) {
            continue;
        }
        // While only shared characters have been seen, the first real script takes them over
        // instead of starting a new run. "Hi 12 " followed by Thai letters gives one run of bytes
        // 0 to 5 tagged Latn and another from byte 6 tagged Thai.
        if (!IsShared(runScript)) {
            runs.push_back({utf8.substr(runStart, start - runStart), Tag(runScript), FaceOf(runScript)});
            runStart = start;
        }
        runScript = script;
    }
    if (runStart < utf8.size()) {
        runs.push_back({utf8.substr(runStart), Tag(runScript), FaceOf(runScript)});
    }
    return runs;
}

} // namespace platform
