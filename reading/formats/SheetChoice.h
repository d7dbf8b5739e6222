// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace reading {

// Which sheet of a workbook is read: --sheet NAME or its number N (from 1), else the first.
class SheetChoice {
public:
    explicit SheetChoice(std::optional<std::string> wanted);

    // index counts from 1; name is UTF-8.
    bool Matches(std::size_t index, const std::string& name) const;

    // The refusal when no sheet matched, naming those there are.
    [[noreturn]] void Missing(const std::vector<std::string>& names) const;

private:
    std::optional<std::string> wanted_;
    std::optional<std::size_t> number_;
};

} // namespace reading
