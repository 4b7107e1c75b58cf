/*
 * Checks how version information is read from binary blocks: the fixed numbers, the texts by name,
 * and what is left of a damaged or shortened block. Most tests pass bytes, either pinned ones or
 * those Build makes from a Contents, to a Read, which registers them as a resource of the running
 * program and then constructs the reader on that same program. The first test ties the two sources
 * together by comparing Build's output with the pinned bytes. Registrations share the one program
 * image, so no two Reads are alive at once.
 */
#include "TestVersionBlock.h"

#include "platform/owl/ModuleVersionInfo.h"
#include "platform/win32/Library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestVersionBlock::Build;
using TestVersionBlock::Contents;
using TestVersionBlock::Registration;

// file-version 1.2.3.4 with the one text A = "b", in the Windows layout, byte for byte.
const std::vector<BYTE> kPinnedBlock = {
    0xEC, 0x00, 0x34, 0x00, 0x00, 0x00, 0x56, 0x00, 0x53, 0x00, 0x5F, 0x00, 0x56, 0x00, 0x45, 0x00, 0x52, 0x00,
    0x53, 0x00, 0x49, 0x00, 0x4F, 0x00, 0x4E, 0x00, 0x5F, 0x00, 0x49, 0x00, 0x4E, 0x00, 0x46, 0x00, 0x4F, 0x00,
    0x00, 0x00, 0x00, 0x00, // "VS_VERSION_INFO", padding
    0xBD, 0x04, 0xEF, 0xFE, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x04, 0x00, 0x03, 0x00, 0x02, 0x00,
    0x01, 0x00, 0x04, 0x00, 0x03, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // fixed info
    0x4C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x53, 0x00, 0x74, 0x00, 0x72, 0x00, 0x69, 0x00, 0x6E, 0x00, 0x67, 0x00,
    0x46, 0x00, 0x69, 0x00, 0x6C, 0x00, 0x65, 0x00, 0x49, 0x00, 0x6E, 0x00, 0x66, 0x00, 0x6F, 0x00, 0x00, 0x00,
    0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x30, 0x00, 0x34, 0x00, 0x30, 0x00, 0x39, 0x00, 0x30, 0x00, 0x34, 0x00,
    0x42, 0x00, 0x30, 0x00, 0x00, 0x00,                                                             // "040904B0"
    0x10, 0x00, 0x02, 0x00, 0x01, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x62, 0x00, 0x00, 0x00, // A = "b"
    0x44, 0x00, 0x00, 0x00, 0x01, 0x00, 0x56, 0x00, 0x61, 0x00, 0x72, 0x00, 0x46, 0x00, 0x69, 0x00, 0x6C, 0x00,
    0x65, 0x00, 0x49, 0x00, 0x6E, 0x00, 0x66, 0x00, 0x6F, 0x00, 0x00, 0x00, 0x00, 0x00, // "VarFileInfo"
    0x24, 0x00, 0x04, 0x00, 0x00, 0x00, 0x54, 0x00, 0x72, 0x00, 0x61, 0x00, 0x6E, 0x00, 0x73, 0x00, 0x6C, 0x00,
    0x61, 0x00, 0x74, 0x00, 0x69, 0x00, 0x6F, 0x00, 0x6E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x04, 0xB0, 0x04,
};

// A null name stands for the running program, whose resources the blocks are registered in.
HMODULE Self()
{
    return GetModuleHandleW(nullptr);
}

// Reads `bytes` as this program's version block.
struct Read {
    explicit Read(std::vector<BYTE> bytes) : registration(ModuleImageBase(Self()), std::move(bytes)), info(Self()) {}

    std::u16string Text(LPCWSTR name) const
    {
        LPCWSTR value = nullptr;
        // The text is copied into a string, so the result does not depend on the block staying
        // registered.
        return info.GetInfoString(name, value) ? std::u16string(value) : u"<none>";
    }

    // The order of these members matters: the registration is constructed first, so the block is
    // in place when info looks for it, and destroyed last, so info never outlives the bytes.
    Registration registration;
    owl::TModuleVersionInfo info;
};

TEST(ModuleVersionInfo, ReadsTheFixedInfoAndTheTextsOfAPinnedBlock)
{
    Contents contents;
    contents.fileVersion = {1, 2, 3, 4};
    contents.texts = {{u"A", u"b"}};
    // Contents leaves the translation at its default, which gives the table key 040904B0 found in
    // the pinned block.
    ASSERT_EQ(Build(contents), kPinnedBlock); // the tests' blocks are laid out like the compiler's

    Read read(kPinnedBlock);
    ASSERT_TRUE(read.info.HasInfo());
    EXPECT_EQ(read.info.GetFixedInfo().dwSignature, VS_FFI_SIGNATURE);
    // The four numbers are packed two to a DWORD, the more significant one in the high word: 1.2
    // gives 0x00010002 and 3.4 gives 0x00030004.
    EXPECT_EQ(read.info.GetFileVersionMS(), 0x00010002u);
    EXPECT_EQ(read.info.GetFileVersionLS(), 0x00030004u);
    EXPECT_EQ(read.Text(u"A"), u"b");
    EXPECT_EQ(read.Text(u"a"), u"b"); // names compare without case
    EXPECT_EQ(read.Text(u"B"), u"<none>");
}

