// The environment the program reads, each variable unset, empty, huge, not
// UTF-8, a path to a folder, to a FIFO or to /dev/zero, and the terminfo
// folders holding a FIFO or a device where the entry should be: the program
// starts, answers or draws, and ends promptly every time.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "pty_program.h"

using namespace glacialis;

namespace {

struct Fixture {
  std::string root;
  Fixture() {
    char dir[] = "/tmp/glacialis-env-XXXXXX";
    root = mkdtemp(dir);
    // Where TERM=xterm's entry would be: a FIFO, in a terminfo folder and
    // in a home's ~/.terminfo; a link to a device in another.
    mkdir((root + "/fifo").c_str(), 0755);
    mkdir((root + "/fifo/x").c_str(), 0755);
    mkfifo((root + "/fifo/x/xterm").c_str(), 0644);
    mkdir((root + "/home").c_str(), 0755);
    mkdir((root + "/home/.terminfo").c_str(), 0755);
    mkdir((root + "/home/.terminfo/x").c_str(), 0755);
    mkfifo((root + "/home/.terminfo/x/xterm").c_str(), 0644);
    mkdir((root + "/device").c_str(), 0755);
    mkdir((root + "/device/x").c_str(), 0755);
    (void)symlink("/dev/zero", (root + "/device/x/xterm").c_str());
    mkfifo((root + "/a-fifo").c_str(), 0644);
  }
  ~Fixture() { (void)std::system(("rm -rf '" + root + "'").c_str()); }
};

std::vector<std::string> Values(const Fixture& f) {
  return {"",
          std::string(100000, 'x'),
          "\xff\xfe\x80",
          "/tmp",
          f.root + "/a-fifo",
          "/dev/zero",
          f.root + "/fifo",
          f.root + "/device",
          f.root + "/home",
          "1",
          "0",
          "truecolor",
          "C.UTF-8@\xff"};
}

// One run in a pty: the title, a key, Esc; ended with status 0 within
// three seconds of the Esc, or of the start for an answer: a value that
// made it wait (a FIFO, a device) would hold it for ever, and three seconds
// leave room for a loaded machine under the sanitizers.
void ExpectPromptEnd(const std::vector<std::string>& args, const std::vector<std::string>& env,
                     const std::string& what) {
  PtyProgram p;
  PtyOptions options;
  options.args = args;
  options.env = env;
  ASSERT_TRUE(StartProgram(p, options)) << what;
  if (args.empty()) Send(p, " \x1b");  // the title's key, then Esc
  EXPECT_TRUE(WaitExit(p, std::chrono::milliseconds{3000})) << what;
  EXPECT_TRUE(WIFEXITED(p.status) && WEXITSTATUS(p.status) == 0) << what << " " << p.status;
  if (!args.empty()) {
    EXPECT_NE(p.output.find("30 "), std::string::npos) << what;
  }
  StopProgram(p);
}

TEST(Environment, EveryVariableWithAnyValueStartsAndEnds) {
  const Fixture f;
  const char* names[] = {"TERM",     "TERMINFO",       "TERMINFO_DIRS", "HOME", "ESCDELAY",
                         "NO_COLOR", "CLICOLOR_FORCE", "COLORTERM",     "LANG", "LC_ALL"};
  for (const char* name : names) {
    // A lone Esc ends the program at once (ESCDELAY=1), but where ESCDELAY
    // is the variable being tried.
    const std::string quick = std::string(name) == "ESCDELAY" ? "-ESCDELAY" : "ESCDELAY=1";
    std::vector<std::vector<std::string>> envs = {{std::string("-") + name, quick}};
    for (const std::string& value : Values(f))
      envs.push_back({std::string(name) + "=" + value, quick});
    for (const auto& env : envs) {
      const std::string what = Printable(env[0].substr(0, 60));
      for (const std::vector<std::string>& args :
           {std::vector<std::string>{}, {"30", "10"}, {"--plain"}}) {
        if (args.size() == 1) {
          // The line mode: its title, then the key and Esc, as the screen.
          PtyProgram p;
          PtyOptions options;
          options.args = args;
          options.env = env;
          ASSERT_TRUE(StartProgram(p, options));
          Send(p, " \x1b");
          EXPECT_TRUE(WaitExit(p, std::chrono::milliseconds{1000})) << "--plain " << what;
          StopProgram(p);
          continue;
        }
        ExpectPromptEnd(args, env, what);
      }
    }
  }
}

// An entry path that is a FIFO or a device, with TERM naming it: looked
// past, not waited on or read.
TEST(Environment, ATerminfoEntryThatIsNoFileIsPassedOver) {
  const Fixture f;
  for (const std::vector<std::string>& env :
       {std::vector<std::string>{"TERM=xterm", "TERMINFO=" + f.root + "/fifo"},
        {"TERM=xterm", "HOME=" + f.root + "/home"},
        {"TERM=xterm", "TERMINFO_DIRS=" + f.root + "/device"},
        {"TERM=xterm", "TERMINFO=" + f.root + "/device"}}) {
    ExpectPromptEnd({"30", "10"}, env, Printable(env[1]));
    ExpectPromptEnd({}, env, Printable(env[1]));
  }
}

}  // namespace
