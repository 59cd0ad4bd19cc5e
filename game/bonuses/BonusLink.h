#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace deepvein {

// The addresses the bonuses open, built from the catalogue and nothing else: always https, a
// plain host name, and only characters that cannot change what the address points at (no
// user part, port, query or fragment smuggled in through the data). Nothing when the data does
// not fit.
struct BonusLink {
    // https://{host}/store/apps/details?id={package}
    static std::optional<std::string> StorePage(std::string_view host, std::string_view package);
    // https://{address}, the address being a host and an optional path.
    static std::optional<std::string> CommunityPage(std::string_view address);
};

}  // namespace deepvein
