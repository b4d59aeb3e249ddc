/*
 * Asks fontconfig for the file and face index of a family's regular style. FindFont builds a query
 * pattern, lets fontconfig complete it and takes the best match, which HasFamily then checks
 * against the name asked for. The patterns are held by Pattern, so the early returns free them
 * too.
 */
#include "platform/text/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <strings.h>

namespace platform {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool HasFamily(FcPattern* pattern, const std::string& family)
{
    FcChar8* value = nullptr;
    // A pattern can list several names for one font, such as localised ones, so they are compared
    // in turn, ignoring case.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<FontFile> FindFont(std::string_view family)
{
    if (FcInit() == FcFalse) {
        return std::nullopt;
    }
    const std::string name(family);
    Pattern query(FcPatternCreate());
    FcPatternAddString(query.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddString(query.get(), FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    // FcFontMatch expects both substitutions to have been applied to the query first.
    FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
    FcDefaultSubstitute(query.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, query.get(), &result));
    if (!match || !HasFamily(match.get(), name)) {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // The path copies the file name, which belongs to the match and is freed with it on return.
    return FontFile{reinterpret_cast<const char*>(file), index};
}

} // namespace platform
