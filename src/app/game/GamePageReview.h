#pragma once

#include "kit/social/IInAppReview.h"

#include <filesystem>
#include <string>

namespace drovenne {

// The desktop's stand-in for the store's review: the game's page, from the
// platform settings, opened in the browser by the system's opener. With no
// page set there is nowhere to send the player.
class GamePageReview : public pebblekit::IInAppReview {
public:
    explicit GamePageReview(std::string pageAddress) : pageAddress_(std::move(pageAddress)) { }

    // The "gamePageAddress" member of data/PlatformSettings.json under the
    // asset folder: empty for none. Only http and https addresses are taken;
    // anything else, and a file that cannot be read, throws
    // std::runtime_error naming the file and the member.
    static std::string ReadPageAddress(const std::filesystem::path& assetDir);

    bool StartReview() override;
    const std::string& PageAddress() const { return pageAddress_; }

private:
    std::string pageAddress_;
};

} // namespace drovenne
