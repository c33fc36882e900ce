/*
 * Turns a benchmark's command line into values in the caller's own variables. Registering an
 * option stores its name, the texts for messages and a function that checks and stores a value;
 * read() then walks the arguments, finds each option by name and calls its function. Those
 * functions hold references, so the variables must still exist when read() runs. Bad input never
 * returns to the caller, as the process ends there.
 */
#include "bench/options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace piyomoji {

namespace {

// A whole number of at least 1 and nothing else.
bool readCount(std::string_view text, int &value)
{
    // Parsed into a local, so that a refused text leaves the caller's default alone. from_chars
    // skips no blanks and takes no plus sign: "3" passes, while " 3", "+3", "3x", "0" and a number
    // too big for an int do not.
    int read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error != std::errc() || end != text.data() + text.size() || read < 1) return false;
    value = read;
    return true;
}

} // namespace

OptionReader::OptionReader(std::string program) : programName(std::move(program)) {}

OptionReader &OptionReader::count(const char *name, int &value)
{
    return add(name, "N", "a whole number of at least 1",
               [&value](const std::string &text) { return readCount(text, value); });
}

OptionReader &OptionReader::size(const char *name, int &width, int &height)
{
    return add(name, "WIDTHxHEIGHT", "WIDTHxHEIGHT in whole numbers of at least 1",
               [&width, &height](const std::string &text) {
                   // "3840x2160" splits at index 4 into "3840" and "2160". Both must pass before
                   // either variable is set.
                   const size_t x = text.find('x');
                   int w = 0, h = 0;
                   if (x == std::string::npos ||
                       !readCount(std::string_view(text).substr(0, x), w) ||
                       !readCount(std::string_view(text).substr(x + 1), h))
                       return false;
                   width = w;
                   height = h;
                   return true;
               });
}

OptionReader &OptionReader::text(const char *name, std::string &value, const char *meaning)
{
    return add(name, meaning, std::string("a ") + meaning, [&value](const std::string &text) {
        value = text;
        return !text.empty();
    });
}

OptionReader &OptionReader::flag(const char *name, bool &value)
{
    return add(name, {}, {}, [&value](const std::string &) {
        value = true;
        return true;
    });
}

OptionReader &OptionReader::add(const char *name, std::string meaning, std::string rule,
                                std::function<bool(const std::string &)> take)
{
    options.push_back({name, std::move(meaning), std::move(rule), std::move(take)});
    return *this;
}

void OptionReader::read(int argc, char **argv) const
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::printf("%s\n", usage().c_str());
            std::exit(0);
        }
        const Option *option = nullptr;
        for (const Option &candidate : options)
            if (candidate.name == arg) option = &candidate;
        if (!option) fail("unknown option " + arg);
        // An empty meaning marks a flag, so an option that takes a value needs a meaning.
        if (option->meaning.empty()) {
            option->take({});
            continue;
        }
        if (i + 1 == argc) fail(arg + " needs " + option->rule);
        // The next argument is the value whatever it looks like: "--runs --verbose" is a bad
        // count, not two options.
        const std::string value = argv[++i];
        if (!option->take(value)) fail(arg + " takes " + option->rule + ", not \"" + value + "\"");
    }
}

std::string OptionReader::usage() const
{
    std::string text = "usage: " + programName;
    for (const Option &option : options)
        text += " [" + option.name + (option.meaning.empty() ? "" : " " + option.meaning) + "]";
    return text;
}

void OptionReader::fail(const std::string &message) const
{
    std::fprintf(stderr, "%s: %s\n%s\n", programName.c_str(), message.c_str(), usage().c_str());
    std::exit(2);
}

} // namespace piyomoji