TEST(ModuleVersionInfo, TextsComeFromTheDefaultTranslationsTable)
{
    struct Case {
        const char* what;
        std::optional<std::pair<WORD, WORD>> translation;
        std::u16string tableKey;
        std::u16string expected;
    };
    // Code page 1252 is 0x04E4, so the first case's empty key makes Build name its table 040704E4.
    // In the last case the translation asks for 040904B0 while only 040704E4 exists: the first
    // table stands in only when there is no translation list, not when the named table is missing.
    const Case cases[] = {
        {"the table the translation names", std::pair<WORD, WORD>{0x0407, 1252}, u"", u"1.0 Beta"},
        {"its key in lower case", std::pair<WORD, WORD>{0x0409, 0x04B0}, u"040904b0", u"1.0 Beta"},
        {"no translation list: the first table", std::nullopt, u"040704E4", u"1.0 Beta"},
        {"the named table is missing", std::pair<WORD, WORD>{0x0409, 0x04B0}, u"040704E4", u"<none>"},
    };
    for (const Case& c : cases) {
        Contents contents;
        contents.texts = {{u"FileDescription", u"Recurra"}, {u"FileVersion", u"1.0 Beta"}};
        contents.translation = c.translation;
        contents.tableKey = c.tableKey;
        Read read(Build(contents));
        // A text table that cannot be found costs only the texts; the fixed info is still there.
        EXPECT_TRUE(read.info.HasInfo()) << c.what;
        LPCWSTR version = nullptr;
        EXPECT_EQ(read.info.GetFileVersion(version) ? std::u16string(version) : u"<none>", c.expected) << c.what;
    }
}

TEST(ModuleVersionInfo, AMissingOrBrokenBlockReadsAsNoInformation)
{
    // Nothing is registered at this point, so the test relies on the test program having no
    // version resource of its own.
    const owl::TModuleVersionInfo none(Self());
    EXPECT_FALSE(none.HasInfo());
    EXPECT_EQ(none.GetFileVersionLS(), 0u);
    LPCWSTR value = nullptr;
    EXPECT_FALSE(none.GetFileVersion(value));

    std::vector<BYTE> wrongSignature = kPinnedBlock;
    // The root's header takes 6 bytes and its key 32 with the terminating zero, padded from 38 to
    // 40. Byte 40 is therefore the first of the fixed info, the low byte of its signature.
    wrongSignature[40] = 0;
    EXPECT_FALSE(Read(wrongSignature).info.HasInfo());

    // A child that claims more than its parent holds ends the list; the fixed info stays.
    std::vector<BYTE> overlongChild = kPinnedBlock;
    // The fixed info ends at 40 + 52 = 92, where StringFileInfo starts with its length. This
    // raises that length from 76 to 255, though the root's 236 bytes leave only 144 from there.
    overlongChild[92] = 0xFF;
    Read read(overlongChild);
    EXPECT_TRUE(read.info.HasInfo());
    EXPECT_EQ(read.Text(u"A"), u"<none>");
}

TEST(ModuleVersionInfo, EveryTruncatedBlockIsReadWithinItsSize)
{
    for (std::size_t size = 0; size < kPinnedBlock.size(); ++size) {
        // Exactly `size` bytes on the heap, so reading past them is caught by the sanitizer.
        std::vector<BYTE> cut(kPinnedBlock.begin(), kPinnedBlock.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(Read(cut).info.HasInfo()) << size; // the root claims more than there is

        // The root made to fit: what lies wholly inside is read, the rest is not.
        if (size >= 2) {
            // The pinned block has 236 bytes, so each size fits in the low byte of the length.
            // Below 2 bytes there is no whole length field to rewrite.
            cut[0] = static_cast<BYTE>(size);
            cut[1] = 0;
        }
        Read fitted(cut);
        // 92 is where the fixed info ends, 40 + 52; one byte less and there is no information at
        // all.
        EXPECT_EQ(fitted.info.HasInfo(), size >= 92) << size;
        // StringFileInfo, its table and the text A all end at 92 + 76 = 168, so a shorter cut
        // breaks all three and the text is not found.
        EXPECT_EQ(fitted.Text(u"A"), size >= 168 ? u"b" : u"<none>") << size;
    }
}

} // namespace
