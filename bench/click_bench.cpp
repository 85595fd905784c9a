// What a click on the menu bar costs the loan program in CPU time, measured on
// the real program in a pseudo-terminal of 80 x 25 (TERM=xterm-256color), as
// a user's terminal drives it. A loan of 5,000.00 at 9 percent over 18
// payments is typed once; then every iteration works the About box from the
// menu and closes it with Enter. The CPU time is the program's own, summed
// over its threads from /proc/PID/task/*/schedstat (nanoseconds on the CPU),
// read only while the program sleeps in its wait, when the figure is exact.
//
//   BM_ClickAbout   "cpu_us_per_click": from the click on " About  " (a press
//                   and a release in the SGR mouse form that xterm uses with
//                   this terminal description) to the About box drawn; this
//                   holds the click reader's double-click window of 0.50 s.
//                   "cpu_us_back_to_bar": from the Enter that closes the box
//                   to the menu drawn again and the click reader's 0.10 s
//                   flush over. Time is the wall time to the About box.
//   BM_KeyAbout     the same About box chosen by its key 'a' (no window):
//                   what drawing the box costs, to set against the click.
//   BM_IdleAtMenu   "cpu_us_per_s": the program waiting at the menu for 1 s.
//
// The program is the lqvamort beside this benchmark (the build folder), or the
// one named by the environment variable VELCORIN_CLICK_PROGRAM, e.g. to
// compare with an older build:
//   VELCORIN_CLICK_PROGRAM=/path/to/old/lqvamort build/click_bench
// Each benchmark runs its own program in an empty temporary directory (it
// writes its scratch file there), closes the terminal at the end, reaps the
// program (killing it if it does not end) and removes the directory.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Long enough that no frame of the program pauses inside it; the click
// reader's own pauses come after its frame is out.
constexpr double kQuietS = 0.06;
constexpr double kLimitS = 10.0;
// The click reader throws away what arrives early in each waiting call: a
// click goes this long after the bar is out.
constexpr double kBarSettleS = 0.30;

constexpr std::string_view kInputMark = "Press Esc To Exit";
constexpr std::string_view kMenuMark = "Change Schedule";
constexpr std::string_view kAboutMark = "Thank You For Your Interest";

double now_s() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The text the program wrote, its control sequences left out, so that a mark
// is found however the terminal library moved the cursor around it.
std::string printable(const std::string& out) {
  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\x1b' && i + 1 < out.size() && out[i + 1] == '[') {
      i += 2;
      while (i < out.size() && !(out[i] >= '@' && out[i] <= '~')) ++i;
    } else if (static_cast<unsigned char>(out[i]) >= ' ') {
      text += out[i];
    }
  }
  return text;
}

std::string program_path() {
  if (const char* p = std::getenv("VELCORIN_CLICK_PROGRAM"); p && *p)
    return std::filesystem::absolute(p).string();
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : (self.parent_path() / "lqvamort").string();
}

