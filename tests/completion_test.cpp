// The completions in the shells themselves: an interactive bash and zsh in
// a real pty, readline and zle completing what is typed at a Tab, and fish's
// own completion engine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pty_program.h"

using namespace glacialis;

namespace {

std::string Which(const char* name) {
  for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/", "/opt/homebrew/bin/"}) {
    const std::string path = std::string(dir) + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

// The text of the emulator's row the cursor is on, up to the cursor: a
// completion's trailing blank counts.
std::string CursorRow(const PtyProgram& p) {
  int row = 0;
  int col = 0;
  VtCursor(p.vt, row, col);
  std::string text;
  for (int c = 1; c < col; ++c) text.push_back(static_cast<char>(VtCellAt(p.vt, row, c).code));
  return text;
}

struct Case {
  const char* typed;  // after "glacialis "
  const char* line;   // the line after the Tab, from "glacialis " on
};

// Types each case and a Tab into the shell, and expects its line to become
// the completed one; Ctrl+U clears the line after.
void ExpectCompletions(PtyProgram& p, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Send(p, std::string("glacialis ") + c.typed + "\t");
    const std::string want = std::string("glacialis ") + c.line;
    EXPECT_TRUE(PumpUntil(
        p,
        [&] {
          const std::string row = CursorRow(p);
          return row.size() >= want.size() && row.substr(row.size() - want.size()) == want;
        },
        std::chrono::milliseconds{3000}))
        << c.typed << " gave: " << CursorRow(p);
    Send(p, "\x15");
    PumpFor(p, std::chrono::milliseconds{50});
  }
}

const std::vector<Case> kCases = {
    {"--ch", "--chart "},
    {"--color=n", "--color=never "},
    {"--index=2", "--index=2001 "},
    {"--index s", "--index siple-passel "},
    {"--js", "--json "},
    {"30 --ch", "30 --chart "},  // options after the numbers too
    {"30 10 --kn", "30 10 --knots "},
    {"--ba", "--batch "},
};

// An interactive shell in a pty: `setup` typed first (the completion loaded),
// then every case of kCases and of `more`, then exit.
void ExpectShellCompletes(const std::string& shell, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, const std::string& setup,
                          const std::vector<Case>& more) {
  PtyProgram p;
  PtyOptions options;
  options.program = shell;
  options.args = args;
  options.env = env;
  options.wrapper = {"/usr/bin/env"};
  ASSERT_TRUE(StartProgram(p, options));
  Send(p, setup + "\r");
  PumpFor(p, std::chrono::milliseconds{500});
  ExpectCompletions(p, kCases);
  ExpectCompletions(p, more);
  Send(p, "exit\r");
  WaitExit(p);
  StopProgram(p);
}

TEST(Completion, BashCompletesOptionsAndValuesAtATab) {
  const std::string bash = Which("bash");
  if (bash.empty()) GTEST_SKIP() << "no bash here";
  ExpectShellCompletes(bash, {"--norc", "--noprofile", "-i"},
                       {"PS1=$ ", "HOME=/tmp", "INPUTRC=/dev/null"},
                       "source " GLACIALIS_SOURCE_DIR "/completions/glacialis.bash",
                       {{"--colo", "--color"}});  // --color and --color= both
}

TEST(Completion, ZshCompletesOptionsAndValuesAtATab) {
  const std::string zsh = Which("zsh");
  if (zsh.empty()) GTEST_SKIP() << "no zsh here";
  ExpectShellCompletes(zsh, {"-f", "-i"}, {"PS1=$ ", "HOME=/tmp"},
                       "fpath=(" GLACIALIS_SOURCE_DIR
                       "/completions $fpath); autoload -U compinit; compinit -u -D",
                       {{"--colo", "--color="}});  // its value is optional, after the '='
}

TEST(Completion, FishCompletesOptionsAndValues) {
  const std::string fish = Which("fish");
  if (fish.empty()) GTEST_SKIP() << "no fish here";
  const auto complete = [&fish](const std::string& line) {
    const std::string command = fish +
                                " --no-config -c 'source " GLACIALIS_SOURCE_DIR
                                "/completions/glacialis.fish; complete -C\"" +
                                line + "\"'";
    std::string out;
    FILE* f = popen(command.c_str(), "r");
    char buf[256];
    while (f != nullptr && std::fgets(buf, sizeof buf, f) != nullptr) {
      std::string l = buf;
      if (!l.empty() && l.back() == '\n') l.pop_back();
      out += l.substr(0, l.find('\t')) + "\n";
    }
    if (f != nullptr) pclose(f);
    return out;
  };
  EXPECT_EQ(complete("glacialis --ch"), "--chart\n");
  EXPECT_EQ(complete("glacialis --color="), "--color=always\n--color=auto\n--color=never\n");
  EXPECT_EQ(complete("glacialis --index "), "2001\nsiple-passel\n");
  EXPECT_EQ(complete("glacialis 30 --kn"), "--knots\n");
  // The operands are numbers: no file names, but after --batch.
  EXPECT_EQ(complete("glacialis " GLACIALIS_SOURCE_DIR "/completions/glacialis.f"), "");
  EXPECT_EQ(complete("glacialis --batch " GLACIALIS_SOURCE_DIR "/completions/glacialis.f"),
            GLACIALIS_SOURCE_DIR "/completions/glacialis.fish\n");
}

// Installed under /usr/local (cmake --install, as the static binaries'
// tarball is laid out), each shell finds its completion where it looks for
// that prefix: zsh in its fpath, fish in the vendor folder of
// XDG_DATA_DIRS's /usr/local/share (the XDG default).
TEST(Completion, InstalledUnderUsrLocalEachShellFindsIt) {
  const std::string zsh = Which("zsh");
  const std::string fish = Which("fish");
  if (zsh.empty() || fish.empty()) GTEST_SKIP() << "no zsh or no fish here";
  char dir[] = "/tmp/glacialis-install-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string root = dir;
  const std::string install = "DESTDIR=" + root +
                              " cmake --install '" GLACIALIS_BINARY_DIR
                              "' --prefix /usr/local >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  const auto run = [](const std::string& command) {
    std::string out;
    FILE* f = popen(command.c_str(), "r");
    char buf[256];
    while (f != nullptr && std::fgets(buf, sizeof buf, f) != nullptr) out += buf;
    if (f != nullptr) pclose(f);
    return out;
  };
  // zsh's own fpath, each folder under /usr/local moved into the install.
  EXPECT_EQ(
      run(zsh + " -f -c 'fpath=(${fpath/#\\/usr\\/local/" + root +
          "/usr/local}); autoload -U compinit; compinit -u -D; print ${_comps[glacialis]}' 2>&1"),
      "_glacialis\n");
  // fish completes a command it can find.
  EXPECT_EQ(run("PATH=" + root + "/usr/local/bin:/usr/bin:/bin XDG_DATA_DIRS=" + root +
                "/usr/local/share:/usr/share HOME=" + root + " " + fish +
                " -c 'complete -C\"glacialis --kn\"' | cut -f1"),
            "--knots\n");
  (void)std::system(("rm -rf '" + root + "'").c_str());
}

}  // namespace
