// How the 80x25 picture goes onto a terminal of another size: whole; without
// the rows at its top that hold only blanks of one colour, as many as the
// terminal is short of 25; or, when a row with anything drawn on it would be
// lost, not at all, with a notice of the size needed instead.
#pragma once

#include <string>

#include "console/screen.h"
#include "terminal/display.h"
#include "terminal/render.h"

namespace glacialis {

struct Fitting {
  bool fits = true;
  int rowOffset = 0;   // model rows left out at the top
  int rowsNeeded = 0;  // the fewest terminal rows the picture needs now
};

// The fitting of `screen` on a terminal of `rows` by `cols`.
Fitting Fit(const Screen& screen, int rows, int cols);
// The notice shown in place of a picture that does not fit on a display of
// `rows` by `cols`: three lines, each ended by a line feed but the last.
// `display` is what the user calls it: a terminal, or on Windows a
// console window.
std::string SizeNotice(const Fitting& fitting, int rows, int cols,
                       std::string_view display = "terminal");
// How many rows at the top of the model hold nothing but blanks of one
// background colour each: rows a short terminal may leave out unseen.
int PlainTopRows(const Screen& screen);

// Brings the terminal to the model, fitted to the display's size: when the
// fitting differs from the one shown (or none is decided), the terminal is
// repainted, what lies outside the picture cleared, and a notice written in
// place of a picture that does not fit; then the frame.
void PlaceAndRender(const Screen& screen, Display& d, std::string& out);
// The same, for every frame. A terminal of 80x25 or more fits every picture
// whole: once placed there is nothing left to decide, and the frame is the
// renderer's alone (inline: this is the path of every key).
inline void RenderFitted(const Screen& screen, Display& d, std::string& out) {
  if (d.placed && d.termRows >= kScreenRows && d.termCols >= kScreenCols) {
    RenderFrame(screen, d, out);
  } else {
    PlaceAndRender(screen, d, out);
  }
}

// Blanks in light grey on black over the whole terminal, the cursor at its
// top left: the end's clear where the picture did not fit, so that no
// notice and no other colour is left behind.
void ClearInEndColours(const Display& d, std::string& out);

// The end's last frame: the picture with every blank exact, the end's
// clear where it did not fit, and the terminal's cursor where the model's
// is (as the PC leaves it).
void RenderLastFrame(const Screen& screen, Display& d, std::string& out);

}  // namespace glacialis
