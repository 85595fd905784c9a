// A small program for the end-to-end test of the terminal layer: a screen
// with coloured items and two entry fields, accepted, then one mouse click
// read with the console's own mouse operations. What happened is written to
// the file named by the first argument, after the terminal is back.
//
//   frame_demo RESULT-FILE

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/console.hpp"
#include "platform/curses_console.hpp"
#include "platform/run.hpp"

using namespace velcorin;

namespace {

Screen demo_screen() {
  Screen s;
  s.fg = Color::Cyan;
  s.bg = Color::Black;
  Item clear;
  clear.kind = ItemKind::Clear;
  clear.fg = Color::Green;
  clear.bg = Color::Black;
  clear.display_attr = false;
  s.items.push_back(clear);

  Item top = text_item(1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", Color::Blue);
  top.display_attr = false;
  s.items.push_back(top);
  Item side = text_item(2, 1, "\xBA", Color::Blue);
  side.display_attr = false;
  s.items.push_back(side);
  Item bottom = text_item(3, 1, "\xC8" + std::string(78, '\xCD') + "\xBC", Color::Blue);
  bottom.display_attr = false;
  s.items.push_back(bottom);

  s.items.push_back(text_item(2, 3, "Frame Demo", Color::Brown, Color::Black));
  s.items.push_back(text_item(10, 14, "Amount :"));  // the screen's cyan on black
  s.items.push_back(text_item(12, 14, "Name   :", Color::Grey, Color::Red));

  Item amount = edited_entry_item(10, 43, "ZZ,ZZZ,ZZZ.99", Color::Green);
  amount.value = "     1,234.56";
  s.items.push_back(amount);
  s.items.push_back(entry_item(ItemKind::AlphaEntry, 12, 43, 25, Color::Green));

  s.items.push_back(text_item(24, 2, " Type, Enter, then click ", Color::Black, Color::Grey));
  return s;
}

// Waiting reads until button 1 goes down without movement, then until it is
// released; the press is the click.
MouseEventRecord wait_click(Console& con) {
  MouseEventRecord press;
  do press = con.mouse_read_event(true);
  while (event_type(press) != 2);
  while (event_type(con.mouse_read_event(true)) != 0) {
  }
  return press;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: frame_demo RESULT-FILE\n");
    return 2;
  }
  set_program_name("frame_demo");
  std::ofstream out(argv[1]);
  try {
    auto con = make_curses_console();
    Screen s = demo_screen();
    con->show(s);
    std::string status = con->accept(s);
    std::string click = "none";
    if (con->mouse_open() == 0) {
      con->mouse_get_mask();
      con->mouse_set_mask(3);
      MouseEventRecord e = wait_click(*con);
      click = std::to_string(event_row(e) + 1) + " " + std::to_string(event_col(e) + 1);
      con->mouse_close();
    }
    restore_terminal();
    out << "amount=[" << s.items[7].value << "]\n"
        << "name=[" << s.items[8].value << "]\n"
        << "status=" << status << "\n"
        << "click=" << click << "\n"
        << "lines=" << con->screen_lines() << "\n";
  } catch (const InputClosed&) {
    restore_terminal();
    out << "input closed\n";
  }
  out.close();
  end_run(0);
}
