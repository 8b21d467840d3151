// The terminfo reader on compiled entries made here as term(5) lays them
// out: both formats of numbers, both layouts of the folders, entries with
// no colours, and names that are not terminals'.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/terminfo.h"
#include "system/environment.h"

using namespace glacialis;

namespace {

// A compiled entry: `numbers` as 16-bit (legacy, magic 0432) or 32-bit
// (extended, 01036) values after a name part of `names`.
std::string Entry(const std::string& names, const std::vector<long>& numbers, bool extended) {
  std::string e;
  const auto put = [&e](long v, int bytes) {
    for (int i = 0; i < bytes; ++i) e.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  for (long v : {extended ? 01036L : 0432L, static_cast<long>(names.size() + 1), 1L,
                 static_cast<long>(numbers.size()), 0L, 0L}) {
    put(v, 2);
  }
  e += names;
  e.push_back(0);
  e.push_back(1);  // one boolean
  if (e.size() % 2 != 0) e.push_back(0);
  for (long v : numbers) put(v, extended ? 4 : 2);
  return e;
}

std::vector<long> WithColors(long colors) {
  std::vector<long> n(13, -1);
  n.push_back(colors);
  return n;
}

struct Database {
  std::string root;
  Database() {
    char name[] = "/tmp/glacialis-terminfo-test-XXXXXX";
    root = mkdtemp(name);
    setenv("TERMINFO", root.c_str(), 1);
    setenv("TERMINFO_DIRS", "/nonexistent", 1);
    unsetenv("HOME");
  }
  ~Database() {
    (void)std::system(("rm -rf '" + root + "'").c_str());
    unsetenv("TERMINFO");
    unsetenv("TERMINFO_DIRS");
  }
  void Put(const std::string& dir, const std::string& name, const std::string& entry) const {
    mkdir((root + "/" + dir).c_str(), 0755);
    std::ofstream(root + "/" + dir + "/" + name, std::ios::binary) << entry;
  }
};

TEST(Terminfo, ColorsFromEitherFormatAndEitherLayout) {
  const Database db;
  db.Put("a", "ansi16", Entry("ansi16|test", WithColors(16), false));
  db.Put("64", "direct", Entry("direct|test", WithColors(16777216), true));  // 'd' is 0x64
  db.Put("m", "mono", Entry("mono|test", WithColors(-1), false));
  db.Put("s", "short", Entry("short|test", {80, -1, 24}, false));  // no colors at all
  db.Put("b", "broken", "this is not a terminfo entry");
  EXPECT_EQ(TerminfoColorsOf("ansi16"), 16);
  EXPECT_EQ(TerminfoColorsOf("direct"), 16777216);
  EXPECT_EQ(TerminfoColorsOf("mono"), -1);
  EXPECT_EQ(TerminfoColorsOf("short"), -1);
  EXPECT_EQ(TerminfoColorsOf("broken"), kNoTerminfo);
  EXPECT_EQ(TerminfoColorsOf("missing"), kNoTerminfo);
}

// The lowest descriptor free now: one left open by a reader takes it.
int LowestFreeDescriptor() {
  const int fd = dup(0);
  close(fd);
  return fd;
}

// Every entry opened is closed again, whatever it held.
TEST(Terminfo, EveryEntryReadIsClosedAgain) {
  const Database db;
  db.Put("a", "ansi16", Entry("ansi16|test", WithColors(16), false));
  db.Put("b", "broken", "this is not a terminfo entry");
  db.Put("e", "empty", "");
  const int before = LowestFreeDescriptor();
  for (int i = 0; i < 20; ++i) {
    for (const char* name : {"ansi16", "broken", "empty", "missing"}) (void)TerminfoColorsOf(name);
  }
  EXPECT_EQ(LowestFreeDescriptor(), before);
}

// A ~/.terminfo without the entry, or a folder of TERMINFO_DIRS without it,
// does not end the search: the next folder is read.
TEST(Terminfo, AFolderWithoutTheEntryDoesNotEndTheSearch) {
  const Database db;
  db.Put("a", "ansi16", Entry("ansi16|test", WithColors(16), false));
  unsetenv("TERMINFO");
  const std::string home = db.root + "/home";
  mkdir(home.c_str(), 0755);
  mkdir((home + "/.terminfo").c_str(), 0755);
  setenv("HOME", home.c_str(), 1);
  setenv("TERMINFO_DIRS", ("/nonexistent:" + db.root).c_str(), 1);
  EXPECT_EQ(TerminfoColorsOf("ansi16"), 16);
  unsetenv("HOME");
}

TEST(Terminfo, ANameThatIsAPathIsNoTerminal) {
  const Database db;
  db.Put("a", "ansi16", Entry("ansi16|test", WithColors(16), false));
  // A hidden name is refused even where a file of that name is there
  // (its first letter's folder is the database itself).
  db.Put(".", ".ansi16", Entry("ansi16|test", WithColors(16), false));
  for (const char* name : {"../a/ansi16", "a/ansi16", ".ansi16", ""}) {
    EXPECT_EQ(TerminfoColorsOf(name), kNoTerminfo) << name;
  }
  EXPECT_EQ(TerminfoColorsOf(nullptr), kNoTerminfo);
}

// A FIFO, a folder or a device where an entry should be is no entry, and
// reading the path neither waits (a FIFO with no writer) nor reads from it
// (a link to a terminal would take the user's typing); the search goes on
// to the next folder.
TEST(Terminfo, OnlyARegularFileIsAnEntry) {
  const Database db;
  mkdir((db.root + "/x").c_str(), 0755);
  ASSERT_EQ(mkfifo((db.root + "/x/xfifo").c_str(), 0644), 0);
  mkdir((db.root + "/x/xdir").c_str(), 0755);
  ASSERT_EQ(symlink("/dev/zero", (db.root + "/x/xzero").c_str()), 0);
  const Database later;  // its TERMINFO_DIRS entry is searched after db's TERMINFO
  later.Put("x", "xfifo", Entry("xfifo|test", WithColors(8), false));
  setenv("TERMINFO", db.root.c_str(), 1);
  setenv("TERMINFO_DIRS", later.root.c_str(), 1);
  EXPECT_EQ(TerminfoColorsOf("xfifo"), 8);  // returns at all: the FIFO was not opened to wait
  EXPECT_EQ(TerminfoColorsOf("xdir"), kNoTerminfo);
  EXPECT_EQ(TerminfoColorsOf("xzero"), kNoTerminfo);
}

// ESCDELAY in milliseconds, 1 to 10000 as ncurses takes it; anything else
// leaves the default.
TEST(Environment, EscapeDelayIsAWholeNumberFrom1To10000) {
  const std::pair<const char*, long> rows[] = {
      {"1", 1},           {"30", 30},
      {"10000", 10000},   {"10001", 77},
      {"0", 77},          {"", 77},
      {"30ms", 77},       {"-5", 77},
      {" 30", 77},        {"99999999999999999999", 77},
      {"0010000", 10000},
  };
  for (const auto& [text, want] : rows) {
    setenv("ESCDELAY", text, 1);
    EXPECT_EQ(EscapeDelay(std::chrono::milliseconds{77}).count(), want) << text;
  }
  unsetenv("ESCDELAY");
  EXPECT_EQ(EscapeDelay(std::chrono::milliseconds{77}).count(), 77);
}

// The locale's character set as setlocale(3) would choose it: the first of
// LC_ALL, LC_CTYPE and LANG that is set; C and POSIX are ASCII, a name
// without a codeset (even one letter) glibc's default, ISO 8859-1.
TEST(Environment, TheLocalesCharacterSet) {
  const struct {
    const char* lcAll;
    const char* lang;
    GlyphMode want;
  } rows[] = {
      {nullptr, "C.UTF-8", GlyphMode::kUtf8}, {nullptr, "de_DE.ISO-8859-1", GlyphMode::kLatin1},
      {nullptr, "x", GlyphMode::kLatin1},     {nullptr, "C", GlyphMode::kAscii},
      {nullptr, "", GlyphMode::kAscii},       {"POSIX", "C.UTF-8", GlyphMode::kAscii},
      {"", "en_CA.utf8", GlyphMode::kUtf8},
  };
  unsetenv("LC_CTYPE");
  for (const auto& row : rows) {
    if (row.lcAll != nullptr) {
      setenv("LC_ALL", row.lcAll, 1);
    } else {
      unsetenv("LC_ALL");
    }
    setenv("LANG", row.lang, 1);
    EXPECT_EQ(LocaleGlyphMode(), row.want) << (row.lcAll ? row.lcAll : "-") << " " << row.lang;
  }
  unsetenv("LC_ALL");
  unsetenv("LANG");
}

}  // namespace
