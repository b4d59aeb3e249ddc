/*
 * Fills one shared offer with either a leaderboard or a page of achievements, which the menus read
 * as a copy through Offer. Opening a screen resets the offer, marks it as loading and sends a
 * request whose callback completes it later. Each opening also raises the generation number, and a
 * callback carrying an older number leaves the offer alone. Turning a leaderboard sends a new
 * request, while turning achievements just copies another slice of the rows already held.
 */
#include "game/ServiceScreens.h"

#include "kit/social/Linkly.h"
#include "platform/services/DesktopGamesService.h"
#include "progress/AchievementsChecker.h"

#include <algorithm>
#include <map>

namespace drovenne {
namespace {

using platform::ServiceRequestStatus;

// The second remainder brings negative values into range: -1 of 3 gives -1, then 2, the last page.
// A count of zero or less gives 0 and avoids dividing by zero.
int Wrap(int value, int count) { return count <= 0 ? 0 : ((value % count) + count) % count; }

// Players sharing a machine name are told apart by the start of their id.
std::vector<LeaderboardRow> Rows(const std::vector<platform::LeaderboardEntry>& entries, const std::string& localId)
{
    // Names are counted over all entries, so a shown player gets the id suffix even when the
    // namesake is below the shown rows.
    std::map<std::string, int> names;
    for (const auto& entry : entries) {
        ++names[entry.playerName];
    }
    std::vector<LeaderboardRow> rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        const bool isLocal = entry.playerId == localId;
        // The local player's row is kept however low it stands: at index 41 it follows the first
        // ten with rank 42.
        if (static_cast<int>(i) >= ServiceScreens::ScoresShown && !isLocal) {
            continue;
        }
        std::string player = entry.playerName.empty() ? entry.playerId : entry.playerName;
        if (names[entry.playerName] > 1) {
            player += " (" + entry.playerId.substr(0, 4) + ")";
        }
        rows.push_back({static_cast<int>(i) + 1, player, entry.score, entry.date, isLocal});
    }
    return rows;
}

} // namespace

ServiceScreens::ServiceScreens(pebblekit::Linkly& linkly) : linkly_(linkly) { }

ServiceScreenOffer ServiceScreens::Offer() const { return state_->offer; }

void ServiceScreens::OpenLeaderboard(const std::string& psId)
{
    const auto& boards = linkly_.Leaderboards();
    const auto found =
        std::find_if(boards.begin(), boards.end(), [&](const pebblekit::LinklyEntry& e) { return e.psId == psId; });
    // The iterator distance is the board's index, which doubles as its page number.
    LoadBoard(found == boards.end() ? 0 : static_cast<int>(found - boards.begin()));
}

void ServiceScreens::TurnLeaderboard(int step) { LoadBoard(state_->offer.page + step); }

void ServiceScreens::LoadBoard(int board)
{
    const auto& boards = linkly_.Leaderboards();
    // Raised before the empty check too, so an answer still pending for an earlier screen cannot
    // overwrite the failed offer.
    const int generation = ++state_->generation;
    ServiceScreenOffer& offer = state_->offer;
    offer = ServiceScreenOffer{};
    // At least one page, even without boards, so the page number stays valid.
    offer.pageCount = std::max(1, static_cast<int>(boards.size()));
    offer.page = Wrap(board, offer.pageCount);
    if (boards.empty()) {
        offer.isFailed = true;
        return;
    }
    const pebblekit::LinklyEntry& entry = boards[static_cast<std::size_t>(offer.page)];
    offer.boardKey = entry.key;
    offer.isLoading = true;
    const std::string localId = linkly_.Service().Player().id;
    linkly_.Service().LoadScores(entry.psId,
        [weak = std::weak_ptr<State>(state_), generation, localId](ServiceRequestStatus status, const auto& entries) {
            const auto state = weak.lock();
            if (!state || state->generation != generation) {
                return;
            }
            state->offer.isLoading = false;
            state->offer.isFailed = status != ServiceRequestStatus::Success;
            state->offer.scores = Rows(entries, localId);
        });
}

void ServiceScreens::OpenAchievements()
{
    const int generation = ++state_->generation;
    state_->offer = ServiceScreenOffer{};
    state_->offer.isLoading = true;
    state_->achievements.clear();
    for (const auto& entry : linkly_.Achievements()) {
        // Rows start at zero progress in Linkly's order, so the page can be shown while the answer
        // is pending, and stays if it fails.
        state_->achievements.push_back({entry.key, AchievementsChecker::Threshold(entry.key), 0.0, false, ""});
    }
    // Rounds up: 22 rows make 2 pages, 23 make 3, and none still makes 1. It must be set before
    // ShowAchievementPage, which wraps by it.
    state_->offer.pageCount =
        std::max(1, (static_cast<int>(state_->achievements.size()) + AchievementsPerPage - 1) / AchievementsPerPage);
    ShowAchievementPage(0);
    // The service answers with its own ids, while the rows are found by key.
    std::map<std::string, std::string> keyOf;
    for (const auto& entry : linkly_.Achievements()) {
        keyOf[entry.psId] = entry.key;
    }
    linkly_.Service().LoadAchievements([this, weak = std::weak_ptr<State>(state_), generation, keyOf](
                                           ServiceRequestStatus status, const auto& listed) {
        const auto state = weak.lock();
        if (!state || state->generation != generation) {
            return;
        }
        state->offer.isLoading = false;
        state->offer.isFailed = status != ServiceRequestStatus::Success;
        for (const auto& entry : listed) {
            const auto key = keyOf.find(entry.id);
            for (AchievementRow& row : state->achievements) {
                if (key != keyOf.end() && row.key == key->second) {
                    row.percentage = entry.percentCompleted;
                    row.isCompleted = entry.isCompleted;
                    row.unlockedDate = entry.unlockedDate;
                }
            }
        }
        // The offer holds copies of the rows, so the page is copied again to show the progress.
        // The player may have turned pages meanwhile, which keeps the generation, so the current
        // page is used and not the first.
        ShowAchievementPage(state->offer.page);
    });
}

void ServiceScreens::ShowSignedOut()
{
    ++state_->generation;
    state_->offer = ServiceScreenOffer{};
    state_->offer.isSignedOut = true;
    state_->achievements.clear();
}

void ServiceScreens::TurnAchievements(int step) { ShowAchievementPage(state_->offer.page + step); }

void ServiceScreens::ShowAchievementPage(int page)
{
    ServiceScreenOffer& offer = state_->offer;
    offer.page = Wrap(page, offer.pageCount);
    const auto& all = state_->achievements;
    // Both ends are clamped to the list: with 23 rows, page 2 runs from 22 to 23 and holds one
    // row. An empty list gives an empty page.
    const auto begin = std::min(all.size(), static_cast<std::size_t>(offer.page * AchievementsPerPage));
    const auto end = std::min(all.size(), begin + AchievementsPerPage);
    offer.achievements.assign(
        all.begin() + static_cast<std::ptrdiff_t>(begin), all.begin() + static_cast<std::ptrdiff_t>(end));
}

} // namespace drovenne
