// Plays the real game in its real window on a virtual display, as a player with a mouse would: every press,
// drag and release goes through the display's own pointer (XTest), at a place inside the window. Where things
// are comes from the fixed 1080 x 1920 layout, scaled to the window; when a moment has come comes from the
// status line the game writes when TAMBERLO_STATUS names a file. Every wait is on what the game reports, in
// its own frames and game seconds, so a slow machine or a sanitized game only takes longer.
//   window-test GAME_PROGRAM PICTURES_FOLDER
// Exits 0 when the first level was won and the menu's shop worked, 77 when no virtual display could start.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr int kSkipped = 77;
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
// A desktop's screen: the game fits its portrait window into it, as it does for a player.
constexpr const char* kScreen = "1920x1080x24";
// Only when the game draws no frame at all for this long is it taken as stuck; slowness alone never fails.
constexpr auto kStalled = std::chrono::seconds(180);

// Places on the reference layout, in pixels from the top left corner, as the menu and level scenes lay out
// their widgets (content/menu/, content/level/, content/board/).
struct Point {
  float x, y;
};
constexpr Point kStart{540, 1495};
constexpr Point kTabHeroes{193, 1734};
constexpr Point kTabAdventure{540, 1734};
constexpr Point kTabCharms{887, 1734};
constexpr Point kHeroUpgrade{283, 1060};
constexpr Point kCharmBuy{540, 1025};
constexpr Point kOffers[] = {{206, 436}, {540, 436}, {874, 436}};
// Under each slot of the board as the item choice frames it, with a thumb's room above the bottom edge.
constexpr float kSlotFingerY = 1800;
constexpr float kSlotX[] = {148, 344, 540, 736, 932};
constexpr Point kDrop{930, 904};
constexpr Point kBuyDrop{250, 894};
constexpr Point kOpenChest{540, 1130};
constexpr Point kRewardContinue{540, 1340};
constexpr Point kRestHeal{312, 1130};
constexpr Point kEndContinue{540, 1165};

// The last line of the game's status: key=value words.
struct Report {
  std::map<std::string, std::string> values;
  std::string line;

  std::string operator[](const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  }
  bool Is(const std::string& key, const std::string& value) const { return (*this)[key] == value; }
  int Int(const std::string& key) const { return std::atoi((*this)[key].c_str()); }
  double Time() const { return std::atof((*this)["time"].c_str()); }
};

struct Failure {
  std::string what;
};

class WindowPlayer {
 public:
  WindowPlayer(std::string game, fs::path pictures)
      : _game(std::move(game)), _pictures(std::move(pictures)) {}
  ~WindowPlayer() { Stop(); }

  // False, with the reason, when no virtual display starts.
  bool StartDisplay(std::string& why);
  void StartGame();
  void Play();
  // Closes the window as a player would and checks what the game kept.
  void CloseAndCheck();
  void SavePicture(const std::string& name);
  void Stop();
  const std::string& LastLine() const { return _status.line; }
  std::string LogTail() const;

 private:
  // Reads what the game has written since; true when a new frame was reported.
  bool ReadStatus();
  // False when the game has not shown it within `gameSeconds` of its own time.
  bool Await(const std::string& what, const std::function<bool(const Report&)>& done, double gameSeconds);
  const Report& WaitFor(const std::string& what, const std::function<bool(const Report&)>& done,
                        double gameSeconds = 120);
  void WaitFrames(int frames);
  void WaitGameSeconds(double seconds);
  void Moment(const std::string& name, double settle = 0.5);

  void FindWindow();
  // The reference point as a place on the root window; fails when it is outside the game's window.
  std::pair<int, int> OnScreen(Point p);
  void MoveTo(Point p);
  void Button(bool down);
  void Click(Point p);
  void Drag(Point from, Point to);
  // Presses until the game shows that the press was taken; a press made while a panel still slides in is
  // tried again.
  void ClickUntil(Point p, const std::string& what, const std::function<bool(const Report&)>& taken);

  struct Outcome {
    std::string state, coins, gems;  // "won" or "lost", and what the end screen shows the run paid
  };
  // From the menu's Start to the end screen's Continue; `pictures` keeps a picture of each moment.
  Outcome PlayLevel(const std::string& name, bool pictures);
  void Shop();

