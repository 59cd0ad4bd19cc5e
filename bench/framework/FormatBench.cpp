// The short gold text and the duration text, over the fixed operands of Operands.h.
#include <benchmark/benchmark.h>

#include "bench/framework/Operands.h"
#include "bench/framework/RunBatch.h"
#include "framework/format/FormateBigNums.h"
#include "framework/format/FormateNums.h"
#include "framework/format/FormateTime.h"

namespace deepvein::bench {
namespace {

void BM_FormateBigNums(benchmark::State& state) {
    FormateNums::CreateNameList();  // once per process, as at launch; later calls do nothing
    const FrameworkOperands& ops = Operands();
    RunBatch(state,
             [&](std::size_t i) { return FormateBigNums::GetFormate(ops.formatValue[i]).size(); });
}
BENCHMARK(BM_FormateBigNums);

// The same texts written into one reused buffer, as a redrawn counter does.
void BM_FormateBigNumsChars(benchmark::State& state) {
    FormateNums::CreateNameList();
    const FrameworkOperands& ops = Operands();
    char buffer[NumberText::kCapacity];
    RunBatch(state, [&](std::size_t i) {
        return FormateBigNums::GetFormateChars(ops.formatValue[i], buffer);
    });
}
BENCHMARK(BM_FormateBigNumsChars);

// Gem amounts, levels and counts: the same mantissas, scaled to what a count reaches.
std::vector<double> CountOperands() {
    std::vector<double> values;
    for (const BigValue& value : Operands().formatValue) {
        values.push_back(BigValue(value.Mantissa(), value.Exponent() % 12).ToDouble());
    }
    return values;
}

void BM_FormateNums(benchmark::State& state) {
    FormateNums::CreateNameList();
    const std::vector<double> values = CountOperands();
    RunBatch(state, [&](std::size_t i) { return FormateNums::GetFormate(values[i]).size(); });
}
BENCHMARK(BM_FormateNums);

void BM_FormateNumsChars(benchmark::State& state) {
    FormateNums::CreateNameList();
    const std::vector<double> values = CountOperands();
    char buffer[NumberText::kCapacity];
    RunBatch(state, [&](std::size_t i) { return FormateNums::GetFormateChars(values[i], buffer); });
}
BENCHMARK(BM_FormateNumsChars);

void BM_FormateTime(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunBatch(state, [&](std::size_t i) {
        return FormateTime::GetFormate(ops.timeSeconds[i], ops.timeType[i]).size();
    });
}
BENCHMARK(BM_FormateTime);

void BM_FormateTimeChars(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    char buffer[FormateTime::kMaxLength];
    RunBatch(state, [&](std::size_t i) {
        return FormateTime::GetFormateChars(ops.timeSeconds[i], ops.timeType[i], buffer);
    });
}
BENCHMARK(BM_FormateTimeChars);

}  // namespace
}  // namespace deepvein::bench
