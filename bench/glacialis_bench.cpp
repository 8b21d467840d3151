// Plays a key script into the real program in an 80x25 pty and reports what
// each key costs: bytes on the wire, write calls, latency, idle CPU and
// system calls, start-up time and peak memory. With --callgrind it counts
// instructions instead: the script played once and twice under callgrind.
// With --compare it plays the script into each program given, side by side,
// judging the end of a key's output by a pause rather than by the model.
//
//   glacialis_bench [--callgrind | --compare PROGRAM...]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "session.h"

using namespace glacialis;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// One step of the script, held in two forms that must mean the same key: `bytes` goes down the
// pty, `press` goes to the model. If they disagreed, Session::Key would wait for a screen the
// program never draws. `type` groups the results, and RunCompare looks its rows up by the same
// text.
struct ScriptKey {
  const char* type;
  const char* bytes;
  KeyPress press;
};

// From the start state after the title key: Up x20, Down x20, Right x10,
// Left x10, T, T, W, W, x, x.
std::vector<ScriptKey> DefaultScript() {
  // Opposite keys share a type, so the Up/Down row averages 40 keys and the Right/Left row 20.
  // With the six single keys the script holds 66. The codes 72, 80, 77 and 75 are the extended key
  // codes of Up, Down, Right and Left, matching the escape sequences beside them.
  std::vector<ScriptKey> s;
  for (int i = 0; i < 20; ++i) s.push_back({"Up/Down", "\x1b[A", ExtendedKey(72)});
  for (int i = 0; i < 20; ++i) s.push_back({"Up/Down", "\x1b[B", ExtendedKey(80)});
  for (int i = 0; i < 10; ++i) s.push_back({"Right/Left", "\x1b[C", ExtendedKey(77)});
  for (int i = 0; i < 10; ++i) s.push_back({"Right/Left", "\x1b[D", ExtendedKey(75)});
  s.push_back({"T", "T", CharKey('T')});
  s.push_back({"T", "T", CharKey('T')});
  s.push_back({"W", "W", CharKey('W')});
  s.push_back({"W", "W", CharKey('W')});
  s.push_back({"bell only", "x", CharKey('x')});
  s.push_back({"bell only", "x", CharKey('x')});
  return s;
}

// Reads one number from a /proc file of a live process, or gives -1 when no line begins with
// `key`. The match is anchored at the line start, so "voluntary_ctxt_switches" does not pick up
// the "nonvoluntary_ctxt_switches" line. stol skips leading blanks and stops at the unit: "VmHWM:
// 3456 kB" gives 3456.
long ProcField(pid_t pid, const char* file, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  const std::size_t len = std::strlen(key);
  while (std::getline(in, line)) {
    if (line.compare(0, len, key) == 0) return std::stol(line.substr(len));
  }
  return -1;
}

// Sums fields 14 and 15 of /proc/PID/stat, the user and system time in clock ticks. Fields are
// counted by blanks, which relies on the program's name in field 2 containing none.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 15 && stat >> field; ++i) {
    if (i >= 14) ticks += std::stol(field);
  }
  return ticks;
}

// The kernel's counts of read and write calls. A wait such as poll moves neither, so idle waiting
// shows up in the context switches instead.
long Syscalls(pid_t pid) {
  return ProcField(pid, "io", "syscr: ") + ProcField(pid, "io", "syscw: ");
}

// Sums over the keys of one type. The averages are formed only when printed, with `keys` as
// divisor; `worstMs` is a maximum, not a sum.
struct TypeStats {
  long keys = 0;
  long bytes = 0;
  long writes = 0;
  double latencyMs = 0;
  double worstMs = 0;
};

