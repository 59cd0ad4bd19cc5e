/*
 * Decides which peers are trusted proxies and finds the client address behind them. Add turns text
 * into ranges; ClientAddress walks the forwarded header from right to left while Trusted accepts
 * the current sender. Parse brings addresses into one 16-byte form for that comparison, and Text
 * turns the result back, so one client gets one spelling.
 */
#include "server/http/TrustedProxies.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace deepvein::backend {
namespace {

constexpr unsigned kMappedPrefixBits = 96;  // ::ffff:0:0/96 holds IPv4

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// A forwarded hop may carry a port: "[2001:db8::1]:443" or "192.0.2.1:443".
std::string_view WithoutPort(std::string_view hop) {
    // An opening bracket without its closing one gives an empty hop, which Parse then refuses.
    if (hop.starts_with('[')) {
        const std::size_t close = hop.find(']');
        return close == std::string_view::npos ? std::string_view() : hop.substr(1, close - 1);
    }
    const std::size_t colon = hop.find(':');
    // Exactly one colon means IPv4 with a port; a bare IPv6 address has at least two and is kept
    // whole.
    if (colon != std::string_view::npos && hop.find(':', colon + 1) == std::string_view::npos) {
        return hop.substr(0, colon);
    }
    return hop;
}

}  // namespace

std::optional<TrustedProxies::Bytes> TrustedProxies::Parse(std::string_view text) {
    // inet_pton needs a terminated string; an address text is never longer than this.
    char buffer[INET6_ADDRSTRLEN + 1];
    if (text.empty() || text.size() >= sizeof buffer) {
        return std::nullopt;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    Bytes bytes{};
    in_addr v4{};
    if (inet_pton(AF_INET, buffer, &v4) == 1) {
        bytes[10] = 0xff;
        bytes[11] = 0xff;
        std::memcpy(bytes.data() + 12, &v4, 4);
        return bytes;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, buffer, &v6) == 1) {
        std::memcpy(bytes.data(), &v6, 16);
        return bytes;
    }
    return std::nullopt;
}

std::string TrustedProxies::Text(const Bytes& address) {
    char buffer[INET6_ADDRSTRLEN];
    const bool mapped =
        std::all_of(address.begin(), address.begin() + 10, [](std::uint8_t b) { return b == 0; }) &&
        address[10] == 0xff && address[11] == 0xff;
    if (mapped) {
        inet_ntop(AF_INET, address.data() + 12, buffer, sizeof buffer);
    } else {
        inet_ntop(AF_INET6, address.data(), buffer, sizeof buffer);
    }
    return buffer;
}

bool TrustedProxies::Add(std::string_view cidr) {
    cidr = Trim(cidr);
    const std::size_t slash = cidr.find('/');
    const auto network = Parse(cidr.substr(0, slash));
    if (!network) {
        return false;
    }
    // Taken from the spelling, since the parsed bytes no longer tell plain IPv4 from its mapped
    // IPv6 text, and the prefix is counted differently in each.
    const bool v4 = cidr.substr(0, slash).find(':') == std::string_view::npos;
    const unsigned maxBits = v4 ? 32 : 128;
    unsigned bits = maxBits;
    if (slash != std::string_view::npos) {
        const std::string_view digits = cidr.substr(slash + 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), bits);
        // `end` must reach the end of the text, so "8x" is refused along with an empty or too
        // large prefix.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            bits > maxBits) {
            return false;
        }
    }
    // An IPv4 "/8" is stored as 96 + 8 = 104 bits.
    Range range{*network, v4 ? bits + kMappedPrefixBits : bits};
    // Host bits cleared, so "10.1.2.3/8" means 10.0.0.0/8.
    for (unsigned bit = range.PrefixBits; bit < 128; ++bit) {
        range.Network[bit / 8] &= static_cast<std::uint8_t>(~(0x80u >> (bit % 8)));
    }
    _ranges.push_back(range);
    return true;
}

bool TrustedProxies::Trusted(const Bytes& address) const {
    return std::any_of(_ranges.begin(), _ranges.end(), [&](const Range& range) {
        const unsigned whole = range.PrefixBits / 8;
        if (std::memcmp(address.data(), range.Network.data(), whole) != 0) {
            return false;
        }
        const unsigned rest = range.PrefixBits % 8;
        // Also keeps a 128-bit prefix from reading address[16] below.
        if (rest == 0) {
            return true;
        }
        // An IPv4 /12 is 108 bits: 13 whole bytes are compared above, and 0xff00 >> 4 cut to a
        // byte leaves mask 0xf0 for the next. The network side needs no mask, as Add cleared its
        // host bits.
        const auto mask = static_cast<std::uint8_t>(0xff00u >> rest);
        return (address[whole] & mask) == range.Network[whole];
    });
}

bool TrustedProxies::Contains(std::string_view address) const {
    const auto parsed = Parse(address);
    return parsed && Trusted(*parsed);
}

std::string TrustedProxies::ClientAddress(std::string_view peer,
                                          std::string_view forwardedFor) const {
    auto client = Parse(peer);
    if (!client) {
        return std::string(peer);
    }
    // Walk back from the hop our own proxy added while each sender is one of ours.
    std::string_view rest = forwardedFor;
    while (Trusted(*client) && !rest.empty()) {
        // With "a, b, p" from a trusted peer, where p is trusted and b is not, the walk takes p,
        // then b, and stops without reading a.
        const std::size_t comma = rest.rfind(',');
        const std::string_view hop =
            Trim(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(0, comma);
        if (hop.empty()) {
            continue;
        }
        const auto parsed = Parse(WithoutPort(hop));
        if (!parsed) {
            break;
        }
        client = parsed;
    }
    return Text(*client);
}

}  // namespace deepvein::backend
