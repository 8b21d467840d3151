// The Windows console host. Cells go out with WriteConsoleOutputW (the
// glyphs as Unicode from the code page 437 table, the attribute byte as the
// PC's), so the classic console and Windows Terminal show the same; keys
// come from ReadConsoleInputW with processed input off, so that Ctrl+C is a
// key as on the Unix host. Everything changed is recorded once and put back
// once, from the end, a console control event (close, Ctrl+Break's
// signal), an unhandled exception or std::terminate.
#include "windows/console_host.h"

// clang-format off
#include <windows.h>
#include <fcntl.h>
#include <io.h>
// clang-format on

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <vector>

#include "console/cp437.h"
#include "system/system.h"
#include "terminal/display.h"
#include "terminal/fit.h"
#include "terminal/line_view.h"
#include "terminal/render.h"
#include "terminal/screen_modes.h"
#include "windows/command_words.h"
#include "windows/console_cells.h"
#include "windows/console_keys.h"
#include "windows/console_state.h"

namespace glacialis {

namespace {

// ==== The restore and the guards ============================================

// What was found, and what the program changed, for the one restore.
struct Saved {
  HANDLE in = INVALID_HANDLE_VALUE;
  HANDLE out = INVALID_HANDLE_VALUE;
  DWORD inModeFound = 0;
  ConsoleChanges console;  // the input mode and the colour table
  DWORD outModeFound = 0;
  bool cursor = false;  // the cursor was hidden
  CONSOLE_CURSOR_INFO cursorFound{};
  bool outputCodePage = false;
  UINT outputCodePageFound = 0;
  // Output that is no console was put in the ANSI terminal's screen modes.
  bool ansiModes = false;
  std::atomic<bool> restored{false};
};
Saved gSaved;

bool WriteBytes(HANDLE h, std::string_view data);

// ==== The console's calls ===================================================

bool GetInfo(void*, ConsoleBufferInfo& info) {
  CONSOLE_SCREEN_BUFFER_INFOEX x{};
  x.cbSize = sizeof x;
  if (GetConsoleScreenBufferInfoEx(gSaved.out, &x) == 0) return false;
  info.bufferCols = x.dwSize.X;
  info.bufferRows = x.dwSize.Y;
  info.window = {x.srWindow.Left, x.srWindow.Top, x.srWindow.Right, x.srWindow.Bottom};
  info.attributes = x.wAttributes;
  for (int i = 0; i < 16; ++i) info.colors[i] = x.ColorTable[i];
  return true;
}

bool SetInfo(void*, const ConsoleBufferInfo& info) {
  CONSOLE_SCREEN_BUFFER_INFOEX x{};
  x.cbSize = sizeof x;
  if (GetConsoleScreenBufferInfoEx(gSaved.out, &x) == 0) return false;
  x.srWindow = {static_cast<SHORT>(info.window.left), static_cast<SHORT>(info.window.top),
                static_cast<SHORT>(info.window.right), static_cast<SHORT>(info.window.bottom)};
  x.wAttributes = info.attributes;
  for (int i = 0; i < 16; ++i) x.ColorTable[i] = info.colors[i];
  return SetConsoleScreenBufferInfoEx(gSaved.out, &x) != 0;
}

bool SetWindow(void*, const ConsoleRect& w) {
  const SMALL_RECT r{static_cast<SHORT>(w.left), static_cast<SHORT>(w.top),
                     static_cast<SHORT>(w.right), static_cast<SHORT>(w.bottom)};
  return SetConsoleWindowInfo(gSaved.out, TRUE, &r) != 0;
}

bool SetInputMode(void*, std::uint32_t mode) { return SetConsoleMode(gSaved.in, mode) != 0; }

constexpr ConsoleCalls kConsoleCalls = {.context = nullptr,
                                        .setInputMode = SetInputMode,
                                        .getInfo = GetInfo,
                                        .setInfo = SetInfo,
                                        .setWindow = SetWindow};

// Puts back what was changed, newest first; once, from whichever way out
// comes first (the control handler runs on a thread of its own).
void Restore() {
  Saved& s = gSaved;
  if (s.restored.exchange(true)) return;
  if (s.cursor) (void)SetConsoleCursorInfo(s.out, &s.cursorFound);
  PutBackConsole(kConsoleCalls, s.console);
  if (s.outputCodePage) (void)SetConsoleOutputCP(s.outputCodePageFound);
  if (s.ansiModes) (void)WriteBytes(s.out, ScreenModesOff());
}

// The console's control events: Ctrl+Break (a signal even with processed
// input off) and a Ctrl+C sent from outside become keys, as on the PC; a
// console closed, a logoff or a shutdown end the program, the console put
// back first.
BOOL WINAPI OnControl(DWORD event) {
  if (event == CTRL_BREAK_EVENT || event == CTRL_C_EVENT) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = TRUE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
    if (event == CTRL_BREAK_EVENT) {
      record.Event.KeyEvent.wVirtualKeyCode = VK_CANCEL;
    } else {
      record.Event.KeyEvent.wVirtualKeyCode = 'C';
      record.Event.KeyEvent.uChar.UnicodeChar = 3;
    }
    DWORD written = 0;
    (void)WriteConsoleInputW(gSaved.in, &record, 1, &written);
    return TRUE;
  }
  Restore();
  return FALSE;  // the default handler ends the process
}

// The command line's: Ctrl+C and Ctrl+Break end the program as they end
// Windows programs, with STATUS_CONTROL_C_EXIT (said here: wine's default
// handler says 0), the console's code page put back first; a console
// closed, a logoff or a shutdown are the default handler's.
BOOL WINAPI OnCommandLineControl(DWORD event) {
  Restore();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ExitProcess(STATUS_CONTROL_C_EXIT);
  return FALSE;
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS*) {
  Restore();
  return EXCEPTION_CONTINUE_SEARCH;
}

void OnTerminate() {
  Restore();
  std::abort();
}

void InstallGuards() {
  (void)SetConsoleCtrlHandler(OnControl, TRUE);
  (void)SetUnhandledExceptionFilter(OnCrash);
  std::set_terminate(OnTerminate);
  (void)std::atexit(Restore);
}

// ==== Writes and failures ===================================================

bool IsConsole(HANDLE h, DWORD& mode) {
  return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

// Bytes to a handle that is no console (a file, a pipe), all of them.
bool WriteBytes(HANDLE h, std::string_view data) {
  while (!data.empty()) {
    DWORD written = 0;
    const DWORD chunk = data.size() > 65536 ? 65536 : static_cast<DWORD>(data.size());
    if (WriteFile(h, data.data(), chunk, &written, nullptr) == 0 || written == 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

// UTF-8 text to a handle: as wide characters to a console (whatever its
// code page), as bytes elsewhere.
bool WriteText(HANDLE h, bool console, std::string_view text) {
  if (!console) return WriteBytes(h, text);
  return WriteConsoleWide(h, Utf16FromUtf8(text));
}

std::string WindowsErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = n > 0 ? Utf8FromWide(text) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.'))
    out.pop_back();
  return out;
}

// A step that failed: the console put back, "glacialis: WHAT: reason" on
// standard error, status 1.
[[noreturn]] void Fail(const char* what) {
  const DWORD error = GetLastError();
  Restore();
  const std::string text =
      std::string("\nglacialis: ") + what + ": " + WindowsErrorText(error) + "\n";
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  (void)WriteText(err, IsConsole(err, mode), text);
  ExitProcess(1);
}

// ==== The cells =============================================================

void QueryWindow(WindowsConsole& c) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(gSaved.out, &info) == 0) return;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  const int cols = info.srWindow.Right - info.srWindow.Left + 1;
  if (rows != c.rows || cols != c.cols || info.srWindow.Left != c.windowLeft ||
      info.srWindow.Top != c.windowTop)
    c.shown.clear();
  c.windowLeft = info.srWindow.Left;
  c.windowTop = info.srWindow.Top;
  c.rows = rows > 0 ? rows : kScreenRows;
  c.cols = cols > 0 ? cols : kScreenCols;
}

// Writes the cells of window row `row` from `first` to `last` (inclusive).
void WriteRow(WindowsConsole& c, const std::vector<ConsoleCell>& cells, int row, int first,
              int last) {
  std::vector<CHAR_INFO> out(static_cast<std::size_t>(last - first + 1));
  for (int col = first; col <= last; ++col) {
    const ConsoleCell& cell =
        cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(c.cols) +
              static_cast<std::size_t>(col)];
    CHAR_INFO& info = out[static_cast<std::size_t>(col - first)];
    info.Char.UnicodeChar = static_cast<wchar_t>(cell.glyph);
    info.Attributes = cell.attributes;
  }
  const COORD size{static_cast<SHORT>(last - first + 1), 1};
  SMALL_RECT rect{static_cast<SHORT>(c.windowLeft + first), static_cast<SHORT>(c.windowTop + row),
                  static_cast<SHORT>(c.windowLeft + last), static_cast<SHORT>(c.windowTop + row)};
  if (WriteConsoleOutputW(gSaved.out, out.data(), size, COORD{0, 0}, &rect) == 0) {
    Fail("write error");
  }
}

// The console brought to the model: each row's span that differs from what
// the window shows, in one write a row.
void DrawCells(WindowsConsole& c, const Screen& screen) {
  QueryWindow(c);
  c.blinking = ScreenBlinks(screen);
  const std::vector<ConsoleCell> cells =
      WindowCells(screen, c.rows, c.cols, c.blinkHidden && c.blinking);
  const bool all = c.shown.size() != cells.size();
  for (int row = 0; row < c.rows; ++row) {
    int first = -1;
    int last = -1;
    for (int col = 0; col < c.cols; ++col) {
      const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(c.cols) +
                            static_cast<std::size_t>(col);
      if (all || !(cells[i] == c.shown[i])) {
        if (first < 0) first = col;
        last = col;
      }
    }
    if (first >= 0) WriteRow(c, cells, row, first, last);
  }
  c.shown = cells;
}

void Flush(WindowsConsole& c) {
  if (c.output.empty()) return;
  const bool sent = WriteBytes(gSaved.out, c.output);
  c.output.clear();
  if (!sent) Fail("write error");
}

// The line view: the screen's sentence, once for each change.
void ShowSentence(WindowsConsole& c, const Screen& screen) {
  std::string text;
  if (AppendChangedSentence(c.lineView, screen, text) &&
      !WriteText(gSaved.out, c.outConsole, text)) {
    Fail("write error");
  }
}

void ShowFrame(WindowsConsole& c, const Screen& screen) {
  if (c.lines) {
    ShowSentence(c, screen);
  } else if (c.outConsole) {
    DrawCells(c, screen);
  } else {
    RenderFitted(screen, c.display, c.output);
    Flush(c);
  }
}

// ==== Keys ==================================================================

// The events waiting, as presses; a resize repaints.
void ReadEvents(WindowsConsole& c, const Screen& screen) {
  INPUT_RECORD records[32];
  DWORD count = 0;
  if (ReadConsoleInputW(gSaved.in, records, 32, &count) == 0) Fail("cannot read a key");
  bool resized = false;
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& r = records[i];
    if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      resized = true;
      continue;
    }
    if (r.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& k = r.Event.KeyEvent;
    ConsoleKeyEvent event;
    event.keyDown = k.bKeyDown != 0;
    event.virtualKey = k.wVirtualKeyCode;
    event.unicodeChar = static_cast<char16_t>(k.uChar.UnicodeChar);
    event.controlKeys = k.dwControlKeyState;
    KeyPress key;
    if (!KeyFromConsoleEvent(event, key)) continue;
    const int repeats = k.wRepeatCount > 0 ? k.wRepeatCount : 1;
    for (int n = 0; n < repeats; ++n) c.keys.push_back(key);
  }
  if (resized && !c.lines) {
    c.shown.clear();
    ShowFrame(c, screen);
  }
}

