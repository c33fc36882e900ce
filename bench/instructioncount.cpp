#include "bench/instructioncount.h"

#include "bench/child.h"

#include <chrono>
#include <sstream>
#include <stdexcept>

namespace piyomoji {

namespace {

constexpr auto commandTimeout = std::chrono::seconds(60);

std::string control(pid_t program, const std::string &option)
{
    Child command({"/usr/bin/callgrind_control", option, std::to_string(program)});
    command.expectSuccess(commandTimeout);
    return command.printed();
}

} // namespace

namespace instructioncount {

std::vector<std::string> wrapper(const std::string &profile)
{
    // Nothing is instrumented (so nothing counted) until zero().
    return {"/usr/bin/valgrind", "--tool=callgrind", "--instr-atstart=no",
            "--callgrind-out-file=" + (profile.empty() ? std::string("/dev/null") : profile), "--"};
}

void zero(pid_t program)
{
    control(program, "--instr=on");
    control(program, "--zero");
}

void stop(pid_t program) { control(program, "--instr=off"); }

long long count(pid_t program)
{
    // "  Totals:  Ir" and then a line for each thread: " Th 1  1,234,567", the number
    // right-aligned, so that from thread 10 on nothing stands between it and "Th" ("Th14").
    std::istringstream lines(control(program, "-e"));
    long long total = 0;
    bool any = false;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string th, number;
        if (!(fields >> th) || th.rfind("Th", 0) != 0) continue;
        if (th == "Th") fields >> th; // the thread's number stood apart
        if (!(fields >> number)) continue;
        std::string digits;
        for (char c : number)
            if (c != ',') digits += c;
        total += std::stoll(digits);
        any = true;
    }
    if (!any) throw std::runtime_error("callgrind_control reported no counts");
    return total;
}

} // namespace instructioncount

} // namespace piyomoji
