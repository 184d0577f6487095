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
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int out = -1;  // read ends of its standard output and error
  int err = -1;
  std::string seen_out;
  std::string seen_err;
  int code = -1;  // exit code once it ended (128 + signal when a signal ended it)
};

// Starts `path` with only the environment `env` and the two quit signals at their defaults, as
// from a terminal (whatever ignores them here); its standard output and error are kept.
Child Spawn(const std::string& path, std::vector<std::string> env) {
  Child c;
  int out[2], err[2];
  if (pipe(out) != 0) return c;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return c;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t quit_signals;
  sigemptyset(&quit_signals);
  sigaddset(&quit_signals, SIGTERM);
  sigaddset(&quit_signals, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &quit_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = path;
  char* argv[] = {program.data(), nullptr};
  if (posix_spawn(&c.pid, program.c_str(), &actions, &attributes, argv, envp.data()) != 0) {
    c.pid = -1;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  c.out = out[0];
  c.err = err[0];
  return c;
}

// Reads what the child wrote until `done` holds or `ms` have passed; false on the time running out.
template <typename Done>
bool ReadUntil(Child& c, int ms, Done done) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p[2] = {{c.out, POLLIN, 0}, {c.err, POLLIN, 0}};
    if (poll(p, 2, static_cast<int>(std::min<long long>(left, 10))) > 0) {
      char buf[512];
      for (int i = 0; i < 2; ++i) {
        if ((p[i].revents & (POLLIN | POLLHUP)) == 0) continue;
        const ssize_t n = read(p[i].fd, buf, sizeof buf);
        if (n > 0) (i == 0 ? c.seen_out : c.seen_err).append(buf, static_cast<size_t>(n));
      }
    }
    int status = 0;
    if (c.code < 0 && waitpid(c.pid, &status, WNOHANG) == c.pid) {
      c.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }
  return true;
}

// Waits up to `ms` for the child to end, keeping what it wrote; a child still running is killed.
// Its exit code, or -1 when it had to be killed.
int Finish(Child& c, int ms) {
  const bool ended = ReadUntil(c, ms, [&] { return c.code >= 0; });
  if (!ended) {
    kill(c.pid, SIGKILL);
    waitpid(c.pid, nullptr, 0);
  } else {
    // What it wrote just before it ended.
    ReadUntil(c, 50, [] { return false; });
  }
  close(c.out);
  close(c.err);
  return ended ? c.code : -1;
}

std::string TempDirectory() {
  char pattern[] = "/tmp/morv-run-XXXXXX";
  return mkdtemp(pattern) != nullptr ? pattern : "";
}

// Started with neither DISPLAY nor WAYLAND_DISPLAY, and SDL left to choose its video driver, as
// over a remote shell: the program cannot open its window, says why on one line with SDL's reason
// and ends unsuccessful at once, instead of running its frames into nothing.
TEST(SdlProgram, WithoutADisplayTheProgramSaysWhyAndFails) {
  const std::string program = std::string(MORV_PROGRAM_DIR) + "/morventica-w480";
  if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "program not built";
  const std::string runtime = TempDirectory();
  ASSERT_FALSE(runtime.empty());
  Child c = Spawn(program, {"XDG_RUNTIME_DIR=" + runtime, "SDL_AUDIODRIVER=dummy"});
  ASSERT_GT(c.pid, 0);
  EXPECT_EQ(Finish(c, 5000), 1) << c.seen_err;
  EXPECT_EQ(c.seen_out, "");
  const std::string prefix = "morventica-w480: cannot open a window: ";
  EXPECT_EQ(c.seen_err.rfind(prefix, 0), 0u) << c.seen_err;
  EXPECT_EQ(std::count(c.seen_err.begin(), c.seen_err.end(), '\n'), 1) << c.seen_err;
  EXPECT_GT(c.seen_err.size(), prefix.size() + 1) << "SDL's reason follows";
  EXPECT_TRUE(!c.seen_err.empty() && c.seen_err.back() == '\n') << c.seen_err;
  std::filesystem::remove_all(runtime);
}

// With SDL's dummy video driver no window is seen, so no box could be answered: each box is left
// out (its line on standard error stands) and the program goes on as after OK.
TEST(SdlProgram, WhereNoWindowIsSeenTheBoxesAreLeftOutAndTheProgramGoesOn) {
  const std::string probe = std::string(MORV_PROGRAM_DIR) + "/morv_box_probe";
  if (access(probe.c_str(), X_OK) != 0) GTEST_SKIP() << "probe program not built";
  const std::string runtime = TempDirectory();
  ASSERT_FALSE(runtime.empty());
  Child c = Spawn(probe, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                          "XDG_RUNTIME_DIR=" + runtime, "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(c.pid, 0);
  EXPECT_EQ(Finish(c, 5000), 0) << c.seen_out << c.seen_err;
  EXPECT_EQ(c.seen_out,
            "box\nclosed\nbox\nclosed\nbox\nclosed\n"
            "title: 0 key presses, Enter up, Space up, Esc up, active 1\nended, shutdown 1\n");
  EXPECT_EQ(c.seen_err,
            "エラー発生: elDraw::LoadObject : BMPファイルを読み込めません\n"
            "エラー発生: elSound::LoadObject : WAVEリソースが見つかりません\n"
            "エラー発生: elDraw::LoadObject : BMPファイルを読み込めません\n");
  std::filesystem::remove_all(runtime);
}

// The program's full path on the PATH, or "".
std::string FindProgram(const std::string& name) {
  const char* path = getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// A display server of the test's own (Xvfb, weston), ended with the test.
struct Server {
  pid_t pid = -1;
  ~Server() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
};

// Starts the server with one screen of `screen` ("800x600x24"); its display number, or -1. It
// keeps running between clients (-noreset): a server that resets as its last client leaves
// refuses a program connecting in that moment.
int StartXvfb(const std::string& xvfb, const std::string& screen, pid_t& pid) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {xvfb,     "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                   screen,   "-nolisten",  "tcp",                  "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  char* envp[] = {nullptr};
  if (posix_spawn(&pid, xvfb.c_str(), &actions, nullptr, argv.data(), envp) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (pid > 0 && number.find('\n') == std::string::npos && Clock::now() < end) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[16];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  return number.find('\n') != std::string::npos ? std::stoi(number) : -1;
}

// The processes the program's main thread started.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> out;
  pid_t p;
  while (list >> p) out.push_back(p);
  return out;
}

// The probe program (tests/programs/morv_box_probe.cpp) on an X server of the test's own: three
// error boxes at its start-up, then half a second of title frames.
class BoxProbe : public ::testing::Test {
 protected:
  std::string probe = std::string(MORV_PROGRAM_DIR) + "/morv_box_probe";
  std::string xdotool;
  Server server;
  int display = -1;
  std::string runtime;

  void Start(const std::string& screen) {
    if (access(probe.c_str(), X_OK) != 0) GTEST_SKIP() << "probe program not built";
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "no Xvfb to show the box on";
    xdotool = FindProgram("xdotool");
    display = StartXvfb(xvfb, screen, server.pid);
    ASSERT_GE(display, 0);
    runtime = TempDirectory();
    ASSERT_FALSE(runtime.empty());
  }
  void TearDown() override {
    if (!runtime.empty()) std::filesystem::remove_all(runtime);
  }
  std::string Display() const { return "DISPLAY=:" + std::to_string(display); }
  // The display's own libraries (D-Bus, through SDL) keep a little memory to the end, which a leak
  // check in the sanitizer build would report as the probe's: memory errors still end it.
  Child Run(const std::string& locale) {
    std::vector<std::string> env = {Display(), "SDL_AUDIODRIVER=dummy",
                                    "XDG_RUNTIME_DIR=" + runtime, "ASAN_OPTIONS=detect_leaks=0"};
    if (!locale.empty()) env.push_back("LANG=" + locale);
    return Spawn(probe, env);
  }
  // What xdotool prints for `args`, its lines' ends kept.
  std::string Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> words = {xdotool};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    Child c;
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string display = Display();
    char* envp[] = {display.data(), nullptr};
    if (posix_spawn(&c.pid, xdotool.c_str(), &actions, nullptr, argv.data(), envp) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    if (c.pid > 0) waitpid(c.pid, nullptr, 0);
    return text;
  }
  // The shown window whose title (its UTF-8 name) is `title`, looked for up to 5 s; "" if none.
  std::string WindowTitled(const std::string& title) {
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
      std::istringstream ids(Xdotool({"search", "--onlyvisible", "--class", "morv_box_probe"}));
      std::string id;
      while (ids >> id) {
        if (Xdotool({"getwindowname", id}) == title + "\n") return id;
      }
      usleep(20000);
    }
    return "";
  }
};

const std::string kBoxes = "box\nclosed\nbox\nclosed\nbox\nclosed\n";

// On an 800 x 600 screen each box opens centred on the game's window, wholly on the screen, titled
// with its caption and with the keyboard. Enter, Space and Esc close the three boxes in turn (the
// release of a key pressed before the box opened closes none), and none of them reaches the game:
// it has been handed no key press and reads none as held when its frames run on.
TEST_F(BoxProbe, TheBoxOpensOnTheScreenWithTheKeyboardAndItsKeysStayWithIt) {
  Start("800x600x24");
  if (xdotool.empty()) GTEST_SKIP() << "no xdotool to press the keys";
  Child c = Run("C");
  ASSERT_GT(c.pid, 0);
  // The game's window is 360 x 480 (and its caption) in the middle of the screen; each box's
  // width is its message's.
  struct Expected {
    int x, width;
    std::vector<std::vector<std::string>> keys;  // xdotool's commands, one after another
  };
  const Expected boxes[3] = {
      // Enter goes down and stays down; Space closes the box.
      {170, 460, {{"keydown", "Return"}, {"key", "space"}}},
      // Enter, down since the box before, comes up on this one: the box stays.
      {162, 476, {{"keyup", "Return"}, {"key", "Return"}}},
      {170, 460, {{"key", "Escape"}}},
  };
  std::string seen = "";
  for (int i = 0; i < 3; ++i) {
    const Expected& box = boxes[i];
    seen += "box\n";
    ASSERT_TRUE(ReadUntil(c, 10000, [&] { return c.seen_out == seen; }))
        << c.seen_out << c.seen_err;
    const std::string id = WindowTitled("エラー発生");
    ASSERT_FALSE(id.empty()) << "no window titled エラー発生 after: " << c.seen_out;
    EXPECT_EQ(Xdotool({"getwindowgeometry", "--shell", id}),
              "WINDOW=" + id + "\nX=" + std::to_string(box.x) + "\nY=253\nWIDTH=" +
                  std::to_string(box.width) + "\nHEIGHT=112\nSCREEN=0\n");
    EXPECT_EQ(Xdotool({"getwindowfocus"}), id + "\n");
    EXPECT_TRUE(ChildrenOf(c.pid).empty()) << "no process of its own shows the box";
    for (const std::vector<std::string>& command : box.keys) {
      if (i == 1 && command[0] == "key") {
        ReadUntil(c, 100, [] { return false; });
        EXPECT_EQ(c.seen_out, seen) << "the held key's release closed the box";
      }
      Xdotool(command);
    }
    seen += "closed\n";
  }
  EXPECT_EQ(Finish(c, 10000), 0) << c.seen_out << c.seen_err;
  EXPECT_EQ(c.seen_out, kBoxes + "title: 0 key presses, Enter up, Space up, Esc up, active 1\n" +
                            "ended, shutdown 1\n");
}

// The system asks the program to end (SIGTERM, or SIGINT from a terminal) while the first error
// box of its start-up is up: the box closes, the two after it are not shown, the shutdown runs and
// the program ends with 0 within a second, as Esc ends it.
TEST_F(BoxProbe, SystemQuitWhileTheErrorBoxIsUpEndsTheProgramInOrder) {
  Start("640x480x24");
  for (const int signal : {SIGTERM, SIGINT}) {
    Child c = Run("");
    ASSERT_GT(c.pid, 0);
    EXPECT_TRUE(ReadUntil(c, 10000, [&] { return c.seen_out == "box\n"; }))
        << c.seen_out << c.seen_err;
    // A moment for the box to show.
    ReadUntil(c, 300, [] { return false; });
    kill(c.pid, signal);
    EXPECT_EQ(Finish(c, 1000), 0) << "signal " << signal << "\n" << c.seen_out << c.seen_err;
    EXPECT_EQ(c.seen_out, kBoxes + "ended, shutdown 1\n") << "signal " << signal;
  }
}

// Under Wayland (weston on the test's own X server, SDL's Wayland driver and no X display for the
// program) the boxes are shown too: each waits for its key, which the compositor hands it, and the
// game runs on after the third.
TEST_F(BoxProbe, UnderWaylandEachBoxWaitsForItsKey) {
  Start("1024x768x24");
  if (xdotool.empty()) GTEST_SKIP() << "no xdotool to press the keys";
  const std::string weston_path = FindProgram("weston");
  if (weston_path.empty()) GTEST_SKIP() << "no weston to show the box on";
  Server weston;
  {
    std::vector<std::string> args = {weston_path, "--backend=x11-backend.so",
                                     "--socket=morv-test", "--width=800", "--height=600"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {Display(), "XDG_RUNTIME_DIR=" + runtime};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&weston.pid, weston_path.c_str(), &actions, nullptr, argv.data(),
                    envp.data()) != 0) {
      weston.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ASSERT_GT(weston.pid, 0);
  const std::string socket = runtime + "/morv-test";
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(socket) && Clock::now() < end) usleep(20000);
  ASSERT_TRUE(std::filesystem::exists(socket)) << "weston did not start";

  Child c = Spawn(probe, {"WAYLAND_DISPLAY=morv-test", "XDG_RUNTIME_DIR=" + runtime,
                          "SDL_VIDEODRIVER=wayland", "SDL_AUDIODRIVER=dummy",
                          "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(c.pid, 0);
  std::string seen = "";
  for (int i = 0; i < 3; ++i) {
    seen += "box\n";
    ASSERT_TRUE(ReadUntil(c, 10000, [&] { return c.seen_out == seen; }))
        << c.seen_out << c.seen_err;
    // Up and waiting: a box that could not be shown would have returned at once.
    ReadUntil(c, 700, [] { return false; });
    ASSERT_EQ(c.seen_out, seen) << c.seen_err;
    // Pressed again until the box has it: a key before the compositor has given it the keyboard
    // goes to the game's window, which drops it.
    seen += "closed\n";
    for (int press = 0; press < 10 && c.seen_out.size() < seen.size(); ++press) {
      Xdotool({"key", "Return"});
      ReadUntil(c, 500, [&] { return c.seen_out.size() >= seen.size(); });
    }
  }
  EXPECT_EQ(Finish(c, 10000), 0) << c.seen_out << c.seen_err;
  EXPECT_EQ(c.seen_out, kBoxes + "title: 0 key presses, Enter up, Space up, Esc up, active 1\n" +
                            "ended, shutdown 1\n");
}

}  // namespace