// Waits for the next key: from console input events, or one byte a key
// from a file or a pipe. False at the end of the input. Blinking cells are
// redrawn every half cycle while the wait goes on.
bool NextKey(WindowsConsole& c, const Screen& screen, KeyPress& key) {
  for (;;) {
    if (!c.keys.empty()) {
      key = c.keys.front();
      c.keys.pop_front();
      return true;
    }
    if (!c.inConsole) {
      unsigned char byte = 0;
      DWORD n = 0;
      if (ReadFile(gSaved.in, &byte, 1, &n, nullptr) == 0 || n == 0) return false;
      key = CharKey(byte);
      return true;
    }
    // The cells drawn follow the window: polled, as a change of its height
    // alone sends no event.
    const bool cells = c.outConsole && !c.lines;
    const bool blinks = c.blinking && cells;
    const DWORD timeout =
        cells ? static_cast<DWORD>(ConsoleWaitMs(blinks, GetTickCount64(), c.nextBlink)) : INFINITE;
    const DWORD ready = WaitForSingleObject(gSaved.in, timeout);
    if (ready == WAIT_TIMEOUT) {
      bool redraw = false;
      if (blinks && GetTickCount64() >= c.nextBlink) {
        c.blinkHidden = !c.blinkHidden;
        c.nextBlink = GetTickCount64() + static_cast<ULONGLONG>(kBlinkHalfCycle.count());
        redraw = true;
      }
      QueryWindow(c);
      if (redraw || c.shown.empty()) ShowFrame(c, screen);
      continue;
    }
    if (ready != WAIT_OBJECT_0) Fail("cannot wait for a key");
    ReadEvents(c, screen);
  }
}

