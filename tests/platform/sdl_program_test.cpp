// The SDL programs started as the system starts them: where no display can be opened, and with
// error boxes at their start-up, closed by their keys or by the system's request to end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Which of a started program's standard output and error are kept (read through pipes); the
// others go to /dev/null.
enum Keep { kKeepNone = 0, kKeepOut = 1, kKeepErr = 2, kKeepBoth = 3 };

// A program started and watched: what it wrote, its end. One still running when it goes out of
// scope is sent `end_signal` and waited for.
struct Child {
  pid_t pid = -1;
  int out = -1;  // read ends of its standard output and error; -1 once at their end, or not kept
  int err = -1;
  std::string seen_out;
  std::string seen_err;
  int code = -1;  // exit code once it ended (128 + signal when a signal ended it)
  int end_signal = SIGKILL;

  // Starts argv[0] (a path, or a name looked for on the test's PATH) with only the environment
  // `env` and the two quit signals at their defaults, as from a terminal (whatever ignores them
  // here); the outputs in `keep` are kept, the others go to /dev/null.
  Child(std::vector<std::string> argv, std::vector<std::string> env, int keep = kKeepBoth);
  Child(Child&& c) noexcept
      : pid(std::exchange(c.pid, -1)), out(std::exchange(c.out, -1)),
        err(std::exchange(c.err, -1)), seen_out(std::move(c.seen_out)),
        seen_err(std::move(c.seen_err)), code(c.code), end_signal(c.end_signal) {}
  ~Child() { End(end_signal); }

  // Sends `signal` to it if it is still running and waits for its end; one still running 5 s later
  // is killed (a window manager can deadlock in its own SIGTERM handler).
  void End(int signal) {
    if (pid > 0 && code < 0) {
      kill(pid, signal);
      int status = 0;
      for (int tenth = 0; tenth < 50 && code < 0; ++tenth) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
          Ended(status);
        } else {
          usleep(100000);
        }
      }
      if (code < 0) {
        kill(pid, SIGKILL);
        if (waitpid(pid, &status, 0) == pid) Ended(status);
      }
    }
    for (int* fd : {&out, &err}) {
      if (*fd >= 0) close(std::exchange(*fd, -1));
    }
  }
  void Ended(int status) {
    code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // Reads what it writes until `done` holds or `ms` have passed; false on the time running out.
  template <typename Done>
  bool ReadUntil(int ms, Done done) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
      if (poll(p, 2, static_cast<int>(std::min<long long>(left, 10))) > 0) {
        char buf[512];
        for (int i = 0; i < 2; ++i) {
          if ((p[i].revents & (POLLIN | POLLHUP)) == 0) continue;
          const ssize_t n = read(p[i].fd, buf, sizeof buf);
          if (n > 0) (i == 0 ? seen_out : seen_err).append(buf, static_cast<size_t>(n));
          if (n == 0) close(std::exchange(i == 0 ? out : err, -1));
        }
      }
      int status = 0;
      if (pid > 0 && code < 0 && waitpid(pid, &status, WNOHANG) == pid) Ended(status);
    }
    return true;
  }

  // Waits up to `ms` for it to end, keeping what it wrote; one still running is killed. Its exit
  // code, or -1 when it had to be killed.
  int Finish(int ms) {
    if (!ReadUntil(ms, [&] { return code >= 0; })) {
      End(SIGKILL);
      return -1;
    }
    // What it wrote just before it ended.
    ReadUntil(50, [&] { return out < 0 && err < 0; });
    return code;
  }
  bool Running() const { return pid > 0 && code < 0; }
  // Whether its standard output so far starts with `text`.
  bool Wrote(const std::string& text) const { return seen_out.compare(0, text.size(), text) == 0; }
};

// A server of the test's own (Xvfb, a window manager, weston): asked to end (SIGTERM) and waited
// for when it goes out of scope.
struct Server : Child {
  Server(std::vector<std::string> argv, std::vector<std::string> env, int keep = kKeepNone)
      : Child(std::move(argv), std::move(env), keep) {
    end_signal = SIGTERM;
  }
};

