#pragma once
// The calculator shell: start-up, input pass, checks, computation, menu bar,
// About box, message box, result pages, print run and run end, as an explicit
// state machine. One Shell serves all three programs through Calculator.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/console.hpp"
#include "platform/module_table.hpp"
#include "platform/printer.hpp"
#include "platform/record_file.hpp"
#include "shared/date_block.hpp"
#include "shared/mouse_event_block.hpp"
#include "shell/calculator.hpp"
#include "shell/command_bar.hpp"

namespace velcorin {

class Shell {
 public:
  Shell(Calculator& calc, Console& console, RelativeFile& scratch, LinePrinter& printer);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;
  // Runs the program from START-UP to its end; returns the exit status. A
  // fatal file error leaves as a FatalFileError (see run.hpp), after the files
  // still open have been closed.
  int run();
  // Why the scratch file could not be removed at the end of the run (an errno
  // value), for the caller to say once the terminal is given back; 0 when it
  // was removed or was not the run's to remove.
  int scratch_left_error() const { return scratch_left_error_; }

 private:
  enum class Step { NewInput, ChangeInput, Menu, About, Display, Print, Exit, Stop };
  Step new_input();
  Step change_input();
  Step menu();
  Step about();
  Step display();
  Step print();
  Step exit_command();
  Step esc_exit();
  void delete_scratch();
  void start_up();
  void call_stdbordr();
  void call_lqmousew();
  void show_message_box(const std::string& text58);
  void redraw_input();
  void write_record(std::string_view record);
  void close_files();
  CommandBar menu_bar() const;
  // Waits at a bar for a click on one of its labels or a key that chooses
  // one (with or without a mouse). Returns the label, or none when nothing
  // was chosen (a click beside the labels, another key, a resize).
  const BarLabel* wait_at_bar(const CommandBar& bar);
  void end_click_wait();

  Calculator& calc_;
  Console& console_;
  RelativeFile& scratch_;
  LinePrinter& printer_;
  ModuleTable modules_;
  DateBlock date_block_;
  MouseEventBlock mouse_block_ = MouseEventBlock::calculator_initial();
  std::int32_t return_code_ = 0;
  unsigned record_counter_ = 0;  // RECORD-COUNTER 9(4)
  int scratch_left_error_ = 0;
  std::string frame_tag_, frame_screen_name_ = "Screen1", frame_title_, frame_label_;
  std::unique_ptr<ShellContext> ctx_;
};

}  // namespace velcorin
