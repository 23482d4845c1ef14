#include "SystemShell.h"

#include <cerrno>

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

extern char** environ;

namespace win32standin::detail {

bool OpenWithDesktop(const std::string& target) {
  // A short-lived shell starts the opener in the background and answers at
  // once, so nothing is left to reap and nothing waits on the opener; it exits
  // with 127 when there is no opener.
  static const char kScript[] =
      "command -v xdg-open >/dev/null 2>&1 || exit 127; xdg-open \"$1\" </dev/null >/dev/null 2>&1 &";
  char shell[] = "sh";
  char option[] = "-c";
  char name[] = "varnook-open";
  std::string argument = target;
  char* argv[] = {shell, option, const_cast<char*>(kScript), name, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool HasNetworkConnection() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool connected = false;
  for (const ifaddrs* i = interfaces; i && !connected; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    const bool usable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    connected = usable && i->ifa_addr &&
                (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
  }
  freeifaddrs(interfaces);
  return connected;
}

}  // namespace win32standin::detail
