#pragma once

namespace pebblekit {

// The game sends no notifications, so it never asks to.
class Notifier {
public:
    static void Init() { }
    static bool IsAskNotificationPermission() { return false; }
    static void AskForNotificationPermission() { }
};

} // namespace pebblekit
