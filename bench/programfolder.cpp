/*
 * Gathers the program and the matching files beside it in a fresh temporary folder when
 * constructed, and deletes that folder with all its contents when destroyed.
 */
#include "bench/programfolder.h"

#include <cstdlib>
#include <regex>
#include <stdexcept>

namespace piyomoji {

namespace fs = std::filesystem;

namespace {

// What ships beside the program: plugins, sounds and problem sets.
bool shipsBeside(const fs::path &file)
{
    // The whole name must match, so x.ka6 is copied but x.ka7 and x.so.1 are not.
    static const std::regex shipped(R"(.*\.(so|wav|kam|ka[1-6]))");
    return std::regex_match(file.filename().string(), shipped);
}

} // namespace

ProgramFolder::ProgramFolder(const fs::path &program) : programName(program.filename().string())
{
    if (!fs::is_regular_file(program))
        throw std::runtime_error("no program at " + program.string() + "; build it first");
    std::string pattern = (fs::temp_directory_path() / "bench-program-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards pattern holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a program folder");
    folder = pattern;
    fs::copy_file(program, folder / programName);
    for (const fs::directory_entry &entry : fs::directory_iterator(program.parent_path()))
        if (entry.is_regular_file() && shipsBeside(entry.path()))
            fs::copy_file(entry.path(), folder / entry.path().filename());
}

ProgramFolder::~ProgramFolder()
{
    // With an error code a failed removal is not thrown, which from a destructor would end the
    // process.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string ProgramFolder::program() const { return (folder / programName).string(); }

} // namespace piyomoji
