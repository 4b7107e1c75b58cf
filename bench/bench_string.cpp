// VYR::String against std::u16string on the operations the module does most, and a status
// line composed through the format stream and through a kept pattern against a plain
// std::u16string build of the same text.
#include "base/OFormatPattern.h"
#include "base/OFormatStringStream.h"
#include "base/String.h"

#include <benchmark/benchmark.h>

#include <string>
#include <type_traits>

namespace {

constexpr const char16_t* kShort = u"Tx 3";
constexpr const char16_t* kLong = u"C:\\Users\\lab\\Documents\\Recordings\\2024\\session-0142.vyrkym";

template <typename Text> void Copy(benchmark::State& state)
{
    const Text source(kLong);
    for (auto _ : state) {
        Text copy(source);
        benchmark::DoNotOptimize(copy);
    }
}

// A copy that is then written: copy-on-write pays at the first write what a deep copy paid
// at once. The first character is replaced, which neither string grows for.
template <typename Text> void CopyThenModify(benchmark::State& state)
{
    const Text source(kLong);
    const Text replacement(u"X");
    for (auto _ : state) {
        Text copy(source);
        if constexpr (std::is_same_v<Text, VYR::String>)
            copy.Replace(0, 1, replacement);
        else
            copy.replace(0, 1, replacement);
        benchmark::DoNotOptimize(copy);
    }
}

// Three characters at a time up to state.range(0) characters, from an empty text.
template <typename Text> void Append(benchmark::State& state)
{
    const Text piece(u"abc");
    const auto pieces = static_cast<int>(state.range(0) / 3);
    for (auto _ : state) {
        Text text;
        for (int i = 0; i < pieces; ++i) {
            if constexpr (std::is_same_v<Text, VYR::String>)
                text.Append(piece);
            else
                text.append(piece);
        }
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * pieces);
}

template <typename Text> void FromLiteral(benchmark::State& state)
{
    const char16_t* literal = state.range(0) == 0 ? kShort : kLong;
    for (auto _ : state) {
        Text text(literal);
        benchmark::DoNotOptimize(text);
    }
}

template <typename Text> void Compare(benchmark::State& state)
{
    Text a(kLong);
    std::u16string other(kLong);
    other.back() = u'X';
    Text b(other.c_str());
    for (auto _ : state) {
        // Neither text may be taken as known, or the comparison leaves the loop.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        bool equal = a == b;
        benchmark::DoNotOptimize(equal);
    }
}

} // namespace

// "Next recording in 62 mins 5 s", as a panel shows it every second.
constexpr const char16_t* kStatusFormat = u"Next recording in %1 %2 %3 %4";
const std::u16string_view kStatusValues[] = {u"62", u"mins", u"5", u"s"};

void StatusLineThroughFormatStream(benchmark::State& state)
{
    const VYR::String format(kStatusFormat);
    const VYR::String values[] = {u"62", u"mins", u"5", u"s"};
    for (auto _ : state) {
        VYR::OFormatStringStream line(format);
        line << values[0] << values[1] << values[2] << values[3];
        VYR::String text = line.str();
        benchmark::DoNotOptimize(text);
    }
}

void StatusLineThroughKeptPattern(benchmark::State& state)
{
    const VYR::OFormatPattern pattern{VYR::String(kStatusFormat)};
    VYR::String line;
    for (auto _ : state) {
        pattern.Fill(line, kStatusValues);
        benchmark::DoNotOptimize(line);
    }
}

// Baseline: the same text appended piece by piece into a kept std::u16string.
void StatusLineThroughU16String(benchmark::State& state)
{
    std::u16string line;
    for (auto _ : state) {
        line.assign(u"Next recording in ");
        line.append(kStatusValues[0]).append(u" ").append(kStatusValues[1]).append(u" ");
        line.append(kStatusValues[2]).append(u" ").append(kStatusValues[3]);
        benchmark::DoNotOptimize(line);
    }
}

BENCHMARK(StatusLineThroughFormatStream);
BENCHMARK(StatusLineThroughKeptPattern);
BENCHMARK(StatusLineThroughU16String);
BENCHMARK_TEMPLATE(Copy, VYR::String);
BENCHMARK_TEMPLATE(Copy, std::u16string);
BENCHMARK_TEMPLATE(CopyThenModify, VYR::String);
BENCHMARK_TEMPLATE(CopyThenModify, std::u16string);
BENCHMARK_TEMPLATE(Append, VYR::String)->Arg(9)->Arg(99)->Arg(1026);
BENCHMARK_TEMPLATE(Append, std::u16string)->Arg(9)->Arg(99)->Arg(1026);
BENCHMARK_TEMPLATE(FromLiteral, VYR::String)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(FromLiteral, std::u16string)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(Compare, VYR::String);
BENCHMARK_TEMPLATE(Compare, std::u16string);
