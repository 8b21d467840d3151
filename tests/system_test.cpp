// The system seam on POSIX: whole writes through a full non-blocking pipe,
// the errors said, and descriptors that never take a closed standard
// stream's number.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include "system/system.h"

using namespace glacialis;

namespace {

// A pipe whose writing end does not block, and is full.
struct FullPipe {
  int fds[2] = {-1, -1};
  std::size_t filled = 0;
  FullPipe() {
    if (pipe(fds) != 0) return;
    (void)fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    const std::string block(4096, 'f');
    ssize_t n = 0;
    while ((n = write(fds[1], block.data(), block.size())) > 0)
      filled += static_cast<std::size_t>(n);
  }
  ~FullPipe() {
    for (int fd : fds) {
      if (fd >= 0) close(fd);
    }
  }
};

std::string ReadAll(int fd, std::size_t bytes) {
  std::string got;
  char buf[8192];
  while (got.size() < bytes) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

// A full non-blocking pipe takes the rest once its reader reads: every
// byte arrives, in order, whichever wait the writer is given.
TEST(System, AWriteToAFullNonBlockingPipeWaitsAndSendsTheRest) {
  static int waits = 0;
  const WriteWaits counted = {.wait = [](int) { ++waits; }, .abandon = nullptr};
  for (const WriteWaits& given : {WriteWaits{}, counted}) {
    FullPipe p;
    ASSERT_GT(p.filled, 0U);
    std::string data(200000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);
    std::string got;
    std::thread reader([&] { got = ReadAll(p.fds[0], p.filled + data.size()); });
    int error = 0;
    EXPECT_TRUE(WriteAll(p.fds[1], data, error, given));
    reader.join();
    EXPECT_EQ(error, 0);
    ASSERT_EQ(got.size(), p.filled + data.size());
    EXPECT_EQ(got.substr(p.filled), data);
  }
  EXPECT_GT(waits, 0);
}

// Where the program is ending, the rest of a write that cannot go now is
// given up, and that is no failure.
TEST(System, AnAbandonedWriteStopsAndCountsAsDone) {
  FullPipe p;
  int error = 0;
  const WriteWaits ending = {.wait = [](int) {}, .abandon = [] { return true; }};
  EXPECT_TRUE(WriteAll(p.fds[1], std::string(10000, 'x'), error, ending));
  EXPECT_EQ(error, 0);
}

TEST(System, FailuresAreSaidWithTheSystemsWords) {
  const auto old = signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  int error = 0;
  EXPECT_FALSE(WriteAll(fds[1], "x", error));
  EXPECT_EQ(error, EPIPE);
  close(fds[1]);
  signal(SIGPIPE, old);
  EXPECT_EQ(OpenForReading("/nonexistent/readings.csv", error), -1);
  EXPECT_EQ(ErrnoText(error), "No such file or directory");
  char buffer[16];
  const int dir = OpenForReading("/", error);
  ASSERT_GE(dir, 0);
  EXPECT_EQ(ReadSome(dir, buffer, sizeof buffer, error), -1);
  EXPECT_EQ(error, EISDIR);
  CloseFile(dir);
}

// With the standard streams closed, what the program opens takes numbers
// above them, so a closed stream stays closed.
TEST(System, NothingOpenedTakesAClosedStandardStreamsNumber) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(0);
    close(1);
    close(2);
    int error = 0;
    const int file = OpenForReading("/dev/null", error);
    int wake[2] = {-1, -1};
    const bool piped = PipeAboveStandard(wake) == 0;
    const bool above = file > 2 && wake[0] > 2 && wake[1] > 2;
    const bool closed = !IsOpen(0) && !IsOpen(1) && !IsOpen(2);
    const bool cloexec =
        (fcntl(file, F_GETFD) & FD_CLOEXEC) != 0 && (fcntl(wake[0], F_GETFD) & FD_CLOEXEC) != 0;
    _exit(piped && above && closed && cloexec ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // With them open, the pipe is still closed on exec.
  int wake[2] = {-1, -1};
  ASSERT_EQ(PipeAboveStandard(wake), 0);
  for (const int fd : wake) {
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    close(fd);
  }
}

}  // namespace
