/*
 * Implements every Calculator hook with small fixed behaviour plus public counters, so shell tests
 * can see how often each stage ran. load_input_screen builds the input screen from count, and
 * unload_input_screen reads the entered field back into count. validate and compute then act on
 * that count, and compute hands each record to the writer it is given. new_input resets only
 * count; passes, accepts, computations and lines_on_page are never reset by the shell calls here,
 * except lines_on_page at each print page. Printing writes a heading, each record at the start of
 * an 80-character line, then totals.
 */
#pragma once
// A small calculator for the shell's own tests: its input screen holds one
// count; the computation writes that many 10-character records "NNNN RECxx";
// each record shows as its text on its row and prints as one line.

#include <string>

#include "decimal/picture.hpp"
#include "shell/calculator.hpp"

namespace velcorin::testing {

class FakeCalculator : public Calculator {
 public:
  std::string program_tag() const override { return "TvlFake "; }
  std::string title() const override { return "Fake Calculator"; }
  std::size_t record_length() const override { return 10; }

  void new_input() override { count = 0; }
  void reset_input_pass() override { ++passes; }
  Screen& input_screen() override { return screen_; }
  void load_input_screen() override {
    screen_.fg = Color::Cyan;
    screen_.bg = Color::Black;
    Item entry = edited_entry_item(10, 43, "ZZ9", Color::Green);
    entry.value = edit_number(count, 0, "ZZ9");
    // The entry must stay at index 1, because unload_input_screen reads items[1].
    screen_.items = {text_item(10, 14, "Records:"), entry};
  }
  void unload_input_screen() override {
    count = static_cast<int>(de_edit_number(screen_.items[1].value).store(3, 0));
  }
  void after_accept() override { ++accepts; }
  std::optional<std::string> validate() override {
    // Zero is refused here; 999 passes validation and is refused by compute instead.
    if (count == 0)
      return std::string("Count Cannot Be Zero,                    Enter To Continue");
    return std::nullopt;
  }
  std::optional<std::string> compute(const RecordWriter& write) override {
    if (count == 999)
      return std::string("Result Too Large For Its Field,          Enter To Continue");
    for (int i = 1; i <= count; ++i) {
      char buf[32];
      // The modulo keeps both numbers at four and two digits, so each record is exactly 10
      // characters, matching record_length. For example, i = 25 gives "0025 REC25" and i = 100
      // gives "0100 REC00".
      std::snprintf(buf, sizeof buf, "%04d REC%02d", i % 10000, i % 100);
      write(std::string_view(buf, 10));
    }
    return std::nullopt;
  }
  void after_compute() override { ++computations; }
  std::vector<MenuLabel> menu_labels() const override {
    return {{" Print Fake ", 2}, {" Display Fake ", 15}, {" New ", 30}, {" Change ", 36}};
  }
  void show_summary() override {
    Screen s;
    s.items.push_back(text_item(5, 2, "Summary", Color::Brown, Color::Black));
    ctx().console.show(s);
  }
  void show_detail(std::string_view record, int screen_row) override {
    Screen s;
    s.items.push_back(text_item(9, 2, "Heading", Color::Grey, Color::Black));
    s.items.push_back(text_item(screen_row, 2, std::string(record), Color::Green, Color::Black));
    ctx().console.show(s);
  }
  void reset_print_page_counter() override { lines_on_page = 0; }
  void print_headings(PrintSink& out) override {
    out.advance_lines(std::string(80, ' ').replace(0, 7, "HEADING"), 2);
  }
  void print_detail(std::string& line80, std::string_view record) override {
    line80.replace(0, record.size(), record);
  }
  void after_print_line(PrintSink&, std::string_view) override { ++lines_on_page; }
  // lines_on_page counts lines since the last reset, so the page is full after the third line (3 >
  // 2).
  bool print_page_full() const override { return lines_on_page > 2; }
  void print_totals(PrintSink& out) override {
    out.advance_lines(std::string(80, ' ').replace(0, 6, "TOTALS"), 1);
  }

  int count = 0;
  int passes = 0, accepts = 0, computations = 0, lines_on_page = 0;

 private:
  Screen screen_;
};

}  // namespace velcorin::testing
