// The real terminal. This is the one file that includes curses; it is
// included last, with its macros off, so that names such as move() or
// timeout() cannot collide with the standard library.

#include "platform/curses_console.hpp"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/accept_engine.hpp"
#include "platform/run.hpp"
#include "platform/terminal_guard.hpp"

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

// How long a non-waiting read may wait for input that is about to arrive.
// It keeps the click reader's polling loops (flush, double-click window) from
// keeping a core busy, and returns at once when input comes.
constexpr int kBriefWaitMs = 5;

constexpr int kGridLines = 25;
constexpr int kGridCols = 80;

short curses_color(Color c) {
  switch (c) {
    case Color::Black:
      return COLOR_BLACK;
    case Color::Blue:
      return COLOR_BLUE;
    case Color::Green:
      return COLOR_GREEN;
    case Color::Cyan:
      return COLOR_CYAN;
    case Color::Red:
      return COLOR_RED;
    case Color::Magenta:
      return COLOR_MAGENTA;
    case Color::Brown:
      return COLOR_YELLOW;
    case Color::Grey:
      return COLOR_WHITE;
  }
  return COLOR_WHITE;
}

// One pair per foreground/background combination. Numbered so that grey on
// black is pair 0, the terminal's default, and the 64 combinations fit the
// 64 pairs of an eight-colour terminal.
short pair_of(Color fg, Color bg) {
  return static_cast<short>(curses_color(bg) * 8 + (7 - curses_color(fg)));
}

// The double-line frame characters arrive as code page 437 bytes.
wchar_t glyph(unsigned char byte, bool utf8) {
  switch (byte) {
    case 0xC9:
      return utf8 ? L'\u2554' : L'+';  // top-left
    case 0xBB:
      return utf8 ? L'\u2557' : L'+';  // top-right
    case 0xC8:
      return utf8 ? L'\u255A' : L'+';  // bottom-left
    case 0xBC:
      return utf8 ? L'\u255D' : L'+';  // bottom-right
    case 0xCC:
      return utf8 ? L'\u2560' : L'+';  // left T
    case 0xB9:
      return utf8 ? L'\u2563' : L'+';  // right T
    case 0xCD:
      return utf8 ? L'\u2550' : L'=';  // horizontal
    case 0xBA:
      return utf8 ? L'\u2551' : L'|';  // vertical
    default:
      break;
  }
  if (byte >= 0x20 && byte < 0x7F) return static_cast<wchar_t>(byte);
  if (byte < 0x20) return L' ';
  return L'?';
}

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

long hundredths_since_midnight() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  return tm.tm_hour * 360000L + tm.tm_min * 6000L + tm.tm_sec * 100L + ts.tv_nsec / 10000000L;
}

class CursesConsole : public Console, private AcceptIo {
 public:
  CursesConsole();
  ~CursesConsole() override;

  void show(const Screen& screen) override;
  std::string accept(Screen& screen) override;
  std::string key_status() const override { return key_status_; }
  void display_at(int line, int col, const Item& item) override;
  int screen_lines() override { return LINES; }
  void beep() override { ::beep(); }

  int mouse_open() override;
  std::uint16_t mouse_get_mask() override { return mask_; }
  void mouse_set_mask(std::uint16_t mask) override { mask_ = mask; }
  // A terminal has no pointer of ours to draw or move: these keep the state
  // that the click reader asks back, and the pointer follows the mouse events.
  void mouse_show() override { pointer_shown_ = true; }
  void mouse_hide() override { pointer_shown_ = false; }
  MouseEventRecord mouse_read_event(bool wait) override;
  void mouse_set_position(int row0, int col0) override {
    pointer_row_ = row0;
    pointer_col_ = col0;
  }
  std::pair<int, int> mouse_get_position() override { return {pointer_row_, pointer_col_}; }
  void mouse_close() override;

  bool test_key_waiting() override;
  int read_key() override;
  int wait_key() override { return next_key(); }
  void set_cursor(std::uint8_t row, std::uint8_t col) override;

  std::string read_date() override;
  std::string read_time() override;

 private:
  // AcceptIo
  int next_key() override;
  void draw_entry(const Screen& screen, const Item& item) override;
  void place_cursor(int line, int col) override;

