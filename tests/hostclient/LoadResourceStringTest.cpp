/*
 * Loads strings from Win32 string tables and checks the text, the product token replacement and
 * the choice of language. The first tests build a block in memory and hand it to
 * LoadResourceStringFromBlock, which needs no module. The later ones call LoadResourceString on
 * the tables linked into this program. An id splits into a block number, (id >> 4) + 1, and an
 * entry, id & 15; absent text gives the empty string instead of an error. The last test registers
 * extra blocks and creates the application object, so it relies on no application existing before
 * it.
 */
#include "hostclient/LoadResourceString.h"

#include "hostclient/ModuleInstance.h"
#include "platform/owl/Application.h"
#include "platform/win32/Library.h"
#include "platform/win32/Resource.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// A string-table block: 16 entries, each a length and that many units.
std::vector<WCHAR> MakeBlock(const std::map<unsigned, std::u16string>& entries)
{
    std::vector<WCHAR> block;
    for (unsigned i = 0; i < 16; ++i) {
        auto found = entries.find(i);
        const std::u16string text = found == entries.end() ? std::u16string() : found->second;
        // A missing entry still writes its length of 0, since a reader finds entry n only by
        // stepping over the n entries before it.
        block.push_back(static_cast<WCHAR>(text.size()));
        block.insert(block.end(), text.begin(), text.end());
    }
    return block;
}

std::u16string Text(const VYR::String& s)
{
    return std::u16string(s.View());
}

