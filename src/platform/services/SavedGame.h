#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace platform {

// Results of the games service's saved-game calls, named as the service
// names them (the names end up in log lines).
enum class SavedGameRequestStatus { Success, AuthenticationError, BadInputError, InternalError, TimeoutError };

const char* SavedGameRequestStatusName(SavedGameRequestStatus status);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// How an open picks among copies of a saved game that diverged.
enum class ConflictResolutionStrategy { UseLongestPlaytime };

// An opened saved game: which copy was chosen and what it says of itself.
struct SavedGameMetadata {
    std::string filename;
    std::string description;
    std::chrono::milliseconds totalTimePlayed{0};
    // The copy the open chose; absent for a saved game not written yet.
    std::filesystem::path file;
};

} // namespace platform
