// The GDI stand-in: colour matching into a surface's format, copies from bitmaps, text bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ddraw.h"
#include "platform/gdi.h"
#include "platform/host_headless.h"
#include "tests/platform/bitmap_file.h"
#include "tests/platform/plain_surface.h"

namespace {

using platform::PixelLayout;

// Each test runs on a 120 by 40 surface in the layout it is given, drawn through a DC taken from
// it. SetUp puts the host in place first and sets its desktop layout before DirectDrawCreate and
// MakePlainSurface, because every expectation below is written for that layout. TearDown gives
// back the DC, then the surface, then the DirectDraw object.
class Gdi : public ::testing::TestWithParam<PixelLayout> {
 protected:
  platform::HeadlessHost host;
  IDirectDraw* dd = nullptr;
  IDirectDrawSurface* surface = nullptr;
  HDC dc = nullptr;

  void SetUp() override {
    platform::SetHost(&host);
    host.desktop_layout = GetParam();
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    surface = MakePlainSurface(dd, 120, 40);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  }
  void TearDown() override {
    surface->ReleaseDC(dc);
    surface->Release();
    dd->Release();
  }
  // Copies BytesPerPixel bytes into the start of a zeroed word, so a 16-bit pixel reads as its
  // value with the upper half left zero. There is no bounds check: x must be below 120 and y below
  // 40.
  uint32_t Native(int x, int y) const {
    uint32_t v = 0;
    std::memcpy(&v, surface->pixels + y * surface->pitch + x * surface->BytesPerPixel(),
                surface->BytesPerPixel());
    return v;
  }
};

TEST_P(Gdi, SetPixelMatchesTheSurfaceFormatAndReadsBack) {
  const COLORREF orange = RGB(255, 130, 66);
  // SetPixel answers with the colour the surface actually holds after matching, not the colour it
  // was asked for.
  const COLORREF set = SetPixel(dc, 3, 2, orange);
  switch (GetParam()) {
    case PixelLayout::Rgb565:
      // In 5-6-5, 255 >> 3 = 31, 130 >> 2 = 32 and 66 >> 3 = 8. Read back by shifting left, these
      // become 248, 128 and 64.
      EXPECT_EQ(Native(3, 2), (31u << 11) | (32u << 5) | 8u);
      EXPECT_EQ(set, RGB(248, 128, 64));
      break;
    case PixelLayout::Rgb555:
      // In 5-5-5, green keeps only 5 bits: 130 >> 3 = 16, and 16 << 3 gives back 128.
      EXPECT_EQ(Native(3, 2), (31u << 10) | (16u << 5) | 8u);
      EXPECT_EQ(set, RGB(248, 128, 64));
      break;
    case PixelLayout::Xrgb8888:
      // The native word is 0xRRGGBB (FF, 82, 42), the reverse of COLORREF's 0x00BBGGRR byte order,
      // and no precision is lost.
      EXPECT_EQ(Native(3, 2), 0xFF8242u);
      EXPECT_EQ(set, orange);
      break;
  }
  // What GetPixel answers, written back, is the same pixel.
  const uint32_t before = Native(3, 2);
  // Copying (3, 2) to (4, 2) through a COLORREF must give the same native word in every layout.
  SetPixel(dc, 4, 2, GetPixel(dc, 3, 2));
  EXPECT_EQ(Native(4, 2), before);
  // x = 120 is one past the surface's last column, so the read is refused.
  EXPECT_EQ(GetPixel(dc, 120, 0), CLR_INVALID);
  HDC window = GetDC(nullptr);  // the desktop's context reports its depth and draws nothing
  EXPECT_EQ(GetDeviceCaps(window, BITSPIXEL), platform::BitsPerPixel(GetParam()));
  EXPECT_EQ(GetPixel(window, 0, 0), CLR_INVALID);
  EXPECT_EQ(ReleaseDC(nullptr, window), 1);
  // A negative coordinate is refused in the same way.
  EXPECT_EQ(SetPixel(dc, -1, 0, 0), CLR_INVALID);
}

TEST_P(Gdi, StretchBltCopiesABitmapIntoTheSurface) {
  // The bitmap's top row is red, green, blue and its bottom row is white, black, grey, as the
  // reads below show.
  const auto bytes = testbmp::Rgb(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 0x808080});
  HBITMAP bitmap = platform::DecodeBitmap(bytes.data(), bytes.size());
  ASSERT_NE(bitmap, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // The bitmap cannot be deleted while a DC has it selected. Once the old object is selected back,
  // the same call succeeds.
  EXPECT_EQ(DeleteObject(bitmap), FALSE);  // still selected
  EXPECT_TRUE(StretchBlt(dc, 10, 5, 3, 2, memory, 0, 0, 3, 2, SRCCOPY));
  // GetPixel answers in COLORREF order, so red is 0x0000F8. The 0xF8F8F8 mask keeps the top five
  // bits of each channel, which all three layouts preserve.
  EXPECT_EQ(GetPixel(dc, 10, 5) & 0xF8F8F8, 0x0000F8u);  // red
  EXPECT_EQ(GetPixel(dc, 12, 5) & 0xF8F8F8, 0xF80000u);  // blue
  EXPECT_EQ(GetPixel(dc, 10, 6) & 0xF8F8F8, 0xF8F8F8u);
  // The column just left of the destination is never written and stays zero.
  EXPECT_EQ(Native(9, 5), 0u);
  // Twice the size: every source pixel covers two by two.
  EXPECT_TRUE(StretchBlt(dc, 0, 20, 6, 4, memory, 0, 0, 3, 2, SRCCOPY));
  // A destination x of 3 maps to source x 3 * 3 / 6 = 1, and y 21 maps to source row 0. That pixel
  // is green, the same as (11, 5) from the first copy.
  EXPECT_EQ(Native(3, 21), Native(11, 5));
  // (5, 23) maps to the source's (2, 1), grey, which the first copy put at (12, 6).
  EXPECT_EQ(Native(5, 23), Native(12, 6));
  SelectObject(memory, previous);
  DeleteDC(memory);
  EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

// Pixel for pixel, a copy reaching past either picture's edge writes only what lies inside both.
TEST_P(Gdi, StretchBltPixelForPixelKeepsInsideBothPictures) {
  // Top row red, green, blue; bottom row white, grey, cyan. Cyan's 0x00FFFF here reads as 0xFFFF00
  // in COLORREF.
  const auto bytes =
      testbmp::Rgb(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080, 0x00FFFF});
  HBITMAP bitmap = platform::DecodeBitmap(bytes.data(), bytes.size());
  ASSERT_NE(bitmap, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // Up and left of the surface: its corner gets the bitmap's pixel (1, 1) and (2, 1).
  EXPECT_TRUE(StretchBlt(dc, -1, -1, 3, 2, memory, 0, 0, 3, 2, SRCCOPY));
  EXPECT_EQ(GetPixel(dc, 0, 0) & 0xF8F8F8, 0x808080u & 0xF8F8F8);
  EXPECT_EQ(GetPixel(dc, 1, 0) & 0xF8F8F8, 0xFFFF00u & 0xF8F8F8);  // cyan, as COLORREF
  // (2, 0) would be the copy's fourth column and (0, 1) its third row, so neither is written.
  EXPECT_EQ(Native(2, 0), 0u);
  EXPECT_EQ(Native(0, 1), 0u);
  // Right of and below the surface's edge, and a source rectangle past the bitmap's right edge.
  EXPECT_TRUE(StretchBlt(dc, 118, 39, 3, 2, memory, 0, 0, 3, 2, SRCCOPY));
  EXPECT_EQ(GetPixel(dc, 118, 39) & 0xF8F8F8, 0x0000F8u);  // red
  EXPECT_EQ(GetPixel(dc, 119, 39) & 0xF8F8F8, 0x00F800u);  // green
  // The source columns run 1 to 3, but the bitmap has only columns 0 to 2. Destination columns 50
  // and 51 get green/blue over white/cyan, and column 52 stays zero.
  EXPECT_TRUE(StretchBlt(dc, 50, 10, 3, 2, memory, 1, 0, 3, 2, SRCCOPY));
  EXPECT_EQ(GetPixel(dc, 50, 10) & 0xF8F8F8, 0x00F800u);  // green
  EXPECT_EQ(GetPixel(dc, 51, 11) & 0xF8F8F8, 0xFFFF00u & 0xF8F8F8);
  EXPECT_EQ(Native(52, 10), 0u);
  EXPECT_EQ(Native(52, 11), 0u);
  EXPECT_EQ(Native(49, 10), 0u);
  SelectObject(memory, previous);
  DeleteDC(memory);
  EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

TEST_P(Gdi, OpaqueTextPaintsABandAsHighAsTheCell) {
  LOGFONTA lf{};
  lf.lfHeight = 16;
  std::strcpy(lf.lfFaceName, "標準ゴシック");
  HFONT font = CreateFontIndirectA(&lf);
  ASSERT_NE(font, nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 255));
  SetTextColor(dc, RGB(255, 255, 255));
  EXPECT_TRUE(TextOutA(dc, 4, 10, "AB", 2));
  // Both colours are converted into the layout's native words, so the scan compares raw pixels
  // rather than GetPixel answers.
  const uint32_t blue = platform::NativeFromColor(GetParam(), RGB(0, 0, 255));
  const uint32_t white = platform::NativeFromColor(GetParam(), RGB(255, 255, 255));
  int top = -1, bottom = -1;
  // Only column 4, where the text starts, is scanned. Its background or ink rows show the band: 16
  // rows from 10 through 25.
  for (int y = 0; y < 40; ++y) {
    const uint32_t v = Native(4, y);
    if (v == blue || v == white) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  EXPECT_EQ(top, 10);
  EXPECT_EQ(bottom, 25);
  // The column left of the text's x is outside the band and stays zero.
  EXPECT_EQ(Native(3, 12), 0u);
  SelectObject(dc, previous);
  EXPECT_TRUE(DeleteObject(font));
  // Once the font is deleted, its handle is no longer valid, so a second delete fails.
  EXPECT_FALSE(DeleteObject(font));
}

// A line's cell has its top at the y it is drawn at, whichever face draws it: a capital's ink
// starts a row or two below the band's top and leaves the band's last rows free for descenders.
TEST_P(Gdi, CapitalsSitInsideTheBandAtTheirCellsPlace) {
  struct Case {
    const char* face;
    LONG height;
    LONG weight;
    // Ink rows are counted from the line's top, y = 5. For example, the 16-dot face inks rows 6
    // through 18.
    int inkTop, inkBottom;  // rows of the capital's ink below the line's top
  };
  const Case kCases[] = {
      {"標準ゴシック", 12, FW_NORMAL, 1, 9},   // the 12-, 14- and 16-dot bitmap faces
      {"標準ゴシック", 14, FW_NORMAL, 2, 11},
      {"標準ゴシック", 16, FW_NORMAL, 1, 13},
      {"標準ゴシック", 12, FW_BOLD, 2, 9},     // outlines
      {"標準明朝", 12, FW_NORMAL, 2, 9},
      {"標準ゴシック", 24, FW_NORMAL, 3, 19},
  };
  const uint32_t blue = platform::NativeFromColor(GetParam(), RGB(0, 0, 255));
  const uint32_t white = platform::NativeFromColor(GetParam(), RGB(255, 255, 255));
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.face << " " << c.height << " " << c.weight);
    // Clearing between cases keeps one case's band from being counted in the next.
    std::memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * surface->height);
    LOGFONTA lf{};
    lf.lfHeight = c.height;
    lf.lfWeight = c.weight;
    std::strcpy(lf.lfFaceName, c.face);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    SetTextColor(dc, RGB(255, 255, 255));
    EXPECT_TRUE(TextOutA(dc, 4, 5, "HE", 2));
    SelectObject(dc, previous);
    DeleteObject(font);
    // Any blue or white pixel on any column extends the band, and only white ones count as ink.
    // For a height of 16, the band should run from row 5 to row 20.
    int bandTop = -1, bandBottom = -1, inkTop = -1, inkBottom = -1;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 120; ++x) {
        const uint32_t v = Native(x, y);
        if (v != blue && v != white) continue;
        if (bandTop < 0) bandTop = y;
        bandBottom = y;
        if (v != white) continue;
        if (inkTop < 0) inkTop = y;
        inkBottom = y;
      }
    }
    EXPECT_EQ(bandTop, 5);
    EXPECT_EQ(bandBottom, 5 + c.height - 1);
    EXPECT_EQ(inkTop - 5, c.inkTop);
    EXPECT_EQ(inkBottom - 5, c.inkBottom);
  }
}

