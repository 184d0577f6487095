// SdlHost's message box: a small window of the program's own, showing the picture the stand-in
// draws (the text in the game's Japanese face, whatever fonts and locale the desktop has), above
// every other window, modal until Enter, Space, Esc, a click on OK or the window's close button
// closes it. The system's request to end the program (SIGTERM, or SIGINT from a terminal) closes it
// too: SDL turns the signal into a quit event, which the box's own event loop sees.
#include <algorithm>

#include "platform/host_sdl.h"
#include "platform/message_box_picture.h"

namespace platform {

namespace {

bool IsClosingKey(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE || key == SDLK_ESCAPE;
}

// Shows the picture in the box's window; false when the window has no surface to draw on.
bool ShowPicture(SDL_Window* box, const MessageBoxPicture& picture) {
  SDL_Surface* target = SDL_GetWindowSurface(box);
  if (target == nullptr) return false;
  // Only read from: the copy into the window's surface.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGB888);
  if (source == nullptr) return false;
  SDL_BlitSurface(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  return SDL_UpdateWindowSurface(box) == 0;
}

// The point that puts `length` within [start, start + room), as near `wanted` as it can; the
// start itself when it cannot fit.
int Within(int wanted, int length, int start, int room) {
  return std::max(start, std::min(wanted, start + room - length));
}

}  // namespace

SDL_Rect SdlHost::MessageBoxPlace(int w, int h) const {
  const int display = window_ != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
    SDL_GetDisplayBounds(display, &area);
  }
  SDL_Rect over = area;
  if (window_ != nullptr) {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0) {
      SDL_GetWindowPosition(window_, &over.x, &over.y);
      SDL_GetWindowSize(window_, &over.w, &over.h);
    }
  }
  return {Within(over.x + (over.w - w) / 2, w, area.x, area.w),
          Within(over.y + (over.h - h) / 2, h, area.y, area.h), w, h};
}

void SdlHost::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
  // The system asked the program to end: no box holds the ending up. Without a display that
  // shows one there is no box (nobody could close it); the line on standard error stands.
  if (quit_requested_ || !display_failure_.empty() ||
      DriverShowsNothing(SDL_GetCurrentVideoDriver())) {
    return;
  }
  MessageBoxPicture picture = DrawMessageBox(caption, text, style);
  const bool over_game =
      window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
  if (!OpenBoxWindow(caption, picture, over_game)) return;
  RunBox(text, caption, style, picture);
  SDL_HideWindow(box_window_);
  // The keyboard back to the game's window (on a desktop without a window manager nobody else
  // gives it back).
  if (over_game && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) == 0) {
    SDL_SetWindowInputFocus(window_);
  }
}

bool SdlHost::OpenBoxWindow(const std::string& caption, const MessageBoxPicture& picture,
                            bool over_game) {
  const SDL_Rect place = MessageBoxPlace(picture.width, picture.height);
  // A still picture needs no renderer: where the windowing system gives the window a surface of
  // its own, it is drawn straight into that.
  UseWindowSystemSurfaces();
  // One window serves every box, hidden in between. (SDL's Wayland windows with client-drawn
  // frames keep receiving the compositor's events after they are destroyed, on freed memory.)
  if (box_window_ == nullptr) {
    box_window_ = SDL_CreateWindow(caption.c_str(), place.x, place.y, place.w, place.h,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (box_window_ == nullptr) return false;
  } else {
    SDL_SetWindowTitle(box_window_, caption.c_str());
    SDL_SetWindowSize(box_window_, place.w, place.h);
    SDL_SetWindowPosition(box_window_, place.x, place.y);
  }
  SDL_Window* box = box_window_;
  if (over_game) SDL_SetWindowModalFor(box, window_);
  SDL_ShowWindow(box);
  // A frame the window manager put round the box must be on the screen too.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(box, &top, &left, &bottom, &right) == 0 && top + left > 0) {
    const SDL_Rect framed = MessageBoxPlace(place.w + left + right, place.h + top + bottom);
    SDL_SetWindowPosition(box, framed.x + left, framed.y + top);
  }
  SDL_RaiseWindow(box);
  SDL_SetWindowInputFocus(box);
  if (ShowPicture(box, picture)) return true;
  SDL_HideWindow(box);
  return false;
}

void SdlHost::RunBox(const std::string& text, const std::string& caption, unsigned style,
                     MessageBoxPicture& picture) {
  // What is meant for the box never reaches the game: key presses and button presses anywhere,
  // and the pointer's moves, are dropped. Releases go on to the game (its held keys and buttons
  // are released as they are), and so do its window's own events (focus, moves, its close button),
  // which it takes once the box is closed.
  SDL_Window* box = box_window_;
  const Uint32 id = SDL_GetWindowID(box);
  // A closing key pressed on the box closes it on its release; the release of a key pressed
  // before the box opened does not.
  SDL_Keycode key_pressed = SDLK_UNKNOWN;
  bool button_held = false;  // the left button went down on OK and is still down
  bool drawn_pressed = false;
  bool closed = false;
  while (!closed) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100) == 0) continue;
    switch (e.type) {
      case SDL_QUIT:
        TranslateEvent(e);  // the game's close request, and no further box
        closed = true;
        break;
      case SDL_KEYDOWN:
        if (e.key.windowID == id && IsClosingKey(e.key.keysym.sym)) key_pressed = e.key.keysym.sym;
        break;
      case SDL_KEYUP:
        closed = e.key.windowID == id && key_pressed != SDLK_UNKNOWN &&
                 e.key.keysym.sym == key_pressed;
        TranslateEvent(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT &&
            picture.button.Contains(e.button.x, e.button.y)) {
          button_held = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT && button_held) {
          button_held = false;
          closed = picture.button.Contains(e.button.x, e.button.y);
        }
        TranslateEvent(e);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != id) {
          TranslateEvent(e);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          closed = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          SDL_UpdateWindowSurface(box);
        }
        break;
      default:
        break;
    }
    // The button shows held down while the button is held on it, as a desktop's buttons do.
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const bool pressed =
        !closed && button_held && SDL_GetMouseFocus() == box && picture.button.Contains(x, y);
    if (pressed != drawn_pressed) {
      drawn_pressed = pressed;
      picture = DrawMessageBox(caption, text, style, pressed);
      ShowPicture(box, picture);
    }
  }
}

}  // namespace platform
