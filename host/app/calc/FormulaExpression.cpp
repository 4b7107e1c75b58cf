/*
 * Turns a formula's text into a muparser expression and evaluates it for one time after another.
 * Compile checks length and characters, binds t to a member of the new object and evaluates the
 * text once; At then only writes that member and evaluates again. Parser exceptions stay in here:
 * Compile turns them into an error text, At into NaN.
 */
#include "host/app/calc/FormulaExpression.h"

#include <muParser.h>

#include <limits>

namespace Kymorex::Calc {

namespace {

// muparser reads narrow text; formulas are ASCII.
bool ToAscii(const std::u16string& text, std::string& ascii)
{
    ascii.clear();
    for (char16_t c : text) {
        if (c == 0 || c > 0x7E)
            return false;
        ascii.push_back(static_cast<char>(c));
    }
    return true;
}

} // namespace

FormulaExpression::FormulaExpression(std::u16string text, std::unique_ptr<mu::Parser> parser)
    : mText(std::move(text)), mParser(std::move(parser))
{
}

FormulaExpression::~FormulaExpression() = default;

std::unique_ptr<FormulaExpression> FormulaExpression::Compile(const std::u16string& text, std::string& error)
{
    error.clear();
    std::string ascii;
    if (text.size() > kTextLimit) {
        error = "the formula is longer than " + std::to_string(kTextLimit) + " characters";
        return nullptr;
    }
    if (!ToAscii(text, ascii)) {
        error = "a formula is written in plain ASCII characters";
        return nullptr;
    }
    try {
        auto parser = std::make_unique<mu::Parser>();
        std::unique_ptr<FormulaExpression> formula(new FormulaExpression(text, nullptr));
        // The parser keeps this address, so t must live in the heap object that is handed out; a
        // formula built by value and moved would leave the parser reading a dead variable.
        parser->DefineVar("t", &formula->mTime);
        parser->SetExpr(ascii);
        // mTime is still 0 here, so a text that makes the parser throw at t = 0 is refused.
        parser->Eval(); // the text is parsed on its first evaluation
        formula->mParser = std::move(parser);
        return formula;
    } catch (const mu::Parser::exception_type& failure) {
        error = "the formula '" + ascii + "' cannot be read: " + failure.GetMsg();
    } catch (const std::exception& failure) {
        error = std::string("the formula cannot be read: ") + failure.what();
    }
    return nullptr;
}

double FormulaExpression::At(double t)
{
    mTime = t;
    try {
        return mParser->Eval();
    } catch (...) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

} // namespace Kymorex::Calc
