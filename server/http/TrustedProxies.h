#pragma once

// The load balancers in front of the server, and so who the client behind one is: the hop a
// trusted proxy added to X-Forwarded-For (the right-most entry that is not itself a trusted
// proxy). A header from any other peer is ignored, so a client cannot pick the address its limits
// are counted against.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deepvein::backend {

class TrustedProxies {
public:
    // Adds "10.0.0.0/8", "2001:db8::/32" or one address; false (and nothing added) otherwise.
    bool Add(std::string_view cidr);

    bool Empty() const { return _ranges.empty(); }
    // Whether `address` (an address text) lies in a trusted range.
    bool Contains(std::string_view address) const;

    // The client's address in canonical text (IPv4-mapped IPv6 as plain IPv4): `peer` unless it
    // is a trusted proxy, else the right-most hop of `forwardedFor` before an untrusted one.
    // A malformed hop ends the walk at the last address known good.
    std::string ClientAddress(std::string_view peer, std::string_view forwardedFor) const;

private:
    // IPv4 held as IPv4-mapped IPv6, so one comparison serves both.
    using Bytes = std::array<std::uint8_t, 16>;
    struct Range {
        Bytes Network{};
        unsigned PrefixBits = 0;
    };

    static std::optional<Bytes> Parse(std::string_view text);
    static std::string Text(const Bytes& address);
    bool Trusted(const Bytes& address) const;

    std::vector<Range> _ranges;
};

}  // namespace deepvein::backend
