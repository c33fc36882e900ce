#include "bench/virtualdisplay.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace piyomoji {

namespace {

constexpr auto serverTimeout = std::chrono::seconds(30);

// Reads the display number that Xvfb writes once it accepts connections.
std::string readDisplayNumber(int fd, Child &server)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + serverTimeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready[2] = {{fd, POLLIN, 0}, {server.fd(), POLLIN, 0}};
        if (left.count() <= 0 || poll(ready, 2, int(left.count())) <= 0)
            throw std::runtime_error("Xvfb did not start");
        if (ready[1].revents & POLLIN)
            throw std::runtime_error("Xvfb ended at once; it printed:\n" + server.printed());
        char c;
        if (read(fd, &c, 1) != 1) throw std::runtime_error("Xvfb closed its display pipe");
        if (c == '\n') return number;
        number += c;
    }
}

} // namespace

VirtualDisplay::VirtualDisplay(int width, int height)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Only the server is to keep the end it writes to.
    const int writeEnd = dup(pipeEnds[1]);
    close(pipeEnds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    try {
        server = std::make_unique<Child>(
            std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(writeEnd),
                                     "-screen", "0", screen, "-nolisten", "tcp", "-noreset"});
    } catch (...) {
        close(writeEnd);
        close(pipeEnds[0]);
        throw;
    }
    close(writeEnd);
    try {
        display = std::string(":").append(readDisplayNumber(pipeEnds[0], *server));
    } catch (...) {
        close(pipeEnds[0]);
        throw;
    }
    close(pipeEnds[0]);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Qt warns in every process without a runtime folder (as for root under a plain shell).
    // A desktop session's runtime folder is in memory (tmpfs), where the program's single-copy
    // lock costs no write to the disk; so is this one, where the system has /dev/shm.
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
    std::string folder = (base / "bench-runtime-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a runtime folder");
    runtimeFolder = folder;
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay()
{
    unsetenv("DISPLAY");
    // Ended gently, so that it removes its lock file and socket.
    server->stop(std::chrono::seconds(5));
    std::error_code ignored;
    std::filesystem::remove_all(runtimeFolder, ignored);
}

} // namespace piyomoji
