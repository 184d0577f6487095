// The message box's picture, drawn without a display: the message's Japanese text where the game's
// text drawing puts it, long messages broken within the width, the sign and the OK button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/gdi.h"
#include "platform/host_headless.h"
#include "platform/message_box_picture.h"
#include "platform/user32.h"
#include "tests/platform/plain_surface.h"

namespace {

using platform::BoxRect;
using platform::DrawMessageBox;
using platform::MessageBoxPicture;

constexpr unsigned kErrorStyle = MB_SYSTEMMODAL | MB_ICONWARNING;
const std::string kCaption = "エラー発生";
const std::string kMissingPicture = "elDraw::LoadObject : BMPファイルを読み込めません";

uint32_t At(const MessageBoxPicture& p, int x, int y) {
  return p.pixels[static_cast<size_t>(y) * p.width + x];
}

// Which pixels of a w x h rectangle are black, row by row ('#' ink, '.' none).
using InkMap = std::vector<std::string>;

InkMap InkOf(const MessageBoxPicture& p, int left, int top, int w, int h) {
  InkMap map;
  for (int y = top; y < top + h; ++y) {
    std::string row;
    for (int x = left; x < left + w; ++x) row += At(p, x, y) == 0x000000 ? '#' : '.';
    map.push_back(row);
  }
  return map;
}

int InkCount(const InkMap& map) {
  int n = 0;
  for (const std::string& row : map) {
    for (char c : row) n += c == '#';
  }
  return n;
}

// The same text drawn by the game's own call, TextOutA, in IPA Gothic with a 16-pixel em, black on
// a white 32-bit surface, its cell's top-left at (0, 0).
InkMap InkOfTextOut(const std::string& text, int w, int h) {
  platform::HeadlessHost host;
  platform::SetHost(&host);
  host.desktop_layout = platform::PixelLayout::Xrgb8888;
  IDirectDraw* dd = nullptr;
  EXPECT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
  IDirectDrawSurface* surface = MakePlainSurface(dd, w, h);
  for (int y = 0; y < h; ++y) std::memset(surface->pixels + y * surface->pitch, 0xFF, w * 4);
  HDC dc = nullptr;
  EXPECT_EQ(surface->GetDC(&dc), DD_OK);
  LOGFONTA lf{};
  lf.lfHeight = -16;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::strcpy(lf.lfFaceName, "標準ゴシック");
  HFONT font = CreateFontIndirectA(&lf);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutA(dc, 0, 0, text.data(), static_cast<int>(text.size()));
  InkMap map;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      uint32_t v = 0;
      std::memcpy(&v, surface->pixels + y * surface->pitch + x * 4, 4);
      row += (v & 0xFFFFFF) == 0 ? '#' : '.';
    }
    map.push_back(row);
  }
  surface->ReleaseDC(dc);
  DeleteObject(font);
  surface->Release();
  dd->Release();
  platform::SetHost(nullptr);
  return map;
}

// The box of a missing picture: one line beside the sign, its Japanese half in the picture glyph
// for glyph as the game's text drawing draws it (a box that drops the Japanese, or draws it in
// another encoding or face, shows other pixels there).
TEST(MessageBoxPicture, TheMessageIsDrawnInTheGamesJapaneseFace) {
  const MessageBoxPicture p = DrawMessageBox(kCaption, kMissingPicture, kErrorStyle);
  EXPECT_EQ(p.width, 460);
  EXPECT_EQ(p.height, 112);
  ASSERT_EQ(p.lines.size(), 1u);
  EXPECT_EQ(p.lines[0].begin, 0u);
  EXPECT_EQ(p.lines[0].end, kMissingPicture.size());
  EXPECT_EQ(p.lines[0].x, 60);
  EXPECT_EQ(p.lines[0].y, 24);
  EXPECT_EQ(p.lines[0].width, 384);  // 24 half-width characters and 12 full-width ones

  // "ファイルを読み込めません" after the 24 half-width characters of
  // "elDraw::LoadObject : BMP".
  const std::string japanese = kMissingPicture.substr(24);
  ASSERT_EQ(japanese, "ファイルを読み込めません");
  const InkMap expected = InkOfTextOut(japanese, 192, 16);
  ASSERT_GT(InkCount(expected), 300) << "the Japanese face draws these characters";
  EXPECT_EQ(InkOf(p, 60 + 192, 24, 192, 16), expected);
  // "BMP" just before it, and nothing past the line's end.
  EXPECT_GT(InkCount(InkOf(p, 60 + 168, 24, 24, 16)), 40);
  EXPECT_EQ(InkCount(InkOf(p, 60 + 384, 16, 16, 32)), 0);
}