  std::string _game;
  fs::path _pictures;
  fs::path _scratch;
  pid_t _xvfb = -1;
  pid_t _gamePid = -1;
  std::string _displayName;
  Display* _display = nullptr;
  Window _window = 0;
  int _statusFd = -1;
  std::string _pending;
  Report _status;
  int _frame = -1;
  int _levelsWon = 0;  // what the player file must count as completed
  WallClock::time_point _lastFrameAt = WallClock::now();
};

[[noreturn]] void Fail(const std::string& what) {
  throw Failure{what};
}

bool WindowPlayer::StartDisplay(std::string& why) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return why = "no pipe", false;
  _xvfb = fork();
  if (_xvfb == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with the test, however it ends
    close(pipeFds[0]);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    const std::string fd = std::to_string(pipeFds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kScreen, "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  if (_xvfb < 0) return close(pipeFds[0]), why = "fork failed", false;
  // Xvfb writes its display number once it accepts clients, or closes the pipe as it gives up.
  std::string number;
  char c;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  if (number.empty()) {
    int status = 0;
    waitpid(_xvfb, &status, 0);
    _xvfb = -1;
    why = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed" : "Xvfb did not start";
    return false;
  }
  _displayName = ":" + number;
  // A request on the game's window after it closed fails; Xlib's own handler would end the test at once.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  _display = XOpenDisplay(_displayName.c_str());
  if (!_display) return why = "the display " + _displayName + " cannot be opened", false;
  int event, error, major, minor;
  if (!XTestQueryExtension(_display, &event, &error, &major, &minor))
    return why = "the display has no XTest extension", false;
  return true;
}

void WindowPlayer::StartGame() {
  char pattern[] = "/tmp/tamberlo-window-XXXXXX";
  if (!mkdtemp(pattern)) Fail("no scratch folder");
  _scratch = pattern;
  fs::create_directories(_scratch / "data");
  fs::remove_all(_pictures);
  fs::create_directories(_pictures);
  const fs::path status = _scratch / "status.txt";
  std::ofstream(status).close();
  _statusFd = open(status.c_str(), O_RDONLY);
  const fs::path log = _pictures / "game.log";
  _gamePid = fork();
  if (_gamePid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setenv("DISPLAY", _displayName.c_str(), 1);
    setenv("XDG_DATA_HOME", (_scratch / "data").c_str(), 1);
    setenv("TAMBERLO_AUDIO", "silent", 1);
    setenv("TAMBERLO_STATUS", status.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    // The display's libraries that SDL loads and unloads keep a few blocks until exit, which the leak check
    // cannot even name once they are unloaded; the game's own leaks are checked by every other sanitized
    // test.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS",
           (asan && *asan ? std::string(asan) + ":" : std::string()).append("detect_leaks=0").c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    execl(_game.c_str(), _game.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (_gamePid < 0) Fail("the game cannot start");
}

bool WindowPlayer::ReadStatus() {
  char buffer[65536];
  ssize_t n;
  while ((n = read(_statusFd, buffer, sizeof buffer)) > 0) _pending.append(buffer, static_cast<size_t>(n));
  const size_t end = _pending.rfind('\n');
  if (end == std::string::npos) return false;
  const size_t previous = end == 0 ? std::string::npos : _pending.rfind('\n', end - 1);
  const size_t begin = previous == std::string::npos ? 0 : previous + 1;
  const std::string line = _pending.substr(begin, end - begin);
  _pending.erase(0, end + 1);
  Report status;
  status.line = line;
  std::istringstream words(line);
  std::string word;
  while (words >> word) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos) status.values[word.substr(0, eq)] = word.substr(eq + 1);
  }
  _status = std::move(status);
  const int frame = _status.Int("frame");
  if (frame == _frame) return false;
  _frame = frame;
  _lastFrameAt = WallClock::now();
  return true;
}

bool WindowPlayer::Await(const std::string& what, const std::function<bool(const Report&)>& done,
                         double gameSeconds) {
  double until = -1;
  for (;;) {
    if (ReadStatus()) {
      if (done(_status)) return true;
      if (until < 0) until = _status.Time() + gameSeconds;
      if (_status.Time() > until) return false;
    }
    int exitStatus = 0;
    if (waitpid(_gamePid, &exitStatus, WNOHANG) == _gamePid) {
      _gamePid = -1;
      Fail("the game ended while waiting for " + what);
    }
    if (WallClock::now() - _lastFrameAt > kStalled)
      Fail("the game drew no frame for a long time, waiting for " + what);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

const Report& WindowPlayer::WaitFor(const std::string& what, const std::function<bool(const Report&)>& done,
                                    double gameSeconds) {
  if (!Await(what, done, gameSeconds))
    Fail("waited " + std::to_string(static_cast<int>(gameSeconds)) + " game seconds for " + what);
  return _status;
}

void WindowPlayer::WaitFrames(int frames) {
  const int until = _frame + frames;
  WaitFor(std::to_string(frames) + " frames", [until](const Report& s) { return s.Int("frame") >= until; });
}

void WindowPlayer::WaitGameSeconds(double seconds) {
  const double until = _status.Time() + seconds;
  WaitFor(
      "time to pass", [until](const Report& s) { return s.Time() >= until; }, seconds + 1);
}

void WindowPlayer::Moment(const std::string& name, double settle) {
  WaitGameSeconds(settle);
  WaitFrames(2);  // drawn and shown
  SavePicture(name);
}

void WindowPlayer::FindWindow() {
  WaitFor("the game's window", [this](const Report&) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(_display, DefaultRootWindow(_display), &root, &parent, &children, &count);
    _window = 0;
    for (unsigned i = 0; i < count && !_window; ++i) {
      char* name = nullptr;
      XWindowAttributes a;
      if (XFetchName(_display, children[i], &name) && name && std::string(name) == "Tamberlo" &&
          XGetWindowAttributes(_display, children[i], &a) && a.map_state == IsViewable)
        _window = children[i];
      if (name) XFree(name);
    }
    if (children) XFree(children);
    return _window != 0;
  });
}

std::pair<int, int> WindowPlayer::OnScreen(Point p) {
  XWindowAttributes a;
  XGetWindowAttributes(_display, _window, &a);
  // The game keeps its aspect inside the window, centred.
  const float scale = std::min(a.width / kReferenceWidth, a.height / kReferenceHeight);
  const float x = (a.width - kReferenceWidth * scale) / 2 + p.x * scale;
  const float y = (a.height - kReferenceHeight * scale) / 2 + p.y * scale;
  if (x < 0 || y < 0 || x >= a.width || y >= a.height)
    Fail("a press outside the window at " + std::to_string(p.x) + ", " + std::to_string(p.y));
  int rootX, rootY;
  Window child;
  XTranslateCoordinates(_display, _window, DefaultRootWindow(_display), static_cast<int>(x),
                        static_cast<int>(y), &rootX, &rootY, &child);
  return {rootX, rootY};
}

void WindowPlayer::MoveTo(Point p) {
  const auto [x, y] = OnScreen(p);
  XTestFakeMotionEvent(_display, DefaultScreen(_display), x, y, CurrentTime);
  XFlush(_display);
}

void WindowPlayer::Button(bool down) {
  XTestFakeButtonEvent(_display, 1, down ? True : False, CurrentTime);
  XFlush(_display);
}

// Each event is seen in a frame of its own, as a hand cannot press and release within one.
void WindowPlayer::Click(Point p) {
  MoveTo(p);
  WaitFrames(2);
  Button(true);
  WaitFrames(2);
  Button(false);
  WaitFrames(2);
}

void WindowPlayer::Drag(Point from, Point to) {
  MoveTo(from);
  WaitFrames(2);
  Button(true);
  WaitFrames(2);
  constexpr int kSteps = 12;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    WaitFrames(1);
  }
  WaitFrames(2);
  Button(false);
  WaitFrames(2);
}

void WindowPlayer::ClickUntil(Point p, const std::string& what,
                              const std::function<bool(const Report&)>& taken) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    Click(p);
    if (Await(what, taken, 3)) return;
  }
  Fail("five presses did not " + what);
}

