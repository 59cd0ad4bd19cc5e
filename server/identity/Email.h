#pragma once

// E-mail addresses as account keys: trimmed and lower-cased so "Ann@Mail.org " and
// "ann@mail.org" are one account, and checked just enough to refuse what is plainly not one.

#include <optional>
#include <string>
#include <string_view>

namespace deepvein::backend {

std::optional<std::string> NormaliseEmail(std::string_view text);

}  // namespace deepvein::backend
