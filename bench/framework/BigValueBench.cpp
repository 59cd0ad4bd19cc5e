// BigValue arithmetic, comparison and text over the fixed operands of Operands.h.
#include <benchmark/benchmark.h>

#include "bench/framework/Operands.h"
#include "bench/framework/RunBatch.h"
#include "framework/values/BigValue.h"

namespace deepvein::bench {
namespace {

// Times one BigValue operation per benchmark by handing RunBatch a callable that maps an operand
// index to a result. Two-operand cases go through RunPairs, which reads both arrays at the same
// index, so the pairs made together in Operands.h stay together. Operands() is called before the
// batch, which keeps building the arrays on first use out of the measured loop.
template <typename Operation>
void RunPairs(benchmark::State& state, const std::vector<BigValue>& left,
              const std::vector<BigValue>& right, Operation operation) {
    RunBatch(state, [&](std::size_t i) { return operation(left[i], right[i]); });
}

void BM_BigValueAdd(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunPairs(state, ops.addA, ops.addB, [](const BigValue& a, const BigValue& b) { return a + b; });
}
BENCHMARK(BM_BigValueAdd);

// The largest sum, 999,999,999,999,999 + 999,999, is still below 2^53 (about 9.007e15), so a
// double can hold every result exactly.
void BM_BigValueAddWhole(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunPairs(state, ops.wholeGold, ops.wholeIncome,
             [](const BigValue& a, const BigValue& b) { return a + b; });
}
BENCHMARK(BM_BigValueAddWhole);

void BM_BigValueMultiplyWhole(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunPairs(state, ops.wholeIncome, ops.wholeFactor,
             [](const BigValue& a, const BigValue& b) { return a * b; });
}
BENCHMARK(BM_BigValueMultiplyWhole);

void BM_BigValueMultiply(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunPairs(state, ops.mulA, ops.mulB, [](const BigValue& a, const BigValue& b) { return a * b; });
}
BENCHMARK(BM_BigValueMultiply);

// Divisors have a mantissa of at least 1, so none is zero. Exponents of -300 and 300 give
// quotients near 10^-600, far outside a double's range.
void BM_BigValueDivide(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunPairs(state, ops.mulA, ops.mulB, [](const BigValue& a, const BigValue& b) { return a / b; });
}
BENCHMARK(BM_BigValueDivide);

// The exponents differ by -1, 0 or 1, so about a third of the pairs tie and fall to the mantissa.
void BM_BigValueCompare(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunPairs(state, ops.cmpA, ops.cmpB, [](const BigValue& a, const BigValue& b) { return a < b; });
}
BENCHMARK(BM_BigValueCompare);

// Calls RunBatch directly because the power is an integer, not a BigValue. A base near 1500 to the
// power 1000 reaches about 10^3176.
void BM_BigValuePow(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunBatch(state, [&](std::size_t i) { return ops.powBase[i].Pow(ops.powPower[i]); });
}
BENCHMARK(BM_BigValuePow);

void BM_BigValueParse(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunBatch(state, [&](std::size_t i) { return BigValue::Parse(ops.parseText[i]); });
}
BENCHMARK(BM_BigValueParse);

void BM_BigValueToString(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunBatch(state, [&](std::size_t i) { return ops.textValue[i].ToString().size(); });
}
BENCHMARK(BM_BigValueToString);

// The text form written into one reused buffer, as a redrawn counter does.
void BM_BigValueToChars(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    char buffer[BigValue::kMaxTextLength];
    RunBatch(state, [&](std::size_t i) { return ops.textValue[i].ToChars(buffer); });
}
BENCHMARK(BM_BigValueToChars);

}  // namespace
}  // namespace deepvein::bench
