// The picture of a message box, drawn by the stand-in itself so that it says what the program wrote
// whatever the desktop's fonts and locale: the message in the IPA Gothic outline face at 16 pixels,
// dark on a light face, the sign of its icon beside it and one OK button under it. It needs no
// display: the SDL host shows it in a window of its own, and the tests read its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct BoxRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// One line of the message: bytes [begin, end) of the text, its cell's top-left corner at (x, y).
struct BoxLine {
  size_t begin = 0, end = 0;
  int x = 0, y = 0;
  int width = 0;
};

struct MessageBoxPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top-down, `width` pixels to a row
  std::vector<BoxLine> lines;
  BoxRect sign;    // the icon's sign; empty for a style without one
  BoxRect button;  // the OK button
};

// Text wider than this is broken into lines.
constexpr int kMessageBoxTextWidth = 560;

// Lays out and draws the box of `text` (UTF-8; its line breaks are kept) under `caption`, with the
// sign of the icon in `style` (MB_ICONWARNING's; other icons draw none). The box is wide enough for
// the caption in its title bar. `pressed` draws the button held down.
MessageBoxPicture DrawMessageBox(const std::string& caption, const std::string& text,
                                 unsigned style, bool pressed = false);

}  // namespace platform
