/*
 * Forks one child per job and carries its text back through a pipe of its own. The parent keeps up
 * to `jobs` children going, polls their pipes together and gathers output as it comes, so a child
 * with more text than a pipe holds is not left blocked. End of file on a pipe leads to reaping the
 * child, freeing its place and reporting the result.
 */
#include "tools/stage_gen/ProcessPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

namespace stagegen {

namespace {

// A child not yet reaped: `fd` is the read end of its pipe, `text` what has arrived so far.
struct Running {
  int index;
  pid_t pid;
  int fd;
  std::string text;
};

void WriteAll(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    // A pipe may take only part of the text at once, so the loop goes on from `sent`.
    const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

Running Start(int index, const std::function<std::string(int)>& job) {
  int fds[2];
  if (pipe(fds) != 0)
    throw std::runtime_error(std::string("Failed to make a pipe: ") + std::strerror(errno) + ".");
  // Text still in stdio buffers would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0)
    throw std::runtime_error(std::string("Failed to start a process: ") + std::strerror(errno) + ".");
  if (pid == 0) {
    close(fds[0]);
    int status = 0;
    std::string text;
    try {
      text = job(index);
    } catch (const std::exception& e) {
      text = e.what();
      status = 1;
    }
    WriteAll(fds[1], text);
    close(fds[1]);
    // No destructors and no atexit hooks of the parent's copy: the child's work is done.
    _exit(status);
  }
  // The parent must drop its write end now: while any copy is open the pipe never reports its end,
  // and later children would inherit it.
  close(fds[1]);
  return {index, pid, fds[0], {}};
}

}  // namespace

void RunInProcesses(int count, int jobs, const std::function<std::string(int)>& job,
                    const std::function<void(int, const JobOutput&)>& done) {
  // With no job allowed to start, poll would wait forever on an empty list.
  if (jobs < 1) jobs = 1;
  std::vector<Running> running;
  int next = 0;
  while (next < count || !running.empty()) {
    while (next < count && static_cast<int>(running.size()) < jobs) running.push_back(Start(next++, job));
    std::vector<pollfd> polls;
    for (const Running& r : running) polls.push_back({r.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("Failed to wait for the workers: ") + std::strerror(errno) + ".");
    }
    // Going backward, an erase moves only entries already handled, so polls[k] still belongs to
    // running[k].
    for (std::size_t k = polls.size(); k-- > 0;) {
      if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Running& r = running[k];
      char buf[4096];
      const ssize_t n = read(r.fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        r.text.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      // The end of its output: the child has finished.
      close(r.fd);
      int status = 0;
      while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
      }
      JobOutput out{WIFEXITED(status) && WEXITSTATUS(status) == 0, std::move(r.text)};
      if (!out.ok && out.text.empty())
        out.text = WIFSIGNALED(status) ? "stopped by signal " + std::to_string(WTERMSIG(status)) : "failed";
      // Copied out because the erase invalidates `r`.
      const int index = r.index;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
      done(index, out);
    }
  }
}

}  // namespace stagegen
