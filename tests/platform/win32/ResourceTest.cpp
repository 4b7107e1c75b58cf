/*
 * Checks resource lookup, string loading and module queries against a small table built by hand. A
 * static object registers the table before main runs, so the lookups find it in the running
 * executable. One string block is there twice, neutral and German, to tell lookups by language
 * apart. The module test also needs SampleModule.so where the loader can find it.
 */
#include "platform/win32/Library.h"
#include "platform/win32/Resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A string block holding entry 1 of block 2 (string id 17): "Hi", then 14 empty entries.
constexpr char16_t kBlockNeutral[] = {0, 2, u'H', u'i', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Each entry is a length followed by that many characters, with no terminator. Block 2 starts at
// string id 16, so the leading 0 is the empty id 16, and 5 with "Hallo" is id 17.
constexpr char16_t kBlockGerman[] = {0, 5, u'H', u'a', u'l', u'l', u'o', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr LANGID kGerman = MAKELANGID(7, 1);
constexpr char kBlob[] = "payload";

// Types and names are given either as a number or as a string, with the other one left 0 or null.
const ResourceEntry kEntries[] = {
    {6, nullptr, 2, nullptr, kGerman, kBlockGerman, sizeof kBlockGerman},
    {6, nullptr, 2, nullptr, 0, kBlockNeutral, sizeof kBlockNeutral},
    {0, u"PNG", 0, u"LOGO", 0, kBlob, sizeof kBlob},
};

struct Registered {
    Registered() { RegisterResourceImage(kEntries, kEntries, std::size(kEntries)); }
} registered;

TEST(Resource, FindsByTypeNameAndLanguage)
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC neutral = FindResourceW(self, MAKEINTRESOURCEW(2), RT_STRING);
    ASSERT_NE(neutral, nullptr);
    EXPECT_EQ(LockResource(LoadResource(self, neutral)), kBlockNeutral);
    EXPECT_EQ(SizeofResource(self, neutral), sizeof kBlockNeutral);

    HRSRC german = FindResourceExW(self, RT_STRING, MAKEINTRESOURCEW(2), kGerman);
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(LockResource(LoadResource(self, german)), kBlockGerman);
    // A language asked for explicitly is not replaced by the neutral entry, although block 2 has
    // one.
    EXPECT_EQ(FindResourceExW(self, RT_STRING, MAKEINTRESOURCEW(2), MAKELANGID(12, 1)), nullptr);
    EXPECT_EQ(FindResourceW(self, MAKEINTRESOURCEW(3), RT_STRING), nullptr);

    // Names match without regard to case: "logo" finds LOGO.
    HRSRC logo = FindResourceW(self, u"logo", u"PNG");
    ASSERT_NE(logo, nullptr);
    EXPECT_STREQ(static_cast<const char*>(LockResource(LoadResource(self, logo))), "payload");
    EXPECT_EQ(FindResourceW(nullptr, u"LOGO", u"PNG"), logo); // null: the executable
}

TEST(Resource, LoadStringCopiesOrPointsAtTheEntry)
{
    HMODULE self = GetModuleHandleW(nullptr);
    WCHAR buffer[8];
    EXPECT_EQ(LoadStringW(self, 17, buffer, 8), 2);
    EXPECT_EQ(std::u16string(buffer), u"Hi");
    EXPECT_EQ(LoadStringW(self, 17, buffer, 2), 1); // truncated and terminated
    EXPECT_EQ(std::u16string(buffer), u"H");
    EXPECT_EQ(LoadStringW(self, 18, buffer, 8), 0); // empty entry
    const char16_t* direct = nullptr;
    // A size of 0 asks for no copy: the buffer argument is then the address of a pointer, set to
    // the text inside the resource. It points past the 0 of id 16 and the length 2, hence
    // kBlockNeutral + 2.
    EXPECT_EQ(LoadStringW(self, 17, reinterpret_cast<LPWSTR>(&direct), 0), 2);
    EXPECT_EQ(direct, kBlockNeutral + 2);
}

TEST(Module, AddressesAndFileNamesLeadToTheirModule)
{
    HMODULE found = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCWSTR>(&kEntries), &found));
    EXPECT_EQ(found, GetModuleHandleW(nullptr));

    HMODULE sample = LoadLibraryW(u"SampleModule.so");
    ASSERT_NE(sample, nullptr);
    auto answer = GetProcAddress(sample, "SampleAnswer");
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(answer), &found));
    EXPECT_EQ(found, sample);

    WCHAR path[512];
    DWORD length = GetModuleFileNameW(sample, path, 512);
    ASSERT_GT(length, 0u);
    std::u16string name(path, length);
    // The name with its slash is 16 characters long; the directory before it varies.
    EXPECT_EQ(name.substr(name.size() - 16), u"/SampleModule.so");
    // Returning the full buffer size signals truncation: 3 characters and the terminator fit.
    EXPECT_EQ(GetModuleFileNameW(sample, path, 4), 4u); // truncated
    EXPECT_EQ(std::u16string(path).size(), 3u);
    FreeLibrary(sample);
}

} // namespace
