/*
 * Samples another process from outside by parsing its files under /proc. WithoutProc is the gate:
 * ProcessState turns to ps when it gives a reason, while Usage and InWrite read /proc directly and
 * need it checked first. StaysIdle compares two samples of Usage.
 */
#include "process_facts.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>

namespace glacialis {

std::string WithoutProc() {
  if (access("/proc/self/stat", R_OK) == 0) return "";
  return "needs Linux's /proc (process times, context switches, system calls)";
}

char ProcessState(pid_t pid) {
  if (WithoutProc().empty()) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name stands in parentheses and may hold spaces or a ')' itself, so the last one
    // is sought. The state letter is two places on, after a space.
    const std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
  }
  const std::string command = "ps -o stat= -p " + std::to_string(pid);
  FILE* ps = popen(command.c_str(), "r");
  if (ps == nullptr) return '?';
  char state[16] = {};
  const bool read = std::fgets(state, sizeof state, ps) != nullptr;
  pclose(ps);
  std::size_t i = 0;
  while (read && state[i] == ' ') ++i;
  return read && state[i] != 0 ? state[i] : '?';
}

void Usage(pid_t pid, long& ticks, long& switches) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  ticks = 0;
  for (int i = 1; i <= 15 && stat >> field; ++i) {
    // Fields 14 and 15 are the user and system time in clock ticks.
    if (i == 14 || i == 15) ticks += std::stol(field);
  }
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  switches = 0;
  while (std::getline(status, line)) {
    // Both names must match from the start of the line; the sum catches sleeping as well as being
    // preempted.
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
        line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
      switches += std::stol(line.substr(line.find(':') + 1));
    }
  }
}

bool StaysIdle(pid_t pid, std::chrono::milliseconds period) {
  // First the process settles into its wait: the frame it has just sent may
  // have reached the terminal before it went back to sleep, and on a busy
  // machine that last step can come after the first sample.
  std::this_thread::sleep_for(std::chrono::milliseconds{200});
  long ticks0 = 0;
  long switches0 = 0;
  long ticks1 = 0;
  long switches1 = 0;
  Usage(pid, ticks0, switches0);
  std::this_thread::sleep_for(period);
  Usage(pid, ticks1, switches1);
  return ticks1 == ticks0 && switches1 == switches0;
}

bool InWrite(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string number;
  in >> number;
  // The first word is the call's number, or "running" when the process isn't blocked, which never
  // matches.
  return number == std::to_string(SYS_write);
}

}  // namespace glacialis
