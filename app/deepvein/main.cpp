// Placeholder until the engine and the game land: shows the number formats.
#include <cstdio>

#include "framework/format/FormateBigNums.h"
#include "framework/log/Log.h"

int main() {
    deepvein::FormateNums::CreateNameList();
    deepvein::Log::Info("Deepvein: the game itself is not built yet; showing the gold formats.");
    for (const deepvein::BigValue& amount :
         {deepvein::BigValue(7.0), deepvein::BigValue(1500.0), deepvein::BigValue(1.234, 7),
          deepvein::BigValue(1.0, 2040)}) {
        std::printf("%s -> %s\n", amount.ToString().c_str(),
                    deepvein::FormateBigNums::GetFormate(amount).c_str());
    }
    return 0;
}