void WindowPlayer::SavePicture(const std::string& name) {
  XWindowAttributes a;
  if (!_window || !XGetWindowAttributes(_display, _window, &a)) return;
  XImage* image = XGetImage(_display, _window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return;
  std::vector<std::uint32_t> argb(static_cast<size_t>(a.width) * a.height);
  const auto channel = [](unsigned long pixel, unsigned long mask) {
    const int shift = __builtin_ctzl(mask);
    const unsigned long max = mask >> shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / max);
  };
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      argb[static_cast<size_t>(y) * a.width + x] = 0xFF000000u | channel(p, image->red_mask) << 16 |
                                                   channel(p, image->green_mask) << 8 |
                                                   channel(p, image->blue_mask);
    }
  XDestroyImage(image);
  Engine::Texture picture(a.width, a.height);
  picture.SetArgb(std::move(argb));
  picture.SavePng((_pictures / (name + ".png")).string());
}

// The hero fights on its own: what keeps it alive first, then what hits harder, coins last.
int BestOffer(const Report& s) {
  static const std::vector<std::string> kPreference = {"shield", "vampire_fang", "sword", "storm", "frost"};
  const int offers = std::min(s.Int("offers"), 3);
  for (const std::string& item : kPreference)
    for (int i = 0; i < offers; ++i)
      if (s.Is("offer" + std::to_string(i), item)) return i;
  return 0;
}