Child::Child(std::vector<std::string> argv, std::vector<std::string> env, int keep) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int write_ends[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {
    int fds[2];
    if ((keep & (1 << i)) == 0 || pipe2(fds, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_addopen(&actions, i + 1, "/dev/null", O_WRONLY, 0);
      continue;
    }
    (i == 0 ? out : err) = fds[0];
    write_ends[i] = fds[1];
    posix_spawn_file_actions_adddup2(&actions, fds[1], i + 1);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t quit_signals;
  sigemptyset(&quit_signals);
  sigaddset(&quit_signals, SIGTERM);
  sigaddset(&quit_signals, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &quit_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args, envp;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  for (const int fd : write_ends) {
    if (fd >= 0) close(fd);
  }
}

// Asks `found` every 20 ms for up to `ms`; whether it held.
template <typename Found>
bool WaitFor(int ms, Found found) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!found()) {
    if (Clock::now() >= end) return false;
    usleep(20000);
  }
  return true;
}

// A directory of the test's own under /tmp (path "" if none could be made), removed with the test:
// the programs' XDG_RUNTIME_DIR, so that nothing running elsewhere on the machine holds their
// single-instance lock or a Wayland socket of the same name.
struct RuntimeDir {
  std::string path;
  RuntimeDir() {
    char pattern[] = "/tmp/morv-run-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path = pattern;
  }
  ~RuntimeDir() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
};

// Started with neither DISPLAY nor WAYLAND_DISPLAY, and SDL left to choose its video driver, as
// over a remote shell: the program cannot open its window, says why on one line with SDL's reason
// and ends unsuccessful at once, instead of running its frames into nothing.
TEST(SdlProgram, WithoutADisplayTheProgramSaysWhyAndFails) {
  const std::string program = std::string(MORV_PROGRAM_DIR) + "/morventica-w480";
  if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "program not built";
  const RuntimeDir runtime;
  ASSERT_FALSE(runtime.path.empty());
  Child c({program}, {"XDG_RUNTIME_DIR=" + runtime.path, "SDL_AUDIODRIVER=dummy"});
  ASSERT_GT(c.pid, 0);
  EXPECT_EQ(c.Finish(5000), 1) << c.seen_err;
  EXPECT_EQ(c.seen_out, "");
  const std::string prefix = "morventica-w480: cannot open a window: ";
  EXPECT_EQ(c.seen_err.rfind(prefix, 0), 0u) << c.seen_err;
  EXPECT_EQ(std::count(c.seen_err.begin(), c.seen_err.end(), '\n'), 1) << c.seen_err;
  EXPECT_GT(c.seen_err.size(), prefix.size() + 1) << "SDL's reason follows";
  EXPECT_TRUE(!c.seen_err.empty() && c.seen_err.back() == '\n') << c.seen_err;
}

const std::string kProbe = std::string(MORV_PROGRAM_DIR) + "/morv_box_probe";

// The probe's environment: `more` and its runtime directory, no sound. The display's own libraries
// (D-Bus, through SDL) keep a little memory to the end, which a leak check in the sanitizer build
// would report as the probe's: memory errors still end it.
std::vector<std::string> ProbeEnv(const RuntimeDir& runtime, std::vector<std::string> more) {
  more.insert(more.end(), {"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + runtime.path,
                           "ASAN_OPTIONS=detect_leaks=0"});
  return more;
}

// With SDL's dummy video driver no window is seen, so no box could be answered: each box is left
// out (its line on standard error stands) and the program goes on as after OK.
TEST(SdlProgram, WhereNoWindowIsSeenTheBoxesAreLeftOutAndTheProgramGoesOn) {
  if (access(kProbe.c_str(), X_OK) != 0) GTEST_SKIP() << "probe program not built";
  const RuntimeDir runtime;
  ASSERT_FALSE(runtime.path.empty());
  Child c({kProbe}, ProbeEnv(runtime, {"SDL_VIDEODRIVER=dummy"}));
  ASSERT_GT(c.pid, 0);
  EXPECT_EQ(c.Finish(5000), 0) << c.seen_out << c.seen_err;
  EXPECT_EQ(c.seen_out,
            "box\nclosed\nbox\nclosed\nbox\nclosed\n"
            "title: 0 key presses, 0 releases, Enter up, Space up, Esc up, active 1\n"
            "ended, shutdown 1\n");
  EXPECT_EQ(c.seen_err,
            "エラー発生: elDraw::LoadObject : BMPファイルを読み込めません\n"
            "エラー発生: elSound::LoadObject : WAVEリソースが見つかりません\n"
            "エラー発生: elDraw::LoadObject : BMPファイルを読み込めません\n");
}

// Whether `name` is a program on the PATH.
bool OnPath(const std::string& name) {
  std::istringstream dirs(getenv("PATH") != nullptr ? getenv("PATH") : "/usr/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// An X display of the test's own (Xvfb), with a runtime directory: the servers started on it (a
// window manager, weston) and the commands run on it get its DISPLAY and that directory. It ends
// with the test, after the servers the test holds.
struct TestDisplay {
  RuntimeDir runtime;
  std::optional<Server> xvfb;
  int number = -1;

  // Starts Xvfb with one screen of `screen` ("800x600x24") on a number it picks; false if it did
  // not start. It keeps running between clients (-noreset): a server that resets as its last
  // client leaves refuses a program connecting in that moment.
  bool Start(const std::string& screen) {
    if (runtime.path.empty()) return false;
    // It writes the number on its standard output (-displayfd 1) and closes it.
    Server& server = xvfb.emplace(Server({"Xvfb", "-displayfd", "1", "-screen", "0", screen,
                                          "-nolisten", "tcp", "-noreset"},
                                         {}, kKeepOut));
    server.ReadUntil(10000, [&] { return server.out < 0; });
    if (server.seen_out.find('\n') == std::string::npos) return false;
    number = std::stoi(server.seen_out);
    return true;
  }
  std::string Display() const { return "DISPLAY=:" + std::to_string(number); }
  // The runtime directory is the home of what runs on the display too (a window manager's
  // settings).
  std::vector<std::string> Env() const {
    return {Display(), "XDG_RUNTIME_DIR=" + runtime.path, "HOME=" + runtime.path};
  }

  // Starts a server on the display, its output dropped, and waits up to 10 s for `ready`; one
  // that is not ready by then is ended (check with Running()).
  template <typename Ready>
  Server Serve(std::vector<std::string> argv, Ready ready) {
    Server s(std::move(argv), Env());
    if (s.pid > 0 && !WaitFor(10000, ready)) s.End(SIGTERM);
    return s;
  }
  // weston on the display, `width` x `height`, its Wayland socket `socket` in the runtime
  // directory; ready once the socket is there.
  Server Weston(const std::string& socket, int width, int height) {
    return Serve({"weston", "--backend=x11-backend.so", "--socket=" + socket,
                  "--width=" + std::to_string(width), "--height=" + std::to_string(height)},
                 [&] { return std::filesystem::exists(runtime.path + "/" + socket); });
  }
  // A window manager on the display, ready once it names itself on the root window as its
  // desktop standard asks.
  Server WindowManager(std::vector<std::string> argv) {
    return Serve(std::move(argv), [&] {
      return Read({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") !=
             std::string::npos;
    });
  }
  // What a command run on the display prints on its standard output, its lines' ends kept.
  std::string Read(std::vector<std::string> argv) {
    Child c(std::move(argv), Env(), kKeepOut);
    c.Finish(10000);
    return c.seen_out;
  }
};

// The processes the program's main thread started.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> out;
  pid_t p;
  while (list >> p) out.push_back(p);
  return out;
}

const std::string kBoxes = "box\nclosed\nbox\nclosed\nbox\nclosed\n";
// What the probe writes when its boxes were closed by their keys and no key reached the game.
const std::string kBoxesThenTitle =
    kBoxes + "title: 0 key presses, 0 releases, Enter up, Space up, Esc up, active 1\n" +
    "ended, shutdown 1\n";

// The probe program (tests/programs/morv_box_probe.cpp) on an X server of the test's own: three
// error boxes at its start-up, then half a second of title frames.
class BoxProbe : public ::testing::Test {
 protected:
  TestDisplay x;
  bool have_xdotool = false;

  void Start(const std::string& screen) {
    if (access(kProbe.c_str(), X_OK) != 0) GTEST_SKIP() << "probe program not built";
    if (!OnPath("Xvfb")) GTEST_SKIP() << "no Xvfb to show the box on";
    have_xdotool = OnPath("xdotool");
    ASSERT_TRUE(x.Start(screen));
  }
  // The probe on the display, in `locale` ("" for none).
  Child Run(const std::string& locale) {
    std::vector<std::string> more = {x.Display()};
    if (!locale.empty()) more.push_back("LANG=" + locale);
    return Child({kProbe}, ProbeEnv(x.runtime, more));
  }
  std::string Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return x.Read(args);
  }
  // Waits for the probe's next box to show and take the keyboard (up to 10 s); false if it did
  // not: a key pressed before then would go elsewhere, as it would for a person. `seen` is what
  // the probe has written so far, "box" added.
  bool NextBoxHasTheKeyboard(Child& c, std::string& seen) {
    seen += "box\n";
    return c.ReadUntil(10000, [&] { return c.seen_out == seen; }) && BoxHasTheKeyboard();
  }
  // Waits up to 5 s for the window with the focus to be the box, shown (not the last box's window,
  // hidden); false if it does not come.
  bool BoxHasTheKeyboard() {
    return WaitFor(5000, [&] {
      const std::string id = Focused();
      return !id.empty() && Xdotool({"getwindowname", id}) == "エラー発生\n" &&
             x.Read({"xwininfo", "-id", id}).find("IsViewable") != std::string::npos;
    });
  }
  // The window with the keyboard focus, or the first one named `name`: its id, "" for none.
  std::string Focused() { return FirstLine(Xdotool({"getwindowfocus"})); }
  std::string Named(const std::string& name) {
    return FirstLine(Xdotool({"search", "--name", name}));
  }
  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
  // Closes with Enter the box up (`seen` ends with "box") and each the probe has still to show,
  // pressed once the box has the keyboard; false at the first that does not show, take the
  // keyboard or close.
  bool CloseTheBoxesWithEnter(Child& c, std::string& seen) {
    while (seen.size() < kBoxes.size()) {
      const bool up = seen.size() >= 4 && seen.compare(seen.size() - 4, 4, "box\n") == 0;
      if (!up && !NextBoxHasTheKeyboard(c, seen)) return false;
      Xdotool({"key", "Return"});
      seen += "closed\n";
      if (!c.ReadUntil(5000, [&] { return c.Wrote(seen); })) return false;
    }
    return true;
  }
  // fluxbox on the display, with no wallpaper: the helper that sets it would open a message window
  // of its own here.
  Server Fluxbox() {
    std::filesystem::create_directories(x.runtime.path + "/.fluxbox");
    std::ofstream(x.runtime.path + "/.fluxbox/overlay") << "background: none\n";
    return x.WindowManager({"fluxbox"});
  }
  // Closes the box up and those after it with Enter: the probe then runs its title with no key
  // handed to the game and ends with 0.
  void CloseTheRestAndEnd(Child& c, std::string& seen) {
    EXPECT_TRUE(CloseTheBoxesWithEnter(c, seen)) << c.seen_out;
    EXPECT_EQ(c.Finish(5000), 0) << c.seen_err;
    EXPECT_EQ(c.seen_out, kBoxesThenTitle);
  }
  // The shown window whose title (its UTF-8 name) is `title`, looked for up to 5 s; "" if none.
  std::string WindowTitled(const std::string& title) {
    std::string found;
    WaitFor(5000, [&] {
      std::istringstream ids(Xdotool({"search", "--onlyvisible", "--class", "morv_box_probe"}));
      for (std::string id; ids >> id;) {
        if (Xdotool({"getwindowname", id}) == title + "\n") {
          found = id;
          return true;
        }
      }
      return false;
    });
    return found;
  }
};

// On an 800 x 600 screen each box opens centred on the game's window, wholly on the screen, titled
// with its caption and with the keyboard. Enter, Space and Esc close the three boxes in turn, and
// none of them reaches the game: it has been handed no key press and reads none as held when its
// frames run on. A key held from before a box opened closes none on its release: Enter held down
// since before the program started (the server repeats it meanwhile), or since the box before.
TEST_F(BoxProbe, TheBoxOpensOnTheScreenWithTheKeyboardAndItsKeysStayWithIt) {
  Start("800x600x24");
  if (!have_xdotool) GTEST_SKIP() << "no xdotool to press the keys";
  Xdotool({"keydown", "Return"});
  Child c = Run("C");
  ASSERT_GT(c.pid, 0);
  // The game's window is 360 x 480 (and its caption) in the middle of the screen; each box's
  // width is its message's.
  struct Expected {
    int x, width;
    // xdotool's commands, one after another: only the last closes the box
    std::vector<std::vector<std::string>> keys;
  };
  const Expected boxes[3] = {
      // Enter, held since the start, comes up after a second of repeats; Enter goes down and
      // stays down; Space closes the box.
      {170, 460, {{"sleep", "1"}, {"keyup", "Return"}, {"keydown", "Return"}, {"key", "space"}}},
      // Enter, down since the box before, comes up on this one.
      {162, 476, {{"keyup", "Return"}, {"key", "Return"}}},
      {170, 460, {{"key", "Escape"}}},
  };
  std::string seen = "";
  for (int i = 0; i < 3; ++i) {
    const Expected& box = boxes[i];
    seen += "box\n";
    ASSERT_TRUE(c.ReadUntil(10000, [&] { return c.seen_out == seen; }))
        << c.seen_out << c.seen_err;
    const std::string id = WindowTitled("エラー発生");
    ASSERT_FALSE(id.empty()) << "no window titled エラー発生 after: " << c.seen_out;
    EXPECT_EQ(Xdotool({"getwindowgeometry", "--shell", id}),
              "WINDOW=" + id + "\nX=" + std::to_string(box.x) + "\nY=253\nWIDTH=" +
                  std::to_string(box.width) + "\nHEIGHT=112\nSCREEN=0\n");
    EXPECT_EQ(Xdotool({"getwindowfocus"}), id + "\n");
    EXPECT_TRUE(ChildrenOf(c.pid).empty()) << "no process of its own shows the box";
    for (size_t k = 0; k < box.keys.size(); ++k) {
      if (k > 0) {
        c.ReadUntil(100, [] { return false; });
        EXPECT_EQ(c.seen_out, seen) << "box " << i << " closed by " << box.keys[k - 1][0] << " "
                                    << box.keys[k - 1][1];
      }
      Xdotool(box.keys[k]);
    }
    seen += "closed\n";
  }
  EXPECT_EQ(c.Finish(10000), 0) << c.seen_out << c.seen_err;
  EXPECT_EQ(c.seen_out, kBoxesThenTitle);
}

// The system asks the program to end (SIGTERM, or SIGINT from a terminal) while the first error
// box of its start-up is up: the box closes, the two after it are not shown, the shutdown runs and
// the program ends with 0 within a second, as Esc ends it. However many keys were pressed on the
// box before, the request is not lost.
TEST_F(BoxProbe, SystemQuitWhileTheErrorBoxIsUpEndsTheProgramInOrder) {
  Start("640x480x24");
  struct Case {
    int signal;
    int presses;  // of A on the box, before the signal
  };
  for (const Case& q : {Case{SIGTERM, 0}, Case{SIGINT, 0}, Case{SIGTERM, 70}}) {
    if (q.presses > 0 && !have_xdotool) GTEST_SKIP() << "no xdotool to press the keys";
    Child c = Run("");
    ASSERT_GT(c.pid, 0);
    std::string seen;
    if (q.presses > 0) {
      ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << c.seen_out << c.seen_err;
      std::vector<std::string> keys = {"key", "--delay", "5"};
      keys.insert(keys.end(), q.presses, "a");
      Xdotool(keys);
    } else {
      EXPECT_TRUE(c.ReadUntil(10000, [&] { return c.seen_out == "box\n"; }))
          << c.seen_out << c.seen_err;
      // A moment for the box to show.
      c.ReadUntil(300, [] { return false; });
    }
    kill(c.pid, q.signal);
    EXPECT_EQ(c.Finish(1000), 0) << "signal " << q.signal << " after " << q.presses
                                 << " presses\n" << c.seen_out << c.seen_err;
    EXPECT_EQ(c.seen_out, kBoxes + "ended, shutdown 1\n")
        << "signal " << q.signal << " after " << q.presses << " presses";
  }
}

// A window manager that frames windows as fluxbox does maps the box in steps: the keyboard asked
// for in between is refused with an X error, which must never end or hang the program. In ten
// starts each box shows, takes the keyboard and closes on Enter, and the game has the keyboard
// after them.
TEST_F(BoxProbe, UnderAFramingWindowManagerNoXErrorEndsTheProgram) {
  Start("800x600x24");
  if (!have_xdotool || !OnPath("fluxbox")) GTEST_SKIP() << "no xdotool or no fluxbox";
  const Server wm = Fluxbox();
  ASSERT_TRUE(wm.Running()) << "fluxbox did not start";
  for (int run = 0; run < 10; ++run) {
    Child c = Run("");
    std::string seen;
    EXPECT_TRUE(CloseTheBoxesWithEnter(c, seen)) << "run " << run << ": " << c.seen_out;
    EXPECT_EQ(c.Finish(5000), 0) << "run " << run << ": " << c.seen_err;
    EXPECT_EQ(c.seen_out, kBoxesThenTitle) << "run " << run;
    EXPECT_EQ(c.seen_err.find("X Error"), std::string::npos) << "run " << run << ": " << c.seen_err;
  }
}

// While the box is up, the game's window acts as a disabled owner: a click on it (here under jwm,
// which hands the keyboard to the window clicked) brings the keyboard back to the box, and Enter
// closes it. On the next box, forty clicks (each the game's focus gained and lost again) and then
// SIGTERM: the request to end is not lost behind them.
TEST_F(BoxProbe, AClickOnTheGameHandsTheKeyboardBackToTheBox) {
  Start("800x600x24");
  if (!have_xdotool || !OnPath("jwm")) GTEST_SKIP() << "no xdotool or no jwm";
  const Server wm = x.WindowManager({"jwm"});
  ASSERT_TRUE(wm.Running()) << "jwm did not start";
  Child c = Run("");
  std::string seen;
  ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << c.seen_out;
  // The game's window is framed in the middle of the screen; the box lies across its middle.
  Xdotool({"mousemove", "400", "150", "click", "1"});
  c.ReadUntil(300, [] { return false; });
  Xdotool({"key", "Return"});
  seen += "closed\n";
  ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << c.seen_out;
  Xdotool({"click", "--repeat", "40", "--delay", "50", "1"});
  kill(c.pid, SIGTERM);
  EXPECT_EQ(c.Finish(1000), 0) << c.seen_err;
  EXPECT_EQ(c.seen_out, kBoxes + "ended, shutdown 1\n");
}

// Over a full-screen game (the probe as the 800 x 600 program) the box stands above the game in the
// window manager's stacking (metacity keeps full-screen windows in a layer above others): the
// player sees it, not only the keyboard.
TEST_F(BoxProbe, OverAFullScreenGameTheBoxIsStackedAbove) {
  Start("800x600x24");
  const std::string probe = kProbe + "_800";
  if (access(probe.c_str(), X_OK) != 0) GTEST_SKIP() << "full-screen probe not built";
  if (!have_xdotool || !OnPath("metacity")) GTEST_SKIP() << "no xdotool or no metacity";
  const Server wm = x.WindowManager({"metacity"});
  ASSERT_TRUE(wm.Running()) << "metacity did not start";
  Child c({probe}, ProbeEnv(x.runtime, {x.Display()}));
  std::string seen;
  ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << c.seen_out;
  // Window ids as xprop writes them, each followed by a comma.
  const auto id = [&](std::vector<std::string> search) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx,", std::stoul(Xdotool(std::move(search))));
    return std::string(hex);
  };
  const std::string box = id({"getwindowfocus"});
  const std::string game = id({"search", "--name", "MORVENTICA"});
  EXPECT_NE(x.Read({"xprop", "-id", game.substr(0, game.size() - 1), "_NET_WM_STATE"})
                .find("_NET_WM_STATE_FULLSCREEN"),
            std::string::npos);
  std::string stacking = x.Read({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});  // bottom first
  std::replace(stacking.begin(), stacking.end(), '\n', ',');
  ASSERT_NE(stacking.find(box), std::string::npos) << stacking;
  ASSERT_NE(stacking.find(game), std::string::npos) << stacking;
  EXPECT_GT(stacking.find(box), stacking.find(game)) << "the box under the full-screen game";
  // Every box is a modal dialog above the rest, not only the first: a window manager clears the
  // states of the box's window each time it is taken away.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << c.seen_out;
    }
    const std::string states = x.Read({"xprop", "-id", Focused(), "_NET_WM_STATE"});
    EXPECT_NE(states.find("_NET_WM_STATE_MODAL"), std::string::npos) << "box " << i << states;
    EXPECT_NE(states.find("_NET_WM_STATE_ABOVE"), std::string::npos) << "box " << i << states;
    Xdotool({"key", "Return"});
    seen += "closed\n";
    ASSERT_TRUE(c.ReadUntil(5000, [&] { return c.Wrote(seen); })) << c.seen_out;
  }
  EXPECT_EQ(c.Finish(5000), 0) << c.seen_err;
  EXPECT_EQ(c.seen_out, kBoxesThenTitle);
}

