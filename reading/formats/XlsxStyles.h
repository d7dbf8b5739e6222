// SPDX-License-Identifier: MIT
#pragma once

#include "XlsxNumberFormat.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// The cell styles of a workbook (xl/styles.xml): the number format each one shows numbers in.
// A cell names its style by its position among the cellXfs.
class XlsxStyles {
public:
    XlsxStyles() = default; // every number in general form
    explicit XlsxStyles(std::string_view xml);

    // The format of a cell of this style; nullptr for the general form, which most cells have.
    // A built-in id whose look depends on the reader's country is a format that shows nothing.
    const XlsxNumberFormat* Format(std::uint64_t style) const;

private:
    std::vector<const XlsxNumberFormat*> styles_;
    std::map<unsigned, std::unique_ptr<XlsxNumberFormat>> formats_; // by numFmtId
};

} // namespace reading
