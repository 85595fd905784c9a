#pragma once
// The slots of the calculator shell. The shell (start-up, input pass, menu,
// About, message box, result pages, print run, run end) is one class; each
// calculator fills these slots. Nothing calculator-specific lives in the shell.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"
#include "platform/module_table.hpp"
#include "platform/screen.hpp"
#include "shared/date_block.hpp"

namespace velcorin {

// What the shell lends the slots.
struct ShellContext {
  Console& console;
  ModuleTable& modules;
  DateBlock& date_block;
  std::int32_t& return_code;  // RETURN-CODE: set after every module call
};

// WRITE-SCRN-RECORD: writes the next record of the scratch file. On a failed
// write it does not return (the run ends).
using RecordWriter = std::function<void(std::string_view record)>;

// PRINT-FILE-IO for the print slots: a line written with one or two advances,
// or with a page eject. A failed printer operation does not return.
class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual void advance_lines(std::string_view line80, int count) = 0;
  virtual void advance_page(std::string_view line80) = 0;
};

// One command label of the menu bar on line 24 (the About label on line 3 and
// " Exit " at column 74 are the shell's own).
struct MenuLabel {
  std::string text;  // e.g. " Print Schedule "
  int col;           // first column; the click area is the label's span
};

class Calculator {
 public:
  virtual ~Calculator() = default;

  // Identity and frame arguments.
  virtual std::string program_tag() const = 0;    // 8 characters: "TvlAmort"
  virtual std::string title() const = 0;          // before centring: "Amortization Schedule V2.00"
  virtual std::size_t record_length() const = 0;  // of SCRN-RECORD

  // Given once, before anything else.
  void attach(ShellContext& ctx) { ctx_ = &ctx; }

  // --- input side ---
  virtual void new_input() = 0;         // NEW-INPUT defaults (today's date from ctx().date_block)
  virtual void reset_input_pass() = 0;  // resets of the input pass (counters, totals)
  virtual Screen& input_screen() = 0;
  virtual void load_input_screen() = 0;
  virtual void unload_input_screen() = 0;
  virtual void after_accept() = 0;  // after Enter, before the checks
  // VALIDATE-INPUT: the first failing check's 58-character message, or none.
  virtual std::optional<std::string> validate() = 0;
  // COMPUTE-RESULTS: writes records 1, 2, ... through write. Returns a
  // 58-character message when the result cannot be given (the input record
  // is then left as it was entered), or none on success.
  virtual std::optional<std::string> compute(const RecordWriter& write) = 0;
  // After the scratch file is closed, before the menu: the loan calculator
  // shows its input screen with the solved value; the investment ones nothing.
  virtual void after_compute() = 0;

  // --- menu ---
  // Print, Display, New, Change, in that order.
  virtual std::vector<MenuLabel> menu_labels() const = 0;

  // --- result pages ---
  virtual void show_summary() = 0;  // summary screens, once after the frame
  virtual void display_start() {}
  virtual void record_step(std::string_view /*record*/) {}
  // DETAIL-SCREEN for the record at screen_row (10..21).
  virtual void show_detail(std::string_view record, int screen_row) = 0;
  // Called after a row shown above line 21 (screen_row < 21): true ends the
  // page early (the loan's December rule).
  virtual bool page_ends_early(std::string_view /*record*/, int /*screen_row*/,
                               int /*record_counter*/) {
    return false;
  }
  // Bar fields: items drawn on line 24 between the blank bar and " Back ".
  virtual std::vector<Item> bar_fields() { return {}; }
  virtual bool offer_previous(int /*record_counter*/) { return false; }
  virtual void page_turn_next() {}
  // On Previous, before the common arithmetic: may replace the counter.
  virtual int previous_december_rule(int record_counter) { return record_counter; }
  virtual void page_turn_previous() {}

  // --- print run ---
  virtual void print_run_start() {}
  virtual void reset_print_page_counter() = 0;  // page counter := 00
  virtual void print_headings(PrintSink& out) = 0;
  // Builds the detail line in the blank 80-character line.
  virtual void print_detail(std::string& line80, std::string_view record) = 0;
  virtual void after_print_line(PrintSink& /*out*/, std::string_view /*record*/) {}
  virtual bool print_page_full() const = 0;  // the page counter is above the limit
  virtual void print_totals(PrintSink& out) = 0;

 protected:
  ShellContext& ctx() { return *ctx_; }

 private:
  ShellContext* ctx_ = nullptr;
};

}  // namespace velcorin