bool InMenu(const Report& s) {
  return s.Is("scene", "Menu") && s.Is("changing", "0") && s.Is("tab", "Adventure") && s.Is("start", "1");
}

bool LeftTheMenu(const Report& s) {
  return !s.Is("scene", "Menu") || s.Is("changing", "1");
}

bool LeftTheLevel(const Report& s) {
  return !s.Is("scene", "Level") || s.Is("changing", "1");
}

void WindowPlayer::Play() {
  FindWindow();
  const Report menu = WaitFor("the menu", InMenu);
  if (!menu.Is("chapter", "Chapter_1") || !menu.Is("coins", "0") || !menu.Is("gems", "0"))
    Fail("a fresh player file opens the menu on chapter 1 with no coins or gems");
  Moment("01-menu");
  const Outcome first = PlayLevel("meadow", true);
  if (first.state != "won") Fail("the first level was lost");
  const Report after = WaitFor("the menu after the victory", InMenu);
  Moment("11-menu-after", 1);
  if (!after.Is("chapter", "Chapter_2")) Fail("the menu shows " + after["chapter"] + ", not Chapter 2");
  if (after["coins"] != first.coins || after["gems"] != first.gems)
    Fail("the menu shows " + after["coins"] + " coins and " + after["gems"] + " gems; the victory paid " +
         first.coins + " and " + first.gems);
  Shop();
}

