/*
 * Starts a session on one level and turns its state into what the window draws. The constructor
 * stores the level's fixed parts once; each View() call copies them and adds a status line from
 * the current day and coins in RuntimeData.
 */
#include "app/game/FirstWindowGame.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"

#include <string>

namespace drovenne {
namespace {

std::string ReplaceAll(std::string text, const std::string& token, const std::string& value)
{
    // The search resumes behind the inserted value, so a value containing the token is not
    // replaced again. The token must not be empty, or the loop would not end.
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
    return text;
}

} // namespace

FirstWindowGame::FirstWindowGame(LevelId level)
{
    const LevelConfig& config = RuntimeData::LevelData().GetLevelConfig(level);
    level_.warehousePos = {config.WarehousePos().x, config.WarehousePos().y};
    level_.warehouseSize = RuntimeData::MapData().WarehouseSize();
    level_.groundColour = config.BgMat();
    session.Controller().StartGame(level, false);
}

FirstWindowView FirstWindowGame::View() const
{
    const GameplayData& game = RuntimeData::CurrentGameplayData();
    FirstWindowView view = level_;
    const std::string day =
        ReplaceAll(pebblekit::Lingly::GetLocal(pebblekit::LinglyKeys::DAY), "{n}", std::to_string(game.DAY()));
    view.statusLine = day + "  \u00B7  " + std::to_string(game.CURRENT_COINS()) + " coins";
    return view;
}

} // namespace drovenne
