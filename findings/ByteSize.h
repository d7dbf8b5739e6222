// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace findings {

// A size as --max-size takes it: a whole number of bytes, or with K, M, G or T after it for
// that many KiB, MiB, GiB or TiB (either case). Zero and anything else give nothing.
std::optional<std::uint64_t> ParseByteSize(std::string_view text);

// A size for a message, in the largest binary unit that holds it whole: "1 ГиБ", "1536 КиБ",
// "1000 байт".
std::string DescribeByteSize(std::uint64_t bytes);

// The smallest whole number of GiB (MiB below one GiB) that holds bytes, for --max-size.
std::string SizeOption(std::uint64_t bytes);

} // namespace findings
