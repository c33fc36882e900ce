#pragma once

#include "bench/child.h"

#include <memory>
#include <string>

namespace piyomoji {

// An X server of its own for a benchmark: Xvfb with one screen of the size, 24 bits deep, on
// a display number the server picks itself, with no window manager. While it lives, DISPLAY
// names it in this process's environment, so the programs the benchmark starts use it, and
// Qt programs run on their X11 platform with a private runtime folder (in memory, as a
// desktop session's is, where the system has /dev/shm).
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

private:
    std::unique_ptr<Child> server;
    std::string display;
    std::string runtimeFolder;
};

} // namespace piyomoji