  void paint(const Item& item, int line, int col, std::optional<Color> screen_fg,
             std::optional<Color> screen_bg);
  void put(int row0, int col0, unsigned char byte, Color fg, Color bg, bool bold);
  void update();
  void drain();
  void await_input(int timeout_ms);
  void take(int result, wint_t ch);
  void take_mouse();

  bool utf8_ = false;
  bool colors_ = false;
  std::deque<int> keys_;
  std::deque<MouseEventRecord> mouse_;
  bool closed_ = false;  // standard input reached its end
  int empty_wakeups_ = 0;
  int open_count_ = 0;
  std::uint16_t mask_ = 0xFFFF;
  bool button1_down_ = false;
  bool pointer_shown_ = false;
  int pointer_row_ = 0, pointer_col_ = 0;
  bool cursor_hidden_ = false;
  int cursor_row_ = 0, cursor_col_ = 0;
  std::string key_status_ = "   ";
  // The background of each cell, for items that keep the cell's background.
  std::vector<Color> bg_ = std::vector<Color>(kGridLines * kGridCols, Color::Black);
};

CursesConsole::CursesConsole() {
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  int tty_fd = isatty(STDIN_FILENO) ? STDIN_FILENO : STDOUT_FILENO;
  termios saved{};
  bool have_modes = tcgetattr(tty_fd, &saved) == 0;

  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) throw std::runtime_error("cannot drive this terminal (is TERM set?)");
  set_term(screen);
  set_escdelay(25);  // Esc answers at once instead of after a second
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // the waits are ours, in poll(), never in curses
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
    install_terminal_guard(tty_fd, saved, STDOUT_FILENO, reset);
  }
  // An exception nobody catches still leaves a usable terminal behind.
  static std::terminate_handler previous = nullptr;
  previous = std::set_terminate([] {
    restore_terminal();
    if (previous) previous();
    std::abort();
  });
  update();
}

CursesConsole::~CursesConsole() { restore_terminal(); }

// --- drawing ---

void CursesConsole::put(int row0, int col0, unsigned char byte, Color fg, Color bg, bool bold) {
  if (row0 < 0 || col0 < 0 || row0 >= LINES || col0 >= COLS) return;
  if (row0 < kGridLines && col0 < kGridCols) bg_[row0 * kGridCols + col0] = bg;
  wchar_t wc[2] = {glyph(byte, utf8_), L'\0'};
  cchar_t cc;
  attr_t attr = bold ? A_BOLD : A_NORMAL;
  setcchar(&cc, wc, attr, colors_ ? pair_of(fg, bg) : 0, nullptr);
  // The bottom-right cell reports an error (the cursor cannot move past it)
  // although the character is written.
  mvwadd_wch(stdscr, row0, col0, &cc);
}

// Same colour rules as the virtual console: the item's colour, else the
// screen's, else grey text on the background the cell already has.
void CursesConsole::paint(const Item& item, int line, int col, std::optional<Color> screen_fg,
                          std::optional<Color> screen_bg) {
  Color fg = item.fg ? *item.fg : screen_fg.value_or(Color::Grey);
  std::optional<Color> bg = item.bg ? item.bg : screen_bg;
  if (item.kind == ItemKind::Clear) {
    for (int r = 0; r < LINES; ++r)
      for (int c = 0; c < COLS; ++c)
        put(r, c, ' ', fg, bg.value_or(Color::Black), item.display_attr);
    return;
  }
  int width = item.width > 0 ? item.width : static_cast<int>(item.value.size());
  int row0 = line - 1;
  for (int i = 0; i < width; ++i) {
    int col0 = col - 1 + i;
    if (row0 < 0 || col0 < 0 || row0 >= LINES || col0 >= COLS) continue;
    Color cell_bg =
        bg ? *bg
           : (row0 < kGridLines && col0 < kGridCols ? bg_[row0 * kGridCols + col0] : Color::Black);
    unsigned char ch =
        i < static_cast<int>(item.value.size()) ? static_cast<unsigned char>(item.value[i]) : ' ';
    put(row0, col0, ch, fg, cell_bg, item.display_attr);
  }
}

void CursesConsole::update() {
  // The terminal's cursor goes back where the program put it.
  if (cursor_row_ < LINES && cursor_col_ < COLS) wmove(stdscr, cursor_row_, cursor_col_);
  wrefresh(stdscr);
}

