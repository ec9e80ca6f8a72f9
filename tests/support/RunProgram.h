// Runs a program as a player or a script would and keeps what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ProgramRun {
  int status = -1;  ///< exit status; -1 when it did not exit normally
  std::string out;  ///< standard output and standard error together
};

/// Runs `command` with /bin/sh, standard error joined to standard output. An endless run is
/// stopped after `seconds` and reads as status 124.
inline ProgramRun RunProgram(const std::string& command, int seconds = 120) {
  ProgramRun r;
  FILE* p = popen(("timeout " + std::to_string(seconds) + " " + command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int rc = pclose(p);
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return r;
}
