// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace services {

// A control refused a property value; the message names the control's class.
class PropertyOutOfRange : public std::runtime_error {
public:
    explicit PropertyOutOfRange(const std::string& className)
        : std::runtime_error(className + " property out of range")
    {}
};

} // namespace services
