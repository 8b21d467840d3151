// Every one-shot answer over a grid of readings, as the program prints
// them: temperatures from -45 to 55 by halves, winds from 0 to 70, in the
// four pairs of units, by both indexes. Two builds of the program answer
// alike exactly when their grids are the same bytes (CI compares the native
// build's with the AArch64 and s390x builds' under qemu-user, and the
// Windows build's under wine).
#include <cstdio>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/command_line.h"

int main() {
  using namespace glacialis;
#ifdef _WIN32
  // Lines end with LF on Windows too, as the program's answers do.
  (void)_setmode(_fileno(stdout), _O_BINARY);
#endif
  std::string out;
  for (const ChillIndex index : {ChillIndex::kSiplePassel, ChillIndex::k2001}) {
    for (const TempUnit tu : {TempUnit::kFahrenheit, TempUnit::kCelsius}) {
      for (const WindUnit wu : {WindUnit::kMph, WindUnit::kKph}) {
        for (int halves = -90; halves <= 110; ++halves) {
          for (int wind = 0; wind <= 70; ++wind) {
            const Reading r{static_cast<float>(halves) / 2, tu, static_cast<float>(wind), wu};
            const Answer a = NumbersAnswer(r, index, AnswerFormat::kSentence, AnswerStyle{});
            out += a.out;
            out += a.err;
          }
        }
        if (std::fputs(out.c_str(), stdout) < 0) return 1;
        out.clear();
      }
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
