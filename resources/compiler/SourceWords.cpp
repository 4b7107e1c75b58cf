/*
 * Word and Text each take one item at mPos and then skip the blanks after it, so the next call
 * finds either content or the end of the line. The order in which a caller makes these calls is
 * therefore the grammar of the line. Malformed input ends in a LineError, except in Number, whose
 * empty result NumberIn turns into one.
 */
#include "SourceWords.h"

namespace ResourceSource {

std::string Cursor::Word(const char* what)
{
    if (AtEnd() || AtQuote())
        throw LineError(std::string("expected ") + what);
    const std::size_t start = mPos;
    // A quote ends the word even without a blank before it: name"x" gives name and leaves the
    // quote for Text.
    while (mPos < mLine.size() && !IsBlank(mLine[mPos]) && mLine[mPos] != '"')
        ++mPos;
    std::string word = mLine.substr(start, mPos - start);
    SkipBlanks(mLine, mPos);
    return word;
}

std::u16string Cursor::Text(const char* what)
{
    if (!AtQuote())
        throw LineError(std::string("expected a quoted ") + what);
    std::u16string text = ParseQuotedText(mLine, mPos);
    SkipBlanks(mLine, mPos);
    return text;
}

std::string Cursor::Rest()
{
    std::string rest = mLine.substr(mPos);
    mPos = mLine.size();
    return rest;
}

std::optional<long long> Number(const std::string& word)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < word.size() && word[pos] == '-') {
        negative = true;
        ++pos;
    }
    int base = 10;
    // The sign comes before the prefix, so -0x1F gives -31. A bare "-" or "0x" has no digits left
    // and yields none.
    if (word.compare(pos, 2, "0x") == 0 || word.compare(pos, 2, "0X") == 0) {
        base = 16;
        pos += 2;
    }
    if (pos == word.size())
        return std::nullopt;
    long long value = 0;
    for (; pos < word.size(); ++pos) {
        const char c = word[pos];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // Testing after each digit keeps value far from overflow, however long the word is.
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    return negative ? -value : value;
}

long long NumberIn(const std::string& word, long long low, long long high, const char* what)
{
    const std::optional<long long> value = Number(word);
    if (!value)
        throw LineError(std::string("expected a number for the ") + what + ", not '" + word + "'");
    if (*value < low || *value > high)
        throw LineError(std::string(what) + " out of range (" + std::to_string(low) + " to " + std::to_string(high) +
                        ")");
    return *value;
}

} // namespace ResourceSource
