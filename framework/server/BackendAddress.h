#pragma once

// Where the backend answers: one base address ("http://127.0.0.1:8080") under which the web API,
// the identity service and the document store have their fixed paths.

#include <string>
#include <string_view>

namespace deepvein {

class BackendAddress {
public:
    BackendAddress() = default;
    // A trailing '/' is dropped, so "http://host/" and "http://host" mean the same.
    explicit BackendAddress(std::string_view base);

    const std::string& Base() const { return _base; }
    bool Empty() const { return _base.empty(); }

    std::string WebApi() const { return _base + "/api/v2"; }
    std::string Identity() const { return _base + "/identity/v1"; }
    std::string Documents() const { return _base + "/db/v1"; }

private:
    std::string _base;
};

}  // namespace deepvein