// Runs the program beside the model, so a key's latency ends when the screen equals the model's.
// Returns 1 as soon as the two fail to meet, with no table printed.
int RunScript(int rows) {
  Session s;
  PtyOptions options;
  options.rows = rows;
  const auto start = Clock::now();
  if (!s.Start(options)) {
    std::fprintf(stderr, "the program did not show its title screen\n");
    return 1;
  }
  const double startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const std::size_t titleBytes = s.p.output.size();
  if (!s.ToMainScreen()) return 1;
  // The output buffer is not emptied between steps, so every size here is a difference between two
  // lengths of it.
  const std::size_t mainBytes = s.p.output.size() - titleBytes;

  std::map<std::string, TypeStats> stats;
  // The map sorts its keys by name; this list keeps the types in the order the script first uses
  // them, for the table.
  std::vector<std::string> order;
  long totalBytes = 0;
  const auto script = DefaultScript();
  for (const ScriptKey& k : script) {
    std::this_thread::sleep_for(milliseconds{5});  // let the program settle into its wait
    // Both counters are read before the clock starts, so the time spent in /proc is not charged to
    // the key.
    const std::size_t before = s.p.output.size();
    const long writesBefore = ProcField(s.p.pid, "io", "syscw: ");
    const auto sent = Clock::now();
    if (!s.Key(k.bytes, k.press)) {
      std::fprintf(stderr, "the screen did not come to equal the model after %s\n", k.type);
      return 1;
    }
    // Taken before the 2 ms of extra pumping below, which adds late bytes and writes to the key's
    // counts but nothing to its latency.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    PumpFor(s.p, milliseconds{2});  // anything further would count against the key
    TypeStats& t = stats[k.type];
    if (t.keys == 0) order.push_back(k.type);
    ++t.keys;
    t.bytes += static_cast<long>(s.p.output.size() - before);
    t.writes += ProcField(s.p.pid, "io", "syscw: ") - writesBefore;
    t.latencyMs += ms;
    t.worstMs = std::max(t.worstMs, ms);
    totalBytes += static_cast<long>(s.p.output.size() - before);
  }

  // Nothing is sent during the two seconds that follow, so the differences are what the program
  // does on its own while waiting for a key.
  const long ticks0 = CpuTicks(s.p.pid);
  const long calls0 = Syscalls(s.p.pid);
  const long switches0 = ProcField(s.p.pid, "status", "voluntary_ctxt_switches:\t");
  std::this_thread::sleep_for(milliseconds{2000});
  const long idleTicks = CpuTicks(s.p.pid) - ticks0;
  const long idleCalls = Syscalls(s.p.pid) - calls0;
  const long idleWakes = ProcField(s.p.pid, "status", "voluntary_ctxt_switches:\t") - switches0;
  // Like the counters above, the peak must be read while the process lives, hence before the Esc
  // that ends it.
  const long peakKb = ProcField(s.p.pid, "status", "VmHWM:");

  std::printf("glacialis: default script, %zu keys, 80x%d pty\n\n", script.size(), rows);
  std::printf("%-12s %6s %10s %10s %12s %10s\n", "key", "keys", "bytes/key", "writes/key",
              "latency ms", "worst ms");
  for (const std::string& type : order) {
    const TypeStats& t = stats[type];
    std::printf("%-12s %6ld %10.1f %10.2f %12.3f %10.3f\n", type.c_str(), t.keys,
                static_cast<double>(t.bytes) / static_cast<double>(t.keys),
                static_cast<double>(t.writes) / static_cast<double>(t.keys),
                t.latencyMs / static_cast<double>(t.keys), t.worstMs);
  }
  std::printf("%-12s %6zu %10.1f\n\n", "all", script.size(),
              static_cast<double>(totalBytes) / static_cast<double>(script.size()));
  std::printf("title screen frame:      %zu bytes\n", titleBytes);
  std::printf("main screen frame:       %zu bytes\n", mainBytes);
  std::printf("start-up to title frame: %.1f ms\n", startupMs);
  std::printf("idle 2 s:                %ld CPU ticks, %ld system calls, %ld wake-ups\n", idleTicks,
              idleCalls, idleWakes);
  std::printf("peak resident memory:    %ld kB\n", peakKb);
  Send(s.p, "\x1b");
  WaitExit(s.p);
  return 0;
}

