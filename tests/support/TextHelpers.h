// SPDX-License-Identifier: MIT
#pragma once

#include "services/TextDecoding.h"

#include <string>
#include <string_view>

namespace testing_support {

// Tests write expectations as UTF-8 literals; failures then print readable Russian.
inline std::string Utf8(std::u16string_view text)
{
    return services::ToUtf8(text);
}
inline std::u16string U16(std::string_view utf8)
{
    return services::FromUtf8(utf8);
}

} // namespace testing_support
