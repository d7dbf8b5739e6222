// SPDX-License-Identifier: MIT
#include "OutputBudget.h"

#include "PeerFileError.h"
#include "ReadControl.h"

#include <algorithm>
#include <limits>

namespace reading {

OutputBudget::OutputBudget(std::uint64_t inputBytes)
    : left_(kBase +
            std::min(inputBytes, std::numeric_limits<std::uint64_t>::max() / 128) * kPerInputByte)
{}

void OutputBudget::Charge(std::uint64_t bytes, std::uint64_t times, std::string_view what)
{
    // Every record a reader makes passes here: where a cancelled read stops.
    CheckCancelled();
    // Divided rather than multiplied: a billion repeats of a long row must not wrap around.
    if (bytes > 0 && times > left_ / bytes) {
        left_ = 0;
        throw PeerFileError("файл дал бы карточек больше, чем позволяет его размер (64 его "
                            "размера и 1 МиБ): их умножают " +
                            std::string(what) + "; такой файл не читается");
    }
    left_ -= bytes * times;
}

std::uint64_t OutputBudget::Bytes(std::u16string_view text)
{
    std::uint64_t bytes = 0;
    for (const char16_t c : text) {
        // A surrogate pair is four bytes in UTF-8, two for each half.
        bytes += c == u'&' ? 2 : c < 0x80 ? 1 : c < 0x800 || (c >= 0xD800 && c < 0xE000) ? 2 : 3;
    }
    return bytes;
}

std::uint64_t OutputBudget::Bytes(std::string_view utf8)
{
    return utf8.size() + static_cast<std::uint64_t>(std::count(utf8.begin(), utf8.end(), '&'));
}

} // namespace reading
