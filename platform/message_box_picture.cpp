// The message box's picture: a white message area with the sign and the text, over a grey band
// holding the OK button, as a desktop dialog of the time looked. The text goes through the game's
// own text drawing, in IPA Gothic's outlines at 16 pixels.
#include "platform/message_box_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi_internal.h"
#include "platform/user32.h"

namespace platform {

namespace {

// Sizes in pixels.
constexpr int kFontEm = 16;
constexpr int kLineGap = 4;          // between one line's cell and the next
constexpr int kPadding = 16;         // around the message area's contents
constexpr int kSignSize = 32;
constexpr int kSignGap = 12;         // between the sign and the text
constexpr int kMinWidth = 240;
constexpr int kCaptionRoom = 96;     // beside the caption: the title bar's own buttons
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kBandPadding = 11;     // above and below the button

// Colours, 0x00RRGGBB.
constexpr uint32_t kMessageArea = 0xFFFFFF;
constexpr uint32_t kBand = 0xF0F0F0;
constexpr uint32_t kBandEdge = 0xDFDFDF;
constexpr uint32_t kText = 0x000000;
constexpr uint32_t kButtonFace = 0xE1E1E1;
constexpr uint32_t kButtonEdge = 0x0078D7;  // the default button's edge
constexpr uint32_t kButtonFacePressed = 0xCCE4F7;
constexpr uint32_t kButtonEdgePressed = 0x005499;
constexpr uint32_t kSignFill = 0xFFD21F;
constexpr uint32_t kSignEdge = 0x9C7400;
constexpr uint32_t kSignMark = 0x000000;

constexpr const char kOk[] = "OK";

LOGFONTA BoxFont() {
  LOGFONTA lf{};
  lf.lfHeight = -kFontEm;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::strcpy(lf.lfFaceName, "標準ゴシック");
  return lf;
}

struct Canvas {
  MessageBoxPicture& p;
  gdi::Target Target() const {
    return {reinterpret_cast<uint8_t*>(p.pixels.data()), p.width * 4, p.width, p.height,
            PixelLayout::Xrgb8888};
  }
  void Fill(const BoxRect& r, uint32_t rgb) const {
    for (int y = std::max(0, r.top); y < std::min(p.height, r.bottom); ++y) {
      for (int x = std::max(0, r.left); x < std::min(p.width, r.right); ++x) {
        p.pixels[static_cast<size_t>(y) * p.width + x] = rgb;
      }
    }
  }
  void Frame(const BoxRect& r, uint32_t rgb) const {
    Fill({r.left, r.top, r.right, r.top + 1}, rgb);
    Fill({r.left, r.bottom - 1, r.right, r.bottom}, rgb);
    Fill({r.left, r.top, r.left + 1, r.bottom}, rgb);
    Fill({r.right - 1, r.top, r.right, r.bottom}, rgb);
  }
  void Text(int x, int y, const char* text, size_t length) const {
    const uint32_t ink = RGB((kText >> 16) & 0xFF, (kText >> 8) & 0xFF, kText & 0xFF);
    gdi::DrawTextLine(Target(), BoxFont(), x, y, text, static_cast<int>(length),
                      gdi::TextInk{ink, false, 0}, true);
  }
};

int TextWidth(const char* text, size_t length) {
  int width = 0, cell = 0;
  if (!gdi::MeasureTextLine(BoxFont(), text, static_cast<int>(length), true, width, cell)) return 0;
  return width;
}

int CellHeight() {
  int width = 0, cell = 0;
  return gdi::MeasureTextLine(BoxFont(), "", 0, true, width, cell) ? cell : kFontEm;
}

// The byte after the UTF-8 character that starts at `at`.
size_t NextCharacter(const std::string& text, size_t at, size_t end) {
  ++at;
  while (at < end && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

// Breaks the paragraph [begin, end) into lines no wider than the text's width: at the last space
// that keeps a line within it (the space itself is dropped), else between the last two characters
// that do; a line holds at least one character however wide.
void BreakParagraph(const std::string& text, size_t begin, size_t end, std::vector<BoxLine>& out) {
  size_t start = begin;
  do {
    size_t fit = start;
    while (fit < end) {
      const size_t next = NextCharacter(text, fit, end);
      if (fit > start && TextWidth(text.data() + start, next - start) > kMessageBoxTextWidth) break;
      fit = next;
    }
    if (fit >= end) {
      out.push_back({start, end});
      return;
    }
    size_t space = fit;
    while (space > start && text[space] != ' ') --space;
    if (space > start) {
      out.push_back({start, space});
      start = space;
      while (start < end && text[start] == ' ') ++start;
    } else {
      out.push_back({start, fit});
      start = fit;
    }
  } while (start < end);
}

// The sign of MB_ICONWARNING: a yellow triangle with a dark edge and an exclamation mark, in a
// square of kSignSize at the sign's place.
void DrawWarningSign(const Canvas& c, const BoxRect& at) {
  const double size = kSignSize;
  const double ax = size / 2, ay = 1.5;          // apex
  const double bx = 1, by = size - 1.5;          // bottom left
  const double cx = size - 1, cy = size - 1.5;   // bottom right
  // Distance of (x, y) inside the edge from (x0, y0) to (x1, y1), the triangle on its right.
  auto inside = [](double x, double y, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    return ((x - x0) * -dy + (y - y0) * dx) / std::sqrt(dx * dx + dy * dy);
  };
  for (int y = 0; y < kSignSize; ++y) {
    for (int x = 0; x < kSignSize; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = std::min({inside(px, py, ax, ay, cx, cy), inside(px, py, cx, cy, bx, by),
                                 inside(px, py, bx, by, ax, ay)});
      if (d < 0) continue;
      c.Fill({at.left + x, at.top + y, at.left + x + 1, at.top + y + 1},
             d < 1.5 ? kSignEdge : kSignFill);
    }
  }
  const int mid = at.left + kSignSize / 2;
  c.Fill({mid - 2, at.top + 10, mid + 2, at.top + 22}, kSignMark);
  c.Fill({mid - 2, at.top + 24, mid + 2, at.top + 28}, kSignMark);
}

}  // namespace

MessageBoxPicture DrawMessageBox(const std::string& caption, const std::string& text,
                                 unsigned style, bool pressed) {
  MessageBoxPicture p;

  // The lines: each of the text's own lines (a CR before its LF dropped), broken to the width.
  for (size_t begin = 0;;) {
    size_t end = text.find('\n', begin);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    const size_t stop = end > begin && text[end - 1] == '\r' ? end - 1 : end;
    BreakParagraph(text, begin, stop, p.lines);
    if (last) break;
    begin = end + 1;
  }
  int textWidth = 0;
  for (BoxLine& line : p.lines) {
    line.width = TextWidth(text.data() + line.begin, line.end - line.begin);
    textWidth = std::max(textWidth, line.width);
  }

  const bool hasSign = (style & 0xF0) == MB_ICONWARNING;
  const int cell = CellHeight();
  const int lineStep = cell + kLineGap;
  const int textHeight = static_cast<int>(p.lines.size()) * lineStep - kLineGap;
  const int contentHeight = std::max(hasSign ? kSignSize : 0, textHeight);
  const int textLeft = kPadding + (hasSign ? kSignSize + kSignGap : 0);
  const int areaHeight = contentHeight + 2 * kPadding;
  const int bandHeight = kButtonHeight + 2 * kBandPadding;

  p.width = std::max({kMinWidth, textLeft + textWidth + kPadding, kButtonWidth + 2 * kPadding,
                      TextWidth(caption.data(), caption.size()) + kCaptionRoom});
  p.height = areaHeight + bandHeight;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, kMessageArea);
  const Canvas c{p};

  const int textTop = kPadding + (contentHeight - textHeight) / 2;
  for (size_t i = 0; i < p.lines.size(); ++i) {
    BoxLine& line = p.lines[i];
    line.x = textLeft;
    line.y = textTop + static_cast<int>(i) * lineStep;
    c.Text(line.x, line.y, text.data() + line.begin, line.end - line.begin);
  }
  if (hasSign) {
    const int top = kPadding + (contentHeight - kSignSize) / 2;
    p.sign = {kPadding, top, kPadding + kSignSize, top + kSignSize};
    DrawWarningSign(c, p.sign);
  }

  c.Fill({0, areaHeight, p.width, p.height}, kBand);
  c.Fill({0, areaHeight, p.width, areaHeight + 1}, kBandEdge);
  const int buttonLeft = (p.width - kButtonWidth) / 2;
  const int buttonTop = areaHeight + kBandPadding;
  p.button = {buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight};
  c.Fill(p.button, pressed ? kButtonFacePressed : kButtonFace);
  c.Frame(p.button, pressed ? kButtonEdgePressed : kButtonEdge);
  // The label sits one pixel lower and to the right while the button is held down.
  const int shift = pressed ? 1 : 0;
  c.Text(buttonLeft + (kButtonWidth - TextWidth(kOk, 2)) / 2 + shift,
         buttonTop + (kButtonHeight - cell) / 2 + shift, kOk, 2);
  return p;
}

}  // namespace platform
