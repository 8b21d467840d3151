// The PC's 16-colour text palette (CGA), named once for the whole program,
// and the colours a display shows for each number.
#pragma once

#include <cstdint>

namespace glacialis {

// The three low bits are blue, green and red in that order (1 is blue, 4 is
// red, the reverse of the ANSI numbering); the fourth bit makes a colour light.
enum CgaColor : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// How many colours a reader's display shows of them: the choice the
// environment makes (COLORTERM, NO_COLOR) and the hosts render by.
enum class ColorMode : std::uint8_t {
  kAnsi16,      // the 16 standard colours, light foregrounds as bright (90-97)
  kTrueColor,   // the exact CGA palette as 24-bit colour
  kMonochrome,  // no colour: reverse video, bold and blink (NO_COLOR)
};

// A foreground of 16-31 is the colour 16 below it, blinking.
inline constexpr int kBlinkBit = 16;

// The CGA colours as 0xRRGGBB, by colour number (dark yellow turned brown,
// as the hardware did).
inline constexpr std::uint32_t kCgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The ANSI colour (ECMA-48 SGR, with aixterm's 90-97 for light
// foregrounds) nearest to a CGA colour: the SGR parameter that sets it as
// the foreground, or as the background (40-47: a background has no light
// half on the PC's screen without blink turned off). CGA numbers blue=1,
// green=2, red=4; ANSI numbers red=1, green=2, blue=4.
constexpr int SgrColor(int color, bool foreground) {
  constexpr int kCgaToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (!foreground) return 40 + kCgaToAnsi[color & 7];
  return ((color & 8) != 0 ? 90 : 30) + kCgaToAnsi[color & 7];
}

}  // namespace glacialis
