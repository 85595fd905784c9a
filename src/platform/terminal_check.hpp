#pragma once
// Whether the terminal that TERM names can be driven: terminfo must know it,
// and it must be able to move the cursor, as every screen is drawn by cursor
// positions. A terminal that cannot (TERM unset, unknown, or "dumb") would get
// an abort or every screen drawn on one line, so it is refused before anything
// is made.

#include <optional>
#include <string>

namespace velcorin {

// term: the value of TERM, null when it is not set. Nothing when the terminal
// can be driven; else the reason, one line that names TERM and says what is
// needed ("TERM=dumb cannot move the cursor; ...").
std::optional<std::string> terminal_refusal(const char* term);

// The screens go to standard output, and the keys come from the terminal it
// is: output into a pipe or a file would leave the terminal in its normal
// mode, echoing the keys meant for the program, with nothing to show for it.
// Nothing when fd is a terminal; else the reason, one line.
std::optional<std::string> output_refusal(int fd);

}  // namespace velcorin