// Instructions of one whole run under callgrind, the script played `times`.
long CallgrindRun(int times) {
  // A writable array, not a pointer to a literal, because mkstemp replaces the X's in place. Only
  // the name is wanted: callgrind writes the file itself.
  char out[] = "/tmp/glacialis-callgrind-XXXXXX";
  const int fd = mkstemp(out);
  close(fd);
  Session s;
  PtyOptions options;
  options.wrapper = {"/usr/bin/valgrind", "--tool=callgrind", "--quiet",
                     std::string("--callgrind-out-file=") + out};
  if (!s.Start(options) || !s.ToMainScreen()) {
    std::fprintf(stderr, "the program did not start under valgrind\n");
    return -1;
  }
  const auto script = DefaultScript();
  for (int i = 0; i < times; ++i) {
    for (const ScriptKey& k : script) {
      if (!s.Key(k.bytes, k.press)) return -1;
    }
  }
  Send(s.p, "\x1b");
  // The wait must come before the file is read, since callgrind writes its totals when the program
  // exits. The limit is long because code runs many times slower under valgrind.
  WaitExit(s.p, milliseconds{20000});
  std::ifstream in(out);
  std::string line;
  long total = -1;
  while (std::getline(in, line)) {
    // The count is the first number after the label, and the last matching line wins. With neither
    // line present the result stays -1, which RunCallgrind takes as failure.
    if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0) {
      total = std::stol(line.substr(line.find(' ') + 1));
    }
  }
  unlink(out);
  return total;
}

// Subtracting the two runs cancels start-up, title screen and exit, leaving the cost of one more
// pass of the script. For example, 10,000,000 and 16,600,000 instructions differ by 6,600,000, or
// 100,000 for each of 66 keys.
int RunCallgrind() {
  const long once = CallgrindRun(1);
  const long twice = CallgrindRun(2);
  if (once < 0 || twice < 0) return 1;
  const auto keys = static_cast<long>(DefaultScript().size());
  std::printf("callgrind instructions (Ir)\n");
  std::printf("whole run, script once:  %ld\n", once);
  std::printf("whole run, script twice: %ld\n", twice);
  std::printf("per key (marginal):      %ld   ((twice - once) / %ld keys)\n", (twice - once) / keys,
              keys);
  return 0;
}

