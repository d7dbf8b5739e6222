// SPDX-License-Identifier: MIT
#include "Charsets.h"

#include <cstdint>
#include <iconv.h>
#include <stdexcept>

namespace testing_support {

std::string Encoded(std::string_view utf8, const char* charset)
{
    // iconv_open takes the target set first and the source second.
    iconv_t converter = iconv_open(charset, "UTF-8");
    // iconv_open signals failure with the value -1 cast to iconv_t, not with a null.
    if (converter == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1))) {
        throw std::runtime_error(std::string("iconv knows no ") + charset);
    }
    std::string in(utf8);
    // Four output bytes per input byte plus four leaves more than any single-byte target set
    // needs.
    std::string out(in.size() * 4 + 4, '\0');
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    // The converter is closed before the result is checked, so a throw does not leave it open.
    const std::size_t done = iconv(converter, &from, &fromLeft, &to, &toLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1)) {
        throw std::runtime_error(std::string("not all of it fits in ") + charset);
    }
    // toLeft counts the unused tail of the buffer, which is cut off.
    out.resize(out.size() - toLeft);
    return out;
}

} // namespace testing_support