void CursesConsole::show(const Screen& screen) {
  for (const Item& item : screen.items) paint(item, item.line, item.col, screen.fg, screen.bg);
  update();
}

void CursesConsole::display_at(int line, int col, const Item& item) {
  paint(item, line, col, std::nullopt, std::nullopt);
  update();
}

void CursesConsole::draw_entry(const Screen& screen, const Item& item) {
  paint(item, item.line, item.col, screen.fg, screen.bg);
}

void CursesConsole::place_cursor(int line, int col) {
  cursor_row_ = line - 1;
  cursor_col_ = col - 1;
  curs_set(1);
  update();
}

std::string CursesConsole::accept(Screen& screen) {
  bool was_hidden = cursor_hidden_;
  auto put_back = [&] {
    // The cursor shows in the field while the user types; afterwards its
    // visibility is what it was before.
    if (was_hidden) curs_set(0);
    update();
  };
  try {
    key_status_ = accept_screen(screen, *this);
  } catch (...) {
    put_back();
    throw;
  }
  put_back();
  return key_status_;
}

void CursesConsole::set_cursor(std::uint8_t row, std::uint8_t col) {
  if (row == 0xFF && col == 0xFF) {
    cursor_hidden_ = true;
    curs_set(0);
  } else {
    cursor_hidden_ = false;
    cursor_row_ = row;
    cursor_col_ = col;
    curs_set(1);
  }
  update();
}

// --- input: one stream sorted into a key queue and a mouse queue ---

void CursesConsole::take_mouse() {
  MEVENT ev;
  if (getmouse(&ev) != OK) return;
  std::uint16_t type;
  if (ev.bstate & BUTTON1_PRESSED) {
    button1_down_ = true;
    type = mouse_event::kPressed;
  } else if (ev.bstate & BUTTON1_RELEASED) {
    button1_down_ = false;
    type = mouse_event::kIdle;
  } else if (ev.bstate & REPORT_MOUSE_POSITION) {
    type = button1_down_ ? mouse_event::kDragged : mouse_event::kMoved;
  } else {
    type = mouse_event::kIdle;  // another button: no state under the click reader's mask
  }
  mouse_.push_back(
      make_mouse_event(type, ev.y, ev.x, static_cast<std::uint32_t>(hundredths_since_midnight())));
}

void CursesConsole::take(int result, wint_t ch) {
  if (result == KEY_CODE_YES) {
    switch (ch) {
      case KEY_MOUSE:
        take_mouse();
        return;
      case KEY_RESIZE:
        return;
      case KEY_ENTER:
        keys_.push_back(key::kEnter);
        return;
      case KEY_BTAB:
        keys_.push_back(key::kBackTab);
        return;
      case KEY_UP:
        keys_.push_back(key::kUp);
        return;
      case KEY_DOWN:
        keys_.push_back(key::kDown);
        return;
      case KEY_LEFT:
        keys_.push_back(key::kLeft);
        return;
      case KEY_RIGHT:
        keys_.push_back(key::kRight);
        return;
      case KEY_HOME:
        keys_.push_back(key::kHome);
        return;
      case KEY_END:
        keys_.push_back(key::kEnd);
        return;
      case KEY_BACKSPACE:
        keys_.push_back(key::kBackspace);
        return;
      case KEY_DC:
        keys_.push_back(key::kDelete);
        return;
      default:
        break;
    }
    // curses numbers its function keys in one run: KEY_F(n) is KEY_F0 + n.
    if (ch >= static_cast<wint_t>(KEY_F(1)) &&
        ch <= static_cast<wint_t>(KEY_F(key::kFunctionKeys))) {
      keys_.push_back(key::kF1 + static_cast<int>(ch - KEY_F(1)));
      return;
    }
    keys_.push_back(key::kOther);
    return;
  }
  switch (ch) {
    case L'\r':
    case L'\n':
      keys_.push_back(key::kEnter);
      return;
    case L'\t':
      keys_.push_back(key::kTab);
      return;
    case 0x1B:
      keys_.push_back(key::kEsc);
      return;
    case 0x7F:
    case 0x08:
      keys_.push_back(key::kBackspace);
      return;
    default:
      break;
  }
  keys_.push_back(ch >= 0x20 && ch < 0x7F ? static_cast<int>(ch) : key::kOther);
}

