#pragma once

#include <functional>
#include <string>
#include <vector>

namespace piyomoji {

// A benchmark's command line: each option is registered with the variable it sets, then the
// arguments are read into those variables. An unknown option, an option without its value or
// with a bad one ends the process with what was wrong and the usage on standard error and exit
// status 2; --help prints the usage on standard output and ends it with status 0. An option
// given twice takes the later value.
class OptionReader {
public:
    // `program` begins the usage and every message.
    explicit OptionReader(std::string program);

    // --NAME N: a whole number of at least 1.
    OptionReader &count(const char *name, int &value);
    // --NAME WIDTHxHEIGHT: two whole numbers of at least 1.
    OptionReader &size(const char *name, int &width, int &height);
    // --NAME VALUE: any text but the empty one, called `meaning` in the usage (PATH, FOLDER).
    OptionReader &text(const char *name, std::string &value, const char *meaning);
    // --NAME alone: sets the value to true.
    OptionReader &flag(const char *name, bool &value);

    void read(int argc, char **argv) const;
    // "usage: ink [--runs N] [--moves N] [--verbose]"
    std::string usage() const;

private:
    struct Option {
        std::string name;
        std::string meaning; // the value in the usage; empty for a flag
        std::string rule;    // what the value must be, for the messages
        // Takes the value (empty for a flag); false when it is not one the option takes.
        std::function<bool(const std::string &)> take;
    };

    OptionReader &add(const char *name, std::string meaning, std::string rule,
                      std::function<bool(const std::string &)> take);
    [[noreturn]] void fail(const std::string &message) const;

    std::string programName;
    std::vector<Option> options;
};

} // namespace piyomoji
