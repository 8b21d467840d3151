// The system seam on Windows: the C runtime's descriptors over the
// system's handles, files named in UTF-16.
// clang-format off
#include <windows.h>
#include <fcntl.h>
#include <io.h>
// clang-format on

#include <algorithm>
#include <cerrno>
#include <string>

#include "system/console_text.h"
#include "system/system.h"
#include "system/system_side.h"

namespace glacialis {

namespace {

std::wstring Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) {
    (void)MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                              n);
  }
  return wide;
}

// A standard stream that is a console: written as wide characters, so that
// a character cut between two writes, or the console's code page, never
// garbles it; the answers' colours as the console's attributes.
struct ConsoleStream {
  bool checked = false;
  bool console = false;
  ConsoleTextState text;
};
ConsoleStream gStreams[3];

WriteStep WriteConsoleText(HANDLE h, ConsoleStream& stream, std::string_view data) {
  WriteStep step;
  for (const ConsoleTextRun& run : ConsoleTextRuns(stream.text, data)) {
    (void)SetConsoleTextAttribute(h, run.attributes);
    if (!WriteConsoleWide(h, run.text)) {
      step.error = EIO;
      return step;
    }
  }
  step.taken = data.size();
  return step;
}

// Standard input that is a console: read as wide characters (the console's
// input code page never garbles them), its Ctrl+Z line the end of the input.
struct ConsoleInput {
  bool checked = false;
  bool console = false;
  ConsoleInputState state;
  std::string text;  // read and made UTF-8, not yet taken
  std::size_t taken = 0;
};
ConsoleInput gInput;

long ReadConsoleText(HANDLE h, char* buffer, std::size_t size, int& error) {
  while (gInput.taken == gInput.text.size()) {
    gInput.text.clear();
    gInput.taken = 0;
    wchar_t units[4096];
    DWORD count = 0;
    if (ReadConsoleW(h, units, 4096, &count, nullptr) == 0) {
      error = EIO;
      return -1;
    }
    if (count == 0) return 0;
    const std::u16string_view read(reinterpret_cast<const char16_t*>(units), count);
    if (!ConsoleInputText(gInput.state, read, gInput.text)) return 0;
  }
  const std::size_t n = std::min(size, gInput.text.size() - gInput.taken);
  gInput.text.copy(buffer, n, gInput.taken);
  gInput.taken += n;
  return static_cast<long>(n);
}

}  // namespace

void* LoadLibraryNamed(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (HMODULE library = LoadLibraryA(name)) return library;
  }
  return nullptr;
}

void* LibraryFunction(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

bool WriteConsoleWide(void* console, std::u16string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD chunk = text.size() > 8192 ? 8192 : static_cast<DWORD>(text.size());
    if (WriteConsoleW(static_cast<HANDLE>(console), reinterpret_cast<const wchar_t*>(text.data()),
                      chunk, &written, nullptr) == 0 ||
        written == 0) {
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

int OpenForReading(const std::string& name, int& error) {
  const std::wstring wide = Wide(name);
  const int fd = _wopen(wide.c_str(), O_RDONLY | O_BINARY);
  error = fd < 0 ? errno : 0;
  // The C runtime refuses a folder as access denied: it is a folder.
  if (fd < 0 && error == EACCES) {
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      error = EISDIR;
    }
  }
  return fd;
}

void CloseFile(int fd) { (void)_close(fd); }

long ReadSome(int fd, char* buffer, std::size_t size, int& error) {
  if (fd == kStandardInput) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the C runtime's handle of a descriptor
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (!gInput.checked) {
      gInput.checked = true;
      DWORD mode = 0;
      gInput.console = h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
    }
    if (gInput.console) return ReadConsoleText(h, buffer, size, error);
  }
  const unsigned chunk = size > (1U << 30) ? (1U << 30) : static_cast<unsigned>(size);
  for (;;) {
    const int n = _read(fd, buffer, chunk);
    if (n >= 0) return n;
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

WriteStep WriteSome(int fd, std::string_view data) {
  if (fd >= 0 && fd <= 2) {
    ConsoleStream& stream = gStreams[fd];
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the C runtime's handle of a descriptor
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (!stream.checked) {
      stream.checked = true;
      DWORD mode = 0;
      CONSOLE_SCREEN_BUFFER_INFO info{};
      stream.console = h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
      if (stream.console && GetConsoleScreenBufferInfo(h, &info) != 0) {
        stream.text.defaults = info.wAttributes;
        stream.text.attributes = info.wAttributes;
      }
    }
    if (stream.console) return WriteConsoleText(h, stream, data);
  }
  WriteStep step;
  const unsigned chunk = data.size() > (1U << 30) ? (1U << 30) : static_cast<unsigned>(data.size());
  const int n = _write(fd, data.data(), chunk);
  if (n > 0) {
    step.taken = static_cast<std::size_t>(n);
  } else if (n < 0 && errno == EINTR) {
    step.again = true;
  } else {
    step.error = n < 0 ? errno : 0;
  }
  return step;
}

// The C runtime's descriptors block: a write is never refused for now.
void WaitUntilWritable(int) {}

// The user's interface language (Windows' display language): French for
// every French LANGID (fr-FR, fr-CA, ...), else English.
std::string_view SystemLanguageName() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_FRENCH ? "fr" : "en";
}

}  // namespace glacialis