// ==== The host's functions and the start ====================================

WindowsConsole& Of(void* context) { return *static_cast<WindowsConsole*>(context); }

void HostPresent(void* context, const Screen& screen) {
  WindowsConsole& c = Of(context);
  if (!c.blinking) c.nextBlink = GetTickCount64() + static_cast<ULONGLONG>(kBlinkHalfCycle.count());
  ShowFrame(c, screen);
}

void HostBell(void* context, const Screen& screen) {
  WindowsConsole& c = Of(context);
  if (c.lines) {
    // The line view rings as on a terminal: BEL between the sentences.
    if (!WriteText(gSaved.out, c.outConsole, "\a")) Fail("write error");
    return;
  }
  ShowFrame(c, screen);
  if (c.outConsole) {
    (void)WriteText(gSaved.out, true, "\a");
  } else {
    c.output.push_back('\a');
    Flush(c);
  }
}

bool HostNextKey(void* context, const Screen& screen, KeyPress& key) {
  return NextKey(Of(context), screen, key);
}

// The last frame, the cursor where the program's is (as the PC leaves it),
// the console put back, the message on a line of its own.
void HostEnd(void* context, const Screen& screen, int, std::string_view message) {
  WindowsConsole& c = Of(context);
  c.blinkHidden = false;
  if (c.lines) {
    ShowSentence(c, screen);
  } else if (c.outConsole) {
    DrawCells(c, screen);
    const Fitting fitting = Fit(screen, c.rows, c.cols);
    int row = fitting.fits ? screen.cursorRow - 1 - fitting.rowOffset : 0;
    int col =
        fitting.fits ? (screen.cursorCol > kScreenCols ? kScreenCols : screen.cursorCol) - 1 : 0;
    if (!fitting.fits) {
      // No notice left behind: the window in the end's grey on black.
      std::vector<ConsoleCell> blank(static_cast<std::size_t>(c.rows * c.cols));
      for (int r = 0; r < c.rows; ++r) WriteRow(c, blank, r, 0, c.cols - 1);
    }
    if (row < 0) row = 0;
    (void)SetConsoleCursorPosition(gSaved.out, COORD{static_cast<SHORT>(c.windowLeft + col),
                                                     static_cast<SHORT>(c.windowTop + row)});
  } else {
    RenderLastFrame(screen, c.display, c.output);
    Flush(c);
  }
  Restore();
  if (!message.empty()) {
    const std::string text = (c.lines ? "" : "\n") + std::string(message) + "\n";
    (void)WriteText(gSaved.out, c.outConsole, text);
  }
}