// How many pixels of the screen have the colour `rgb`: the display's picture read as a PPM.
int PixelsOfColour(const std::string& ppm, uint32_t rgb) {
  // "P6\nW H\n255\n" then the pixels, three bytes each.
  std::istringstream header(ppm);
  std::string magic;
  int w = 0, h = 0, max = 0;
  header >> magic >> w >> h >> max;
  const size_t start = static_cast<size_t>(header.tellg()) + 1;
  if (magic != "P6" || max != 255 || ppm.size() < start + size_t(w) * h * 3) return -1;
  int count = 0;
  for (size_t at = start; at < start + size_t(w) * h * 3; at += 3) {
    const uint32_t p = uint32_t(uint8_t(ppm[at])) << 16 | uint32_t(uint8_t(ppm[at + 1])) << 8 |
                       uint8_t(ppm[at + 2]);
    count += p == rgb;
  }
  return count;
}

// Moved across the game's window (here before its first frame), the box leaves no copy of itself
// there: what it uncovers is painted again. Its OK button's blue edge is on the screen as often
// after the move as before it.
TEST_F(BoxProbe, WhatTheBoxUncoversOfTheGameIsPaintedAgain) {
  Start("800x600x24");
  if (!have_xdotool || !OnPath("import")) GTEST_SKIP() << "no xdotool or no ImageMagick";
  Child c = Run("");
  std::string seen;
  ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << c.seen_out;
  const auto edge = [&] {
    return PixelsOfColour(x.Read({"import", "-window", "root", "-depth", "8", "ppm:-"}), 0x0078D7);
  };
  const int before = edge();
  EXPECT_GT(before, 0);
  // 150 pixels down: the button's old place (over the game's window) is uncovered.
  std::string box = Xdotool({"getwindowfocus"});
  box.pop_back();
  Xdotool({"windowmove", box, "170", "403"});
  c.ReadUntil(300, [] { return false; });
  EXPECT_EQ(edge(), before);
  EXPECT_TRUE(CloseTheBoxesWithEnter(c, seen)) << c.seen_out;
  EXPECT_EQ(c.Finish(5000), 0) << c.seen_err;
}

