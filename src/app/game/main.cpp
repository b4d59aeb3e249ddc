// drovenne: the game window.

#include "app/game/GameOptions.h"
#include "app/game/WindowGame.h"
#include "app/game/WindowPlacementRecord.h"
#include "data/DataError.h"
#include "data/RuntimeData.h"
#include "data/SoundTable.h"
#include "game/GameSession.h"
#include "game/GameSound.h"
#include "game/KeptRecords.h"
#include "kit/haptics/Shaky.h"
#include "kit/text/Lingly.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/sdl/SdlAudioOutput.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/SdlRumble.h"
#include "platform/services/SystemOpener.h"
#include "platform/store/DataDir.h"
#include "platform/store/PlayerPrefsUtil.h"
#include "platform/store/StoreError.h"
#include "progress/DeviceSoundSettings.h"
#include "view/models/ModelLibrary.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// The script's dumps, as drovenne-sim prints them; false after saying why not.
bool WriteDumps(const std::filesystem::path& file, const std::string& dumps)
{
    std::ofstream out(file, std::ios::binary);
    out << dumps;
    // The stream buffers, so a full disk may only show when close flushes. Testing before it could
    // report success for a file that is cut short.
    out.close();
    if (!out) {
        std::fprintf(stderr, "drovenne: cannot write the dump %s\n", file.c_str());
        return false;
    }
    return true;
}

// The consent panel's pages, shipped under docs/, in the desktop's browser;
// without an opener the panel shows where the file is.
drovenne::OpenedPage OpenShippedPage(const std::string& page)
{
    const std::filesystem::path file = platform::DocsDir() / page;
    std::error_code ec;
    // The error_code overload answers false where the other would throw, and && keeps the opener
    // from being called for a file that isn't there.
    const bool isOpened = std::filesystem::is_regular_file(file, ec) && platform::OpenWithSystem(file.string());
    if (!isOpened) {
        platform::Log::Warning("Cannot open " + file.string() + " with the system's opener");
    }
    return {file.string(), isOpened};
}

