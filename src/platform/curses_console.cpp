// The real terminal: the console model drawn with ncursesw and fed from
// standard input. This is the one file that includes curses; it is included
// last, with its macros off, so that names such as move() or timeout() cannot
// collide with the standard library. Curses only draws here: the input is
// read and decoded by TerminalInput, so that every byte is accounted for.

#include "platform/curses_console.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock_text.hpp"
#include "platform/console_model.hpp"
#include "platform/run.hpp"
#include "platform/terminal_guard.hpp"
#include "platform/terminal_input.hpp"
#include "platform/terminal_style.hpp"

#define NCURSES_NOMACROS 1
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#else
#include <curses.h>
#endif

namespace velcorin {
namespace {

// What the click reader asks the terminal to report.
constexpr mmask_t kMouseEvents = BUTTON1_PRESSED | BUTTON1_RELEASED | REPORT_MOUSE_POSITION;

// A terminfo string without its padding marks ("$<5>"), for writing raw.
std::string terminfo_bytes(const char* cap) {
  char* s = tigetstr(const_cast<char*>(cap));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* e = std::strchr(p, '>');
      if (e) {
        p = e;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// The key strings of the terminal's description, for the decoder.
std::vector<KeyString> terminal_keys() {
  static const struct {
    const char* cap;
    int key;
  } kCaps[] = {{"kcuu1", key::kUp},     {"kcud1", key::kDown},    {"kcub1", key::kLeft},
               {"kcuf1", key::kRight},  {"khome", key::kHome},    {"kend", key::kEnd},
               {"kdch1", key::kDelete}, {"kbs", key::kBackspace}, {"kent", key::kEnter},
               {"kcbt", key::kBackTab}, {"kpp", key::kPageUp},    {"knp", key::kPageDown}};
  std::vector<KeyString> keys;
  auto add = [&](const char* cap, int k) {
    std::string s = terminfo_bytes(cap);
    if (!s.empty()) keys.push_back({std::move(s), k});
  };
  for (const auto& c : kCaps) add(c.cap, c.key);
  for (int n = 1; n <= key::kFunctionKeys; ++n) {
    char cap[8];
    std::snprintf(cap, sizeof cap, "kf%d", n);
    add(cap, key::kF1 + n - 1);
  }
  return keys;
}

// Local time of day: hundredths since midnight, and the nanoseconds into
// the current hundredth.
std::pair<long, long> time_of_day() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  const long h =
      tm.tm_hour * 360000L + tm.tm_min * 6000L + tm.tm_sec * 100L + ts.tv_nsec / 10000000L;
  return {h, ts.tv_nsec % 10000000L};
}

long hundredths_since_midnight() { return time_of_day().first; }

class CursesConsole : public ConsoleModel {
 public:
  CursesConsole();
  ~CursesConsole() override;

 protected:
  bool fill_input(Wait wait, long until_hundredths) override;
  void wait_output(int fd, bool with_input) override;
  void look_at_signals() override;
  std::pair<int, int> current_size() override;
  long clock_hundredths() override { return hundredths_since_midnight(); }
  std::string clock_date() override;
  bool open_mouse_reporting() override;
  void close_mouse_reporting() override { mousemask(0, nullptr); }
  void draw_fill(const Cell& blank) override;
  void draw_cell(int row0, int col0, const Cell& cell) override;
  void draw_cursor(bool visible, int row0, int col0) override;
  void draw_flush(bool from_scratch) override;
  void ring() override { ::beep(); }

 private:
  void start_console();
  TerminalInput::Woke await(const TerminalInput::WaitFor& w);
  void follow_signals();
  void finish_sequence_at_notice();
  void leave_screen();
  void come_back();
  void pass_on(const std::vector<DecodedInput>& input);

  // First of all, so that a stop and continue while curses starts (a start
  // in the background stops at its first change of the terminal's modes) is
  // seen by the first wait.
  TerminalSignalWatch signals_;
  int tty_fd_ = STDOUT_FILENO;  // the terminal whose modes are the program's
  bool utf8_ = false;
  bool colors_ = false;
  int cursor_state_ = -1;  // what curs_set was last given
  std::unique_ptr<TerminalInput> input_;
  std::vector<DecodedInput> got_;
};

CursesConsole::CursesConsole() {
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  tty_fd_ = isatty(STDIN_FILENO) ? STDIN_FILENO : STDOUT_FILENO;
  termios saved{};
  bool have_modes = tcgetattr(tty_fd_, &saved) == 0;

  // The terminal's own size counts, not LINES and COLUMNS that a shell
  // exported at some other size (they would stand for the window's size).
  use_tioctl(TRUE);
  errno = 0;
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    // The terminal passed its check already, so a failure here is most often
    // the process's own limits: no descriptor left to read the terminal's
    // description with, or no memory. Those are named; anything else is the
    // terminal's. errno alone does not tell: curses goes on searching other
    // folders after the open that failed, which leaves ENOENT behind, so a
    // descriptor is asked for here to see whether any can be had.
    int err = errno;
    const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0)
      err = errno;
    else
      close(probe);
    if (err == EMFILE || err == ENFILE || err == ENOMEM)
      throw std::runtime_error(std::string("curses cannot start: ") + std::strerror(err));
    throw std::runtime_error("curses cannot start on this terminal");
  }
  set_term(screen);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // the waits are ours, in ppoll(), never in curses
  if (has_colors()) {
    start_color();
    if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      colors_ = true;
      for (int p = 1; p < 64; ++p)
        init_pair(static_cast<short>(p), static_cast<short>(7 - p % 8), static_cast<short>(p / 8));
    }
  }