// Under Wayland (weston on the test's own X server, SDL's Wayland driver and no X display for the
// program) the boxes are shown too: each waits for its key, which the compositor hands it, and the
// game runs on after the third.
TEST_F(BoxProbe, UnderWaylandEachBoxWaitsForItsKey) {
  Start("1024x768x24");
  if (!have_xdotool) GTEST_SKIP() << "no xdotool to press the keys";
  if (!OnPath("weston")) GTEST_SKIP() << "no weston to show the box on";
  const Server weston = x.Weston("morv-test", 800, 600);
  ASSERT_TRUE(weston.Running()) << "weston did not start";

  Child c({kProbe}, ProbeEnv(x.runtime, {"WAYLAND_DISPLAY=morv-test", "SDL_VIDEODRIVER=wayland"}));
  ASSERT_GT(c.pid, 0);
  std::string seen = "";
  for (int i = 0; i < 3; ++i) {
    seen += "box\n";
    ASSERT_TRUE(c.ReadUntil(10000, [&] { return c.seen_out == seen; }))
        << c.seen_out << c.seen_err;
    // Up and waiting: a box that could not be shown would have returned at once.
    c.ReadUntil(700, [] { return false; });
    ASSERT_EQ(c.seen_out, seen) << c.seen_err;
    // Pressed again until the box has it: a key before the compositor has given it the keyboard
    // goes to the game's window, which drops it.
    seen += "closed\n";
    for (int press = 0; press < 10 && c.seen_out.size() < seen.size(); ++press) {
      Xdotool({"key", "Return"});
      c.ReadUntil(500, [&] { return c.seen_out.size() >= seen.size(); });
    }
  }
  EXPECT_EQ(c.Finish(10000), 0) << c.seen_out << c.seen_err;
  EXPECT_EQ(c.seen_out, kBoxesThenTitle);
}

