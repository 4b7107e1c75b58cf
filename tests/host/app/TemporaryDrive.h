// A test's own folder with a drive letter mapped to it, so that the host's Windows-form paths
// reach real files; the folder goes, with everything in it, when the test ends.
#pragma once

#include "platform/win32/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

class TemporaryDrive {
public:
    explicit TemporaryDrive(char16_t letter = u'T') : mLetter(letter)
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kymorex-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "no temporary folder";
        mFolder = pattern;
        PlatformFiles::SetDriveRoot(mLetter, mFolder);
    }
    ~TemporaryDrive()
    {
        PlatformFiles::SetDriveRoot(mLetter, {});
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    TemporaryDrive(const TemporaryDrive&) = delete;
    TemporaryDrive& operator=(const TemporaryDrive&) = delete;

    std::string Native(const std::string& name) const { return mFolder + "/" + name; }

    std::string Read(const std::string& name) const
    {
        std::ifstream file(Native(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Native(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The names in the folder, hidden ones too.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mFolder))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    char16_t mLetter;
    std::string mFolder;
};