// Glyphs are kept between lines: each style must still get its own.
TEST_P(Gdi, EveryStyleDrawsItsOwnGlyphs) {
  // With a transparent background, only the glyphs' ink changes the zeroed surface, so counting
  // non-zero bytes measures the ink.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  // Each drawing starts from a cleared surface. It returns the bytes of all 40 rows, which is the
  // whole surface.
  auto draw = [&](LONG height, LONG weight, BYTE italic) {
    std::memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * surface->height);
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    std::strcpy(lf.lfFaceName, "標準ゴシック");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    TextOutA(dc, 2, 2, "HIJ", 3);
    SelectObject(dc, previous);
    DeleteObject(font);
    return std::vector<uint8_t>(surface->pixels,
                                surface->pixels + static_cast<size_t>(surface->pitch) * 40);
  };
  // This counts non-zero bytes, not pixels, so in 16-bit layouts one pixel can count twice. The
  // comparison is still fair because both sides are counted the same way.
  auto ink = [](const std::vector<uint8_t>& v) { return v.size() - std::count(v.begin(), v.end(), 0); };
  const auto regular = draw(16, FW_NORMAL, 0);
  EXPECT_GT(ink(draw(16, FW_BOLD, 0)), ink(regular));
  EXPECT_NE(draw(16, FW_NORMAL, 1), regular);
  EXPECT_NE(draw(20, FW_NORMAL, 0), regular);
  // Drawing the regular style again, after bold, italic and 20-high fonts, must give the same
  // bytes. A kept glyph must never stand in for another style's.
  EXPECT_EQ(draw(16, FW_NORMAL, 0), regular);
}

