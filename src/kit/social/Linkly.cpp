/*
 * Translates the game's keys into service ids, passes reports on to the games service and evens
 * out differences between it and the progress record. Reports and screens depend on being signed
 * in: a report is dropped otherwise, while a screen request starts a sign-in instead. Service
 * answers come through callbacks that use this object, so it must still exist when they run.
 * CheckOfflineUpdate is called by the owner once signed in; nothing here starts it.
 */
#include "kit/social/Linkly.h"

#include "platform/core/Log.h"
#include "platform/services/DesktopGamesService.h"

#include <map>

namespace pebblekit {
namespace {

using platform::ServiceRequestStatus;

// Report results are not used.
void Ignore(ServiceRequestStatus) { }

} // namespace

Linkly::Linkly(platform::DesktopGamesService& service, LinklyConfig config)
    : service_(service), config_(std::move(config))
{
}

bool Linkly::IsSignedIn() const { return service_.IsAuthenticated(); }

// Searches in order and returns the first match, or null for an unknown key. The pointer leads
// into the given list, so it is valid only while that list is unchanged.
const LinklyEntry* Linkly::Find(const std::vector<LinklyEntry>& entries, const std::string& key)
{
    for (const LinklyEntry& entry : entries) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

void Linkly::Authenticate()
{
    if (isAuthenticating_) {
        return;
    }
    // Set before the request, so that an answer arriving within the call still leaves the flag
    // cleared.
    isAuthenticating_ = true;
    service_.Authenticate([this](bool isSignedIn) {
        // The flag is still set while listeners run, so a sign-in requested from inside this event
        // is dropped.
        AuthenticationResultEvent.Raise(isSignedIn);
        isAuthenticating_ = false;
    });
}

void Linkly::SignOutUser()
{
    service_.SignOut();
    AuthenticationResultEvent.Raise(false);
}

void Linkly::ReportScore(const std::string& leaderboardId, int score)
{
    const LinklyEntry* entry = Find(config_.leaderboards, leaderboardId);
    // An unknown key is logged even when signed out, whereas a known entry without a service id is
    // skipped silently.
    if (entry == nullptr) {
        platform::Log::Error("Linkly - LB ID NOT PRESENT - " + leaderboardId);
        return;
    }
    if (!IsSignedIn() || entry->psId.empty()) {
        return;
    }
    service_.SubmitScore(entry->psId, score, Ignore);
}

void Linkly::ReportProgress(double progress, const std::string& achievementId)
{
    const LinklyEntry* entry = Find(config_.achievements, achievementId);
    if (entry == nullptr) {
        platform::Log::Error("Linkly - ACH ID NOT PRESENT - " + achievementId);
        return;
    }
    if (!IsSignedIn() || entry->psId.empty()) {
        return;
    }
    service_.SetAchievementProgress(entry->psId, progress, Ignore);
}

// The record is captured by reference in both requests, so it must outlive their answers.
void Linkly::CheckOfflineUpdate(ILinklyRecord& record)
{
    if (!IsSignedIn()) {
        return;
    }
    CheckOfflineScoreUpdate(record);
    CheckOfflineAchievementUpdate(record);
}

void Linkly::CheckOfflineScoreUpdate(ILinklyRecord& record)
{
    for (const LinklyEntry& entry : config_.leaderboards) {
        const std::optional<long long> device = record.HighScore(entry.key);
        if (!device || entry.psId.empty()) {
            continue;
        }
        // Each leaderboard gets its own request, with the key and the device score copied for its
        // answer. A device score of 1200 against 900 is reported; against 1500, the record takes
        // 1500 and is saved.
        service_.LoadPlayerScore(entry.psId,
            [this, &record, key = entry.key, device = *device](
                ServiceRequestStatus status, std::optional<long long> score) {
                if (status != ServiceRequestStatus::Success || !score) {
                    return;
                }
                if (*score < device) {
                    ReportScore(key, static_cast<int>(device));
                } else if (*score > device) {
                    record.SetHighScore(key, *score);
                    record.SaveOnDevice();
                }
            });
    }
}

void Linkly::CheckOfflineAchievementUpdate(ILinklyRecord& record)
{
    service_.LoadAchievements(
        [this, &record](ServiceRequestStatus status, const std::vector<platform::AchievementEntry>& listed) {
            if (status != ServiceRequestStatus::Success) {
                return;
            }
            // The map points into the service's list, which is fine because it is used only within
            // this callback. If an id appears twice, the last entry counts.
            std::map<std::string, const platform::AchievementEntry*> byId;
            for (const auto& entry : listed) {
                byId[entry.id] = &entry;
            }
            bool isChanged = false;
            for (const LinklyEntry& config : config_.achievements) {
                const std::optional<AchievementProgress> device = record.Achievement(config.key);
                if (config.psId.empty() || !device) {
                    continue;
                }
                const auto found = byId.find(config.psId);
                // The service lists no entry for this achievement, so the device's progress is
                // sent as it stands, and zero progress sends nothing.
                if (found == byId.end()) {
                    if (device->isCompleted) {
                        service_.SetAchievementProgress(config.psId, 100.0, Ignore);
                    } else if (device->percentage > 0.0) {
                        service_.SetAchievementProgress(config.psId, device->percentage, Ignore);
                    }
                    continue;
                }
                const platform::AchievementEntry& service = *found->second;
                // Completion is compared before percentages, so a finished achievement on the
                // service completes the record whatever percentage the device holds.
                if (service.isCompleted && !device->isCompleted) {
                    record.SetAchievement(config.key, {100.0, true});
                    isChanged = true;
                } else if (!service.isCompleted && device->isCompleted) {
                    service_.SetAchievementProgress(config.psId, device->percentage, Ignore);
                } else if (device->percentage < service.percentCompleted) {
                    record.SetAchievement(config.key, {service.percentCompleted, device->isCompleted});
                    isChanged = true;
                } else if (device->percentage > service.percentCompleted) {
                    service_.SetAchievementProgress(config.psId, device->percentage, Ignore);
                }
            }
            // One save after the loop covers every changed achievement.
            if (isChanged) {
                record.SaveOnDevice();
            }
        });
}

void Linkly::ShowLeaderboardUI()
{
    if (!IsSignedIn()) {
        AuthenticateUserInGame();
        return;
    }
    LeaderboardScreenEvent.Raise("");
}

void Linkly::ShowLeaderboardUI(const std::string& leaderboardId)
{
    if (!IsSignedIn()) {
        AuthenticateUserInGame();
        return;
    }
    const LinklyEntry* entry = Find(config_.leaderboards, leaderboardId);
    // An unknown key also gives the empty id, which opens the list of all leaderboards.
    LeaderboardScreenEvent.Raise(entry != nullptr ? entry->psId : std::string());
}

void Linkly::ShowAchievementUI()
{
    if (!IsSignedIn()) {
        AuthenticateUserInGame();
        return;
    }
    AchievementScreenEvent.Raise();
}

} // namespace pebblekit
