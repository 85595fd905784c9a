#include "shell/shell.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/char_record.hpp"
#include "platform/run.hpp"
#include "shared/modules.hpp"
#include "shell/command_bar.hpp"

namespace velcorin {

namespace {

const std::string kBlankLine(78, ' ');  // MESSAGE-BLANK-LINE

std::span<char> span_of(std::string& s) { return {s.data(), s.size()}; }

// Four-digit decimal counters wrap as their digit text does: 9999 + 1 is 0000.
unsigned counter_up(unsigned c) { return (c + 1) % 10000; }
unsigned counter_down(unsigned c) { return (c + 9999) % 10000; }

int two_digits(std::string_view s) {
  if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return -1;
  return (s[0] - '0') * 10 + (s[1] - '0');
}

// The lines the print slots write go to the printer through one check: a
// failed printer operation ends the run with the printer named.
class PrinterSink : public PrintSink {
 public:
  explicit PrinterSink(LinePrinter& p) : p_(p) {}
  void advance_lines(std::string_view line80, int count) override {
    check(p_.advance_lines(line80, count));
  }
  void advance_page(std::string_view line80) override { check(p_.advance_page(line80)); }
  void check(FileStatus status) {
    if (status.failure()) file_error_stop(p_.device(), status, p_.error());
  }

 private:
  LinePrinter& p_;
};

// While a bar waits, the console knows the keys that choose its labels.
class BarKeys {
 public:
  BarKeys(Console& console, std::vector<int> keys) : console_(console) {
    console_.set_bar_keys(std::move(keys));
  }
  ~BarKeys() { console_.set_bar_keys({}); }
  BarKeys(const BarKeys&) = delete;
  BarKeys& operator=(const BarKeys&) = delete;

