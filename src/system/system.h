// The one seam between the command line and the system: files opened by
// name, read and written whole, and the system's words for a failure. A
// POSIX side (system_posix.cpp) and a Windows side (system_windows.cpp)
// keep the same contract; nothing above them includes a system header for
// files or streams.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "words/words.h"

namespace glacialis {

// The standard descriptors, as every system numbers them.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// A file of the program's own opened for reading, by its UTF-8 name (on
// Windows as wide characters, whose narrow names are in the ANSI code
// page), in binary, never as the controlling terminal, closed on exec.
// Its descriptor is never 0, 1 or 2, even where those are closed: a
// standard stream that is closed stays closed. -1 with the error in
// `error` (an errno value) where it cannot be opened.
int OpenForReading(const std::string& name, int& error);
void CloseFile(int fd);

// What one read gives: the bytes read (0 at the end), or -1 with `error`;
// resumed after a signal.
long ReadSome(int fd, char* buffer, std::size_t size, int& error);

// What a write does when the descriptor cannot take bytes now (a full
// non-blocking pipe or terminal): `wait` is called with the descriptor to
// wait until it can (null: the write waits in the system's own way); where
// `abandon` is given and says so, the rest is not worth writing (the
// program is ending) and the write counts as done.
struct WriteWaits {
  void (*wait)(int fd) = nullptr;
  bool (*abandon)() = nullptr;
};
// All of `data` to `fd`, resumed after a signal or a short write. False,
// with `error`, when the descriptor cannot take them.
bool WriteAll(int fd, std::string_view data, int& error, const WriteWaits& waits = {});

// The words for an errno value ("No such file or directory"): the same
// English on every system for the errors a file or a stream meets, marked
// for translation (a translation finds them by this English); the C
// library's for the rest.
std::string ErrnoText(int error);
// Output that cannot be written, said as coreutils say it on standard
// error ("glacialis: write error: No space left on device"), in the
// reader's language and character set.
void SayWriteError(int error, Language language, GlyphMode glyphs);

// POSIX only (the Windows console host asks the console itself). Whether
// `fd` is a terminal; whether it is open at all (a closed standard stream
// is not).
bool IsTerminal(int fd);
bool IsOpen(int fd);

// A library of the system's loaded at its first use rather than at every
// start: the first of `names` that loads (dlopen(3) on POSIX, LoadLibrary on
// Windows), or null where none does; and a function of it by name, null
// where it has none.
void* LoadLibraryNamed(std::initializer_list<const char*> names);
void* LibraryFunction(void* library, const char* name);

// Windows only. Wide text to a console (a HANDLE), in the pieces
// WriteConsoleW takes, whatever the console's code page; false where the
// console takes none of a piece.
bool WriteConsoleWide(void* console, std::u16string_view text);

// POSIX only. A descriptor just opened, moved above 2 where it took the
// number of a closed standard stream, closed on exec; -1 (errno kept) for
// -1 or a failed move.
int AboveStandard(int fd);
// A pipe (a host's self-pipe) whose two ends, like every file above, are
// never 0, 1 or 2, closed on exec. -1 with errno on failure.
int PipeAboveStandard(int fds[2]);

}  // namespace glacialis
