// SdlHost's message box: a small window of the program's own, showing the picture the stand-in
// draws (the text in the game's Japanese face, whatever fonts and locale the desktop has), above
// every other window, modal until Enter, Space, Esc, a click on OK or the window's close button
// closes it. The system's request to end the program (SIGTERM, or SIGINT from a terminal) closes it
// too: SDL turns the signal into a quit event, which the box's own event loop sees.
#include <algorithm>
#include <iterator>

#include "platform/host_sdl.h"
#include "platform/message_box_picture.h"

namespace platform {

namespace {

// The keys that close the box, in the order of the box's held-before flags.
constexpr SDL_Keycode kClosingKeys[] = {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE, SDLK_ESCAPE};
constexpr int kClosingKeyCount = static_cast<int>(std::size(kClosingKeys));
static_assert(kClosingKeyCount == 4, "one held-before flag per closing key");

int ClosingKeyIndex(SDL_Keycode key) {
  for (int i = 0; i < kClosingKeyCount; ++i) {
    if (kClosingKeys[i] == key) return i;
  }
  return -1;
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

// The start that puts a span of `length` within [room_start, room_start + room), as near
// `wanted` as it can; room_start itself when it cannot fit.
int StartInside(int wanted, int length, int room_start, int room) {
  return std::max(room_start, std::min(wanted, room_start + room - length));
}

}  // namespace

SDL_Rect SdlHost::MessageBoxPlace(int w, int h) const {
  const int display = window_ != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
    SDL_GetDisplayBounds(display, &area);
  }
  SDL_Rect centred_on = area;
  if (window_ != nullptr) {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0) {
      SDL_GetWindowPosition(window_, &centred_on.x, &centred_on.y);
      SDL_GetWindowSize(window_, &centred_on.w, &centred_on.h);
    }
  }
  return {StartInside(centred_on.x + (centred_on.w - w) / 2, w, area.x, area.w),
          StartInside(centred_on.y + (centred_on.h - h) / 2, h, area.y, area.h), w, h};
}

void SdlHost::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
  // The system asked the program to end: no box holds the ending up. Without a display that
  // shows one there is no box (nobody could close it); the line on standard error stands.
  if (quit_requested_ || !display_failure_.empty() ||
      DriverShowsNothing(SDL_GetCurrentVideoDriver())) {
    return;
  }
  // The box as it stands, and with OK held down.
  const MessageBoxPicture pictures[2] = {DrawMessageBox(caption, text, style, false),
                                         DrawMessageBox(caption, text, style, true)};
  const bool over_game =
      window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
  // The pointer shows over the box even where the game hides it.
  const int cursor_shown = SDL_ShowCursor(SDL_QUERY);
  SDL_ShowCursor(SDL_ENABLE);
  // The game draws no frame while the box is up: what the box or others expose of its window
  // is shown black at once, then its last frame again.
  if (over_game) PaintExposuresBlack(window_, true);
  bool held_before[4];
  if (OpenBoxWindow(caption, pictures[0], over_game, held_before)) {
    RunBox(pictures, held_before);
    SDL_HideWindow(box_window_);
    // The keyboard back to the game's window (on a desktop without a window manager nobody else
    // gives it back).
    if (over_game && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) == 0) {
      GiveKeyboardOnceViewable(window_);
    }
  }
  if (over_game) PaintExposuresBlack(window_, false);
  SDL_ShowCursor(cursor_shown);
}

bool SdlHost::OpenBoxWindow(const std::string& caption, const MessageBoxPicture& picture,
                            bool over_game, bool (&held_before)[4]) {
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
    MarkAsDialog(box_window_);
  } else {
    SDL_SetWindowTitle(box_window_, caption.c_str());
    SDL_SetWindowSize(box_window_, place.w, place.h);
    SDL_SetWindowPosition(box_window_, place.x, place.y);
  }
  SDL_Window* box = box_window_;
  // The closing keys down before the box shows: the server repeats a held key as new presses,
  // the first of them unmarked as a repeat when SDL never saw the key go down.
  for (int i = 0; i < kClosingKeyCount; ++i) {
    held_before[i] = KeyDownOnServer(box, kClosingKeys[i]);
  }
  if (over_game) SDL_SetWindowModalFor(box, window_);
  SDL_ShowWindow(box);
  // A frame the window manager put round the box must be on the screen too.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(box, &top, &left, &bottom, &right) == 0 && top + left > 0) {
    const SDL_Rect framed = MessageBoxPlace(place.w + left + right, place.h + top + bottom);
    SDL_SetWindowPosition(box, framed.x + left, framed.y + top);
  }
  if (ShowPicture(box, picture)) return true;
  SDL_HideWindow(box);
  return false;
}

