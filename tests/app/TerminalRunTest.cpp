// The game's log as a player sees it on a terminal, with NO_COLOR, and piped.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/app/AppRun.h"

namespace {

/// Whether this system gives pseudo-terminals (a chroot without /dev/pts mounted has none).
bool HasPseudoTerminals() {
  int terminal = -1, other = -1;
  if (openpty(&terminal, &other, nullptr, nullptr, nullptr) != 0) return false;
  close(terminal);
  close(other);
  return true;
}

/// Runs `command` with /bin/sh on a new pseudo-terminal and returns what it wrote there, the
/// terminal's "\r\n" line ends made "\n" again.
apprun::RunResult RunOnTerminal(const std::string& command) {
  apprun::RunResult r;
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) {
    r.out = std::string("forkpty failed: ") + std::strerror(errno);
    return r;
  }
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", ("exec timeout 120 " + command).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  char buf[4096];
  for (;;) {
    const ssize_t n = read(terminal, buf, sizeof buf);
    if (n > 0) {
      r.out.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has gone and the terminal has nobody left on it
    }
  }
  close(terminal);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::string::size_type at = 0;
  while ((at = r.out.find("\r\n", at)) != std::string::npos) r.out.erase(at, 1);
  return r;
}

TEST(TerminalRunTest, TheFirstSceneChangeShowsAsTheTerminalAllows) {
  if (!HasPseudoTerminals()) GTEST_SKIP() << "this system gives no pseudo-terminal to run the game on";
  struct Case {
    std::string environment;
    bool terminal;
    std::string line;
  };
  const std::string binary = TRIDROP_BINARY;
  const Case cases[] = {
      {"env -u NO_COLOR -u COLORTERM", true, "I \x1b[33m->InitializeScene\x1b[0m\n"},
      {"env -u NO_COLOR COLORTERM=truecolor", true, "I \x1b[33m->InitializeScene\x1b[0m\n"},
      {"env NO_COLOR=1", true, "I ->InitializeScene\n"},
      {"env NO_COLOR=", true, "I \x1b[33m->InitializeScene\x1b[0m\n"},
      // Piped, whatever the variables say: the text exactly as logged.
      {"env -u NO_COLOR", false, "I <color=yellow>->InitializeScene</color>\n"},
      {"env NO_COLOR=1", false, "I <color=yellow>->InitializeScene</color>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment + (c.terminal ? " on a terminal" : " piped"));
    const std::string command = c.environment + " " + binary + " --headless --frames 10";
    apprun::RunResult r = c.terminal ? RunOnTerminal(command) : RunProgram(command);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    if (c.line.find('\x1b') == std::string::npos) {
      EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "no escape anywhere: " << r.out;
    }
    if (c.terminal) {
      EXPECT_EQ(r.out.find("<color="), std::string::npos) << "no tag left: " << r.out;
    }
  }
}

}  // namespace
