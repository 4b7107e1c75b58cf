// One line of a scenario file split into words. A word is a run of characters without blanks,
// or a text in double quotes that may hold blanks; in it \" \\ \n and \t are escapes and any
// other backslash stands for itself (paths need no doubling unless a \n or \t would form).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Kymorex {

struct ScenarioWord {
    std::string text; // unquoted
    bool quoted = false;
    std::size_t start = 0; // in the line, as written
};

class ScenarioLine {
public:
    // Throws ScenarioError for an unclosed quote or text glued to a quote.
    ScenarioLine(int number, std::string text);

    int Number() const { return mNumber; }
    const std::string& Keyword() const { return mWords.front().text; }
    // The words after the keyword.
    std::size_t ArgumentCount() const { return mWords.size() - 1; }
    const std::string& Argument(std::size_t index) const;
    // From argument `index` to the end of the line: the one quoted text there, or the line as
    // written (so that names with blanks need no quotes); empty when there is nothing.
    std::string TextFrom(std::size_t index) const { return TextBetween(index, ArgumentCount()); }
    // The same for the arguments from `first` up to, not including, `end`.
    std::string TextBetween(std::size_t first, std::size_t end) const;
    bool IsEmpty() const { return mWords.empty(); }

    // Throws unless the line has between `least` and `most` arguments.
    void ExpectArguments(std::size_t least, std::size_t most, const char* usage) const;

private:
    int mNumber;
    std::string mText;
    std::vector<ScenarioWord> mWords;
};

} // namespace Kymorex