WindowPlayer::Outcome WindowPlayer::PlayLevel(const std::string& name, bool pictures) {
  ClickUntil(kStart, "start the level", LeftTheMenu);
  const Report start = WaitFor("the level", [](const Report& s) {
    return s.Is("scene", "Level") && s.Is("changing", "0") && !s["state"].empty();
  });
  if (!start.Is("level", name)) Fail("the level started is " + start["level"] + ", not " + name);
  const auto moment = [&](const std::string& picture, double settle) {
    if (pictures) Moment(picture, settle);
  };
  moment("02-level-start", 0.5);
  bool battle = false, chest = false, rewards = false, rest = false;
  int placed = 0, balls = 0, bought = 0, missed = 0;
  double choiceSince = -1;
  const Report end = WaitFor(
      "the level's end",
      [&](const Report& s) {
        if (s.Is("state", "won") || s.Is("state", "lost")) return s.Is("continue", "1");
        if (s.Int("offers") > 0) {
          // The cards slide in first; then one is dragged onto the next slot.
          if (choiceSince < 0) choiceSince = s.Time();
          if (s.Time() - choiceSince < 1) return false;
          if (placed == 0) moment("03-item-choice", 0);
          const Point card = kOffers[BestOffer(s)];
          Drag(card, {kSlotX[placed % 5], kSlotFingerY});
          WaitFor(
              "the offer to go into a slot", [](const Report& t) { return t.Int("offers") == 0; }, 3);
          if (placed++ == 0) moment("04-item-placed", 0.3);
          choiceSince = -1;
          return false;
        }
        if (s.Is("state", "encounter")) {
          if (!battle && placed > 0) {
            battle = true;
            moment("05-battle", 1.5);
            return false;
          }
          if (!s.Is("canDrop", "1")) return false;
          // A press that the board does not take (it changed state in between) is pressed again, as a player
          // would; a board that keeps ignoring its lit buttons fails.
          const int drops = s.Int("drops"), cost = s.Int("buyCost");
          const auto moved = [](const Report& t) {
            return t.Int("offers") > 0 || !t.Is("state", "encounter");
          };
          if (drops > 0) {
            Click(kDrop);
            if (!Await(
                    "the ball to drop", [&](const Report& t) { return t.Int("drops") < drops || moved(t); },
                    3))
              ++missed;
            else if (++balls == 1)
              moment("06-board-drop", 0.3);
          } else if (s.Is("buyLocked", "0")) {
            Click(kBuyDrop);
            if (Await(
                    "the bought drop", [&](const Report& t) { return t.Int("buyCost") != cost || moved(t); },
                    3))
              ++bought;
            else
              ++missed;
          }
          if (missed > 5) Fail("the drop and buy buttons ignored more than five presses");
          return false;
        }
        if (s.Is("state", "chest") && s.Is("openChest", "1")) {
          if (!chest) moment("07-chest", 1);
          chest = true;
          ClickUntil(kOpenChest, "open the chest", [](const Report& t) { return !t.Is("openChest", "1"); });
        } else if (s.Is("state", "chest") && s.Is("rewards", "1")) {
          if (!rewards) moment("08-rewards", 0.3);
          rewards = true;
          ClickUntil(kRewardContinue, "take the rewards",
                     [](const Report& t) { return !t.Is("rewards", "1") || !t.Is("state", "chest"); });
        } else if (s.Is("state", "rest") && s.Is("restChoice", "1")) {
          if (!rest) moment("09-rest", 1);
          rest = true;
          ClickUntil(kRestHeal, "choose the rest's heal",
                     [](const Report& t) { return !t.Is("restChoice", "1"); });
        }
        return false;
      },
      1800);
  const Outcome outcome{end["state"], end["endCoins"], end["endGems"]};
  _levelsWon += outcome.state == "won";
  std::printf("%s %s: placed %d items, dropped %d balls, bought %d drops; paid %s coins and %s gems\n",
              name.c_str(), outcome.state.c_str(), placed, balls, bought, outcome.coins.c_str(),
              outcome.gems.c_str());
  Moment(pictures ? "10-victory" : "15-" + name + "-" + outcome.state, 0.5);
  if (pictures && (!battle || !chest || !rewards || !rest || placed == 0 || balls == 0 || bought == 0))
    Fail(
        "the level ended without an item placed, a battle, a ball dropped and one bought, a chest, its "
        "rewards and a rest");
  ClickUntil(kEndContinue, "leave the end screen", LeftTheLevel);
  return outcome;
}

// A purchase in each tab: the knight's upgrade, then the first charm. What the first victory paid does
// not buy both, so the player plays the next chapter for the rest, won or lost.
void WindowPlayer::Shop() {
  ClickUntil(kTabHeroes, "open the Heroes tab", [](const Report& s) { return s.Is("tab", "Heroes"); });
  Moment("12-menu-heroes");
  const Report heroes = _status;
  if (!heroes.Is("hero", "knight") || !heroes.Is("upgrade", "1"))
    Fail("the Heroes tab offers the knight's upgrade");
  const int coins = heroes.Int("coins"), cost = heroes.Int("upgradeCost");
  if (cost <= 0 || coins < cost) Fail("the victory's coins do not pay the knight's upgrade");
  ClickUntil(kHeroUpgrade, "upgrade the knight", [](const Report& s) { return s.Is("heroLevel", "LVL_2"); });
  WaitFor("the upgrade's coins",
          [&](const Report& s) { return s.Int("coins") == coins - cost && s.Is("locked", "0"); });
  Moment("13-hero-upgraded");

  ClickUntil(kTabCharms, "open the Charms tab", [](const Report& s) { return s.Is("tab", "Charms"); });
  Moment("14-menu-charms");
  if (!_status.Is("buyCharm", "1") || _status.Int("charmCost") <= 0)
    Fail("the Charms tab offers a charm to buy");
  if (_status.Int("coins") < _status.Int("charmCost")) {
    ClickUntil(kTabAdventure, "open the Adventure tab", InMenu);
    const int before = _status.Int("coins");
    const Outcome second = PlayLevel("caves", false);
    const Report menu = WaitFor("the menu after the second level", InMenu);
    if (menu.Int("coins") != before + std::atoi(second.coins.c_str()))
      Fail("the menu shows " + menu["coins"] + " coins after " + std::to_string(before) +
           " and a run that paid " + second.coins);
    ClickUntil(kTabCharms, "open the Charms tab", [](const Report& s) { return s.Is("tab", "Charms"); });
  }
  const Report charms = _status;
  const int left = charms.Int("coins"), price = charms.Int("charmCost");
  if (left < price)
    Fail("the coins (" + charms["coins"] + ") do not buy " + charms["charm"] + " (" + charms["charmCost"] +
         ")");
  ClickUntil(kCharmBuy, "buy the charm", [](const Report& s) { return s.Is("equipCharm", "1"); });
  WaitFor("the charm's coins",
          [&](const Report& s) { return s.Int("coins") == left - price && s.Is("locked", "0"); });
  Moment("16-charm-bought");
}