constexpr HostFunctions kConsoleHost = {
    .present = HostPresent, .bell = HostBell, .nextKey = HostNextKey, .end = HostEnd};

}  // namespace

Host StartWindowsConsole(WindowsConsole& c, const WindowsConsoleOptions& options) {
  Saved& s = gSaved;
  c.lines = options.lines;
  c.lineView.describe = options.describe;
  c.lineView.context = options.describeContext;
  s.in = GetStdHandle(STD_INPUT_HANDLE);
  s.out = GetStdHandle(STD_OUTPUT_HANDLE);
  c.inConsole = IsConsole(s.in, s.inModeFound);
  c.outConsole = IsConsole(s.out, s.outModeFound);
  if (s.out == INVALID_HANDLE_VALUE || s.out == nullptr) Fail("cannot start: no standard output");
  InstallGuards();
  if (c.inConsole && !TakeConsoleInput(kConsoleCalls, s.console, s.inModeFound)) {
    Fail("cannot start: SetConsoleMode");
  }
  if (c.outConsole && !c.lines) {
    if (GetConsoleCursorInfo(s.out, &s.cursorFound) != 0) {
      CONSOLE_CURSOR_INFO hidden = s.cursorFound;
      hidden.bVisible = FALSE;
      s.cursor = true;
      (void)SetConsoleCursorInfo(s.out, &hidden);
    }
    // The exact CGA palette where the console takes a colour table.
    std::uint32_t cga[16];
    for (int i = 0; i < 16; ++i) cga[i] = ConsoleColorRef(i);
    TakeConsolePalette(kConsoleCalls, s.console, cga);
    QueryWindow(c);
  } else if (!c.outConsole && !c.lines) {
    InitDisplay(c.display, DisplayOptions{});
    c.output = ScreenModesOn();
    s.ansiModes = true;
  }
  c.nextBlink = GetTickCount64() + static_cast<ULONGLONG>(kBlinkHalfCycle.count());
  return Host{.functions = &kConsoleHost, .context = &c};
}