  set_terminal_restorer([] {
    disarm_terminal_guard();
    mousemask(0, nullptr);  // mouse reporting off
    endwin();
    std::fflush(stdout);
  });
  if (have_modes) {
    std::string reset = "\033[?1000l\033[?1002l\033[?1003l\033[?1006l";
    if (terminfo_bytes("kmous").empty()) reset.clear();
    reset += terminfo_bytes("sgr0") + terminfo_bytes("cnorm") + terminfo_bytes("rmkx") +
             terminfo_bytes("rmcup");
    install_terminal_guard(tty_fd_, saved, STDOUT_FILENO, reset);
  }
  // An exception nobody catches still leaves a usable terminal behind.
  static std::terminate_handler previous = nullptr;
  previous = std::set_terminate([] {
    restore_terminal();
    if (previous) previous();
    std::abort();
  });
  start_console();
}

void CursesConsole::start_console() {
  // The program's modes (see program_input_modes); the saved modes give the
  // shell's back at the end, also on a signal.
  termios modes{};
  if (tcgetattr(tty_fd_, &modes) == 0) {
    program_input_modes(modes);
    tcsetattr(tty_fd_, TCSANOW, &modes);
    def_prog_mode();
  }
  typeahead(-1);  // curses never looks at the input: every byte is ours
  input_ = std::make_unique<TerminalInput>(STDIN_FILENO, utf8_, terminal_keys(), signals_);
  terminal_resized(LINES, COLS);
}

CursesConsole::~CursesConsole() { restore_terminal(); }

// --- drawing ---

void CursesConsole::draw_cell(int row0, int col0, const Cell& cell) {
  if (row0 < 0 || col0 < 0 || row0 >= LINES || col0 >= COLS) return;
  wchar_t wc[2] = {glyph(static_cast<unsigned char>(cell.ch), utf8_), L'\0'};
  cchar_t cc;
  setcchar(&cc, wc, shown_bright(cell.fg, cell.bg, cell.bold) ? A_BOLD : A_NORMAL,
           colors_ ? static_cast<short>(color_pair(cell.fg, cell.bg)) : 0, nullptr);
  // The bottom-right cell reports an error (the cursor cannot move past it)
  // although the character is written.
  mvwadd_wch(stdscr, row0, col0, &cc);
}

void CursesConsole::draw_fill(const Cell& blank) {
  for (int r = 0; r < LINES; ++r)
    for (int c = 0; c < COLS; ++c) draw_cell(r, c, blank);
}

void CursesConsole::draw_cursor(bool visible, int row0, int col0) {
  if (cursor_state_ != (visible ? 1 : 0)) {
    cursor_state_ = visible ? 1 : 0;
    curs_set(cursor_state_);
  }
  // The terminal's cursor goes back where the program put it.
  if (row0 < LINES && col0 < COLS) wmove(stdscr, row0, col0);
}

void CursesConsole::draw_flush(bool from_scratch) {
  if (from_scratch) clearok(curscr, TRUE);
  wrefresh(stdscr);
}

// --- input ---

bool CursesConsole::fill_input(Wait wait, long until_hundredths) {
  TerminalInput::WaitFor w;
  switch (wait) {
    case Wait::None:
      w.deadline_ns = TerminalInput::now_ns();  // a look at what is there
      break;
    case Wait::Until: {
      // The clock's hundredths turn at whole hundredths of the real-time
      // clock: the wait ends at the first instant the clock reads the time.
      const auto [now, into] = time_of_day();
      const long ahead = hundredths_until(now, until_hundredths);
      const long ns = ahead > 0 ? ahead * 10000000L - into : 0;
      w.deadline_ns = TerminalInput::now_ns() + ns;
      break;
    }
    case Wait::Forever:
      break;
  }
  return await(w) != TerminalInput::Woke::Ended;
}

