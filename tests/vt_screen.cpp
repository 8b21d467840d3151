#include "vt_screen.h"

#include <cstdio>

#include "console/colors.h"
#include "console/cp437.h"

namespace glacialis {

namespace {

constexpr int kAnsiToCga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int OnBell(void* user) {
  ++static_cast<VtScreen*>(user)->bells;
  return 1;
}

int OnProp(VTermProp prop, VTermValue* val, void* user) {
  auto* s = static_cast<VtScreen*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) s->cursorVisible = val->boolean != 0;
  if (prop == VTERM_PROP_ALTSCREEN) s->altScreen = val->boolean != 0;
  return 1;
}

int OnPushLine(int, const VTermScreenCell*, void* user) {
  ++static_cast<VtScreen*>(user)->scrolledOff;
  return 1;
}

const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, OnProp, OnBell, nullptr, OnPushLine, nullptr,
};

int CgaColorOf(const VTermColor& c, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) {
    const int idx = c.indexed.idx;
    if (idx < 16) return kAnsiToCga[idx & 7] | (idx & 8);
    return -1;
  }
  const std::uint32_t rgb = (static_cast<std::uint32_t>(c.rgb.red) << 16) |
                            (static_cast<std::uint32_t>(c.rgb.green) << 8) | c.rgb.blue;
  for (int i = 0; i < 16; ++i) {
    if (kCgaPalette[i] == rgb) return i;
  }
  return -1;
}

bool IsBlank(int code) { return code == ' ' || code == 0 || code == 255; }

// Rows of the model a terminal shorter than it leaves out at the top.
int ShortBy(const VtScreen& s) { return s.rows < kScreenRows ? kScreenRows - s.rows : 0; }

template <typename CellAt>
std::string Picture(CellAt cellAt, int firstRow = 1) {
  std::string out;
  for (int r = firstRow; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      const VtCell cell = cellAt(r, c);
      const int code = cell.code < 0 ? '?' : cell.code;
      AppendUtf8(out, code == 0 ? U' ' : kCp437[static_cast<std::size_t>(code)].unicode);
    }
    out.push_back('\n');
  }
  for (int layer = 0; layer < 2; ++layer) {
    out += layer == 0 ? "-- foreground\n" : "-- background\n";
    for (int r = firstRow; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) {
        const VtCell cell = cellAt(r, c);
        const int color = layer == 0 ? cell.fg : cell.bg;
        if (layer == 0 && IsBlank(cell.code)) {
          out.push_back('.');
        } else {
          out.push_back(color < 0 ? '?' : "0123456789abcdef"[color]);
        }
      }
      out.push_back('\n');
    }
  }
  return out;
}

}  // namespace

void VtOpen(VtScreen& s, int rows, int cols) {
  s.rows = rows;
  s.cols = cols;
  s.vt = vterm_new(rows, cols);
  vterm_set_utf8(s.vt, 1);
  s.screen = vterm_obtain_screen(s.vt);
  vterm_screen_set_callbacks(s.screen, &kCallbacks, &s);
  vterm_screen_reset(s.screen, 1);
}

void VtClose(VtScreen& s) {
  if (s.vt != nullptr) vterm_free(s.vt);
  s.vt = nullptr;
}

void VtResize(VtScreen& s, int rows, int cols) {
  s.rows = rows;
  s.cols = cols;
  vterm_set_size(s.vt, rows, cols);
}

void VtFeed(VtScreen& s, std::string_view bytes) {
  if (!s.latin1) {
    vterm_input_write(s.vt, bytes.data(), bytes.size());
    return;
  }
  std::string utf8;
  for (char c : bytes) AppendUtf8(utf8, static_cast<unsigned char>(c));
  vterm_input_write(s.vt, utf8.data(), utf8.size());
}

VtCell VtCellAt(const VtScreen& s, int row, int col) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(s.screen, VTermPos{row - 1, col - 1}, &cell);
  const char32_t ch = cell.chars[0] == 0 ? U' ' : cell.chars[0];
  return VtCell{Cp437FromUnicode(ch),   CgaColorOf(cell.fg, true),    CgaColorOf(cell.bg, false),
                cell.attrs.blink != 0,  VTERM_COLOR_IS_RGB(&cell.bg), cell.attrs.bold != 0,
                cell.attrs.reverse != 0};
}

void VtCursor(const VtScreen& s, int& row, int& col) {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(s.vt), &pos);
  row = pos.row + 1;
  col = pos.col + 1;
}

std::string VtDiff(const VtScreen& s, const Screen& model) {
  std::string out;
  int shown = 0;
  const int offset = ShortBy(s);
  for (int r = offset + 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      const VtCell got = VtCellAt(s, r - offset, c);
      const ScreenCell& want = model.cells[r - 1][c - 1];
      const int wantCode = want.code == 0 ? ' ' : want.code;
      bool same = got.code == wantCode && got.bg == want.bgColor;
      if (!IsBlank(wantCode))
        same = same && got.fg == want.fgColor && got.blink == (want.blink != 0);
      if (same) continue;
      if (shown++ < 6) {
        char line[128];
        std::snprintf(
            line, sizeof line,
            "(%d,%d) shows code %d fg %d bg %d blink %d; model code %d fg %d bg %d blink %d\n", r,
            c, got.code, got.fg, got.bg, got.blink ? 1 : 0, wantCode, want.fgColor, want.bgColor,
            want.blink);
        out += line;
      }
    }
  }
  if (shown > 6) out += "... " + std::to_string(shown) + " cells differ\n";
  return out;
}

std::string VtPicture(const VtScreen& s) {
  const int offset = ShortBy(s);
  return Picture([&s, offset](int r, int c) { return VtCellAt(s, r - offset, c); }, offset + 1);
}

std::string ModelPicture(const Screen& model) {
  return Picture([&model](int r, int c) {
    const ScreenCell& cell = model.cells[r - 1][c - 1];
    return VtCell{cell.code, cell.fgColor, cell.bgColor, cell.blink != 0, false, false, false};
  });
}

}  // namespace glacialis
