// The terminal's colours from its terminfo entry, read from the compiled
// database itself as term(5) describes it, without the curses library:
// setupterm(3) parses the whole entry and costs this program about 280,000
// instructions and 640 kB at start-up for one number. The directory layout
// is ncurses' (Linux, macOS, FreeBSD): DIR/x/xterm, or DIR/78/xterm where
// the first letter is given in hexadecimal; a system that keeps its entries
// otherwise (NetBSD's terminfo.cdb, OpenBSD's termcap) has no entry here.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminfo.h"

#include "system/system.h"

namespace glacialis {

namespace {

// term(5): a header of six little-endian shorts (the magic, then the sizes
// of the names, the booleans, the numbers, the strings and the string
// table), the names, the booleans, a pad byte to an even offset, then the
// numbers: 16 bits each in the legacy format, 32 in the extended one.
constexpr int kLegacyMagic = 0432;
constexpr int kExtendedMagic = 01036;
constexpr int kColorsIndex =
    13;  // cols, it, lines, lm, xmc, pb, vt, wsl, nlab, lh, lw, ma, wnum, colors

int Short(const unsigned char* p) { return p[0] | (p[1] << 8); }

// `colors` from one compiled entry; kNoTerminfo where it is not one.
int ColorsFromEntry(const unsigned char* data, long size) {
  if (size < 12) return kNoTerminfo;
  const int magic = Short(data);
  if (magic != kLegacyMagic && magic != kExtendedMagic) return kNoTerminfo;
  const long width = magic == kExtendedMagic ? 4 : 2;
  const long names = Short(data + 2);
  const long booleans = Short(data + 4);
  const long numbers = Short(data + 6);
  long offset = 12 + names + booleans;
  offset += offset % 2;
  if (numbers <= kColorsIndex) return -1;
  const long at = offset + static_cast<long>(kColorsIndex) * width;
  if (at + width > size) return kNoTerminfo;
  const unsigned char* p = data + at;
  const long value =
      width == 4
          ? static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                                        (static_cast<std::uint32_t>(p[1]) << 8) |
                                                        (static_cast<std::uint32_t>(p[2]) << 16) |
                                                        (static_cast<std::uint32_t>(p[3]) << 24)))
          : static_cast<long>(static_cast<std::int16_t>(Short(p)));
  return value >= 0 ? static_cast<int>(value > 1 << 24 ? 1 << 24 : value) : -1;
}

// Only a regular file is an entry. The open does not block (a FIFO put on
// the path would wait for a writer) and takes no controlling terminal (a
// link to /dev/tty); a FIFO or a device is then refused by fstat before
// anything is read from it, so nothing is taken from the user's typing.
int ColorsInFile(const std::string& path) {
  const int fd = AboveStandard(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd < 0) return kNoTerminfo;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return kNoTerminfo;
  }
  // The header and the numbers lie in the first few hundred bytes: read
  // until they are in or the file ends, never past the buffer.
  unsigned char data[4096];
  std::size_t have = 0;
  while (have < sizeof data) {
    const ssize_t n = read(fd, data + have, sizeof data - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    have += static_cast<std::size_t>(n);
  }
  close(fd);
  return have > 0 ? ColorsFromEntry(data, static_cast<long>(have)) : kNoTerminfo;
}

int ColorsInDirectory(const std::string& dir, const std::string& term) {
  if (dir.empty()) return kNoTerminfo;
  static const char kHex[] = "0123456789abcdef";
  const auto c = static_cast<unsigned char>(term[0]);
  const int letter = ColorsInFile(dir + "/" + term.substr(0, 1) + "/" + term);
  if (letter != kNoTerminfo) return letter;
  return ColorsInFile(dir + "/" + kHex[c >> 4] + kHex[c & 15] + "/" + term);
}

}  // namespace

int TerminfoColorsOf(const char* name) {
  // A name that could lead out of the database is no terminal's.
  if (name == nullptr || name[0] == 0 || name[0] == '.' || std::strchr(name, '/') != nullptr) {
    return kNoTerminfo;
  }
  const std::string term = name;
  // The search order of ncurses: $TERMINFO, ~/.terminfo, $TERMINFO_DIRS
  // (an empty part is the system's own), then the system's folders.
  const char* env = std::getenv("TERMINFO");
  if (env != nullptr && env[0] != 0) {
    const int colors = ColorsInDirectory(env, term);
    if (colors != kNoTerminfo) return colors;
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != 0) {
    const int colors = ColorsInDirectory(std::string(home) + "/.terminfo", term);
    if (colors != kNoTerminfo) return colors;
  }
  const char* dirs = std::getenv("TERMINFO_DIRS");
  std::string list = dirs != nullptr ? dirs : "";
  list += ":/etc/terminfo:/lib/terminfo:/usr/share/terminfo:/usr/lib/terminfo";
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = list.find(':', start);
    const std::string dir = list.substr(start, end == std::string::npos ? end : end - start);
    const int colors = ColorsInDirectory(dir, term);
    if (colors != kNoTerminfo) return colors;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return kNoTerminfo;
}

int TerminfoColors() { return TerminfoColorsOf(std::getenv("TERM")); }

}  // namespace glacialis
