/*
 * Turns a saved-game status into fixed text for log lines; a value outside the enum, such as one
 * made by a cast, falls past the switch and gives "?".
 */
#include "platform/services/SavedGame.h"

namespace platform {

const char* SavedGameRequestStatusName(SavedGameRequestStatus status)
{
    switch (status) {
    case SavedGameRequestStatus::Success:
        return "Success";
    case SavedGameRequestStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
        return "BadInputError";
    case SavedGameRequestStatus::InternalError:
        return "InternalError";
    case SavedGameRequestStatus::TimeoutError:
        return "TimeoutError";
    }
    return "?";
}

} // namespace platform
