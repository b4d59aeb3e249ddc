/*
 * Reads the address of the game's page from the platform settings and opens it on request. Bad
 * settings throw while they are being read, whereas a page that fails to open is only logged. An
 * empty address is a valid setting and makes StartReview return false without trying.
 */
#include "app/game/GamePageReview.h"

#include "platform/core/Log.h"
#include "platform/services/SystemOpener.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace drovenne {
namespace {

bool IsWebAddress(const std::string& address)
{
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

} // namespace

std::string GamePageReview::ReadPageAddress(const std::filesystem::path& assetDir)
{
    const std::filesystem::path file = assetDir / "data" / "PlatformSettings.json";
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    nlohmann::json settings;
    try {
        settings = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(file.string() + ": not JSON: " + e.what());
    }
    // A document that isn't an object is treated like a missing member, so both end in the same
    // error.
    const auto member = settings.is_object() ? settings.find("gamePageAddress") : settings.end();
    if (member == settings.end() || !member->is_string()) {
        throw std::runtime_error(file.string() + ": /gamePageAddress: expected a string (empty for none)");
    }
    const std::string address = member->get<std::string>();
    if (!address.empty() && !IsWebAddress(address)) {
        throw std::runtime_error(
            file.string() + ": /gamePageAddress: expected an http:// or https:// address, not '" + address + "'");
    }
    return address;
}

bool GamePageReview::StartReview()
{
    if (pageAddress_.empty()) {
        return false;
    }
    if (!platform::OpenWithSystem(pageAddress_)) {
        // Logged here because the caller gets the same false as when no page is set.
        platform::Log::Error("The game's page could not be opened: " + pageAddress_);
        return false;
    }
    return true;
}

} // namespace drovenne