// A box the window manager hides waits on nothing: under metacity, with the player gone to another
// workspace, or with the game's window minimised (its box goes with it), SIGTERM ends the program in
// order within a second, as with the box in sight.
TEST_F(BoxProbe, AHiddenBoxStillEndsOnTheSystemsQuit) {
  Start("800x600x24");
  if (!have_xdotool || !OnPath("metacity")) GTEST_SKIP() << "no xdotool or no metacity";
  const Server wm = x.WindowManager({"metacity"});
  ASSERT_TRUE(wm.Running()) << "metacity did not start";
  for (const std::string hide : {"workspace", "minimise"}) {
    Child c = Run("");
    std::string seen;
    ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << hide << ": " << c.seen_out;
    const std::string box = Focused();
    if (hide == "workspace") {
      Xdotool({"set_desktop", "1"});
    } else {
      Xdotool({"windowminimize", Named("MORVENTICA")});
    }
    // The window manager's hiding reaches the program.
    EXPECT_TRUE(WaitFor(2000, [&] {
      return x.Read({"xwininfo", "-id", box}).find("IsViewable") == std::string::npos;
    })) << hide << ": the box is still shown";
    c.ReadUntil(300, [] { return false; });
    kill(c.pid, SIGTERM);
    EXPECT_EQ(c.Finish(1000), 0) << hide << ": " << c.seen_err;
    EXPECT_EQ(c.seen_out, kBoxes + "ended, shutdown 1\n") << hide;
    Xdotool({"set_desktop", "0"});
  }
}

