// An off-screen plain surface for the tests that draw on one.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "platform/ddraw.h"

// A w x h off-screen plain surface made on `dd`, in the desktop's pixel layout.
inline IDirectDrawSurface* MakePlainSurface(IDirectDraw* dd, int w, int h) {
  DDSURFACEDESC d;
  std::memset(&d, 0, sizeof d);
  d.dwSize = sizeof d;
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  d.dwWidth = static_cast<DWORD>(w);
  d.dwHeight = static_cast<DWORD>(h);
  IDirectDrawSurface* s = nullptr;
  EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DD_OK);
  return s;
}
