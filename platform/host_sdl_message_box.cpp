// SdlHost's message box: a small window of the program's own, showing the picture the stand-in
// draws (the text in the game's Japanese face, whatever fonts and locale the desktop has), above
// every other window, modal until Enter, Space, Esc, a click on OK or the window's close button
// closes it. The system's request to end the program (SIGTERM, or SIGINT from a terminal) closes it
// too: SDL turns the signal into a quit event, which the box's own event loop sees.
//
// Nothing here waits on the window manager: the box is asked to be shown and its loop goes on, so
// a box the window manager keeps hidden (on another workspace, rolled up, its owner minimised)
// still hears the system's quit, and is brought to the front once the player turns to the game.
#include <algorithm>
#include <iterator>

#include "platform/host_sdl.h"
#include "platform/message_box_picture.h"

namespace platform {

namespace {

// The keys that close the box, in the order of the box's held-before flags.
constexpr SDL_Keycode kClosingKeys[] = {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE, SDLK_ESCAPE};
constexpr int kClosingKeyCount = static_cast<int>(std::size(kClosingKeys));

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

// One box while it is up.
struct SdlHost::BoxLoop {
  SdlHost& host;
  // The box as it stands, and with OK held down.
  const MessageBoxPicture pictures[2];
  SDL_Window* window = nullptr;
  Uint32 box_id = 0;
  Uint32 game_id = 0;
  // The closing keys that were down on the keyboard before the box showed: the server repeats a
  // held key as new presses, the first of them unmarked as a repeat when SDL never saw it go down.
  // Such a key closes nothing until the keyboard has it up.
  bool held_before[kClosingKeyCount] = {};
  // A closing key that went down on the box: the box closes on its release.
  SDL_Keycode key_pressed = SDLK_UNKNOWN;
  bool button_held = false;  // the left button went down on OK and is still down
  bool drawn_pressed = false;
  // The box is to come to the front with the keyboard once it is viewable: as it opens, as it is
  // shown again, and when the player turns to the game (a disabled owner hands that to its box).
  bool keyboard_wanted = true;
  // Its place corrected for the frame the window manager put round it, which is known once shown.
  bool placed = false;
  bool closed = false;
  // The game's window's last focus change and last move while the box is up (type 0: none),
  // handed to the game when the box closes: one of each however many came, so that nothing it
  // receives meanwhile crowds a release the game waits for out of its ring.
  SDL_Event game_focus{};
  SDL_Event game_moved{};

  void TakeKey(const SDL_Event& e) {
    const int k = ClosingKeyIndex(e.key.keysym.sym);
    if (e.type == SDL_KEYDOWN) {
      if (k >= 0 && !held_before[k] && OnBox(e.key.windowID)) key_pressed = e.key.keysym.sym;
      return;
    }
    // SDL makes up a release of every key it saw down when the keyboard leaves a window: a
    // closing key is released when the keyboard itself has it up.
    const bool released = k < 0 || !KeyDownOnServer(window, e.key.keysym.sym);
    if (released && k >= 0) held_before[k] = false;
    closed = released && key_pressed != SDLK_UNKNOWN && e.key.keysym.sym == key_pressed &&
             OnBox(e.key.windowID);
    host.PassReleaseToGame(e);
  }

  // The box's picture as it stands, or with OK held down.
  void Draw() { ShowPicture(window, pictures[drawn_pressed ? 1 : 0]); }

  // Whether a key came to the box: SDL names the window with the keyboard, or none while it holds
  // a focus change back (for a moment after a full-screen window's return), when the X server's
  // keyboard focus tells.
  bool OnBox(Uint32 window_id) const {
    return window_id == box_id || (window_id == 0 && HasKeyboardFocus(window));
  }

  // With no event for a while: a key held from before may have come up while neither of the
  // program's windows had the keyboard.
  void LookAtHeldKeys() {
    for (int k = 0; k < kClosingKeyCount; ++k) {
      if (held_before[k]) held_before[k] = KeyDownOnServer(window, kClosingKeys[k]);
    }
  }

  void TakeButton(const SDL_Event& e) {
    const bool on_ok = e.button.windowID == box_id && e.button.button == SDL_BUTTON_LEFT &&
                       pictures[0].button.Contains(e.button.x, e.button.y);
    if (e.type == SDL_MOUSEBUTTONDOWN) {
      if (on_ok) {
        button_held = true;
      } else if (e.button.windowID == game_id) {
        TurnedToGame();
      }
      return;
    }
    if (e.button.windowID == box_id && e.button.button == SDL_BUTTON_LEFT && button_held) {
      button_held = false;
      closed = on_ok;
    }
    host.PassReleaseToGame(e);
  }

  // The player turned to the game: the box comes to the front with the keyboard, asked back first
  // where the window manager keeps it hidden (minimised with or without its owner).
  void TurnedToGame() {
    keyboard_wanted = true;
    AskToShow(window);
  }

  void TakeBoxWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        closed = true;
        break;
      case SDL_WINDOWEVENT_SHOWN:
        // Shown at last, or again (the player back on its workspace, or restoring it).
        keyboard_wanted = true;
        if (!placed) placed = PlaceFramed();
        Draw();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The window's surface may be new (a first configure under Wayland): drawn whole.
        Draw();
        break;
      default:
        // Hidden by the window manager (another workspace, rolled up, minimised, the desktop
        // shown): left so until the player comes back to it or to the game.
        break;
    }
  }