void CursesConsole::wait_output(int fd, bool with_input) {
  TerminalInput::WaitFor w;
  w.input = with_input;
  w.writable = fd;
  await(w);
}

void CursesConsole::look_at_signals() {
  TerminalInput::WaitFor w;
  w.deadline_ns = TerminalInput::now_ns();
  w.input = false;
  await(w);
}

// Every wait of the program, and the one place where the terminal's signals
// are acted on: right after the wait that took them. What was typed before
// them is passed on first, in the state it was typed in.
TerminalInput::Woke CursesConsole::await(const TerminalInput::WaitFor& w) {
  // One buffer for the run: a flood of keys costs no allocations.
  got_.clear();
  const TerminalInput::Woke woke = input_->wait(w, got_);
  pass_on(got_);
  follow_signals();
  return woke;
}

void CursesConsole::pass_on(const std::vector<DecodedInput>& input) {
  for (const DecodedInput& in : input) {
    if (in.kind == DecodedInput::Kind::Key) {
      receive_key(in.key);
    } else if (in.row0 >= 0 && in.col0 >= 0) {
      receive_mouse(make_mouse_event(in.mouse_type, std::min(in.row0, 0xFFFF),
                                     std::min(in.col0, 0xFFFF),
                                     static_cast<std::uint32_t>(hundredths_since_midnight())));
    }
  }
}

void CursesConsole::follow_signals() {
  TerminalSignals s = input_->take_signals();
  if (!s.any()) return;
  if (too_small()) {
    finish_sequence_at_notice();
    s |= input_->take_signals();
  }
  if (s.stop || s.continued || s.taken_away) {
    // Ctrl-Z: the terminal goes back to the shell as it had it (its modes,
    // the normal screen, mouse reporting off, the cursor shown), the program
    // stops, and once continued it takes the terminal again. A continue
    // after a stop that did not go through Ctrl-Z (SIGSTOP, SIGTTIN,
    // SIGTTOU, or a stop while curses started) takes the same path without
    // the stop: the shell has had the terminal, in its own modes, and leaving
    // first puts curses' idea of the terminal where the terminal is, so that
    // coming back sets everything afresh. When the shell took the terminal
    // after the program came back (it saw a stop that a continue followed at
    // once), the program leaves again and waits, stopped, for fg.
    signals_.leave_and_come_back(
        tty_fd_, [this] { leave_screen(); }, [this] { come_back(); });
  }
  const std::pair<int, int> size = current_size();
  terminal_resized(size.first, size.second);
}

// A key typed at the notice is taken as typed at the notice, also when the
// window grows while its bytes wait to be told from the start of a sequence
// (a lone Esc waits 25 ms for more): the sequence is finished first, with the
// signals left waiting in the kernel.
void CursesConsole::finish_sequence_at_notice() {
  std::vector<DecodedInput> rest;
  TerminalInput::WaitFor w;
  w.signals = false;
  while (input_->sequence_waiting() && input_->wait(w, rest) != TerminalInput::Woke::Ended) {
  }
  pass_on(rest);
}

void CursesConsole::leave_screen() {
  endwin();
  std::fflush(stdout);
}

void CursesConsole::come_back() {
  // The refresh of the repaint that follows takes the terminal again: curses
  // puts back the program's modes, the alternate screen, the cursor and mouse
  // reporting as it had them. The keypad's application mode is not among
  // them (leaving the screen ended it for the shell), so it is asked again
  // here: the keypad's keys and the arrows then send what the program reads.
  keypad(stdscr, TRUE);
}

std::pair<int, int> CursesConsole::current_size() {
  winsize ws{};
  if ((ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 || ioctl(STDIN_FILENO, TIOCGWINSZ, &ws) == 0) &&
      ws.ws_row > 0 && ws.ws_col > 0 && (ws.ws_row != LINES || ws.ws_col != COLS))
    resizeterm(ws.ws_row, ws.ws_col);
  return {LINES, COLS};
}

// --- mouse ---

bool CursesConsole::open_mouse_reporting() {
  mousemask(kMouseEvents, nullptr);
  mouseinterval(0);  // presses and releases as they come, no clicks made of them
  if (!has_mouse()) {
    mousemask(0, nullptr);
    return false;
  }
  return true;
}

// --- clock ---

std::string CursesConsole::clock_date() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return date_text(tm.tm_year, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace

std::unique_ptr<Console> make_curses_console() { return std::make_unique<CursesConsole>(); }

}  // namespace velcorin
