// Words, quoted texts and numbers of a source line, for the readers of keyword sources.
#pragma once

#include "SourceText.h"

#include <optional>
#include <string>

namespace ResourceSource {

// Splits a line into words and quoted texts.
class Cursor {
public:
    explicit Cursor(const std::string& line) : mLine(line) { SkipBlanks(mLine, mPos); }

    bool AtEnd() const { return mPos == mLine.size(); }
    bool AtQuote() const { return !AtEnd() && mLine[mPos] == '"'; }

    // Throws "expected <what>" at the end of the line or before a quote.
    std::string Word(const char* what);
    // Throws "expected a quoted <what>" unless a quote comes next.
    std::u16string Text(const char* what);
    // The rest of the line, for a style list.
    std::string Rest();
    void End(const char* what) const { ExpectEnd(mLine, mPos, what); }

private:
    const std::string& mLine;
    std::size_t mPos = 0;
};

// A decimal number, or hex after 0x; none for anything else or beyond 32 bits.
std::optional<long long> Number(const std::string& word);
// Throws naming `what` unless the word is a number from low to high.
long long NumberIn(const std::string& word, long long low, long long high, const char* what);

} // namespace ResourceSource
