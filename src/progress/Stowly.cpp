/*
 * Loads and saves two records, localData and cloudData, the second of which also has a copy with
 * the games service. Init loads both from the device, after which sign-in is started and a
 * successful one fetches the cloud copy. That copy isn't merged here but handed to the listeners
 * of StowlyCloudDataInitialisedEvent. A text that can't be read is copied to a key of its own, and
 * defaults take the place of a device record.
 */
#include "progress/Stowly.h"

#include "kit/save/CaesarCipher.h"
#include "kit/social/Linkly.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/store/DeviceStore.h"
#include "progress/RecordJson.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>

namespace drovenne {
namespace {

// A key for the copy of an unreadable text: the key and the time, made
// unique when that second already holds one.
std::string AsideKey(const platform::DeviceStore& store, const std::string& key)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string aside = key + ".unreadable." + stamp;
    // The first copy in a given second has no number; the next ones get ".2", ".3" and so on, so
    // no earlier copy is overwritten.
    for (int n = 2; store.HasKey(aside); ++n) {
        aside = key + ".unreadable." + stamp + "." + std::to_string(n);
    }
    return aside;
}

// The container's record: unscrambled first, then as plain JSON.
std::optional<nlohmann::json> ParseContainer(const std::string& text, const char* member)
{
    // The negative shift undoes the one applied in Wrap. The text as it stands comes second, so a
    // record stored as plain JSON loads too.
    for (const std::string& candidate : {pebblekit::CaesarCipher(text, -Stowly::cipherShiftValue), text}) {
        nlohmann::json json;
        try {
            json = platform::ParseJsonText(candidate);
        } catch (const platform::JsonTextError&) {
            continue;
        }
        if (json.is_object() && json.contains(member) && !json.at(member).is_null()) {
            return std::move(json.at(member));
        }
        // A candidate that parses but lacks the member ends the search; only a parse failure moves
        // on to the next one.
        return std::nullopt;
    }
    return std::nullopt;
}

// The record of a stored text, or none when it can't be read, after handing
// the text to keepAside.
template <typename Read>
auto ReadStoredText(const std::string& text, const char* member, Read read,
    const std::function<void(const std::string& problem)>& keepAside) -> std::optional<decltype(read(nlohmann::json()))>
{
    const std::optional<nlohmann::json> record = ParseContainer(text, member);
    if (!record) {
        keepAside("not a record");
        return std::nullopt;
    }
    try {
        // Only RecordError counts as an unreadable record here; any other exception passes through
        // to the caller.
        return read(*record);
    } catch (const RecordError& error) {
        keepAside(error.what());
        return std::nullopt;
    }
}

} // namespace

Stowly::Stowly(platform::DeviceStore& store, platform::DesktopGamesService& service, pebblekit::Linkly& linkly)
    : store_(store),
      service_(service),
      linkly_(linkly),
      localSave_(store, localDataName),
      cloudSave_(store, cloudDataName, service)
{
}

void Stowly::Init()
{
    // A second call would subscribe the handlers again and reload over the records in memory.
    if (isInit_) {
        return;
    }
    const auto once = [](auto& event, auto handler) {
        // The handler needs its own id to unsubscribe, but Subscribe returns it only after the
        // handler exists, so both share a slot that is filled afterwards.
        auto id = std::make_shared<platform::SubscriptionId>();
        *id = event.Subscribe([&event, id, handler](const std::string& data) {
            event.Unsubscribe(*id);
            handler(data);
        });
    };
    once(localSave_.DataLoadedLocalEvent, [this](const std::string& data) { LocalSaveDataLoaded(data); });
    localSave_.LoadLocal();
    once(cloudSave_.DataLoadedLocalEvent, [this](const std::string& data) { CloudSaveLocalDataLoaded(data); });
    once(cloudSave_.DataLoadedCloudEvent, [this](const std::string& data) { CloudSaveCloudDataLoaded(data); });
    // Subscribed before cloudSave_ loads, because the handler of that load starts the sign-in
    // whose result is awaited here.
    subscriptions_.Add(linkly_.AuthenticationResultEvent, [this](bool success) { AuthenticationResult(success); });
    cloudSave_.LoadLocal();
    isInit_ = true;
}