// A message wider than the text's width is broken at the last space that keeps a line within it,
// or between two characters where it has no space; the text's own line breaks are kept. A long
// caption widens the box.
TEST(MessageBoxPicture, LongMessagesAreBrokenWithinTheWidth) {
  std::string words;  // twelve 72-pixel words: seven fit in a line with their spaces
  for (int i = 0; i < 12; ++i) words += std::string(i == 0 ? "" : " ") + "ABCDEFGHI";
  MessageBoxPicture p = DrawMessageBox(kCaption, words, kErrorStyle);
  ASSERT_EQ(p.lines.size(), 2u);
  EXPECT_EQ(p.lines[0].begin, 0u);
  EXPECT_EQ(p.lines[0].end, 69u);
  EXPECT_EQ(p.lines[0].width, 552);
  EXPECT_EQ(p.lines[1].begin, 70u);
  EXPECT_EQ(p.lines[1].end, 119u);
  EXPECT_EQ(p.lines[1].y - p.lines[0].y, 20);

  std::string kana;  // a hundred 16-pixel characters and no space: 35 to a line
  for (int i = 0; i < 100; ++i) kana += "あ";
  p = DrawMessageBox(kCaption, kana, kErrorStyle);
  ASSERT_EQ(p.lines.size(), 3u);
  EXPECT_EQ(p.lines[0].end, 105u);
  EXPECT_EQ(p.lines[1].begin, 105u);
  EXPECT_EQ(p.lines[1].end, 210u);
  EXPECT_EQ(p.lines[2].end, 300u);
  for (const platform::BoxLine& line : p.lines) {
    EXPECT_LE(line.width, platform::kMessageBoxTextWidth);
    EXPECT_GT(InkCount(InkOf(p, line.x, line.y, line.width, 16)), 0);
  }
  EXPECT_EQ(p.width, 60 + 560 + 16);

  // Latin letters before the kana put every character's first byte at 5 + 3n: the breaks fall
  // between whole characters, 32 and then 35 to a line after the letters' 40 pixels.
  p = DrawMessageBox(kCaption, "ABCDE" + kana, kErrorStyle);
  ASSERT_EQ(p.lines.size(), 3u);
  const size_t mixed[3][2] = {{0, 101}, {101, 206}, {206, 305}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.lines[i].begin, mixed[i][0]) << "line " << i;
    EXPECT_EQ(p.lines[i].end, mixed[i][1]) << "line " << i;
  }
  EXPECT_EQ(p.lines[0].width, 552);

  // A caption wider than the message widens the box: 40 full-width characters and room for the
  // title bar's buttons.
  std::string caption;
  for (int i = 0; i < 40; ++i) caption += "発";
  EXPECT_EQ(DrawMessageBox(caption, "OK?", kErrorStyle).width, 640 + 96);

  p = DrawMessageBox(kCaption, "one\ntwo\r\n\nthree", kErrorStyle);
  ASSERT_EQ(p.lines.size(), 4u);
  const size_t ends[4][2] = {{0, 3}, {4, 7}, {9, 9}, {10, 15}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p.lines[i].begin, ends[i][0]) << "line " << i;
    EXPECT_EQ(p.lines[i].end, ends[i][1]) << "line " << i;
  }
}

// The warning sign beside the text and the OK button under it, centred, with its label inside;
// held down, the button changes its face and its label moves a pixel.
TEST(MessageBoxPicture, TheSignAndTheOkButtonAreThere) {
  const MessageBoxPicture p = DrawMessageBox(kCaption, kMissingPicture, kErrorStyle);
  EXPECT_EQ(p.sign.left, 16);
  EXPECT_EQ(p.sign.top, 16);
  EXPECT_EQ(p.sign.right, 48);
  EXPECT_EQ(p.sign.bottom, 48);
  EXPECT_EQ(At(p, 24, 40), 0xFFD21Fu);  // the triangle's yellow beside the mark
  EXPECT_EQ(At(p, 32, 16 + 12), 0x000000u);  // the mark
  EXPECT_EQ(At(p, 17, 17), 0xFFFFFFu);  // outside the triangle

  const BoxRect b = p.button;
  EXPECT_EQ(b.left, 186);
  EXPECT_EQ(b.top, 75);
  EXPECT_EQ(b.right, 274);
  EXPECT_EQ(b.bottom, 101);
  EXPECT_EQ(At(p, b.left, b.top), 0x0078D7u);
  EXPECT_EQ(At(p, b.right - 1, b.bottom - 1), 0x0078D7u);
  EXPECT_EQ(At(p, b.left + 2, b.top + 2), 0xE1E1E1u);
  EXPECT_EQ(At(p, b.left - 1, b.top), 0xF0F0F0u);  // the band round it
  const InkMap label = InkOf(p, b.left, b.top, b.right - b.left, b.bottom - b.top);
  int first = 1000, last = -1;
  for (const std::string& row : label) {
    const size_t f = row.find('#'), l = row.rfind('#');
    if (f == std::string::npos) continue;
    first = std::min<int>(first, static_cast<int>(f));
    last = std::max<int>(last, static_cast<int>(l));
  }
  ASSERT_GE(last, 0) << "the label's ink";
  EXPECT_LE(std::abs(first + last - (88 - 1)), 1) << "the label is centred across the button";

  const MessageBoxPicture held = DrawMessageBox(kCaption, kMissingPicture, kErrorStyle, true);
  EXPECT_EQ(At(held, b.left + 2, b.top + 2), 0xCCE4F7u);
  const InkMap moved = InkOf(held, b.left + 1, b.top + 1, b.right - b.left - 1,
                             b.bottom - b.top - 1);
  EXPECT_EQ(InkCount(moved), InkCount(label));
}

}  // namespace
