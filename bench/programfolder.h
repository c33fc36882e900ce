#pragma once

#include <filesystem>
#include <string>

namespace piyomoji {

// A program folder of the benchmark's own: a temporary folder with a copy of what the build
// put into the program's folder (the program, its plugins, the sounds and the shipped problem
// sets), so that the program runs as installed and its lock and files stay apart from the
// build's. Removed with the object.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::filesystem::path &program);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    const std::filesystem::path &path() const { return folder; }
    // The copy of the program.
    std::string program() const;

private:
    std::filesystem::path folder;
    std::string programName;
};

} // namespace piyomoji