// A box left on its workspace stays there: under fluxbox, the player gone to another workspace is
// not brought back to it. Back on its workspace, the box has the keyboard again and Enter closes it
// at once, over the window program and over the full-screen one (whose return SDL takes for a
// change of display mode, and names no window with the keyboard for a moment).
TEST_F(BoxProbe, ABoxOnAnotherWorkspaceLeavesThePlayerThere) {
  Start("800x600x24");
  if (!have_xdotool || !OnPath("fluxbox")) GTEST_SKIP() << "no xdotool or no fluxbox";
  const Server wm = Fluxbox();
  ASSERT_TRUE(wm.Running()) << "fluxbox did not start";
  for (const std::string& probe : {kProbe, kProbe + "_800"}) {
    Child c({probe}, ProbeEnv(x.runtime, {x.Display()}));
    std::string seen;
    ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << probe << ": " << c.seen_out;
    // The player sees the box, then turns to another workspace.
    c.ReadUntil(300, [] { return false; });
    Xdotool({"set_desktop", "1"});
    c.ReadUntil(1000, [] { return false; });
    EXPECT_EQ(Xdotool({"get_desktop"}), "1\n") << probe;
    EXPECT_EQ(c.seen_out, seen) << probe;
    Xdotool({"set_desktop", "0"});
    ASSERT_TRUE(BoxHasTheKeyboard()) << probe << ": no keyboard back on its workspace";
    CloseTheRestAndEnd(c, seen);
  }
}

