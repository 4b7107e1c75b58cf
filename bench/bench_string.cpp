// VYR::String against std::u16string on the operations the module does most.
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

template <typename Text> void Append(benchmark::State& state)
{
    const Text piece(u"abc");
    for (auto _ : state) {
        Text text;
        for (int i = 0; i < 100; ++i) {
            if constexpr (std::is_same_v<Text, VYR::String>)
                text.Append(piece);
            else
                text.append(piece);
        }
        benchmark::DoNotOptimize(text);
    }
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
    const Text a(kLong);
    std::u16string other(kLong);
    other.back() = u'X';
    const Text b(other.c_str());
    for (auto _ : state) {
        bool equal = a == b;
        benchmark::DoNotOptimize(equal);
    }
}

} // namespace

BENCHMARK_TEMPLATE(Copy, VYR::String);
BENCHMARK_TEMPLATE(Copy, std::u16string);
BENCHMARK_TEMPLATE(Append, VYR::String);
BENCHMARK_TEMPLATE(Append, std::u16string);
BENCHMARK_TEMPLATE(FromLiteral, VYR::String)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(FromLiteral, std::u16string)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(Compare, VYR::String);
BENCHMARK_TEMPLATE(Compare, std::u16string);
