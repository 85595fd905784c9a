#pragma once
// Standard input, output and error as a program may be started with them
// closed (`prog <&-`, `prog 2>&-`). open() gives the lowest free descriptor,
// so the first file the program opened would become the missing one: the
// scratch file would be read as the keyboard, or an error message written
// over its records. Each closed one is given /dev/null instead, before
// anything is opened, so that no file of the program is ever descriptor 0, 1
// or 2: a closed input reads as end of input, a closed output is output that
// is not a terminal, and what goes to a closed error output is lost.

namespace velcorin {

// Opens /dev/null (read and write) on each of descriptors 0, 1 and 2 that is
// closed. Returns 0, or the errno of the open that failed.
int fill_closed_standard_descriptors();

}  // namespace velcorin