// Small Gothic text keeps look-alike letters apart, and M stands on two stems whose middle strokes
// meet above the baseline (hinted outlines fill it into a blot that reads as W).
TEST_P(Gdi, SmallGothicLettersAreLegible) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  const uint32_t white = platform::NativeFromColor(GetParam(), RGB(255, 255, 255));
  const char kText[] = "MNWH0O8B";
  // The enum values are the letters' positions in kText, and also their cell numbers.
  enum { M, N, W, H, Zero, O, Eight, B };
  for (int height : {12, 14, 16}) {
    SCOPED_TRACE(height);
    std::memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * surface->height);
    LOGFONTA lf{};
    lf.lfHeight = height;
    std::strcpy(lf.lfFaceName, "標準ゴシック");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    TextOutA(dc, 0, 0, kText, 8);
    SelectObject(dc, previous);
    DeleteObject(font);
    // The advance is 6, 7 or 8 pixels, so eight cells take at most 64 of the 120 columns.
    const int advance = height / 2;  // half-width letters
    // A cell's ink is a height by advance grid stored row by row, with no gap assumed between
    // cells.
    auto cell = [&](int i) {
      std::vector<bool> ink;
      for (int y = 0; y < height; ++y) {
        for (int x = i * advance; x < (i + 1) * advance; ++x) ink.push_back(Native(x, y) == white);
      }
      return ink;
    };
    const std::pair<int, int> kLookAlikes[] = {{M, W}, {N, H}, {M, N}, {W, H}, {M, H},
                                               {N, W}, {Zero, O}, {Eight, B}, {Zero, Eight}, {O, B}};
    for (auto [a, b] : kLookAlikes) {
      EXPECT_NE(cell(a), cell(b)) << kText[a] << " and " << kText[b];
    }
    const std::vector<bool> m = cell(M);
    auto at = [&](int x, int y) { return static_cast<bool>(m[y * advance + x]); };
    // left starts at advance so that any inked column replaces it. bottom ends as the lowest row
    // that has ink.
    int left = advance, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < advance; ++x) {
        if (!at(x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = y;
      }
    }
    // There must be at least two columns strictly between the stems for any middle stroke to be
    // found.
    ASSERT_GT(right - left, 2);
    // middleLowest is the lowest row with ink strictly between the outer columns. Staying above
    // bottom keeps M from reading as W.
    int middleLowest = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = left + 1; x < right; ++x) {
        if (at(x, y)) middleLowest = y;
      }
    }
    EXPECT_TRUE(at(left, bottom) && at(right, bottom)) << "M stands on two stems";
    EXPECT_GE(middleLowest, 0) << "M has middle strokes";
    EXPECT_LT(middleLowest, bottom) << "M's middle strokes meet above the baseline";
  }
}

// Each TEST_P above runs three times, once for each layout.
INSTANTIATE_TEST_SUITE_P(Layouts, Gdi,
                         ::testing::Values(PixelLayout::Rgb565, PixelLayout::Rgb555,
                                           PixelLayout::Xrgb8888));

TEST(GdiText, CharUpperBuffTouchesAsciiLettersOnly) {
  char text[] = "image/coin1.bmp テスト";
  const std::string before(text);
  // A length of 15 covers exactly "image/coin1.bmp". Its '/', '.' and digit must stay as they are,
  // and the bytes after it are compared unchanged.
  EXPECT_EQ(CharUpperBuffA(text, 15), 15u);
  EXPECT_EQ(std::string(text), "IMAGE/COIN1.BMP" + before.substr(15));
}

}  // namespace
