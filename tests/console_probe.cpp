// console_probe DUMP PROGRAM [ARGUMENT]...: runs PROGRAM on this console and
// reads the console's cells back while it runs, for the end-to-end test
// that drives a Windows program from Linux (under wine) as the pty tests
// drive the Unix one. Whenever the window's top left 80x25 cells change,
// DUMP is replaced with them in the golden screens' format (the glyphs, then
// the foreground and background grids). When PROGRAM ends, DUMP.end gets its
// exit status and what it left of the console's state (input mode, cursor,
// colour table, output code page), before and after, where it left the
// cursor, and whether the cursor showed at each picture; the probe exits
// with PROGRAM's status. A Ctrl+C ends the program, not the probe.
//   console_probe --keys=KEYS DUMP PROGRAM [ARGUMENT]...
// also writes KEYS into the console's input as key events once PROGRAM has
// started, as a keyboard types them: "|" is Enter, "^Z" Ctrl+Z (which
// wine's console on a terminal never gives as a character), every other
// character itself.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/screen.h"

using namespace glacialis;

namespace {

struct ConsoleState {
  DWORD inputMode = 0;
  BOOL cursorVisible = FALSE;
  COLORREF colors[16] = {};
  UINT outputCodePage = 0;
};

ConsoleState ReadState(HANDLE in, HANDLE out) {
  ConsoleState s;
  (void)GetConsoleMode(in, &s.inputMode);
  CONSOLE_CURSOR_INFO cursor{};
  if (GetConsoleCursorInfo(out, &cursor) != 0) s.cursorVisible = cursor.bVisible;
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  if (GetConsoleScreenBufferInfoEx(out, &info) != 0) {
    for (int i = 0; i < 16; ++i) s.colors[i] = info.ColorTable[i];
  }
  s.outputCodePage = GetConsoleOutputCP();
  return s;
}

bool IsBlank(char16_t c) { return c == u' ' || c == 0 || c == u'\u00A0'; }

std::string Picture(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(out, &info) == 0) return "";
  CHAR_INFO cells[kScreenRows * kScreenCols];
  const COORD size{kScreenCols, kScreenRows};
  SMALL_RECT rect{info.srWindow.Left, info.srWindow.Top,
                  static_cast<SHORT>(info.srWindow.Left + kScreenCols - 1),
                  static_cast<SHORT>(info.srWindow.Top + kScreenRows - 1)};
  if (ReadConsoleOutputW(out, cells, size, COORD{0, 0}, &rect) == 0) return "";
  std::string text;
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      const char16_t g = static_cast<char16_t>(cells[r * kScreenCols + c].Char.UnicodeChar);
      AppendUtf8(text, g == 0 ? U' ' : static_cast<char32_t>(g));
    }
    text.push_back('\n');
  }
  for (int layer = 0; layer < 2; ++layer) {
    text += layer == 0 ? "-- foreground\n" : "-- background\n";
    for (int r = 0; r < kScreenRows; ++r) {
      for (int c = 0; c < kScreenCols; ++c) {
        const CHAR_INFO& cell = cells[r * kScreenCols + c];
        const int color = layer == 0 ? cell.Attributes & 15 : (cell.Attributes >> 4) & 15;
        const bool blank = layer == 0 && IsBlank(static_cast<char16_t>(cell.Char.UnicodeChar));
        text.push_back(blank ? '.' : "0123456789abcdef"[color]);
      }
      text.push_back('\n');
    }
  }
  return text;
}

