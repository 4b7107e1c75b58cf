// The channel-list text parser: whatever the text, it recognises a prefix, sets only channels
// 1 to the limit and never a fill.
#include "base/Bitset.h"
#include "base/ChannelListText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const char16_t* const kSeparators[] = {u",", u";", u", ", u" ", u"-", u"--", u"1", u""};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The run time knows the C locale whatever the machine has installed, so reading the
    // user's list separator raises no warning.
    setenv("LC_ALL", "C", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::u16string_view separator = kSeparators[data[0] % std::size(kSeparators)];
    // Bytes map to units one to one, so digits and separators come often; odd input sizes add
    // units beyond Latin-1 from byte pairs.
    std::u16string text;
    for (std::size_t i = 1; i < size; ++i)
        text.push_back(static_cast<char16_t>(data[i]));
    if (size % 2 == 0 && size > 2)
        text.push_back(static_cast<char16_t>(data[size - 2] << 8 | data[size - 1]));

    VYR::Bitset set;
    const std::size_t recognised = VYR::ParseChannelList(text, separator, set);
    Check(recognised <= text.size());
    Check(set.Rep()->Fill() == 0);
    Check(set.EndBit() <= static_cast<LONG>(VYR::kMaxChannelNumber));
    Check(set.Rep()->WordCount() <= VYR::kMaxChannelNumber / 32);

    // The recognised part alone gives the same set.
    VYR::Bitset again;
    Check(VYR::ParseChannelList(std::u16string_view(text).substr(0, recognised), separator, again) == recognised);
    Check(again == set);

    // FromText takes the text up to its first NUL.
    const std::u16string_view typed = std::u16string_view(text).substr(0, text.find(u'\0'));
    const VYR::Bitset fromText = VYR::Bitset::FromText(VYR::String(text.c_str()), VYR::String(u"all"));
    Check((fromText.EndBit() == -1) == VYR::ContainsKeyword(typed, u"all"));
    return 0;
}
