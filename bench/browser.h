#pragma once

#include "bench/child.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace piyomoji {

// Debian's chromium, started headless on a page of the benchmark's, as the reference a web
// app gives: with a fresh profile folder of its own (removed with the object), the GPU off,
// and none of its background services, which would reach for a network the benchmark does
// not have. As root it runs without its sandbox, which refuses to start as root otherwise.
// The page says "painted" on the console once its frame is out; the browser logs the console
// to its standard error, where this reads it. Ended with the object, with all its processes.
class Browser {
public:
    static bool installed();

    Browser(const std::string &page, int width, int height);
    ~Browser();
    Browser(const Browser &) = delete;
    Browser &operator=(const Browser &) = delete;

    // Waits until the page has said that it painted; the time since the browser was started.
    // Throws when it does not within the timeout.
    std::chrono::nanoseconds waitUntilPainted(std::chrono::milliseconds timeout);
    // The memory of the browser and all the processes it started, in KiB.
    long privateDirtyKiB() const;
    long residentKiB() const;

private:
    std::filesystem::path profile;
    std::chrono::steady_clock::time_point started;
    std::unique_ptr<Child> process;
};

// A benchmark's reference line in the browser, which `measure` prints: where there is no
// browser or the measuring fails, a line named `what` that says so instead, and the
// benchmark's own figures stand.
void printReference(const char *what, const std::function<void()> &measure);

} // namespace piyomoji
