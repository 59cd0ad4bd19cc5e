#pragma once

#include "log/LogCapture.h"

namespace deepvein::engine::testing {

// Collects the log lines written while it lives, from any thread.
using CapturedLog = logging::LogCapture;

}  // namespace deepvein::engine::testing