struct Measured {
  std::string name;
  double startupMs = 0;
  long titleBytes = 0;
  long mainBytes = 0;
  std::map<std::string, TypeStats> stats;
  long totalBytes = 0;
  long idleTicks = 0;
  long idleCalls = 0;
  long idleWakes = 0;
  long peakKb = 0;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The script into any program, the end of each key's output found by a
// pause of 30 ms.
bool MeasureProgram(const std::string& path, Measured& m) {
  constexpr milliseconds kQuiet{30};
  m.name = path.substr(path.rfind('/') + 1);
  PtyProgram p;
  PtyOptions options;
  options.program = path;
  const auto start = Clock::now();
  if (!StartProgram(p, options)) return false;
  // The pause that ends start-up is 200 ms rather than 30, so a shorter gap while the program
  // loads does not cut its first frame in two.
  m.startupMs = Ms(PumpUntilQuiet(p, milliseconds{200}) - start);
  m.titleBytes = static_cast<long>(p.output.size());
  // Any key leaves the title screen and is not acted on, so this one changes no value.
  Send(p, "x");
  PumpUntilQuiet(p, kQuiet);
  m.mainBytes = static_cast<long>(p.output.size()) - m.titleBytes;
  for (const ScriptKey& k : DefaultScript()) {
    const std::size_t before = p.output.size();
    const long writesBefore = ProcField(p.pid, "io", "syscw: ");
    const auto sent = Clock::now();
    Send(p, k.bytes);
    const auto last = PumpUntilQuiet(p, kQuiet);
    TypeStats& t = m.stats[k.type];
    ++t.keys;
    t.bytes += static_cast<long>(p.output.size() - before);
    t.writes += ProcField(p.pid, "io", "syscw: ") - writesBefore;
    // A key that draws nothing may leave no output time later than the sending; it then counts as
    // 0 ms, not as a negative latency.
    const double ms = last > sent ? Ms(last - sent) : 0.0;
    t.latencyMs += ms;
    t.worstMs = std::max(t.worstMs, ms);
    m.totalBytes += static_cast<long>(p.output.size() - before);
  }
  const long ticks0 = CpuTicks(p.pid);
  const long calls0 = Syscalls(p.pid);
  const long switches0 = ProcField(p.pid, "status", "voluntary_ctxt_switches:\t");
  std::this_thread::sleep_for(milliseconds{2000});
  m.idleTicks = CpuTicks(p.pid) - ticks0;
  m.idleCalls = Syscalls(p.pid) - calls0;
  m.idleWakes = ProcField(p.pid, "status", "voluntary_ctxt_switches:\t") - switches0;
  m.peakKb = ProcField(p.pid, "status", "VmHWM:");
  Send(p, "\x1b");
  WaitExit(p, milliseconds{3000});
  StopProgram(p);
  return true;
}

// Programs are measured one after another and the table is printed only when all are done; one
// that cannot start ends the run with status 1.
int RunCompare(const std::vector<std::string>& programs) {
  std::vector<Measured> all;
  for (const std::string& path : programs) {
    Measured m;
    if (!MeasureProgram(path, m)) {
      std::fprintf(stderr, "could not start %s\n", path.c_str());
      return 1;
    }
    all.push_back(m);
  }
  const auto keys = static_cast<double>(DefaultScript().size());
  // The empty string padded to 26 columns stands above the row labels, so the names line up with
  // their figures.
  std::printf("default script, %.0f keys, 80x25 pty\n\n%-26s", keys, "");
  for (const Measured& m : all) std::printf(" %14s", m.name.c_str());
  std::printf("\n");
  // Prints one line of the table, calling `value` once for each program. Counts are widened to
  // double too, so 12 wake-ups appear as 12.00.
  auto row = [&all](const char* label, auto value) {
    std::printf("%-26s", label);
    for (const Measured& m : all) std::printf(" %14.2f", static_cast<double>(value(m)));
    std::printf("\n");
  };
  row("bytes/key, all",
      [keys](const Measured& m) { return static_cast<double>(m.totalBytes) / keys; });
  // These must be types that DefaultScript uses: `at` below throws for a name with no record.
  for (const char* type : {"Up/Down", "Right/Left", "T", "W", "bell only"}) {
    const std::string t = type;
    row(("bytes/key, " + t).c_str(), [t](const Measured& m) {
      const TypeStats& s = m.stats.at(t);
      return static_cast<double>(s.bytes) / static_cast<double>(s.keys);
    });
  }
  row("writes/key", [keys](const Measured& m) {
    long w = 0;
    for (const auto& [type, s] : m.stats) w += s.writes;
    return static_cast<double>(w) / keys;
  });
  // The mean is over keys, not over types, so the 40 Up/Down keys carry 40/66 of the weight.
  row("latency ms, mean", [keys](const Measured& m) {
    double l = 0;
    for (const auto& [type, s] : m.stats) l += s.latencyMs;
    return l / keys;
  });
  row("start-up to first frame ms", [](const Measured& m) { return m.startupMs; });
  row("idle 2 s: CPU ticks", [](const Measured& m) { return m.idleTicks; });
  row("idle 2 s: system calls", [](const Measured& m) { return m.idleCalls; });
  row("idle 2 s: wake-ups", [](const Measured& m) { return m.idleWakes; });
  row("peak resident kB", [](const Measured& m) { return m.peakKb; });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--callgrind") == 0) return RunCallgrind();
  if (argc > 2 && std::strcmp(argv[1], "--compare") == 0) {
    return RunCompare(std::vector<std::string>(argv + 2, argv + argc));
  }
  // The whole screen, then the most common window, which leaves its blank top row out.
  const int status = RunScript(25);
  std::printf("\n");
  // The 24-row run happens only if the 25-row one succeeded; otherwise the first failure is the
  // exit status.
  return status != 0 ? status : RunScript(24);
}
