// What the message box asks of the X server beyond SDL: the keyboard for a window once it is
// viewable, the dialog's hints to the window manager, the game window's exposed parts painted
// while it draws nothing, and the keyboard's own state.
//
// A request that a window manager can make fail (giving the keyboard to a window it is framing,
// and so has unmapped for a moment) is made with the server's errors caught here, as toolkits do:
// SDL's own handler would end the program, or hang it when the error comes inside another reply.
// Kept apart from the other host files: Xlib's names (None, Window, Status...) clash with the
// stand-in's.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/host_sdl.h"

namespace platform {

namespace {

struct XWindow {
  Display* display = nullptr;
  Window window = 0;
};

// The X display and window behind `window`; no display where SDL runs on another driver.
XWindow XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Runs `requests` with the server's errors ignored: the requests before are answered first (their
// errors still go where they went), and the server has answered these before the handler is put
// back.
template <typename Requests>
void WithErrorsCaught(Display* display, Requests requests) {
  XSync(display, False);
  XErrorHandler previous = XSetErrorHandler(IgnoreError);
  requests();
  XSync(display, False);
  XSetErrorHandler(previous);
}

Atom AtomOf(Display* display, const char* name) { return XInternAtom(display, name, False); }

}  // namespace

bool GiveKeyboardOnceViewable(SDL_Window* window) {
  const XWindow x = XWindowOf(window);
  if (x.display == nullptr) {
    // Elsewhere (Wayland) the compositor gives the keyboard to the window it activates.
    SDL_RaiseWindow(window);
    return true;
  }
  bool viewable = false;
  WithErrorsCaught(x.display, [&] {
    XWindowAttributes attributes;
    viewable = XGetWindowAttributes(x.display, x.window, &attributes) != 0 &&
               attributes.map_state == IsViewable;
  });
  if (!viewable) return false;
  // Raised and activated through the window manager where one runs (_NET_ACTIVE_WINDOW), and
  // given the keyboard directly for a desktop without one, which nobody else would give it.
  SDL_RaiseWindow(window);
  WithErrorsCaught(x.display, [&] {
    XSetInputFocus(x.display, x.window, RevertToParent, CurrentTime);
  });
  return true;
}

void MarkAsDialog(SDL_Window* box) {
  const XWindow x = XWindowOf(box);
  if (x.display == nullptr) return;
  Display* d = x.display;
  // A dialog: window managers keep it above its owner, full screen or not, and offer no minimise.
  const Atom dialog = AtomOf(d, "_NET_WM_WINDOW_TYPE_DIALOG");
  XChangeProperty(d, x.window, AtomOf(d, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  // Modal, beside the states SDL set (above the rest).
  const Atom modal = AtomOf(d, "_NET_WM_STATE_MODAL");
  XChangeProperty(d, x.window, AtomOf(d, "_NET_WM_STATE"), XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(&modal), 1);
  // For window managers that read Motif's hints: moved and closed only; a border, a title and
  // its menu, no minimise or maximise button.
  constexpr long kFunctions = 1L << 0, kDecorations = 1L << 1;
  constexpr long kMove = 1L << 2, kClose = 1L << 5;
  constexpr long kBorder = 1L << 1, kTitle = 1L << 3, kMenu = 1L << 4;
  const long hints[5] = {kFunctions | kDecorations, kMove | kClose, kBorder | kTitle | kMenu, 0, 0};
  const Atom motif = AtomOf(d, "_MOTIF_WM_HINTS");
  XChangeProperty(d, x.window, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  XFlush(d);
}

void PaintExposuresBlack(SDL_Window* window, bool on) {
  const XWindow x = XWindowOf(window);
  if (x.display == nullptr) return;
  if (on) {
    XSetWindowBackground(x.display, x.window, BlackPixel(x.display, DefaultScreen(x.display)));
  } else {
    XSetWindowBackgroundPixmap(x.display, x.window, None);
  }
  XFlush(x.display);
}

bool KeyDownOnServer(SDL_Window* window, SDL_Keycode key) {
  const XWindow x = XWindowOf(window);
  if (x.display == nullptr) return false;
  KeySym symbol = NoSymbol;
  switch (key) {
    case SDLK_RETURN: symbol = XK_Return; break;
    case SDLK_KP_ENTER: symbol = XK_KP_Enter; break;
    case SDLK_SPACE: symbol = XK_space; break;
    case SDLK_ESCAPE: symbol = XK_Escape; break;
    default: return false;
  }
  const KeyCode code = XKeysymToKeycode(x.display, symbol);
  if (code == 0) return false;
  char keys[32];
  XQueryKeymap(x.display, keys);
  return (keys[code / 8] & (1 << (code % 8))) != 0;
}

}  // namespace platform
