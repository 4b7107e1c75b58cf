/*
 * Splits one scenario line into words once, in the constructor, and keeps the original text beside
 * them. Each word remembers where it starts in that text, so TextBetween can hand back a stretch
 * exactly as written instead of joining words. Word 0 is the keyword, which is why argument
 * indexes are shifted by one throughout.
 */
#include "host/cli/scenario/ScenarioLine.h"

#include "host/cli/scenario/ScenarioError.h"

#include <algorithm>

namespace Kymorex {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

ScenarioLine::ScenarioLine(int number, std::string text) : mNumber(number), mText(std::move(text))
{
    std::size_t at = 0;
    while (at < mText.size()) {
        if (IsBlank(mText[at])) {
            ++at;
            continue;
        }
        ScenarioWord word;
        // The start is taken before the opening quote is skipped, so it points at the quote
        // itself.
        word.start = at;
        if (mText[at] == '"') {
            word.quoted = true;
            ++at;
            bool closed = false;
            while (at < mText.size()) {
                char c = mText[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash that ends the line is kept as a plain character, and the text is
                // then reported as unclosed.
                if (c == '\\' && at < mText.size()) {
                    // Only these are escapes, so that "C:\data\A.vyrkym" reads as written.
                    char next = mText[at];
                    if (next == '"' || next == '\\' || next == 'n' || next == 't') {
                        ++at;
                        c = next == 'n' ? '\n' : next == 't' ? '\t' : next;
                    }
                }
                word.text += c;
            }
            if (!closed)
                throw ScenarioError("a quoted text is not closed");
            // Rejects "a"b, which would otherwise become two words with no blank between them.
            if (at < mText.size() && !IsBlank(mText[at]))
                throw ScenarioError("a quoted text must be followed by a blank");
        } else {
            while (at < mText.size() && !IsBlank(mText[at]))
                word.text += mText[at++];
        }
        mWords.push_back(std::move(word));
    }
}

const std::string& ScenarioLine::Argument(std::size_t index) const
{
    // An index past the last argument throws std::out_of_range, so parsers call ExpectArguments
    // first.
    return mWords.at(index + 1).text;
}

std::string ScenarioLine::TextBetween(std::size_t first, std::size_t end) const
{
    const std::size_t word = first + 1;
    // `end` may exceed the argument count; it is cut to the number of words.
    const std::size_t stop = std::min(end + 1, mWords.size());
    if (word >= stop)
        return {};
    // A single quoted word returns its unescaped text, while several words return the raw line
    // with quotes and escapes still in it.
    if (word + 1 == stop && mWords[word].quoted)
        return mWords[word].text;
    // For "open My  File" and arguments 0 to 2, the text runs from "My" to the end of the line and
    // keeps both blanks.
    std::size_t until = stop < mWords.size() ? mWords[stop].start : mText.size();
    std::string text = mText.substr(mWords[word].start, until - mWords[word].start);
    while (!text.empty() && IsBlank(text.back()))
        text.pop_back();
    return text;
}

void ScenarioLine::ExpectArguments(std::size_t least, std::size_t most, const char* usage) const
{
    if (ArgumentCount() < least || ArgumentCount() > most)
        throw ScenarioError(std::string("usage: ") + usage);
}

} // namespace Kymorex
