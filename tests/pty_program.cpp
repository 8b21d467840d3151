/*
 * Runs a program on a pseudo-terminal and keeps a terminal emulator in step with it. StartProgram
 * opens the terminal pair and forks, Send writes to the master side, and ReadSome appends what
 * comes back to the output and feeds it to the emulator. The pumping functions are loops around
 * ReadSome that differ in when they stop. Reap records the exit status once, after which the pid
 * is neither waited for nor signalled again. StartPiped stands apart: two pipes, no emulator.
 */
#include "pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
// openpty(3): <pty.h> on Linux, <util.h> on macOS, NetBSD and OpenBSD,
// <libutil.h> on FreeBSD and DragonFly.
#if __has_include(<pty.h>)
#include <pty.h>
#elif __has_include(<util.h>)
#include <util.h>
#else
#include <libutil.h>
#endif
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <cstdio>

namespace glacialis {

const char* ProgramPath() { return GLACIALIS_BINARY; }

bool StartProgram(PtyProgram& p, const PtyOptions& options) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(options.unsized ? 0 : options.rows);
  ws.ws_col = static_cast<unsigned short>(options.unsized ? 0 : options.cols);
  if (openpty(&p.master, &p.slave, nullptr, nullptr, &ws) != 0) {
    std::fprintf(stderr, "openpty: %s\n", std::strerror(errno));
    return false;
  }
  // Taken before the fork, while the program cannot yet have changed the settings.
  tcgetattr(p.slave, &p.before);
  VtOpen(p.vt, options.rows, options.cols);
  const std::string program = options.program.empty() ? ProgramPath() : options.program;
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin"};
  for (const std::string& e : options.env) {  // NAME=value replaces the default; -NAME unsets it
    const bool unset = !e.empty() && e[0] == '-';
    // The name keeps its '=' so that only the whole name matches: "-LANG" gives "LANG=", which
    // removes LANG=C.UTF-8 but would leave a LANGUAGE=en.
    const std::string name = unset ? e.substr(1) + "=" : e.substr(0, e.find('=') + 1);
    std::erase_if(env, [&name](const std::string& d) { return d.rfind(name, 0) == 0; });
    if (!unset) env.push_back(e);
  }
  int pidPipe[2] = {-1, -1};
  if (options.jobControl && pipe(pidPipe) != 0) return false;
  p.pid = fork();
  if (p.pid == 0) {
    // A new session has no controlling terminal, which lets the next call make the slave one.
    setsid();
    ioctl(p.slave, TIOCSCTTY, 0);
    dup2(p.slave, 0);
    dup2(p.slave, 1);
    dup2(p.slave, 2);
    // A slave numbered 0 to 2 is itself a standard stream by now and must stay open.
    if (p.slave > 2) close(p.slave);
    close(p.master);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // the fatal-signal tests leave no core files
    if (options.jobControl) {
      const pid_t job = fork();
      if (job > 0) {  // the stand-in shell: wait, then end as the job ended
        const ssize_t ignored = write(pidPipe[1], &job, sizeof job);
        (void)ignored;
        int status = 0;
        for (;;) {
          const pid_t got = waitpid(job, &status, options.backgroundWhenStopped ? WUNTRACED : 0);
          if (got < 0 && errno == EINTR) continue;
          if (got == job && WIFSTOPPED(status)) {
            // The job's group holds the terminal, so this process is in the background, where
            // tcsetpgrp would stop it with SIGTTOU.
            signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(0, getpgrp());
            continue;
          }
          break;
        }
        // Dying of the same signal gives the waiting parent the same kind of status as the job's
        // own.
        if (WIFSIGNALED(status)) {
          signal(WTERMSIG(status), SIG_DFL);
          raise(WTERMSIG(status));
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
      }
      // The new group's number is the job's pid, hence getpid() below. SIGTTOU is ignored only
      // around the handover, since an ignored signal would stay ignored across execve.
      setpgid(0, 0);
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(0, getpid());
      signal(SIGTTOU, SIG_DFL);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = options.wrapper;
    // GLACIALIS_TEST_WRAPPER (e.g. "/usr/bin/valgrind --error-exitcode=99")
    // runs every program of the tests under a checker.
    const char* wrapper = std::getenv("GLACIALIS_TEST_WRAPPER");
    // A wrapper given in the options wins over the environment's.
    if (args.empty() && wrapper != nullptr) {
      std::string word;
      for (const char* c = wrapper;; ++c) {
        // Splits at spaces without any quoting; runs of spaces make no empty words, and the
        // closing zero ends the last word.
        if (*c == ' ' || *c == 0) {
          if (!word.empty()) args.push_back(word);
          word.clear();
          if (*c == 0) break;
        } else {
          word.push_back(*c);
        }
      }
    }
    args.push_back(program);
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // execve does not search PATH, so the first word, wrapper or program, has to be a path.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  fcntl(p.master, F_SETFL, fcntl(p.master, F_GETFL) | O_NONBLOCK);
  p.programPid = p.pid;
  if (options.jobControl) {
    // With this end still open here, the read below could never see end of file; if the fork
    // failed, it gets 0 bytes and the start is reported as failed.
    close(pidPipe[1]);
    if (read(pidPipe[0], &p.programPid, sizeof p.programPid) != sizeof p.programPid) return false;
    close(pidPipe[0]);
  }
  return p.pid > 0;
}

// The master is non-blocking: a partial write continues with the rest, a full buffer is tried
// again at once, and another error drops what remains.
void Send(PtyProgram& p, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(p.master, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    }
  }
}

namespace {

// Reads what is there within `wait`; false once nothing more can come.
bool ReadSome(PtyProgram& p, std::chrono::milliseconds wait) {
  pollfd fd{p.master, POLLIN, 0};
  // Silence counts as "more may come", so callers must look at the output's size to tell whether
  // anything arrived.
  if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return true;
  char buf[8192];
  const ssize_t n = read(p.master, buf, sizeof buf);
  if (n > 0) {
    p.output.append(buf, static_cast<std::size_t>(n));
    VtFeed(p.vt, std::string_view(buf, static_cast<std::size_t>(n)));
    ++p.writes;
    return true;
  }
  return n < 0 && (errno == EAGAIN || errno == EINTR);
}

void Reap(PtyProgram& p) {
  // Without the pid check, waitpid(-1) would collect any child, such as one from StartPiped.
  if (p.exited || p.pid <= 0) return;
  int status = 0;
  if (waitpid(p.pid, &status, WNOHANG) == p.pid) {
    p.exited = true;
    p.status = status;
  }
}

}  // namespace

bool PumpUntil(PtyProgram& p, const std::function<bool()>& done,
               std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    const bool more = ReadSome(p, std::chrono::milliseconds{20});
    Reap(p);
    // The last bytes read may have made the condition true, so it is asked once more.
    if (!more && p.exited) return done();
  }
}

// Runs for the whole time even if output pauses, unlike PumpUntilQuiet.
std::string PumpFor(PtyProgram& p, std::chrono::milliseconds quiet) {
  const std::size_t start = p.output.size();
  const auto deadline = std::chrono::steady_clock::now() + quiet;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!ReadSome(p, std::chrono::milliseconds{5})) break;
  }
  return p.output.substr(start);
}

