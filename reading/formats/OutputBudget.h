// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reading {

// What reading another program's file may make: at most 64 bytes of card text for each byte of
// the file, and 1 MiB for any file, so that a small download cannot be multiplied into gigabytes
// (a row repeated a billion times, a note of a thousand cloze deletions, one long shared string in
// every cell). Each reader charges what it makes as it makes it, before it keeps it.
class OutputBudget {
public:
    static constexpr std::uint64_t kPerInputByte = 64;
    static constexpr std::uint64_t kBase = std::uint64_t{1} << 20;
    // What a record costs beside its text: a card's tags in the card file.
    static constexpr std::uint64_t kPerRecord = 64;

    explicit OutputBudget(std::uint64_t inputBytes);

    // Charges bytes made `times` times over. Past the budget throws PeerFileError, whose message
    // names what multiplied them (`what`, in Russian: "строка 5 повторяется 1000 раз").
    void Charge(std::uint64_t bytes, std::uint64_t times, std::string_view what);

    std::uint64_t Left() const { return left_; }

    // The bytes a text takes in a card file: UTF-8, each '&' written twice.
    static std::uint64_t Bytes(std::u16string_view text);
    static std::uint64_t Bytes(std::string_view utf8);

private:
    std::uint64_t left_;
};

} // namespace reading
