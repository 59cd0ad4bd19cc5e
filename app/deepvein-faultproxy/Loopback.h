#pragma once

// The one address the fault proxy listens on and forwards to.

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>

namespace deepvein::faultproxy {

inline sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace deepvein::faultproxy
