// Where a test writes a picture for a person to look at: beside the test program, in the build
// folder, whichever folder the test was started from.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

inline std::string BesideTestProgram(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? name : (program.parent_path() / name).string();
}