void Stowly::LocalSaveDataLoaded(const std::string& data)
{
    if (data.empty()) {
        localData_ = std::make_unique<LocalData>();
        // With nothing stored yet, the defaults are written at once.
        SaveLocal();
    } else {
        auto read = ReadStoredText(
            data, "localData", [](const nlohmann::json& json) { return LocalData::FromJson(json); },
            [&](const std::string& problem) { KeepAside(data, localDataName, problem); });
        localData_ = read ? std::move(*read) : std::make_unique<LocalData>();
    }
    StowlyLocalInitialisedEvent.Raise();
}

void Stowly::CloudSaveLocalDataLoaded(const std::string& data)
{
    if (!data.empty()) {
        auto read = ReadStoredText(
            data, "cloudData", [](const nlohmann::json& json) { return CloudData::FromJson(json); },
            [&](const std::string& problem) { KeepAside(data, cloudDataName, problem); });
        cloudData_ = read ? std::move(*read) : CloudData();
    }
    cloudData_.Init();
    StowlyLocalCloudDataInitialisedEvent.Raise();
    // Sign-in starts after the listeners have run, so PlayerProgress has added its missing entries
    // before a cloud copy can be merged into them.
    linkly_.AuthenticateUserAtStart();
}

void Stowly::AuthenticationResult(bool success)
{
    // Once a cloud answer has been handled, later sign-ins don't fetch again.
    if (success && !isCloudDataLoaded_) {
        LoadFromCloud();
    }
}

void Stowly::LoadFromCloud() { cloudSave_.LoadCloud(); }

void Stowly::Update() { service_.Update(); }

void Stowly::FinishPending()
{
    // Checked again after each update, so a request started while handling a result is waited for
    // too.
    while (service_.HasPendingResults()) {
        service_.Update();
    }
}

void Stowly::CloudSaveCloudDataLoaded(const std::string& data)
{
    std::optional<CloudData> copy;
    if (!data.empty()) {
        copy = ReadStoredText(
            data, "cloudData", [](const nlohmann::json& json) { return CloudData::FromJson(json); },
            [&](const std::string& problem) { KeepAside(data, std::string(cloudDataName) + ".cloud", problem); });
        if (copy) {
            copy->Init();
        }
    }
    // The copy lives only until this method returns, so listeners must take what they need during
    // the event.
    StowlyCloudDataInitialisedEvent.Raise(copy ? &*copy : nullptr);
    // Set even when there was no usable copy, and only after the listeners have run, so during the
    // event IsCloudDataLoaded doesn't yet count this fetch.
    isCloudDataLoaded_ = true;
}

void Stowly::KeepAside(const std::string& text, const std::string& key, const std::string& problem)
{
    // Defaults will be written over the key, so its text is copied first.
    const std::string aside = AsideKey(store_, key);
    store_.SetString(aside, text);
    platform::Log::Warning("Saved data \"" + key + "\" can't be read (" + problem + "); starting from defaults, " +
        "the unreadable text is kept under \"" + aside + "\" in " + store_.File().string());
}

// Builds the form ParseContainer expects: one object whose single member, such as "localData",
// holds the record, shifted as text.
std::string Stowly::Wrap(const char* member, const nlohmann::ordered_json& record)
{
    const nlohmann::ordered_json container{{member, record}};
    return pebblekit::CaesarCipher(container.dump(), cipherShiftValue);
}

// Needs localData_, which exists only once LocalSaveDataLoaded has run.
void Stowly::SaveLocal() { localSave_.Save(Wrap("localData", localData_->ToJson()), false); }

void Stowly::SaveCloudLocal() { cloudSave_.Save(Wrap("cloudData", cloudData_.ToJson()), false); }

void Stowly::SaveCloud() { cloudSave_.Save(Wrap("cloudData", cloudData_.ToJson()), true); }

} // namespace drovenne
