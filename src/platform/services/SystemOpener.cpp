/*
 * Starts the opener as a child process and returns without waiting for it. Each call first reaps
 * earlier children that have ended, then checks the target, spawns, and adds the new pid to the
 * list in Running(). That list has no lock, so calls must not overlap.
 */
#include "platform/services/SystemOpener.h"

#include <algorithm>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace platform {
namespace {

bool IsSafeArgument(const std::string& target)
{
    if (target.empty() || target.front() == '-') {
        return false;
    }
    return std::none_of(target.begin(), target.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is -61 and would count as below 0x20
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Openers still running, to be reaped once they end.
std::vector<pid_t>& Running()
{
    static std::vector<pid_t> running;
    return running;
}

void ReapFinished()
{
    auto& running = Running();
    running.erase(std::remove_if(running.begin(), running.end(),
                      [](pid_t pid) {
                          int status = 0;
                          const pid_t done = ::waitpid(pid, &status, WNOHANG);
                          // A result of 0 means still running, so the pid stays listed; ECHILD
                          // means there is no such child left to wait for.
                          return done == pid || (done < 0 && errno == ECHILD);
                      }),
        running.end());
}

} // namespace

bool OpenWithSystem(const std::string& target, const std::string& opener)
{
    ReapFinished();
    if (!IsSafeArgument(target) || opener.empty()) {
        return false;
    }
    std::string program = opener;
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    Running().push_back(pid);
    return true;
}

} // namespace platform
