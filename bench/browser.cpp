/*
 * Runs headless Chromium on one page and measures its start-up time and memory from outside. The
 * constructor makes a profile folder, notes the time and starts the browser; waitUntilPainted()
 * then polls the captured output for the page's message. Memory is summed over the process tree as
 * it stands at the call, so it is meant to be read after that wait. The destructor ends the
 * processes before it deletes the profile they use.
 */
#include "bench/browser.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

namespace piyomoji {

namespace {

const std::filesystem::path chromium = "/usr/bin/chromium";

// A process that ends between the listing and the reading adds 0. With Rss, a page shared by
// several processes is counted once for each of them.
long sumOverTree(pid_t root, const char *field)
{
    long kib = 0;
    for (pid_t pid : processTree(root)) kib += memoryKiB(pid, field);
    return kib;
}

} // namespace

bool Browser::installed() { return std::filesystem::exists(chromium); }

Browser::Browser(const std::string &page, int width, int height)
{
    // mkdtemp() replaces the six X in place, so it needs a string it can write to.
    std::string folder = (std::filesystem::temp_directory_path() / "bench-browser-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a browser profile folder");
    profile = folder;
    std::vector<std::string> argv = {chromium.string(),
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile.string(),
                                     "--window-size=" + std::to_string(width) + "," +
                                         std::to_string(height),
                                     "--enable-logging=stderr",
                                     "--v=0"};
    if (geteuid() == 0) argv.push_back("--no-sandbox");
    argv.push_back("file://" + std::filesystem::absolute(page).string());
    // Taken before the process is created, so that the cost of creating it is part of the measured
    // time.
    started = std::chrono::steady_clock::now();
    process = std::make_unique<Child>(argv, std::vector<std::string>{}, true);
}

Browser::~Browser()
{
    process->stop(std::chrono::seconds(10));
    process.reset(); // and the rest of its process group
    // With an error code remove_all() reports a failed deletion instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(profile, ignored);
}

std::chrono::nanoseconds Browser::waitUntilPainted(std::chrono::milliseconds timeout)
{
    const auto deadline = started + timeout;
    for (;;) {
        // Read before the output is fetched, so that copying and searching the text is not counted
        // in this pass.
        const auto now = std::chrono::steady_clock::now();
        if (process->printed().find("\"painted\"") != std::string::npos) return now - started;
        // A browser that has already ended can print nothing more, so this gives up at once
        // instead of at the deadline. The zero timeout only asks and does not wait.
        if (now > deadline || process->waitForEnd(std::chrono::milliseconds(0)))
            throw std::runtime_error("chromium did not paint its page; it printed:\n" +
                                     process->printed());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

long Browser::privateDirtyKiB() const { return sumOverTree(process->id(), "Private_Dirty"); }

long Browser::residentKiB() const { return sumOverTree(process->id(), "Rss"); }

void printReference(const char *what, const std::function<void()> &measure)
{
    if (!Browser::installed()) {
        std::printf("  %s: skipped, Debian's chromium is not installed\n", what);
        return;
    }
    try {
        measure();
    } catch (const std::exception &error) {
        std::printf("  %s: failed: %s\n", what, error.what());
    }
}

} // namespace piyomoji