TEST(LoadResourceString, ReplacesProductTokensOnlyWhenAsked)
{
    struct Case {
        std::u16string entry;
        std::u16string substituted;
    };
    // The longer token has to be tried before the shorter one: replacing KYMO first would turn
    // KYMOFORWINDOWS into KymorexFORWINDOWS. Matching is case-sensitive and needs no word
    // boundary, as KYMOKYMO shows.
    const Case cases[] = {
        {u"KYMOFORWINDOWS KYMO", u"Kymorex Kymorex"},
        {u"kymo and Kymo and kymoforwindows", u"kymo and Kymo and kymoforwindows"},
        {u"OEM, then OEM", u"Vyrtek, then Vyrtek"},
        {u"SAMPLIX and KYMOKYMO", u"Samplix and KymorexKymorex"},
        {u"Save now", u"Save now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry.begin(), c.entry.end()));
        const std::vector<WCHAR> block = MakeBlock({{5, c.entry}});
        VYR::String out;
        // Only the low four bits of the id count within a block: 0x25 & 15 is 5, the entry filled
        // above.
        LoadResourceStringFromBlock(out, block.data(), block.size(), 0x25, true);
        EXPECT_EQ(Text(out), c.substituted);
        LoadResourceStringFromBlock(out, block.data(), block.size(), 0x25, false);
        EXPECT_EQ(Text(out), c.entry);
    }
}

TEST(LoadResourceString, MissingEntriesGiveTheEmptyString)
{
    const std::vector<WCHAR> block = MakeBlock({{0, u"KYMO at zero"}, {3, u"three"}});
    // Entry 0 takes 1 + 12 units, entries 1 and 2 one each, so entry 3 has its length at index 15
    // and its text at 16 to 20. Eighteen units keep the length 5 but just two of the letters.
    const std::vector<WCHAR> cut(block.begin(), block.begin() + 18); // ends inside entry 3's text
    struct Case {
        const char* what;
        const std::vector<WCHAR>* block;
        UINT id;
    };
    const Case cases[] = {
        {"id 0, though its entry has text", &block, 0},
        {"an entry of length 0", &block, 4},
        {"an entry whose text runs past the block", &cut, 3},
        {"an entry behind the block's end", &cut, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from old text shows that a failed lookup clears the string and does not merely
        // leave it alone.
        VYR::String out(u"old");
        LoadResourceStringFromBlock(out, c.block->data(), c.block->size(), c.id, true);
        EXPECT_TRUE(out.IsEmpty());
    }
}

TEST(LoadResourceString, CapacityLeavesRoomForTheTerminator)
{
    // Capacity counts characters with the terminator and does not go below 8 here: six need 7 and
    // get 8, seven need exactly 8, eight need 9.
    const std::pair<std::u16string, ULONG> cases[] = {{u"abcdef", 8}, {u"abcdefg", 8}, {u"abcdefgh", 9}};
    for (const auto& [text, capacity] : cases) {
        const std::vector<WCHAR> block = MakeBlock({{1, text}});
        VYR::String out;
        LoadResourceStringFromBlock(out, block.data(), block.size(), 1, true);
        EXPECT_EQ(Text(out), text);
        EXPECT_EQ(out.Rep()->capacity, capacity) << text.size() << " characters";
    }
}

TEST(LoadResourceString, ReadsTheModulesOwnTable)
{
    HINSTANCE module = GetModuleInstance();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module, GetModuleHandleW(nullptr)); // linked into this test program

    VYR::String out;
    LoadResourceString(out, module, 127, true);
    EXPECT_EQ(Text(out), u"Record %1 %2 every %3 %4 %5");
    LoadResourceString(out, module, 128, true);
    EXPECT_EQ(Text(out), u"from %1 to %2");

    // Id 130 falls in block 9, which exists because 128 is there too. The last id gives block
    // 65544, which cut to 16 bits would be 8, the block of 127, so the range has to be checked
    // before the number is narrowed.
    const std::pair<const char*, UINT> absent[] = {
        {"id 0", 0},
        {"empty entry in a present block", 130},
        {"no such block", 5000},
        {"beyond 16 bits, whose block number would wrap to 127's", (1u << 20) + 127},
    };
    for (const auto& [what, id] : absent) {
        out = u"old";
        LoadResourceString(out, module, id, true);
        EXPECT_TRUE(out.IsEmpty()) << what;
    }
}

TEST(LoadResourceString, NullModuleReadsTheHostExecutablesTable)
{
    // This program is the host executable: it carries the host's table.
    VYR::String out;
    LoadResourceString(out, nullptr, 22033, true);
    EXPECT_EQ(Text(out), u"all");
    // Loading the raw text first proves that the entry holds the token, without which the check
    // after replacement would pass for nothing.
    LoadResourceString(out, nullptr, 57349, false);
    EXPECT_NE(Text(out).find(u"KYMO"), std::u16string::npos);
    LoadResourceString(out, nullptr, 57349, true);
    EXPECT_EQ(Text(out).find(u"KYMO"), std::u16string::npos);
    EXPECT_NE(Text(out).find(u"Kymorex"), std::u16string::npos);
    LoadResourceString(out, GetModuleInstance(), 57349, true); // the same image here
    EXPECT_NE(Text(out).find(u"Kymorex"), std::u16string::npos);
}

constexpr LANGID kGerman = 0x0407;
constexpr LANGID kFrench = 0x040C;
constexpr UINT kGreeting = 40000; // entry 0 of block 2501, which no table of this program uses
// Entry 1 of the same block, so a German block is found for it but has no text there.
constexpr UINT kNeutralOnly = 40001;

// A neutral block with both entries and a German one with the greeting only.
void RegisterLanguageBlocks()
{
    // The static initializer registers the blocks once per process, however often the test runs.
    // The vectors are static as well, because the entries keep bare pointers into them.
    static const bool registered = [] {
        static const std::vector<WCHAR> neutral = MakeBlock({{0, u"Hello"}, {1, u"Neutral only"}});
        static const std::vector<WCHAR> german = MakeBlock({{0, u"Hallo KYMO"}});
        // Both entries share type and number and differ in language alone. Sizes are in bytes,
        // hence the factor sizeof(WCHAR).
        static const ResourceEntry entries[] = {
            {6, nullptr, (kGreeting >> 4) + 1, nullptr, kGerman, german.data(),
             static_cast<DWORD>(german.size() * sizeof(WCHAR))},
            {6, nullptr, (kGreeting >> 4) + 1, nullptr, 0, neutral.data(),
             static_cast<DWORD>(neutral.size() * sizeof(WCHAR))},
        };
        RegisterResourceImage(entries, entries, std::size(entries));
        return true;
    }();
    (void)registered;
}

TEST(LoadResourceString, PrefersTheApplicationsLanguageOverTheNeutralTable)
{
    RegisterLanguageBlocks();
    ASSERT_EQ(owl::GetApplicationObject(), nullptr);
    HINSTANCE module = GetModuleInstance();
    VYR::String out;
    LoadResourceString(out, module, kGreeting, true);
    EXPECT_EQ(Text(out), u"Hello") << "no application";

    owl::TApplication application(kGerman);
    ASSERT_EQ(owl::GetApplicationObject(), &application);
    struct Case {
        LANGID language;
        UINT id;
        std::u16string expected;
    };
    const Case cases[] = {
        {kGerman, kGreeting, u"Hallo Kymorex"},   // that language's text wins, tokens replaced
        {kGerman, kNeutralOnly, u"Neutral only"}, // its block lacks the entry
        {kFrench, kGreeting, u"Hello"},           // no block in that language
        {kGerman, 127, u"Record %1 %2 every %3 %4 %5"},
    };
    for (const Case& c : cases) {
        // The language is changed on the living application, so the loader has to ask for it at
        // each call and not keep an earlier answer.
        application.SetLangId(c.language);
        LoadResourceString(out, module, c.id, true);
        EXPECT_EQ(Text(out), c.expected) << "language " << c.language << ", id " << c.id;
    }

    // The French object must not displace the first one. If it did, the greeting would fall back
    // to the neutral Hello instead of the German text.
    owl::TApplication second(kFrench); // a process has one application
    application.SetLangId(kGerman);
    LoadResourceString(out, module, kGreeting, true);
    EXPECT_EQ(Text(out), u"Hallo Kymorex");
}

} // namespace
