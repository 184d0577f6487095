// What the message box asks of the X server beyond SDL: its window shown and taken away without
// waiting for the window manager, the keyboard for a window once it is viewable, the dialog's hints
// to the window manager, the game window's exposed parts painted while it draws nothing, and the
// keyboard's own state.
//
// SDL's own show and restore wait, with no limit, for the window to be mapped, and its hide for it
// to be unmapped; a window manager maps nothing while the window belongs to another workspace, is
// rolled up or its owner is minimised, and the program would hang there, deaf even to SIGTERM. Here
// each such request is made and the caller goes on: its loop looks again.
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

#include <iterator>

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

// The states the box asks for: above the rest (as SDL writes it for an always-on-top window) and
// modal.
constexpr const char* kDialogStates[] = {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_MODAL"};

// Whether `window`'s _NET_WM_STATE holds `state`.
bool HasState(Display* d, Window window, Atom state) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(d, window, AtomOf(d, "_NET_WM_STATE"), 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == state;
  }
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

void AskToShow(SDL_Window* window) {
  const XWindow x = XWindowOf(window);
  if (x.display == nullptr) {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) {
      SDL_RestoreWindow(window);
    } else {
      SDL_ShowWindow(window);
    }
    return;
  }
  // A map request: the window manager shows the window, or brings it back from its icon, when it
  // will. SDL learns of it from the MapNotify, in its turn among the events.
  XMapRaised(x.display, x.window);
  XFlush(x.display);
}

void Withdraw(SDL_Window* window) {
  const XWindow x = XWindowOf(window);
  if (x.display == nullptr) {
    SDL_HideWindow(window);
    return;
  }
  // Unmapped at once by the server whatever the window manager does; its UnmapNotify comes to
  // SDL among the other events.
  XWithdrawWindow(x.display, x.window, DefaultScreen(x.display));
  XFlush(x.display);
}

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
  // SDL raises only a window it has seen mapped: the MapNotify read with the answer above is
  // taken first.
  SDL_PumpEvents();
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
  // Above the rest and modal, written whole: a window manager takes a withdrawn window's states
  // away, so the box's next showing would otherwise have none.
  Atom states[std::size(kDialogStates)];
  for (size_t i = 0; i < std::size(kDialogStates); ++i) states[i] = AtomOf(d, kDialogStates[i]);
  XChangeProperty(d, x.window, AtomOf(d, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states), std::size(kDialogStates));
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

void KeepDialogState(SDL_Window* box) {
  const XWindow x = XWindowOf(box);
  if (x.display == nullptr) return;
  Display* d = x.display;
  for (const char* name : kDialogStates) {
    const Atom state = AtomOf(d, name);
    if (HasState(d, x.window, state)) continue;
    // A shown window's states are the window manager's: asked for as the desktop standard has it.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = x.window;
    e.xclient.message_type = AtomOf(d, "_NET_WM_STATE");
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // add
    e.xclient.data.l[1] = static_cast<long>(state);
    e.xclient.data.l[3] = 1;  // from an application
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
  }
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

bool HasKeyboardFocus(SDL_Window* window) {
  const XWindow x = XWindowOf(window);
  if (x.display == nullptr) return false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(x.display, &focus, &revert);
  return focus == x.window;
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