// Under a UTF-8 locale keys come as wide characters. Under any other locale
// they are read byte by byte: the wide reader would take a byte the locale
// calls invalid for the start of a longer character and swallow the keys
// typed after it while it waits for the rest.
void CursesConsole::drain() {
  if (utf8_) {
    wint_t ch;
    int r;
    while ((r = wget_wch(stdscr, &ch)) != ERR) take(r, ch);
    return;
  }
  int c;
  while ((c = wgetch(stdscr)) != ERR) {
    if (c >= KEY_MIN)
      take(KEY_CODE_YES, static_cast<wint_t>(c));
    else
      take(OK, static_cast<wint_t>(c & 0xFF));
  }
}

// Waits in the kernel until standard input has something (or the time is
// up), then takes what came into the queues. Marks the input closed at its
// end, hangup or error: curses reports end of file just like "no key yet", so
// input that poll() calls readable but that yields nothing, several times in
// a row, is taken as the end.
void CursesConsole::await_input(int timeout_ms) {
  if (closed_) {
    // Nothing will come; a polling caller still must not spin.
    if (timeout_ms > 0) {
      timespec ts{0, static_cast<long>(timeout_ms) * 1000000L};
      nanosleep(&ts, nullptr);
    }
    return;
  }
  pollfd p{STDIN_FILENO, POLLIN, 0};
  int n = poll(&p, 1, timeout_ms);
  if (n <= 0) return;  // time up, or a signal (a resize): the caller looks again
  if (p.revents & (POLLERR | POLLNVAL)) {
    closed_ = true;
    return;
  }
  int avail = -1;
  if (ioctl(STDIN_FILENO, FIONREAD, &avail) == 0 && avail == 0) {
    closed_ = true;
    return;
  }
  std::size_t before = keys_.size() + mouse_.size();
  drain();
  if (keys_.size() + mouse_.size() != before) {
    empty_wakeups_ = 0;
  } else if (++empty_wakeups_ >= 3) {
    closed_ = true;
  }
}

int CursesConsole::next_key() {
  for (;;) {
    drain();
    if (!keys_.empty()) {
      int k = keys_.front();
      keys_.pop_front();
      return k;
    }
    if (closed_) throw InputClosed();
    await_input(-1);
  }
}

bool CursesConsole::test_key_waiting() {
  drain();
  return !keys_.empty();
}

int CursesConsole::read_key() {
  drain();
  if (keys_.empty()) return 0;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

// --- mouse ---

int CursesConsole::mouse_open() {
  if (open_count_ > 0) {
    ++open_count_;
    return 0;
  }
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | REPORT_MOUSE_POSITION, nullptr);
  mouseinterval(0);  // presses and releases as they come, no clicks made of them
  if (!has_mouse()) {
    mousemask(0, nullptr);
    return 1;
  }
  open_count_ = 1;
  return 0;
}

void CursesConsole::mouse_close() {
  if (open_count_ > 0 && --open_count_ == 0) mousemask(0, nullptr);
}

MouseEventRecord CursesConsole::mouse_read_event(bool wait) {
  drain();
  if (wait) {
    while (mouse_.empty()) {
      if (closed_) throw InputClosed();
      await_input(-1);
    }
  } else if (mouse_.empty()) {
    await_input(kBriefWaitMs);
  }
  if (mouse_.empty()) return MouseEventRecord{};
  MouseEventRecord e = mouse_.front();
  mouse_.pop_front();
  std::uint16_t type = event_type(e) & mask_;
  e[0] = static_cast<std::uint8_t>(type >> 8);
  e[1] = static_cast<std::uint8_t>(type);
  pointer_row_ = event_row(e);
  pointer_col_ = event_col(e);
  return e;
}

// --- clock ---

std::string CursesConsole::read_date() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", tm.tm_year % 100, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

std::string CursesConsole::read_time() {
  long t = hundredths_since_midnight();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02ld%02ld%02ld%02ld", t / 360000, t / 6000 % 60, t / 100 % 60,
                t % 100);
  return buf;
}

}  // namespace

std::unique_ptr<Console> make_curses_console() { return std::make_unique<CursesConsole>(); }

}  // namespace velcorin
