// What the tests read of another process: its run state, its CPU time and
// wake-ups, the system call it is blocked in. Linux's /proc gives all of
// them; elsewhere the run state comes from ps(1) and the rest is not known,
// and the tests that need it skip with a reason.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace glacialis {

// Why a test needing /proc cannot run here; empty where /proc is there.
std::string WithoutProc();
#define GLACIALIS_NEEDS_PROC()                          \
  do {                                                  \
    const std::string why = ::glacialis::WithoutProc(); \
    if (!why.empty()) GTEST_SKIP() << why;              \
  } while (false)

// The process's state letter as ps(1) shows it: 'S' asleep, 'T' stopped,
// 'R' running, 'Z' a zombie; '?' when it cannot be read.
char ProcessState(pid_t pid);
// CPU ticks (user and system) and context switches, from /proc.
void Usage(pid_t pid, long& ticks, long& switches);
// Whether the process, once settled, used no CPU and never woke over
// `period`: what it does while it waits for a key.
bool StaysIdle(pid_t pid, std::chrono::milliseconds period);
// Whether the process is inside write(2), from /proc/PID/syscall: the
// system call's number there is SYS_write of the machine the test runs on.
bool InWrite(pid_t pid);

}  // namespace glacialis