// Sets up in order of dependence: game records, store, window, sound, renderer, then the game,
// which refers to most of them. Locals are destroyed in reverse, so the game goes before what it
// refers to; keep that in mind when moving a declaration. Returns 0 on success, 2 for a locked
// level and 1 for the other failures.
int Run(const drovenne::GameOptions& options)
{
    drovenne::ModelLibrary models;
    std::optional<drovenne::SoundTable> sounds;
    try {
        drovenne::LoadGameRecords(platform::AssetDir());
        models = drovenne::ModelLibrary::Load(platform::AssetDir());
        sounds = drovenne::LoadSoundTable(platform::AssetDir());
    } catch (const drovenne::DataError& e) {
        std::fprintf(stderr, "drovenne: %s\n", e.what());
        return 1;
    }
    try {
        // Called only for its exception: a level without a record stops here, before the lookups
        // further down that don't catch out_of_range.
        drovenne::RuntimeData::LevelData().GetLevelConfig(options.level);
    } catch (const std::out_of_range&) {
        std::fprintf(stderr, "drovenne: the level %s has no record under %s\n",
            std::string(drovenne::EnumName(options.level)).c_str(), platform::AssetDir().c_str());
        return 1;
    }

    // Empty until the store is open, because KeptRecords is built on PlayerPrefsUtil::Store().
    // Open must therefore stay ahead of emplace, and of Lingly::Init, which reads the same store.
    std::optional<drovenne::KeptRecords> records;
    try {
        const auto dataDir = platform::DataDir(options.dataDir);
        platform::PlayerPrefsUtil::Open(dataDir);
        platform::Log::Info("Data folder: " + dataDir.string());
        records.emplace(
            platform::PlayerPrefsUtil::Store(), platform::DesktopGamesService::ChooseCloudDir(options.cloudDir));
        // The player's language, or on the first start the desktop's.
        pebblekit::Lingly::Init(platform::PlayerPrefsUtil::Store(), pebblekit::Lingly::DesktopLocale());
    } catch (const platform::StoreError& e) {
        std::fprintf(stderr, "drovenne: %s\n", e.what());
        return 1;
    }
    // Needs the player's records, so it follows the store, but it precedes the window so that a
    // refusal ends in the terminal without one flashing up.
    if (!options.isUnlocked && !records->Progress().IsUnlocked(options.level)) {
        std::fprintf(stderr, "drovenne: %s is locked: it needs %d stars and you have %d (--unlocked plays it anyway)\n",
            std::string(drovenne::EnumName(options.level)).c_str(),
            drovenne::RuntimeData::LevelData().GetLevelConfig(options.level).StarsToUnlock(),
            records->Progress().StarsEarned());
        return 2;
    }

    platform::WindowOptions windowOptions;
    windowOptions.vsync = !options.screenshot;
    // The window opens as the player left it, unless told its size.
    const bool isPlacementKept = !options.size && !options.screenshot;
    // A given size wins, then the kept placement, then the defaults of WindowOptions. The same
    // flag guards the save at the end, so a run with its own size or a screenshot run leaves the
    // player's kept placement as it was.
    if (options.size) {
        windowOptions.size = *options.size;
    } else if (const auto kept = isPlacementKept ? drovenne::LoadWindowPlacement() : std::nullopt) {
        windowOptions.size = kept->size;
        windowOptions.position = kept->position;
        windowOptions.isFullscreen = kept->isFullscreen;
    }
    platform::WindowFailure failure;
    const auto window = platform::GameWindow::Open(windowOptions, failure);
    if (!window) {
        if (failure.noDisplay) {
            std::fputs(
                "drovenne: no display found; the game needs a window. For headless play use drovenne-sim.\n", stderr);
        } else {
            std::fprintf(stderr, "drovenne: %s\n", failure.message.c_str());
        }
        return 1;
    }

    // Pictures are taken in silence.
    const bool isSilent = options.isMuted || options.screenshot.has_value();
    if (isSilent) {
        platform::Log::Info("Sound is off for this run");
    }
    const drovenne::DeviceSoundSettings soundSettings(records->Store());
    // The table is moved out of sounds here, so sounds must not be read after this line.
    drovenne::GameSound sound(std::move(*sounds), soundSettings,
        isSilent ? std::make_unique<platform::NullAudioOutput>()
                 : platform::OpenAudioOutput(platform::Mixer::kDefaultSampleRate));

    platform::GlRenderer renderer(*window);
    if (!renderer.IsReady()) {
        std::fputs("drovenne: the renderer could not start (see the log above)\n", stderr);
        return 1;
    }
    // Text takes the faces of the player's language, and new ones when it changes.
    renderer.SetTextLanguage(pebblekit::Lingly::GetCurrentlySelectedLanguage());
    // The handler holds the renderer by reference. Declared after it, languageWatch is destroyed
    // first, so the subscription doesn't outlast what it uses.
    platform::ScopedSubscriptions languageWatch;
    languageWatch.Add(pebblekit::Lingly::LinglyLanguageChangeEvent,
        [&renderer] { renderer.SetTextLanguage(pebblekit::Lingly::GetCurrentlySelectedLanguage()); });

    // The game gets a plain pointer to this stream and doesn't own it, so it is declared before
    // the game and outlives it. Without the option it stays closed and the game gets null.
    std::ofstream record;
    if (options.record) {
        record.open(*options.record);
        if (!record) {
            std::fprintf(stderr, "drovenne: cannot write the record %s\n", options.record->c_str());
            return 1;
        }
        platform::Log::Info("Recording the session to " + options.record->string());
    }
    // Pulses rumble a game controller, when one is plugged in and the
    // player allows vibrations.
    platform::SdlRumble rumble;
    // The second callback looks the setting up each time it is called instead of holding a value
    // taken now, so a change made during play counts.
    pebblekit::Shaky shaky(
        [&rumble](const pebblekit::HapticPulse& pulse) {
            rumble.Play(pulse.lowFrequency, pulse.highFrequency, pulse.milliseconds);
        },
        [&records] { return records->Store().StowlyLocal().VIBRATIONS(); });
    // A local copy of the services, completed with the haptics before the game receives it.
    drovenne::SessionServices services = records->Services();
    services.haptics = &shaky;
    // Declared outside the try so the catch can still fetch the dumps. It is null there if the
    // constructor itself threw, hence the test before Dumps().
    std::unique_ptr<drovenne::WindowGame> game;
    try {
        // The splash and menus come only when no level was named and no screenshot is wanted;
        // otherwise the game starts straight in options.level.
        game = std::make_unique<drovenne::WindowGame>(*window, renderer, models, options.level, options.environment,
            options.record ? &record : nullptr, &records->Progress(), !options.isLevelChosen && !options.screenshot,
            sound.ForSession(), services);
        // Set before the script runs, so a page opened by a script goes through OpenShippedPage
        // too.
        game->Game().Runner().SetPageOpener(OpenShippedPage);
        if (options.script) {
            std::ifstream script(*options.script);
            if (!script) {
                std::fprintf(stderr, "drovenne: cannot read the script %s\n", options.script->c_str());
                return 1;
            }
            platform::Log::Info("Playing the script " + options.script->string());
            game->RunScript(script);
            if (options.dump && !WriteDumps(*options.dump, game->Game().Dumps())) {
                return 1;
            }
        }
    } catch (const drovenne::ScenarioError& e) {
        // Without a script the error came from starting the level, so "start" stands in for the
        // file name.
        std::fprintf(stderr, "drovenne: %s line %d: %s\n", options.script ? options.script->c_str() : "start", e.Line(),
            e.Problem().c_str());
        // What the script dumped before the bad line, as the headless tool keeps it.
        if (game && options.dump) {
            WriteDumps(*options.dump, game->Game().Dumps());
        }
        return 1;
    }

    // Read just before the loop, so the first frame doesn't count the loading time as elapsed.
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 1; !game->IsCloseRequested(); ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The ticks are subtracted as integers first, since a large counter turned into a float
        // would lose the small difference. At 10,000,000 ticks a second, 166,667 ticks give about
        // 0.0167 s.
        const float measured = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        // Screenshots step once a drawn frame, so the same frame count gives the same picture.
        const float elapsed = options.screenshot ? drovenne::WindowGame::StepTime : measured;
        game->Frame(elapsed);
        sound.Update(elapsed);
        // Frames count from 1, so a limit of 60 takes the picture after the 60th Frame call, with
        // 60 times 1/60 s, or one second, passed in. The picture is read before Present, and
        // returning here skips the saving of the game and the placement below.
        if (options.screenshot && frame >= options.frames) {
            std::string error;
            if (!platform::WritePng(renderer.ReadFrame(), *options.screenshot, error)) {
                std::fprintf(stderr, "drovenne: %s\n", error.c_str());
                return 1;
            }
            platform::Log::Info("Screenshot written to " + options.screenshot->string());
            return 0;
        }
        window->Present();
    }
    // Comes before FinishPending, so that a write this save starts is among those waited for.
    game->SaveOnQuit();
    if (isPlacementKept) {
        drovenne::SaveWindowPlacement(window->Placement());
    }
    // Saves still on their way to the cloud folder land before the game goes.
    records->FinishPending();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    drovenne::GameOptions options;
    std::string error;
    // argv[0] is the program's name and is left out. Bad options print the usage to stderr and
    // give 2, while asking for help prints it to stdout and gives 0.
    if (!drovenne::ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "drovenne: %s\n%s", error.c_str(), drovenne::GameUsage);
        return 2;
    }
    if (options.showHelp) {
        std::fputs(drovenne::GameUsage, stdout);
        return 0;
    }
    return Run(options);
}