  void TakeGameWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
        host.ShowLastFrame();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        game_focus = e;
        TurnedToGame();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        game_focus = e;
        break;
      case SDL_WINDOWEVENT_RESTORED:
        TurnedToGame();
        break;
      case SDL_WINDOWEVENT_MOVED:
        game_moved = e;
        break;
      case SDL_WINDOWEVENT_CLOSE:
        host.TranslateEvent(e);  // kept as a state, however many come
        break;
      default:
        break;
    }
  }

  // A frame the window manager put round the box must be on the screen too: true once its size
  // is known and the box placed for it.
  bool PlaceFramed() {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 || top + left <= 0) {
      return false;
    }
    const SDL_Rect framed = host.MessageBoxPlace(pictures[0].width + left + right,
                                                 pictures[0].height + top + bottom);
    SDL_SetWindowPosition(window, framed.x + left, framed.y + top);
    return true;
  }
};

void SdlHost::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
  // The system asked the program to end: no box holds the ending up. Without a display that
  // shows one there is no box (nobody could close it); the line on standard error stands.
  if (quit_requested_ || !display_failure_.empty() ||
      DriverShowsNothing(SDL_GetCurrentVideoDriver())) {
    return;
  }
  BoxLoop box{*this,
              {DrawMessageBox(caption, text, style, false),
               DrawMessageBox(caption, text, style, true)}};
  // The game's window is the box's owner while the program shows it, whether or not the window
  // manager does just now (SDL marks a window it unmapped minimised as well as hidden).
  const bool over_game =
      window_ != nullptr &&
      (SDL_GetWindowFlags(window_) & (SDL_WINDOW_SHOWN | SDL_WINDOW_MINIMIZED)) != 0;
  // The pointer shows over the box even where the game hides it.
  const int cursor_shown = SDL_ShowCursor(SDL_QUERY);
  SDL_ShowCursor(SDL_ENABLE);
  // The game draws no frame while the box is up: what the box or others expose of its window
  // is shown black at once, then its last frame again.
  if (over_game) PaintExposuresBlack(window_, true);
  if (OpenBoxWindow(caption, over_game, box)) {
    RunBox(box);
    Withdraw(box_window_);
    // What the game's window went through meanwhile, as its last state.
    for (const SDL_Event* e : {&box.game_moved, &box.game_focus}) {
      if (e->type != 0) TranslateEvent(*e);
    }
    // The keyboard back to the game's window (on a desktop without a window manager nobody else
    // gives it back), where it is shown.
    if (over_game && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) == 0) {
      GiveKeyboardOnceViewable(window_);
    }
  }
  if (over_game) PaintExposuresBlack(window_, !frame_shown_);
  SDL_ShowCursor(cursor_shown);
}

bool SdlHost::OpenBoxWindow(const std::string& caption, bool over_game, BoxLoop& box) {
  const SDL_Rect place = MessageBoxPlace(box.pictures[0].width, box.pictures[0].height);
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
  box.window = box_window_;
  box.box_id = SDL_GetWindowID(box_window_);
  box.game_id = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
  // Noted before the show: taken later, a quick press on the new box could read as held.
  for (int i = 0; i < kClosingKeyCount; ++i) {
    box.held_before[i] = KeyDownOnServer(box_window_, kClosingKeys[i]);
  }
  if (over_game) SDL_SetWindowModalFor(box_window_, window_);
  // Before every showing: a window manager forgets a withdrawn window's states.
  MarkAsDialog(box_window_);
  AskToShow(box_window_);
  if (ShowPicture(box_window_, box.pictures[0])) return true;
  Withdraw(box_window_);
  return false;
}

void SdlHost::RunBox(BoxLoop& box) {
  // What is meant for the box never reaches the game: key presses and button presses anywhere,
  // and the pointer's moves, are dropped. Releases of what the game holds down go on to it, and
  // so do its window's own events (as their last state) once the box is closed.
  while (!box.closed) {
    // A box that has the keyboard already asks nothing more of the window manager: an activation
    // still on its way when the player turns to another workspace would bring them back.
    if (box.keyboard_wanted &&
        (HasKeyboardFocus(box.window) || GiveKeyboardOnceViewable(box.window))) {
      box.keyboard_wanted = false;
      KeepDialogState(box.window);
    }
    // Until a shown box is viewable (a window manager framing it), it is looked at again soon.
    const bool mapped = (SDL_GetWindowFlags(box.window) & SDL_WINDOW_SHOWN) != 0;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, box.keyboard_wanted && mapped ? 10 : 100) == 0) {
      box.LookAtHeldKeys();
      // The still picture shown again whenever nothing happens: a compositing window manager
      // that was still taking the window in when it was drawn would otherwise show it black.
      box.Draw();
      continue;
    }
    switch (e.type) {
      case SDL_QUIT:
        TranslateEvent(e);  // the game's close request, and no further box
        box.closed = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        box.TakeKey(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        box.TakeButton(e);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID == box.box_id) {
          box.TakeBoxWindowEvent(e);
        } else if (e.window.windowID == box.game_id) {
          box.TakeGameWindowEvent(e);
        }
        break;
      default:
        break;
    }
    // OK shows held down while the button is held on it, as a desktop's buttons do.
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const bool pressed = !box.closed && box.button_held && SDL_GetMouseFocus() == box.window &&
                         box.pictures[0].button.Contains(x, y);
    if (pressed != box.drawn_pressed) {
      box.drawn_pressed = pressed;
      box.Draw();
    }
  }
}

}  // namespace platform