void WindowPlayer::CloseAndCheck() {
  const Report shown = _status;
  // The window's close box: the window manager's message to the game's window.
  Atom protocols = XInternAtom(_display, "WM_PROTOCOLS", False);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = _window;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(_display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(_display, _window, False, NoEventMask, &e);
  XFlush(_display);
  const auto since = WallClock::now();
  int status = 0;
  while (waitpid(_gamePid, &status, WNOHANG) != _gamePid) {
    if (WallClock::now() - since > kStalled) Fail("the game did not quit when its window was closed");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  _gamePid = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail("the game quit with status " + std::to_string(status));
  std::ifstream in(_scratch / "data" / "tamberlo" / "player.txt");
  const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
  if (saved.is_discarded()) Fail("no player file was saved");
  if (saved.value("levelsCompleted", -1) != _levelsWon)
    Fail("the player file counts " + std::to_string(saved.value("levelsCompleted", -1)) +
         " levels completed, not the " + std::to_string(_levelsWon) + " won");
  if (std::to_string(saved.value("coins", -1)) != shown["coins"] ||
      std::to_string(saved.value("gems", -1)) != shown["gems"])
    Fail("the player file keeps other balances than the menu showed last");
  const nlohmann::json charms = saved.value("ownedCharms", nlohmann::json::array());
  if (std::find(charms.begin(), charms.end(), shown["charm"]) == charms.end())
    Fail("the bought charm is not kept");
  bool upgraded = false;
  for (const nlohmann::json& hero : saved.value("unlockedHeroes", nlohmann::json::array()))
    upgraded = upgraded || (hero.value("id", "") == "knight" && hero.value("level", 0) == 1);
  if (!upgraded) Fail("the knight's upgrade is not kept");
  std::ifstream log(_pictures / "game.log");
  for (std::string line; std::getline(log, line);)
    if (line.starts_with("[error]")) Fail("the game logged an error: " + line);
}

std::string WindowPlayer::LogTail() const {
  std::ifstream in(_pictures / "game.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string tail;
  for (size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
  return tail;
}

void WindowPlayer::Stop() {
  if (_gamePid > 0) {
    kill(_gamePid, SIGKILL);
    waitpid(_gamePid, nullptr, 0);
    _gamePid = -1;
  }
  if (_display) XCloseDisplay(_display);
  _display = nullptr;
  if (_xvfb > 0) {
    kill(_xvfb, SIGTERM);
    waitpid(_xvfb, nullptr, 0);
    _xvfb = -1;
  }
  if (_statusFd >= 0) close(_statusFd);
  _statusFd = -1;
  if (!_scratch.empty()) {
    std::error_code ec;
    fs::remove_all(_scratch, ec);
    _scratch.clear();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s GAME_PROGRAM PICTURES_FOLDER\n", argv[0]);
    return 2;
  }
  WindowPlayer player(argv[1], argv[2]);
  std::string why;
  if (!player.StartDisplay(why)) {
    std::printf("window test skipped: no virtual display could start (%s)\n", why.c_str());
    return kSkipped;
  }
  const auto started = WallClock::now();
  try {
    player.StartGame();
    player.Play();
    player.CloseAndCheck();
  } catch (const Failure& f) {
    player.SavePicture("failed");
    std::printf("window test failed: %s\n  status: %s\n  the game's log ends:\n%s", f.what.c_str(),
                player.LastLine().c_str(), player.LogTail().c_str());
    return 1;
  }
  std::printf("window test: the first level won and the shop used in %.0f s\n",
              std::chrono::duration<double>(WallClock::now() - started).count());
  return 0;
}
