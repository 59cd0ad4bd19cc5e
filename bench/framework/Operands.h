#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/format/EnumTime.h"
#include "framework/values/BigValue.h"

namespace deepvein::bench {

// The operands the framework benchmarks iterate over. They come from a fixed seed so
// every run and every machine measures the same values, and the peer comparison
// (bench/peers/) reads exactly these through deepvein_framework_operands.

// A power of two, so a loop index wraps with a mask instead of a division.
inline constexpr std::size_t kOperandCount = 4096;
inline constexpr std::size_t kOperandMask = kOperandCount - 1;

// SplitMix64: tiny, fast and fully determined by its seed.
class OperandGenerator {
public:
    explicit OperandGenerator(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1) with all 53 bits of a double.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }

    // Uniform whole number in [low, high].
    std::int64_t Between(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(Next() % span);
    }

    // A normalised mantissa in [1, 10), the full precision a game amount carries.
    double Mantissa() { return std::min(1.0 + 9.0 * Unit(), 9.999999999999998); }

    BigValue Value(std::int64_t lowExponent, std::int64_t highExponent) {
        return {Mantissa(), Between(lowExponent, highExponent)};
    }

private:
    std::uint64_t _state = 0;
};

struct FrameworkOperands {
    // Sums: exponents mostly within 20 of each other, some far enough apart that the
    // smaller operand vanishes.
    std::vector<BigValue> addA, addB;
    // Products and quotients: a wide spread of magnitudes on both sides.
    std::vector<BigValue> mulA, mulB;
    // Whole amounts below 10^15, the early game's gold and incomes (summed) and its incomes
    // and multipliers (multiplied), which take the exact whole-number path.
    std::vector<BigValue> wholeGold, wholeIncome, wholeFactor;
    // Comparisons: exponents close, so both the exponent and the mantissa decide.
    std::vector<BigValue> cmpA, cmpB;
    // Whole powers, the shape of a cost curve: base^level.
    std::vector<BigValue> powBase;
    std::vector<std::int64_t> powPower;
    // Text forms (lower-cased, the way callers hand them to Parse) and values to print.
    std::vector<std::string> parseText;
    std::vector<BigValue> textValue;
    // Gold amounts to shorten: some below 1000, most across the suffix range and past it.
    std::vector<BigValue> formatValue;
    // Durations up to ten days, with every unit choice.
    std::vector<std::int64_t> timeSeconds;
    std::vector<EnumTime> timeType;
};

// A value whose text is a double's own one time in three, the "E" form otherwise.
inline BigValue TextOperand(OperandGenerator& random) {
    if (random.Between(0, 2) == 0) {
        return random.Value(-6, 20);
    }
    return random.Value(21, 2100);
}

inline FrameworkOperands MakeFrameworkOperands() {
    OperandGenerator random(0x5EEDDEE9'0000'0001ull);
    FrameworkOperands ops;
    for (std::size_t i = 0; i < kOperandCount; ++i) {
        const BigValue a = random.Value(0, 300);
        const std::int64_t gap =
            random.Between(0, 9) == 0 ? random.Between(-60, 60) : random.Between(-20, 20);
        ops.addA.push_back(a);
        ops.addB.push_back({random.Mantissa(), a.Exponent() + gap});

        ops.mulA.push_back(random.Value(-300, 300));
        ops.mulB.push_back(random.Value(-300, 300));

        const BigValue c = random.Value(0, 300);
        ops.cmpA.push_back(c);
        ops.cmpB.push_back({random.Mantissa(), c.Exponent() + random.Between(-1, 1)});

        ops.powBase.push_back({1.0 + 0.5 * random.Unit(), random.Between(0, 3)});
        ops.powPower.push_back(random.Between(1, 1000));

        std::string text = TextOperand(random).ToString();
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        ops.parseText.push_back(std::move(text));
        ops.textValue.push_back(TextOperand(random));

        ops.formatValue.push_back(random.Between(0, 6) == 0 ? random.Value(-2, 2)
                                                            : random.Value(3, 2100));

        ops.timeSeconds.push_back(random.Between(0, 10 * 86400));
        ops.timeType.push_back(static_cast<EnumTime>(random.Between(0, 3)));
    }
    // A generator of their own, so the arrays above keep the values they always had.
    OperandGenerator wholes(0x5EEDDEE9'0000'0002ull);
    for (std::size_t i = 0; i < kOperandCount; ++i) {
        std::int64_t goldLimit = 10;
        for (std::int64_t digits = wholes.Between(1, 15); digits > 1; --digits) {
            goldLimit *= 10;
        }
        ops.wholeGold.push_back(wholes.Between(0, goldLimit - 1));
        ops.wholeIncome.push_back(wholes.Between(1, 999'999));
        ops.wholeFactor.push_back(wholes.Between(1, 20));
    }
    return ops;
}

// Built on first use and never changed after.
inline const FrameworkOperands& Operands() {
    static const FrameworkOperands ops = MakeFrameworkOperands();
    return ops;
}

}  // namespace deepvein::bench
