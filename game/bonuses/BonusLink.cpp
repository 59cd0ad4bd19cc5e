/*
 * Turns catalogue text into https addresses, checking each part against a narrow character set
 * first. A part that does not fit gives nullopt and is never repaired. The accepted sets leave out
 * '?', '#', '@', ':' and '%', so the parts can be joined without escaping.
 */
#include "game/bonuses/BonusLink.h"

#include <algorithm>

namespace deepvein {
namespace {

// Explicit ranges keep the result independent of the locale and refuse bytes outside ASCII.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Labels of letters, digits and inner hyphens, at least two of them, joined by dots.
bool IsHost(std::string_view host) {
    if (host.empty() || host.size() > 253) {
        return false;
    }
    int labels = 0;
    std::size_t start = 0;
    // `<=` gives a trailing dot its own empty label: for "a.b." start reaches 4, the size, and the
    // host is refused.
    while (start <= host.size()) {
        // Without a further dot, min turns npos into the size, so the last label runs to the end
        // and the next start ends the loop.
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(),
                         [](char c) { return IsAlnum(c) || c == '-'; })) {
            return false;
        }
        ++labels;
        start = dot + 1;
    }
    return labels >= 2;
}

// A store package name: segments of letters, digits and underscores, starting with a letter.
bool IsPackage(std::string_view package) {
    if (package.empty() || package.size() > 255) {
        return false;
    }
    std::size_t start = 0;
    int segments = 0;
    while (start <= package.size()) {
        const std::size_t dot = std::min(package.find('.', start), package.size());
        const std::string_view segment = package.substr(start, dot - start);
        // "com.example" passes, "com.1x" fails on its leading digit.
        if (segment.empty() ||
            !((segment.front() >= 'a' && segment.front() <= 'z') ||
              (segment.front() >= 'A' && segment.front() <= 'Z')) ||
            !std::all_of(segment.begin(), segment.end(),
                         [](char c) { return IsAlnum(c) || c == '_'; })) {
            return false;
        }
        ++segments;
        start = dot + 1;
    }
    return segments >= 2;
}

// Path segments of unreserved characters only.
bool IsPath(std::string_view path) {
    // An empty path passes; ".." is refused even inside a name, as in "/a..b".
    if (path.find("//") != std::string_view::npos || path.find("..") != std::string_view::npos) {
        return false;
    }
    return std::all_of(path.begin(), path.end(), [](char c) {
        return IsAlnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    });
}

}  // namespace

std::optional<std::string> BonusLink::StorePage(std::string_view host, std::string_view package) {
    if (!IsHost(host) || !IsPackage(package)) {
        return std::nullopt;
    }
    return "https://" + std::string(host) + "/store/apps/details?id=" + std::string(package);
}

std::optional<std::string> BonusLink::CommunityPage(std::string_view address) {
    // "example.org/a" splits at 11 into "example.org" and "/a"; without a slash the whole address
    // is the host.
    const std::size_t slash = address.find('/');
    const std::string_view host = address.substr(0, slash);
    const std::string_view path =
        slash == std::string_view::npos ? std::string_view{} : address.substr(slash);
    if (!IsHost(host) || !IsPath(path)) {
        return std::nullopt;
    }
    return "https://" + std::string(address);
}

}  // namespace deepvein