// Button 1 pressed and released on a 1-based cell.
std::string click(int row, int col) {
  const std::string at = std::to_string(col) + ";" + std::to_string(row);
  return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

// One run of the program in a pseudo-terminal, at its menu once started.
// Every wait here keeps reading the terminal, so the program never blocks on
// its output.
class Session {
 public:
  explicit Session(const std::string& program) {
    if (access(program.c_str(), X_OK) != 0) {
      error_ = "no program at " + program + " (set VELCORIN_CLICK_PROGRAM)";
      return;
    }
    char tmpl[] = "/tmp/click-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
      error_ = "no temporary directory";
      return;
    }
    dir_ = tmpl;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      // The program must not outlive a benchmark that dies.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (chdir(dir_.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      unsetenv("LINES");
      unsetenv("COLUMNS");
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid_ < 0) {
      error_ = "forkpty failed";
      return;
    }
    if (await(kInputMark) < 0) {
      error_ = "the input screen never came (is TERM=xterm-256color known here?)";
      return;
    }
    send("5000\t\t9\t18");
    pump_until(now_s() + 3 * kQuietS);  // the echo of the typing
    send("\r");
    if (!await_bar()) error_ = "the menu never came after the loan";
  }

  ~Session() {
    // Closing the terminal ends the program as the end of its input does.
    if (master_ >= 0) close(master_);
    if (pid_ > 0) {
      int st;
      const double limit = now_s() + 5;
      while (waitpid(pid_, &st, WNOHANG) == 0) {
        if (now_s() > limit) {
          kill(pid_, SIGKILL);
          waitpid(pid_, &st, 0);
          break;
        }
        usleep(1000);
      }
    }
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const std::string& error() const { return error_; }

  void send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = write(master_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // Reads until MARK has appeared in what came since the call and then a
  // quiet period has passed; returns the time of the last byte, or a
  // negative number when the program ended or the limit passed first.
  double await(std::string_view mark) {
    std::string seen;
    double last = -1;
    bool marked = false;
    const double limit = now_s() + kLimitS;
    for (;;) {
      const double wait_s = marked ? last + kQuietS - now_s() : limit - now_s();
      if (wait_s <= 0) return marked ? last : -1;
      if (!read_some(wait_s, &seen)) continue;
      last = now_s();
      if (!marked) marked = printable(seen).find(mark) != std::string::npos;
      if (ended_) return -1;
    }
  }

  // The menu drawn and the click reader ready for a click: its first flush
  // is over.
  bool await_bar() {
    const double bar = await(kMenuMark);
    if (bar < 0) return false;
    pump_until(bar + kBarSettleS);
    return !ended_;
  }

  // Keeps reading whatever comes until the time T.
  void pump_until(double t) {
    for (double left = t - now_s(); left > 0 && !ended_; left = t - now_s())
      read_some(left, nullptr);
  }

  // The program's CPU time so far, in nanoseconds, over all its threads.
  long long cpu_ns() const {
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* d = opendir(tasks.c_str());
    if (!d) return -1;
    while (const dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream f(tasks + "/" + e->d_name + "/schedstat");
      long long ns = 0;
      if (f >> ns) total += ns;
    }
    closedir(d);
    return total;
  }

 private:
  // Waits up to WAIT_S for output and reads it; false when nothing came.
  bool read_some(double wait_s, std::string* into) {
    pollfd p{master_, POLLIN, 0};
    const int r = poll(&p, 1, std::max(1, static_cast<int>(wait_s * 1000 + 0.5)));
    if (r <= 0) return false;
    char buf[65536];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) return false;
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    if (into) into->append(buf, static_cast<std::size_t>(n));
    return true;
  }

  std::string dir_;
  std::string error_;
  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
};

// The About box opened by INPUT (a click or a key) and closed with Enter, once
// per iteration.
void about_rounds(benchmark::State& state, const std::string& input, const char* counter) {
  Session s(program_path());
  if (!s.error().empty()) {
    state.SkipWithError(s.error().c_str());
    return;
  }
  double open_ns = 0, back_ns = 0;
  for (auto _ : state) {
    const long long c0 = s.cpu_ns();
    if (c0 < 0) {
      state.SkipWithError("no CPU time in /proc for the program");
      return;
    }
    const double t0 = now_s();
    s.send(input);
    const double box = s.await(kAboutMark);
    const long long c1 = s.cpu_ns();
    if (box < 0) {
      state.SkipWithError("the About box never came");
      return;
    }
    state.SetIterationTime(box - t0);
    s.send("\r");
    if (!s.await_bar()) {
      state.SkipWithError("the menu never came back after the About box");
      return;
    }
    const long long c2 = s.cpu_ns();
    open_ns += static_cast<double>(c1 - c0);
    back_ns += static_cast<double>(c2 - c1);
  }
  state.counters[counter] = benchmark::Counter(open_ns / 1e3, benchmark::Counter::kAvgIterations);
  state.counters["cpu_us_back_to_bar"] =
      benchmark::Counter(back_ns / 1e3, benchmark::Counter::kAvgIterations);
}

void BM_ClickAbout(benchmark::State& state) {
  // The About label: line 3, columns 2 to 9.
  about_rounds(state, click(3, 5), "cpu_us_per_click");
}
BENCHMARK(BM_ClickAbout)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KeyAbout(benchmark::State& state) { about_rounds(state, "a", "cpu_us_per_key"); }
BENCHMARK(BM_KeyAbout)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IdleAtMenu(benchmark::State& state) {
  Session s(program_path());
  if (!s.error().empty()) {
    state.SkipWithError(s.error().c_str());
    return;
  }
  double idle_ns = 0, idle_s = 0;
  for (auto _ : state) {
    const long long c0 = s.cpu_ns();
    if (c0 < 0) {
      state.SkipWithError("no CPU time in /proc for the program");
      return;
    }
    const double t0 = now_s();
    s.pump_until(t0 + 1.0);
    const long long c1 = s.cpu_ns();
    const double t1 = now_s();
    state.SetIterationTime(t1 - t0);
    idle_ns += static_cast<double>(c1 - c0);
    idle_s += t1 - t0;
  }
  state.counters["cpu_us_per_s"] = idle_s > 0 ? idle_ns / 1e3 / idle_s : 0;
}
BENCHMARK(BM_IdleAtMenu)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
