#pragma once

namespace platform {

// This process's resident memory in kilobytes, from /proc; -1 where the
// system does not say.
long ResidentKilobytes();

} // namespace platform