void SdlHost::RunBox(const MessageBoxPicture (&pictures)[2], bool (&held_before)[4]) {
  // What is meant for the box never reaches the game: key presses and button presses anywhere,
  // and the pointer's moves, are dropped. Releases of what the game holds down go on to it, and
  // so do its window's own events (focus, moves, its close button), which it takes once the box
  // is closed.
  SDL_Window* box = box_window_;
  const Uint32 box_id = SDL_GetWindowID(box);
  const Uint32 game_id = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
  // A closing key closes the box on its release, when it went down on the box: not a key held
  // from before the box opened, until it has come up.
  SDL_Keycode key_pressed = SDLK_UNKNOWN;
  bool button_held = false;  // the left button went down on OK and is still down
  bool drawn_pressed = false;
  // The box is to be brought to the front with the keyboard: as it opens, and whenever the game's
  // window is clicked, restored or given the keyboard (a disabled owner hands them to its box).
  bool keyboard_wanted = true;
  bool closed = false;
  while (!closed) {
    if (keyboard_wanted && GiveKeyboardOnceViewable(box)) keyboard_wanted = false;
    SDL_Event e;
    // Until the window manager has shown the box, it is looked at again soon.
    if (SDL_WaitEventTimeout(&e, keyboard_wanted ? 10 : 100) == 0) continue;
    switch (e.type) {
      case SDL_QUIT:
        TranslateEvent(e);  // the game's close request, and no further box
        closed = true;
        break;
      case SDL_KEYDOWN: {
        const int k = ClosingKeyIndex(e.key.keysym.sym);
        if (e.key.windowID == box_id && k >= 0 && !held_before[k]) {
          key_pressed = e.key.keysym.sym;
        }
        break;
      }
      case SDL_KEYUP: {
        const int k = ClosingKeyIndex(e.key.keysym.sym);
        if (k >= 0) held_before[k] = false;
        closed = e.key.windowID == box_id && key_pressed != SDLK_UNKNOWN &&
                 e.key.keysym.sym == key_pressed;
        PassReleaseToGame(e);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == box_id && e.button.button == SDL_BUTTON_LEFT &&
            pictures[0].button.Contains(e.button.x, e.button.y)) {
          button_held = true;
        } else if (e.button.windowID == game_id) {
          keyboard_wanted = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID == box_id && e.button.button == SDL_BUTTON_LEFT && button_held) {
          button_held = false;
          closed = pictures[0].button.Contains(e.button.x, e.button.y);
        }
        PassReleaseToGame(e);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID == box_id) {
          switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
              closed = true;
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              // A box nobody sees would leave the game waiting behind it.
              SDL_RestoreWindow(box);
              keyboard_wanted = true;
              break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              // The window's surface may be new (a first configure under Wayland): drawn whole.
              ShowPicture(box, pictures[drawn_pressed ? 1 : 0]);
              break;
            default:
              break;
          }
          break;
        }
        if (e.window.windowID == game_id) {
          switch (e.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
              ShowLastFrame();
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
              keyboard_wanted = true;
              break;
            default:
              break;
          }
        }
        TranslateEvent(e);
        break;
      default:
        break;
    }
    // OK shows held down while the button is held on it, as a desktop's buttons do.
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const bool pressed =
        !closed && button_held && SDL_GetMouseFocus() == box && pictures[0].button.Contains(x, y);
    if (pressed != drawn_pressed) {
      drawn_pressed = pressed;
      ShowPicture(box, pictures[pressed ? 1 : 0]);
    }
  }
}

}  // namespace platform
