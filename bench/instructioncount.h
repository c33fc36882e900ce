#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace piyomoji {

// Counting the instructions a program runs, with valgrind's callgrind: deterministic where CPU
// time is not, on a machine that others load. The program is started under callgrind
// (`wrapper()` goes in front of its command line); `zero()` and `count()` talk to it while
// it runs (callgrind_control), so that only what lies between them is counted. What the
// program does while it waits costs no instructions.
namespace instructioncount {

// The command line in front of the program's; with a profile file, callgrind writes the
// profile of what was counted there when the program ends (callgrind_annotate reads it).
std::vector<std::string> wrapper(const std::string &profile = {});
void zero(pid_t program);
// The instructions of all its threads since the last zero().
long long count(pid_t program);
// Stops counting: what follows stays out of the profile.
void stop(pid_t program);

} // namespace instructioncount

} // namespace piyomoji
