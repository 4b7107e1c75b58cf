// The channel formulas of the calculation engine in the host's arithmetic syntax, such as
// "10*sin(10*t)" or "1", evaluated by muparser: the usual operators, functions and constants,
// with t the time in seconds from the record's start.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace mu {
class Parser;
}

namespace Kymorex::Calc {

class FormulaExpression {
public:
    static constexpr std::size_t kTextLimit = 4096;

    // The formula of the text; null, with the parser's reason in `error`, for a text that is
    // none (an unknown name, a syntax error, a name other than t).
    static std::unique_ptr<FormulaExpression> Compile(const std::u16string& text, std::string& error);
    ~FormulaExpression();
    FormulaExpression(const FormulaExpression&) = delete;
    FormulaExpression& operator=(const FormulaExpression&) = delete;

    // The formula's value at `t` seconds; NaN where it has none (a parser error at run time).
    double At(double t);
    const std::u16string& Text() const { return mText; }

private:
    FormulaExpression(std::u16string text, std::unique_ptr<mu::Parser> parser);

    std::u16string mText;
    std::unique_ptr<mu::Parser> mParser;
    double mTime = 0.0; // the parser's variable t
};

} // namespace Kymorex::Calc