std::chrono::steady_clock::time_point PumpUntilQuiet(PtyProgram& p, std::chrono::milliseconds quiet,
                                                     std::chrono::milliseconds limit) {
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  while (std::chrono::steady_clock::now() - start < limit) {
    const std::size_t before = p.output.size();
    if (!ReadSome(p, quiet)) break;
    // With quiet at 50 ms and bytes at 10 and 30 ms, this ends near 80 ms and returns about 30.
    if (p.output.size() == before) break;  // quiet for that long
    last = std::chrono::steady_clock::now();
  }
  return last;
}

bool WaitExit(PtyProgram& p, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!p.exited && std::chrono::steady_clock::now() < deadline) {
    // Reading goes on during the wait, because a program blocked on a full terminal buffer could
    // not exit.
    ReadSome(p, std::chrono::milliseconds{10});
    Reap(p);
  }
  // Whatever was written before the end is still in the pty.
  while (ReadSome(p, std::chrono::milliseconds{0}) && p.exited) {
    // ReadSome returns true on silence too, so this poll is what ends the draining.
    pollfd fd{p.master, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0) break;
  }
  return p.exited;
}

void StopProgram(PtyProgram& p) {
  if (p.pid > 0 && !p.exited) {
    if (p.programPid != p.pid) kill(p.programPid, SIGKILL);
    kill(p.pid, SIGKILL);
    waitpid(p.pid, &p.status, 0);
    p.exited = true;
  }
  if (p.master >= 0) close(p.master);
  if (p.slave >= 0) close(p.slave);
  p.master = p.slave = -1;
  VtClose(p.vt);
}

void ResizePty(PtyProgram& p, int rows, int cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  // The kernel tells the foreground group of a changed size with SIGWINCH; the emulator is resized
  // along with it.
  ioctl(p.master, TIOCSWINSZ, &ws);
  VtResize(p.vt, rows, cols);
}

pid_t StartPiped(const char* arg, int& toProgram, int& fromProgram) {
  int in[2];
  int out[2];
  if (pipe(in) != 0) return -1;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    // A null arg ends the argument list early, so the program gets none.
    execl(ProgramPath(), ProgramPath(), arg, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The child's ends are closed here so that fromProgram can reach end of file when the program
  // exits. The caller owns the two remaining ends and the pid.
  close(in[0]);
  close(out[1]);
  toProgram = in[1];
  fromProgram = out[0];
  return pid;
}

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    // A plain char may be negative, which would spoil the range test and the table index. Byte 27
    // gives 1 and 11, so \x1b.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    }
  }
  return out;
}

}  // namespace glacialis