// Enter goes down on box 1 and stays down while a click on OK closes it. As the keyboard moves
// from window to window SDL makes up Enter's release, but only the keyboard's own counts: box 2
// stays open through the server's repeats and the real release, and the next Enter closes it.
TEST_F(BoxProbe, AKeyHeldAcrossAClickedBoxClosesNoOtherBox) {
  Start("800x600x24");
  if (!have_xdotool) GTEST_SKIP() << "no xdotool to press the keys";
  Child c = Run("");
  std::string seen;
  ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << c.seen_out;
  Xdotool({"keydown", "Return"});
  // OK is in the middle of the 460 x 112 box's band, 24 pixels above its foot.
  Xdotool({"mousemove", "--window", Focused(), "230", "88", "click", "1"});
  seen += "closed\n";
  ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << c.seen_out;
  c.ReadUntil(1000, [] { return false; });
  Xdotool({"keyup", "Return"});
  c.ReadUntil(300, [] { return false; });
  EXPECT_EQ(c.seen_out, seen) << "box 2 closed by the Enter held from box 1";
  CloseTheRestAndEnd(c, seen);
}

// While a box is up, what the game's window receives waits for the game as its last state, not an
// entry for each event: after a hundred moves of the game's window, the release of a key the game
// holds still reaches it.
TEST_F(BoxProbe, TheGamesWindowEventsCrowdOutNoRelease) {
  Start("800x600x24");
  if (!have_xdotool) GTEST_SKIP() << "no xdotool to press the keys";
  Child c({kProbe, "--crowd-the-ring"}, ProbeEnv(x.runtime, {x.Display()}));
  std::string seen;
  EXPECT_TRUE(CloseTheBoxesWithEnter(c, seen)) << c.seen_out;
  EXPECT_EQ(c.Finish(5000), 0) << c.seen_err;
  EXPECT_EQ(c.seen_out, kBoxes +
                            "title: 0 key presses, 1 releases, Enter up, Space up, Esc up, active 1\n"
                            "ended, shutdown 1\n");
}

// The game's window is black from its first showing, as its class's brush paints it: over a
// yellow desktop, none of the yellow shows through it under the first box, which comes before the
// game's first frame.
TEST_F(BoxProbe, TheGamesWindowIsBlackUnderTheFirstBox) {
  Start("800x600x24");
  if (!have_xdotool || !OnPath("import") || !OnPath("xsetroot")) {
    GTEST_SKIP() << "no xdotool, ImageMagick or xsetroot";
  }
  x.Read({"xsetroot", "-solid", "yellow"});
  Child c = Run("");
  std::string seen;
  ASSERT_TRUE(NextBoxHasTheKeyboard(c, seen)) << c.seen_out;
  const std::string game = Named("MORVENTICA");
  ASSERT_FALSE(game.empty());
  const std::string picture = x.Read({"import", "-window", game, "-depth", "8", "ppm:-"});
  EXPECT_EQ(PixelsOfColour(picture, 0xFFFF00), 0);
  // The box covers a strip across it; the rest is black.
  EXPECT_GT(PixelsOfColour(picture, 0x000000), 360 * 480 * 2 / 3);
  CloseTheRestAndEnd(c, seen);
}

}  // namespace
