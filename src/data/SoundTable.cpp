/*
 * Reads audio/sounds.json into a SoundTable and decodes the clips it names as it goes, stopping at
 * the first problem. LoadSoundTable checks the root members, then takes the music layers and sends
 * the two sound lists through ReadList. ReadList hands each element to a callback that appends it
 * to the table and returns its kind, which ReadList uses to catch repeats. Clip files are looked
 * up in the folder that holds sounds.json.
 */
#include "data/SoundTable.h"

#include "data/JsonRead.h"
#include "platform/audio/OggReader.h"

#include <set>

namespace drovenne {

// The table holds names without values, so a name belongs to its enumerator by position: a new
// kind needs its name at the same place in the list.
template <> struct EnumNames<pebblekit::AmbientTypes> {
    static constexpr std::string_view typeName = "AmbientTypes";
    static constexpr auto names = std::to_array<std::string_view>({"MenuAmbient", "RainAmbient"});
};

template <> struct EnumNames<pebblekit::EffectsTypes> {
    static constexpr std::string_view typeName = "EffectsTypes";
    static constexpr auto names = std::to_array<std::string_view>(
        {"UIButtonClick", "UIBackButtonClick", "ScrollClick", "StationAdded", "StationRemoved", "LevelCardAnim",
            "PackageLost", "DayCompleteEnter", "StorageUpgrade", "ConnectionUpgrade", "PackageReceivedC",
            "PackageReceivedD", "PackageReceivedE", "PackageReceivedF", "PackageReceivedG", "StarEarned", "Highscore"});
};

namespace {

using json_read::Location;
using json_read::ObjectReader;
using Clip = std::shared_ptr<const platform::AudioClip>;

// A clip that does not read is reported at the member that names it, so the error points into the
// JSON. The clip returned is not null.
Clip RequiredClip(ObjectReader& reader, std::string_view name, const std::filesystem::path& folder)
{
    std::string file;
    reader.Required(name, file);
    platform::ClipResult read = platform::ReadSoundFile(folder / file);
    if (!read.clip) {
        reader.At().Member(name).Fail(read.error);
    }
    return read.clip;
}

// Both ends are allowed: 0 and 1 pass, 1.01 fails. The check comes after the read and covers
// whatever volume then holds.
void ReadVolume(ObjectReader& reader, float& volume)
{
    reader.Optional("volume", volume);
    if (volume < 0.0F || volume > 1.0F) {
        reader.At().Member("volume").Fail("expected a volume from 0 to 1");
    }
}

// Each element of the array member through read, which returns the element's kind.
template <typename Kind, typename ReadElement>
void ReadList(const nlohmann::json& json, const Location& at, std::string_view name, ReadElement read)
{
    const Location list = at.Member(name);
    const auto member = json.find(name);
    if (member == json.end() || !member->is_array()) {
        list.Fail("expected an array");
    }
    std::set<Kind> seen;
    for (std::size_t i = 0; i < member->size(); ++i) {
        ObjectReader element((*member)[i], list.Element(i));
        const Kind kind = read(element);
        // This has to follow read, since the members asked for there are the known ones.
        element.RejectUnknownMembers();
        // Kinds are compared within one list. The repeated element is already in the table by now,
        // but the failure abandons the whole table.
        if (!seen.insert(kind).second) {
            element.At().Fail(std::string(EnumName(kind)) + " is listed twice");
        }
    }
}

} // namespace

SoundTable LoadSoundTable(const std::filesystem::path& assetDir)
{
    const std::filesystem::path folder = assetDir / "audio";
    const std::filesystem::path file = folder / "sounds.json";
    const auto json = json_read::ParseFile(file);
    const Location root{file.string(), ""};
    if (!json.is_object()) {
        root.Fail("expected an object");
    }
    // The root is not read through an ObjectReader, so its member names are checked by hand; a new
    // section has to be added to this condition.
    for (const auto& [name, member] : json.items()) {
        if (name != "music" && name != "allAmbientMusic" && name != "allEffects") {
            root.Member(name).Fail("unknown member");
        }
    }
    SoundTable table;

    const auto music = json.find("music");
    if (music == json.end()) {
        root.Member("music").Fail("missing required member");
    }
    ObjectReader layers(*music, root.Member("music"));
    pebblekit::GameMusicClips& clips = table.music;
    clips.mainLoop = RequiredClip(layers, "mainLoop", folder);
    clips.bass = RequiredClip(layers, "bass", folder);
    clips.kick = RequiredClip(layers, "kick", folder);
    clips.hiHat = RequiredClip(layers, "hiHat", folder);
    layers.RejectUnknownMembers();
    // The first pair is spelled out so that the braced ones after it take its type. The pairs
    // share the clips and copy no audio.
    for (const auto& [name, layer] : {std::pair{"bass", clips.bass}, {"kick", clips.kick}, {"hiHat", clips.hiHat}}) {
        // Both values must agree: 48000 frames last one second at 48000 Hz but two at 24000 Hz.
        if (layer->Frames() != clips.mainLoop->Frames() || layer->sampleRate != clips.mainLoop->sampleRate) {
            root.Member("music").Member(name).Fail("the layer's length differs from the main loop's");
        }
    }

    ReadList<pebblekit::AmbientTypes>(json, root, "allAmbientMusic", [&](ObjectReader& element) {
        // The reference stays valid because nothing else is appended before this element is
        // finished.
        pebblekit::AmbientData& data = table.radio.allAmbientMusic.emplace_back();
        element.Required("ambientType", data.ambientType);
        data.ambientClip = RequiredClip(element, "ambientClip", folder);
        element.Optional("isLoop", data.isLoop);
        ReadVolume(element, data.volume);
        return data.ambientType;
    });
    ReadList<pebblekit::EffectsTypes>(json, root, "allEffects", [&](ObjectReader& element) {
        pebblekit::EffectsData& data = table.radio.allEffects.emplace_back();
        element.Optional("refName", data.refName);
        element.Required("effectsType", data.effectsType);
        data.effectsClip = RequiredClip(element, "effectsClip", folder);
        ReadVolume(element, data.volume);
        return data.effectsType;
    });
    return table;
}

} // namespace drovenne