// The file replaced whole, so that a reader never sees half of it.
void WriteFileWhole(const std::wstring& path, const std::string& text) {
  const std::wstring part = path + L".part";
  FILE* f = _wfopen(part.c_str(), L"wb");
  if (f == nullptr) return;
  (void)std::fwrite(text.data(), 1, text.size(), f);
  (void)std::fclose(f);
  (void)MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string StateText(const char* when, const ConsoleState& s) {
  std::string t = std::string(when) + " input-mode " + std::to_string(s.inputMode) + " cursor " +
                  std::to_string(s.cursorVisible) + " code-page " +
                  std::to_string(s.outputCodePage) + " colors";
  for (COLORREF c : s.colors) t += " " + std::to_string(c);
  return t + "\n";
}

void KeyEvent(std::vector<INPUT_RECORD>& records, WORD key, wchar_t c, DWORD state) {
  for (const BOOL down : {TRUE, FALSE}) {
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = down;
    r.Event.KeyEvent.wRepeatCount = 1;
    r.Event.KeyEvent.wVirtualKeyCode = key;
    r.Event.KeyEvent.uChar.UnicodeChar = c;
    r.Event.KeyEvent.dwControlKeyState = state;
    records.push_back(r);
  }
}

void TypeKeys(HANDLE in, const std::wstring& keys) {
  std::vector<INPUT_RECORD> records;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == L'|') {
      KeyEvent(records, VK_RETURN, L'\r', 0);
    } else if (keys.compare(i, 2, L"^Z") == 0) {
      KeyEvent(records, 'Z', 0x1A, LEFT_CTRL_PRESSED);
      ++i;
    } else {
      KeyEvent(records, 0, keys[i], 0);
    }
  }
  DWORD written = 0;
  (void)WriteConsoleInputW(in, records.data(), static_cast<DWORD>(records.size()), &written);
}

// The probe outlives a Ctrl+C that ends its program, to say how it ended
// (a handler of its own: the ignore flag would pass to the program).
BOOL WINAPI KeepProbing(DWORD) { return TRUE; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  (void)SetConsoleCtrlHandler(KeepProbing, TRUE);
  std::wstring keys;
  if (argc > 1 && std::wcsncmp(argv[1], L"--keys=", 7) == 0) {
    keys = argv[1] + 7;
    --argc;
    ++argv;
  }
  if (argc < 3) {
    (void)std::fputs("usage: console_probe [--keys=KEYS] DUMP PROGRAM [ARGUMENT]...\n", stderr);
    return 2;
  }
  const std::wstring dump = argv[1];
  std::wstring command;
  for (int i = 2; i < argc; ++i) {
    if (i > 2) command += L' ';
    command += L'"';
    command += argv[i];
    command += L'"';
  }
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const ConsoleState before = ReadState(in, out);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process) == 0) {
    (void)std::fprintf(stderr, "console_probe: cannot start the program (%lu)\n", GetLastError());
    return 2;
  }
  if (!keys.empty()) TypeKeys(in, keys);
  std::string last;
  // The cursor's visibility at each picture, in order ('1' shown): the
  // first is the console before the program drew, the last its end.
  std::string cursorByPicture;
  for (;;) {
    const bool ended = WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0;
    const std::string picture = Picture(out);
    if (!picture.empty() && picture != last) {
      WriteFileWhole(dump, picture);
      last = picture;
      CONSOLE_CURSOR_INFO cursor{};
      const bool shown = GetConsoleCursorInfo(out, &cursor) != 0 && cursor.bVisible != 0;
      cursorByPicture += shown ? '1' : '0';
    }
    if (ended) break;
  }
  DWORD status = 0;
  (void)GetExitCodeProcess(process.hProcess, &status);
  const ConsoleState after = ReadState(in, out);
  // Where the program left the cursor, from the window's top left, 1-based
  // as the screen model counts.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  std::string cursorAt = "cursor-at ? ?\n";
  if (GetConsoleScreenBufferInfo(out, &info) != 0) {
    cursorAt = "cursor-at " + std::to_string(info.dwCursorPosition.Y - info.srWindow.Top + 1) +
               " " + std::to_string(info.dwCursorPosition.X - info.srWindow.Left + 1) + "\n";
  }
  WriteFileWhole(dump + L".end", "status " + std::to_string(status) + "\n" +
                                     StateText("before", before) + StateText("after", after) +
                                     cursorAt + "cursor-by-picture " + cursorByPicture + "\n");
  return static_cast<int>(status);
}