// ==== The command line's console ============================================

CommandLineConsole PrepareCommandLineConsole() {
  Saved& s = gSaved;
  s.out = GetStdHandle(STD_OUTPUT_HANDLE);
  (void)_setmode(_fileno(stdin), _O_BINARY);
  (void)_setmode(_fileno(stdout), _O_BINARY);
  (void)_setmode(_fileno(stderr), _O_BINARY);
  DWORD mode = 0;
  const bool console = IsConsole(s.out, mode);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD errMode = 0;
  if (console || IsConsole(err, errMode)) {
    s.outputCodePageFound = GetConsoleOutputCP();
    s.outputCodePage = true;
    (void)SetConsoleOutputCP(CP_UTF8);
    (void)SetConsoleCtrlHandler(OnCommandLineControl, TRUE);
    (void)std::atexit(Restore);
  }
  CommandLineConsole result;
  result.console = console;
  // The answers' colours go out as the console's attributes (the system
  // seam's console writes): every console shows them.
  result.colors = console;
  return result;
}

std::string Utf8FromWide(const wchar_t* text) {
  std::string out;
  if (text == nullptr) return out;
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return out;
  out.resize(static_cast<std::size_t>(n));
  (void)WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminating NUL
  return out;
}

std::vector<std::string> ProgramArguments(int argc, wchar_t** wargv) {
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(argc));
  bool options = true;
  for (int i = 0; i < argc; ++i) {
    args.push_back(Utf8FromWide(wargv[i]));
    if (i > 0 && options && args.back() == "/?") args.back() = "--help";
    if (i > 0 && args.back() == "--") options = false;
  }
  return args;
}

std::vector<bool> UnquotedWildcards(int argc, const char* const* argv) {
  std::vector<bool> wild(static_cast<std::size_t>(argc), false);
  const std::vector<CommandWord> words = SplitCommandLine(Utf8FromWide(GetCommandLineW()));
  if (words.size() != wild.size()) return wild;
  for (std::size_t i = 1; i < wild.size(); ++i) {
    if (words[i].text != argv[i]) return std::vector<bool>(wild.size(), false);
    wild[i] = words[i].wildcard;
  }
  return wild;
}

std::vector<std::string> FilesMatching(const std::string& pattern) {
  const std::u16string wide = Utf16FromUtf8(pattern);
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileExW(reinterpret_cast<const wchar_t*>(wide.c_str()), FindExInfoBasic, &found,
                       FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::vector<std::wstring> names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found) != 0);
  (void)FindClose(search);
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  const std::size_t cut = pattern.find_last_of("\\/:");
  const std::string folder = cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
  std::vector<std::string> files;
  files.reserve(names.size());
  for (const std::wstring& name : names) files.push_back(folder + Utf8FromWide(name.c_str()));
  return files;
}

std::string ProgramFolder() {
  std::vector<wchar_t> path(32768);
  const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  std::string folder = n > 0 && n < path.size() ? Utf8FromWide(path.data()) : std::string();
  const std::size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

}  // namespace glacialis
