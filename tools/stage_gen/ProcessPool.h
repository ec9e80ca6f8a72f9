// ProcessPool: runs jobs side by side in child processes, since the engine runs one at a time in a
// process, and hands each job's text back to the parent.
#pragma once

#include <functional>
#include <string>

namespace stagegen {

struct JobOutput {
  bool ok = false;   ///< the child ran the job through and exited with status 0
  std::string text;  ///< what the job returned, or, when it failed, why
};

/// Runs `job(i)` for each i from 0 to `count` - 1, each in a child process forked from this one,
/// at most `jobs` at a time; `done(i, output)` runs in this process as each one ends, in the order
/// they end. The calling process must run no engine and no other thread while it forks.
void RunInProcesses(int count, int jobs, const std::function<std::string(int)>& job,
                    const std::function<void(int, const JobOutput&)>& done);

}  // namespace stagegen
