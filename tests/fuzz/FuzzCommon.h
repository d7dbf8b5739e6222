// SPDX-License-Identifier: MIT
#pragma once

// What every libFuzzer entry point does with its input: hands the bytes to a target's
// invariants and stops the run with their report when one is broken.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzing {

// check returns an empty text when every invariant holds, else what broke.
template <typename Check> int RunOneInput(Check check, const unsigned char* data, std::size_t size)
{
    const std::string problem = check(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}

} // namespace fuzzing
