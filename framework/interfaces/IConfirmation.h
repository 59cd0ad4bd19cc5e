#pragma once

namespace deepvein {

// Asks a yes/no question through the confirmation popup; only "yes" calls back.
class IConfirmation {
public:
    virtual ~IConfirmation() = default;
    virtual void Confirmated() = 0;
};

}  // namespace deepvein