 private:
  Console& console_;
};

}  // namespace

Shell::Shell(Calculator& calc, Console& console, RelativeFile& scratch, LinePrinter& printer)
    : calc_(calc), console_(console), scratch_(scratch), printer_(printer) {
  register_shared_modules(modules_, console_);
  ctx_ =
      std::make_unique<ShellContext>(ShellContext{console_, modules_, date_block_, return_code_});
  calc_.attach(*ctx_);
  // A print run that waits for a slow printer still repaints the screen (or
  // shows the notice) when the terminal changes its size, and Esc at the
  // notice ends the run as the notice says, the print run with it.
  printer_.set_waiting_hook([this](int fd) { console_.wait_for_output(fd); });
  frame_tag_ = pad_to(calc_.program_tag(), 8);
  frame_screen_name_ = pad_to("Screen1", 7);
  frame_title_ = pad_to(calc_.title(), 40);
  frame_label_ = std::string(30, ' ');
}

// The printer outlives the shell: it keeps no call into it.
Shell::~Shell() { printer_.set_waiting_hook(nullptr); }

int Shell::run() {
  try {
    start_up();
    Step step = Step::NewInput;
    while (step != Step::Stop) {
      switch (step) {
        case Step::NewInput:
          step = new_input();
          break;
        case Step::ChangeInput:
          step = change_input();
          break;
        case Step::Menu:
          step = menu();
          break;
        case Step::About:
          step = about();
          break;
        case Step::Display:
          step = display();
          break;
        case Step::Print:
          step = print();
          break;
        case Step::Exit:
          step = exit_command();
          break;
        case Step::Stop:
          break;
      }
    }
  } catch (const InputClosed&) {
    // The terminal went away (end of file on standard input), or Esc at the
    // notice that asks for a larger terminal (LeaveRequested): the run ends
    // as Esc on the input screen ends it, the scratch file closed and
    // deleted, status 0 (also in mid-print: the printer is let go with what
    // it has taken). Not the return code as it stands: a click or a key at a
    // bar, and every call of the click reader, leave the screen's line count
    // there for Exit.
    esc_exit();
    close_files();
    return 0;
  } catch (...) {
    // A fatal error (a FatalFileError) goes on to the program's top level;
    // the files still open are closed on the way, as at every end of the run.
    close_files();
    throw;
  }
  close_files();
  return return_code_;
}

void Shell::close_files() {
  // RUN-END: the statuses of these closes are not examined.
  if (scratch_.is_open()) scratch_.close();
  if (printer_.is_open()) printer_.close();
}

void Shell::start_up() {
  return_code_ = modules_.call("DATER2", {date_block_.span()});
  if (mouse_block_.init_only_flag() == 'Y') {
    call_lqmousew();  // check-only: is a mouse there? The answer is not needed yet.
    mouse_block_.init_only_flag() = 'N';
  }
  std::string width = "040";
  return_code_ = modules_.call("LQCENTER", {span_of(width), span_of(frame_title_)});
  modules_.unload("LQCENTER");
}

void Shell::call_stdbordr() {
  return_code_ = modules_.call(
      "STDBORDR", {date_block_.span(), span_of(frame_tag_), span_of(frame_screen_name_),
                   span_of(frame_title_), span_of(frame_label_)});
}

void Shell::call_lqmousew() {
  return_code_ = modules_.call("LQMOUSEW", {mouse_block_.span()});
  modules_.unload("LQMOUSEW");
}

Shell::Step Shell::new_input() {
  calc_.new_input();
  return Step::ChangeInput;
}

Shell::Step Shell::change_input() {
  scratch_.open_output();  // status not examined: a failing write ends the run
  record_counter_ = 0;
  calc_.reset_input_pass();
  call_stdbordr();
  calc_.load_input_screen();
  console_.show(calc_.input_screen());

  Screen esc_hint;
  esc_hint.fg = Color::Brown;
  esc_hint.bg = Color::Black;
  esc_hint.items.push_back(text_item(24, 33, "Press Esc To Exit"));
  console_.show(esc_hint);

  std::string status = console_.accept(calc_.input_screen());
  calc_.unload_input_screen();
  if (status.empty() || status[0] != '0') return esc_exit();

  calc_.after_accept();
  if (auto message = calc_.validate()) {
    show_message_box(*message);
    scratch_.close();
    return Step::ChangeInput;
  }
  if (auto message = calc_.compute([this](std::string_view rec) { write_record(rec); })) {
    // The result cannot be given exactly: nothing of it is kept, and the
    // input comes back as it was entered.
    show_message_box(*message);
    scratch_.close();
    return Step::ChangeInput;
  }
  scratch_.close();
  calc_.after_compute();
  return Step::Menu;
}

Shell::Step Shell::esc_exit() {
  scratch_.close();
  delete_scratch();
  return Step::Stop;
}

void Shell::delete_scratch() {
  const int err = scratch_.delete_held();
  // Not failures: the name now leads to another calculator's file, left
  // alone on purpose (EEXIST); the file is gone already (ENOENT); the run
  // never held one (EBADF). Anything else leaves our file on disk.
  if (err != EEXIST && err != ENOENT && err != EBADF) scratch_left_error_ = err;
}

void Shell::write_record(std::string_view record) {
  record_counter_ = counter_up(record_counter_);
  FileStatus status = scratch_.write(record_counter_, record);
  if (!status.success()) {
    // A record that cannot be written is a lost result, not a success: the
    // file is closed and left on disk, and the run ends with the reason, in
    // the words the start gives for a file refused as not of its own. Both
    // are taken before the close, which has its own outcome.
    int err = scratch_.error();
    std::string reason = scratch_.failure_reason();
    scratch_.close();
    file_error_stop(scratch_.name(), status, err, reason);
  }
}

void Shell::show_message_box(const std::string& text58) {
  Screen box;
  Item blank = text_item(24, 2, kBlankLine, Color::Grey, Color::Black);
  Item text = text_item(24, 2, pad_to(text58, 75), Color::Brown, Color::Black);
  Item response = entry_item(ItemKind::AlphaEntry, 24, 79, 1, Color::Green, Color::Black);
  box.items = {blank, text, response};
  console_.show(box);
  console_.accept(box);  // whatever key ends the entry continues
  console_.display_at(24, 2, text_item(24, 2, kBlankLine, Color::Blue, Color::Black));
}

void Shell::redraw_input() {
  calc_.load_input_screen();
  console_.show(calc_.input_screen());
}

const BarLabel* Shell::wait_at_bar(const CommandBar& bar) {
  BarKeys keys(console_, bar.keys());
  try {
    call_lqmousew();
  } catch (const BarKeyPressed& pressed) {
    end_click_wait();
    return_code_ = console_.screen_lines();
    return bar.by_key(pressed.key);
  } catch (const ScreenResized&) {
    // The line count the click reader gives is read again by a new call.
    end_click_wait();
    return nullptr;
  }
  if (mouse_block_.mouse_flag() == 'N') {
    // Without a mouse the bar is worked from the keyboard alone. This blocks
    // in the console until one of the bar's keys comes, so nothing spins.
    const BarLabel* chosen = bar.by_key(console_.wait_key());
    if (chosen) return_code_ = console_.screen_lines();
    return chosen;
  }
  return bar.at(two_digits(mouse_block_.click_row()), two_digits(mouse_block_.click_col()));
}

void Shell::end_click_wait() {
  // The wait ended inside the click reader: it is unloaded as after every
  // call, and the pointer hidden and the mouse released as the end of a
  // click does.
  modules_.unload("LQMOUSEW");
  console_.mouse_hide();
  console_.mouse_close();
}

CommandBar Shell::menu_bar() const {
  CommandBar bar;
  bar.fg = Color::Brown;
  bar.bg = Color::Blue;
  bar.under.push_back(text_item(24, 2, kBlankLine, Color::Grey, Color::Black));
  bar.labels.push_back({3, 2, " About  ", Color::Brown, Color::Red, static_cast<int>(Step::About)});
  static constexpr Step kCommands[] = {Step::Print, Step::Display, Step::NewInput,
                                       Step::ChangeInput};
  const std::vector<MenuLabel> labels = calc_.menu_labels();
  for (std::size_t i = 0; i < labels.size() && i < 4; ++i)
    bar.labels.push_back({24, labels[i].col, labels[i].text, std::nullopt, std::nullopt,
                          static_cast<int>(kCommands[i])});
  bar.labels.push_back(
      {24, 74, " Exit ", Color::Grey, Color::Red, static_cast<int>(Step::Exit), key::kEsc});
  return bar;
}

Shell::Step Shell::menu() {
  const CommandBar bar = menu_bar();
  for (;;) {
    // Shown afresh before every wait; a click or key that chooses nothing
    // comes back here.
    console_.show(bar.screen());
    if (const BarLabel* chosen = wait_at_bar(bar)) return static_cast<Step>(chosen->command);
  }
}

Shell::Step Shell::about() {
  Screen box;
  box.fg = Color::Brown;
  box.bg = Color::Red;
  Item clear;
  clear.kind = ItemKind::Clear;
  box.items.push_back(clear);
  box.items.push_back(text_item(2, 19, "Thank You For Your Interest In Our Products."));
  // The maker's lines are our own neutral words; their places and widths are fixed.
  box.items.push_back(text_item(4, 18, pad_to("Ask Us About Our Other Calculators.", 46)));
  box.items.push_back(text_item(6, 26, pad_to("Velcorin Calculators", 30)));
  box.items.push_back(text_item(7, 26, pad_to("Finance Tools Desk", 20)));
  box.items.push_back(text_item(8, 26, pad_to("For The Text Console", 22)));
  box.items.push_back(text_item(24, 2, "Press Enter To Continue"));
  box.items.push_back(entry_item(ItemKind::AlphaEntry, 24, 79, 1, Color::Red, Color::Red));
  console_.show(box);
  console_.accept(box);  // Enter, Esc or a function key all close the box
  call_stdbordr();
  redraw_input();
  return Step::Menu;
}

Shell::Step Shell::exit_command() {
  // The scratch file is closed whenever the menu is shown.
  delete_scratch();
  return Step::Stop;
}

Shell::Step Shell::display() {
  call_stdbordr();
  calc_.show_summary();
  scratch_.open_input();
  int screen_row = 9;
  record_counter_ = 0;
  calc_.display_start();

  Screen clear_page;
  for (int line = 10; line <= 21; ++line)
    clear_page.items.push_back(text_item(line, 2, kBlankLine, Color::Grey, Color::Black));

  std::string record;
  for (;;) {
    // Reading a page. A read that fails for any reason ends the records, so a
    // scratch file removed behind our back cannot make the display loop.
    for (;;) {
      record_counter_ = counter_up(record_counter_);
      if (!scratch_.read(record_counter_, record).success()) {
        record_counter_ = counter_down(record_counter_);
        break;
      }
      ++screen_row;
      calc_.record_step(record);
      calc_.show_detail(record, screen_row);
      if (screen_row >= 21) break;
      if (calc_.page_ends_early(record, screen_row, static_cast<int>(record_counter_))) break;
    }

    // Page end.
    enum class Choice { Back, Next, Previous };
    CommandBar bar;
    bar.under.push_back(text_item(24, 2, kBlankLine, Color::Grey, Color::Black));
    for (Item& it : calc_.bar_fields()) bar.under.push_back(std::move(it));
    bar.labels.push_back(
        {24, 74, " Back ", Color::Grey, Color::Red, static_cast<int>(Choice::Back), key::kEsc});

    if (record_counter_ > 12 || calc_.offer_previous(static_cast<int>(record_counter_))) {
      bar.labels.push_back({24, 14, " Previous Page ", Color::Brown, Color::Blue,
                            static_cast<int>(Choice::Previous), key::kPageUp});
    }
    std::string ahead;
    if (scratch_.read(counter_up(record_counter_), ahead).success()) {
      bar.labels.push_back({24, 2, " Next Page ", Color::Brown, Color::Blue,
                            static_cast<int>(Choice::Next), key::kPageDown});
    }
    console_.show(bar.screen());

    // Waiting for a click (or a key) on a label that is offered.
    const BarLabel* chosen = nullptr;
    while (chosen == nullptr) chosen = wait_at_bar(bar);
    const auto choice = static_cast<Choice>(chosen->command);

    if (choice == Choice::Back) {
      scratch_.close();
      call_stdbordr();
      redraw_input();
      return Step::Menu;
    }
    if (choice == Choice::Previous) {
      unsigned rc =
          static_cast<unsigned>(calc_.previous_december_rule(static_cast<int>(record_counter_)));
      if (rc > 12) {
        int back = (screen_row - 9) + 12;
        int diff = static_cast<int>(rc) - back;
        record_counter_ = static_cast<unsigned>(diff < 0 ? -diff : diff) % 10000;
      } else {
        record_counter_ = 0;
      }
    }
    screen_row = 9;
    console_.show(clear_page);
    if (choice == Choice::Next)
      calc_.page_turn_next();
    else
      calc_.page_turn_previous();
  }
}

Shell::Step Shell::print() {
  Screen notice;
  notice.items.push_back(
      text_item(23, 25, "Currently Printing - Please Wait", Color::Brown, Color::Black));
  console_.show(notice);

  scratch_.open_input();
  PrinterSink sink(printer_);
  sink.check(printer_.open_output());
  record_counter_ = 0;
  calc_.reset_print_page_counter();
  calc_.print_run_start();
  calc_.print_headings(sink);

  const std::string blank(80, ' ');
  std::string record;
  for (;;) {
    record_counter_ = counter_up(record_counter_);
    // Any failed read ends the records (the end of the data reads as "no
    // such record"), so the run always comes to its end.
    if (!scratch_.read(record_counter_, record).success()) break;
    std::string line = blank;
    calc_.print_detail(line, record);
    sink.advance_lines(line, 1);
    calc_.after_print_line(sink, record);
    if (calc_.print_page_full()) {
      calc_.reset_print_page_counter();
      sink.advance_page(blank);
      calc_.print_headings(sink);
    }
  }
  calc_.print_totals(sink);
  sink.advance_page(blank);
  scratch_.close();
  sink.check(printer_.close());

  call_stdbordr();
  redraw_input();
  return Step::Menu;
}

}  // namespace velcorin
