// A start of the program (SDL host, least game) whose start-up reports three errors, as missing
// files do: three error boxes, one after another, while the assets load. It prints "box" as each
// box is asked for and "closed" when it returns; then, half a second into the title, the key
// presses and releases the game was handed, whether Enter, Space or Esc reads as held and whether
// the game is active, and quits as Esc does. "ended" follows with the shutdown's flag when WinMain
// has returned. With --crowd-the-ring, the game's window is moved a hundred times and a key the game
// holds comes up while the first box is up.
#include <cstdio>
#include <cstring>

#include "engine/el_draw.h"
#include "engine/profile.h"
#include "engine/shell.h"
#include "platform/host_sdl.h"
#include "platform/kernel32.h"
#include "platform/user32.h"
#include "platform/winmm.h"
#include "tests/stub_game/stub_game.h"

namespace {

class ProbeHost : public platform::SdlHost {
 public:
  using SdlHost::SdlHost;
  int releases = 0;  // key releases handed to the game
  bool PollEvent(platform::HostEvent& e) override {
    if (!SdlHost::PollEvent(e)) return false;
    releases += e.kind == platform::HostEvent::KeyUp;
    return true;
  }
  void MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    std::printf("box\n");
    std::fflush(stdout);
    SdlHost::MessageBox(text, caption, style);
    std::printf("closed\n");
    std::fflush(stdout);
  }
};

const char* Held(int vk) { return (GetKeyState(vk) & 0x8000) != 0 ? "held" : "up"; }

// Hands the game Z held down, then queues what a window manager and the player could send while
// the first box is up: a hundred moves of the game's window, then Z's release, which must still
// reach the game.
void QueueMovesAndARelease(ProbeHost& host) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(host.window());
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_z;
  SDL_PushEvent(&key);
  platform::HostEvent taken;
  while (host.PollEvent(taken) && !(taken.kind == platform::HostEvent::KeyDown && taken.vk == 'Z')) {
  }
  for (int i = 0; i < 100; ++i) {
    SDL_Event move{};
    move.type = SDL_WINDOWEVENT;
    move.window.windowID = key.key.windowID;
    move.window.event = SDL_WINDOWEVENT_MOVED;
    move.window.data1 = move.window.data2 = i;
    SDL_PushEvent(&move);
  }
  key.type = SDL_KEYUP;
  key.key.state = SDL_RELEASED;
  SDL_PushEvent(&key);
}

}  // namespace

int main(int argc, char** argv) {
  ProbeHost host(argc > 0 ? argv[0] : kProfile.program);
  platform::SetHost(&host);
  int presses = 0;
  uint32_t frames = 0;
  // --crowd-the-ring: the moves and the release queued before the first box.
  const bool crowd = argc > 1 && std::strcmp(argv[1], "--crowd-the-ring") == 0;
  stub_game::loadAllAssets = [&] {
    // The screen first, as the game's own loading has it: full screen, the display mode set.
    elDraw::Screen(kProfile.screenWidth, kProfile.screenHeight, kProfile.screenMode);
    if (crowd) QueueMovesAndARelease(host);
    ShowErrorMessage("elDraw::LoadObject", "BMPファイルを読み込めません");
    ShowErrorMessage("elSound::LoadObject", "WAVEリソースが見つかりません");
    ShowErrorMessage("elDraw::LoadObject", "BMPファイルを読み込めません");
    gGameState = 1;
    gPrevGameState = 0;
  };
  stub_game::handleKeyDown = [&](int) { ++presses; };
  uint32_t first = 0;
  stub_game::runTitle = [&] {
    // The 30th frame or later, once half a second has passed: the window system's focus events
    // after the boxes have arrived by then.
    if (++frames == 1) first = timeGetTime();
    if (frames < 30 || timeGetTime() - first < 500) return;
    std::printf("title: %d key presses, %d releases, Enter %s, Space %s, Esc %s, active %d\n",
                presses, host.releases, Held(VK_RETURN), Held(VK_SPACE), Held(VK_ESCAPE),
                gAppActive);
    std::fflush(stdout);
    ShutdownApplication();
    PostQuitMessage(0);
  };
  const int result = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWDEFAULT);
  std::printf("ended, shutdown %d\n", gShutdownDone);
  std::fflush(stdout);
  platform::SetHost(nullptr);
  return result;
}
