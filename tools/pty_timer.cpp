// Times a calculator the way a user sees it: in a pseudo-terminal of 80 x 25,
// from the moment the program is executed to the last byte of its first
// frame, and from the Enter that computes to the last byte of the frame that
// holds the menu. A frame has ended once its mark has been seen and the
// program has then written nothing for a quiet period.
//
//   pty_timer [-v] [-n RUNS] [-t TERM] [-k KEYS -m MENU-MARK] START-MARK PROGRAM [ARGS...]
//
// KEYS are typed once the first frame stands (\t is Tab); when the program has
// echoed them, Enter is sent and timed. Each run starts in an empty temporary
// directory and ends by closing the terminal. Prints every run and the
// median, in milliseconds.
//
// Example: the heaviest loan, whose number of payments is searched up to the
// last one the screen can hold:
//   pty_timer -k '10000000\t100004.83\t12\t' -m ' Exit ' 'Press Esc To Exit' build-rel/lqvamort

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Long enough that no frame of these programs has a pause of its own inside
// it (the menu's click reader starts with a pause of 0.10 s, after its frame
// is out); short enough for many runs.
constexpr int kQuietMs = 60;
constexpr int kLimitMs = 20000;
bool g_verbose = false;  // -v: each piece of output with its time, on stderr

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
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

// Reads until MARK has appeared and a quiet period has passed after it;
// returns the time of the last byte, or a negative number when the program
// ended or the limit passed first.
double read_frame(int fd, const std::string& mark, std::string* out = nullptr) {
  std::string seen;
  double last = -1;
  bool marked = false;
  const double limit = now_ms() + kLimitMs;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int timeout = marked ? kQuietMs : static_cast<int>(std::max(1.0, limit - now_ms()));
    const int r = poll(&p, 1, timeout);
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) {
      if (marked) break;
      return -1;
    }
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return -1;
    last = now_ms();
    seen.append(buf, static_cast<std::size_t>(n));
    if (g_verbose)
      std::fprintf(stderr, "%.3f ms: %zd bytes: %s\n", last, n,
                   printable(std::string(buf, static_cast<std::size_t>(n))).substr(0, 60).c_str());
    if (!marked) marked = printable(seen).find(mark) != std::string::npos;
  }
  if (out) *out = seen;
  return last;
}

// Typed keys: "\t" stands for Tab.
std::string decode_keys(const std::string& spec) {
  std::string keys;
  for (std::size_t i = 0; i < spec.size(); ++i) {
    if (spec[i] == '\\' && i + 1 < spec.size() && spec[i + 1] == 't') {
      keys += '\t';
      ++i;
    } else {
      keys += spec[i];
    }
  }
  return keys;
}

// Waits until nothing has come for a quiet period (the echo of typed keys).
void drain(int fd) {
  char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kQuietMs * 3) <= 0 || read(fd, buf, sizeof buf) <= 0) return;
  }
}

struct Run {
  double start = -1, enter = -1;
};

Run run_once(char** argv, const std::string& term, const std::string& start_mark,
             const std::string& keys, const std::string& menu_mark) {
  Run result;
  char tmpl[] = "/tmp/pty-timer-XXXXXX";
  if (!mkdtemp(tmpl)) return result;
  int stamp[2];
  if (pipe2(stamp, O_CLOEXEC) != 0) return result;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (chdir(tmpl) != 0) _exit(127);
    setenv("TERM", term.c_str(), 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    const double t = now_ms();
    if (write(stamp[1], &t, sizeof t) != sizeof t) _exit(127);
    execvp(argv[0], argv);
    _exit(127);
  }
  close(stamp[1]);
  double exec_at = -1;
  if (pid > 0 && read(stamp[0], &exec_at, sizeof exec_at) == sizeof exec_at) {
    const double frame = read_frame(master, start_mark);
    if (frame > 0) result.start = frame - exec_at;
    if (frame > 0 && !keys.empty()) {
      if (write(master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size())) {
        drain(master);
        const double enter = now_ms();
        if (write(master, "\r", 1) == 1) {
          const double menu = read_frame(master, menu_mark);
          if (menu > 0) result.enter = menu - enter;
        }
      }
    }
  }
  close(stamp[0]);
  // Closing the terminal ends the program as the end of its input does.
  if (master >= 0) close(master);
  if (pid > 0) {
    int st;
    const double limit = now_ms() + 5000;
    while (waitpid(pid, &st, WNOHANG) == 0) {
      if (now_ms() > limit) {
        kill(pid, SIGKILL);
        waitpid(pid, &st, 0);
        break;
      }
      usleep(1000);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
  return result;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(const char* what, const std::vector<double>& v) {
  std::printf("%s:", what);
  for (double x : v) std::printf(" %.2f", x);
  std::printf("\n%s: median %.2f ms of %zu runs\n", what, median(v), v.size());
}

int usage() {
  std::fprintf(
      stderr,
      "usage: pty_timer [-v] [-n RUNS] [-t TERM] [-k KEYS -m MENU-MARK] START-MARK PROGRAM "
      "[ARGS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 11;
  std::string term = "xterm-256color", keys, menu_mark;
  int opt;
  while ((opt = getopt(argc, argv, "+vn:t:k:m:")) != -1) {
    switch (opt) {
      case 'v':
        g_verbose = true;
        break;
      case 'n':
        runs = std::atoi(optarg);
        break;
      case 't':
        term = optarg;
        break;
      case 'k':
        keys = decode_keys(optarg);
        break;
      case 'm':
        menu_mark = optarg;
        break;
      default:
        return usage();
    }
  }
  if (argc - optind < 2 || runs < 1 || keys.empty() != menu_mark.empty()) return usage();
  const std::string start_mark = argv[optind];
  char** program = argv + optind + 1;
  // The program runs in a directory of its own: a path to it must not
  // depend on ours.
  std::string path = program[0];
  if (path.find('/') != std::string::npos) path = std::filesystem::absolute(path).string();
  program[0] = path.data();

  std::vector<double> start, enter;
  for (int i = 0; i < runs; ++i) {
    const Run r = run_once(program, term, start_mark, keys, menu_mark);
    if (r.start < 0 || (!keys.empty() && r.enter < 0)) {
      std::fprintf(stderr, "pty_timer: run %d: the expected screen never came\n", i + 1);
      return 1;
    }
    start.push_back(r.start);
    if (!keys.empty()) enter.push_back(r.enter);
  }
  report("exec to the first frame drawn", start);
  if (!keys.empty()) report("Enter to the menu drawn", enter);
  return 0;
}
