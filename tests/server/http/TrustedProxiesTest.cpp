// Who the client is behind a load balancer: only a trusted peer's X-Forwarded-For counts, and
// only the hops trusted proxies added to it.

#include <gtest/gtest.h>

#include "server/http/TrustedProxies.h"

namespace deepvein::backend {
namespace {

// Trusts an IPv4 range, a single IPv4 address and an IPv6 range. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value.
TrustedProxies Balancers() {
    TrustedProxies proxies;
    EXPECT_TRUE(proxies.Add("10.0.0.0/8"));
    EXPECT_TRUE(proxies.Add("192.0.2.7"));
    EXPECT_TRUE(proxies.Add("2001:db8::/32"));
    return proxies;
}

struct ClientCase {
    const char* Name;
    const char* Peer;
    // An empty text stands for a request without the header.
    const char* ForwardedFor;
    const char* Client;
};

TEST(TrustedProxiesTest, TheClientIsTheHopOurProxiesAdded) {
    const TrustedProxies proxies = Balancers();
    const ClientCase cases[] = {
        {"untrusted peer: header ignored", "198.51.100.9", "203.0.113.5", "198.51.100.9"},
        {"one proxy", "10.1.2.3", "203.0.113.5", "203.0.113.5"},
        {"client-written entries on the left are not believed", "10.1.2.3", "1.1.1.1, 203.0.113.5",
         "203.0.113.5"},
        {"a chain of our proxies", "10.1.2.3", "203.0.113.5, 192.0.2.7,10.9.9.9", "203.0.113.5"},
        {"no header: the proxy itself", "10.1.2.3", "", "10.1.2.3"},
        {"a garbage hop stops at the last good one", "10.1.2.3", "203.0.113.5, junk", "10.1.2.3"},
        {"ports and brackets", "10.1.2.3", "[2001:db9::1]:443", "2001:db9::1"},
        {"IPv4 with a port", "10.1.2.3", "203.0.113.5:8443", "203.0.113.5"},
        {"IPv4-mapped peer", "::ffff:10.1.2.3", "203.0.113.5", "203.0.113.5"},
        {"IPv6 proxy", "2001:db8::1", "203.0.113.5", "203.0.113.5"},
        {"canonical text", "::ffff:198.51.100.9", "", "198.51.100.9"},
        {"all hops trusted: the farthest", "10.1.2.3", "10.2.2.2", "10.2.2.2"},
    };
    for (const ClientCase& c : cases) {
        EXPECT_EQ(proxies.ClientAddress(c.Peer, c.ForwardedFor), c.Client) << c.Name;
    }
    // With no ranges added, no peer is trusted and the header is ignored.
    EXPECT_EQ(TrustedProxies().ClientAddress("10.1.2.3", "203.0.113.5"), "10.1.2.3");
}

TEST(TrustedProxiesTest, RangesMatchOnTheirPrefixOnly) {
    TrustedProxies proxies;
    ASSERT_TRUE(proxies.Add("172.16.0.0/12"));
    ASSERT_TRUE(proxies.Add("10.1.2.3/8"));  // host bits ignored
    EXPECT_TRUE(proxies.Contains("172.31.255.255"));
    EXPECT_FALSE(proxies.Contains("172.32.0.0"));
    EXPECT_TRUE(proxies.Contains("10.200.0.1"));
    EXPECT_FALSE(proxies.Contains("11.0.0.1"));
    EXPECT_FALSE(proxies.Contains("::ffff:11.0.0.1"));
    EXPECT_FALSE(proxies.Contains("not an address"));
    // Refused are empty text, incomplete or unreadable addresses, and a prefix that is missing,
    // doubled, negative or longer than the address (32 or 128 bits).
    for (const char* bad : {"", "10.0.0.0/", "10.0.0.0/33", "2001:db8::/129", "10.0.0/8", "x/8",
                            "10.0.0.0/8/8", "10.0.0.0/-1"}) {
        EXPECT_FALSE(proxies.Add(bad)) << bad;
    }
}

}  // namespace
}  // namespace deepvein::backend
