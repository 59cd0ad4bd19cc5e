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

// Gem amounts, levels and counts: the same mantissas, scaled to what a count reaches.
void BM_FormateNums(benchmark::State& state) {
    FormateNums::CreateNameList();
    const FrameworkOperands& ops = Operands();
    std::vector<double> values;
    for (const BigValue& value : ops.formatValue) {
        values.push_back(BigValue(value.Mantissa(), value.Exponent() % 12).ToDouble());
    }
    RunBatch(state, [&](std::size_t i) { return FormateNums::GetFormate(values[i]).size(); });
}
BENCHMARK(BM_FormateNums);

void BM_FormateTime(benchmark::State& state) {
    const FrameworkOperands& ops = Operands();
    RunBatch(state, [&](std::size_t i) {
        return FormateTime::GetFormate(ops.timeSeconds[i], ops.timeType[i]).size();
    });
}
BENCHMARK(BM_FormateTime);

}  // namespace
}  // namespace deepvein::bench
