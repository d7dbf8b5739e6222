// SPDX-License-Identifier: MIT
// Our own decoders (standard C++ only) against Qt's, which stand on ICU and years of use.

#include "services/CodePages.h"
#include "services/TextDecoding.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::u16string qtDecode(const char* encoding, const std::string& bytes, bool& error)
{
    // The Stateless flag makes each decode call work on its bytes alone, with no state carried
    // over from an earlier call on the same decoder.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    EXPECT_TRUE(decoder.isValid()) << encoding;
    const QString text = decoder.decode(QByteArray::fromStdString(bytes));
    // Checked after decode: hasError reports whether any byte in this call could not be decoded,
    // while the returned text still holds Qt's replacements for such bytes.
    error = decoder.hasError();
    return text.toStdU16String();
}

// Strict, as a card file after a UTF-8 mark is read: nullopt when any byte is not UTF-8.
std::optional<std::u16string> ourUtf8(const std::string& bytes)
{
    std::u16string text;
    // DecodeUtf8 gives an empty optional on success, as the test in TextDecodingTest asserts, so
    // any value here means the bytes were refused.
    if (services::DecodeUtf8(bytes, text)) {
        return std::nullopt;
    }
    return text;
}

void expectSameUtf8(const std::string& bytes)
{
    bool error = false;
    const std::u16string qt = qtDecode("UTF-8", bytes, error);
    const std::optional<std::u16string> ours = ourUtf8(bytes);
    // Both decoders must first agree on whether the bytes are valid; the texts are compared only
    // when both accept, because ours then has no text and Qt's has replacements.
    EXPECT_EQ(ours.has_value(), !error);
    if (ours && !error) {
        EXPECT_EQ(*ours, qt);
    }
}

TEST(DecodingAgainstQt, Windows1251OnEveryByte)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // The error flag is not checked here: only the decoded text of each lone byte has to
        // match.
        const std::string byte(1, static_cast<char>(b));
        bool error = false;
        EXPECT_EQ(services::DecodeWindows1251(byte), qtDecode("windows-1251", byte, error));
    }
}

TEST(DecodingAgainstQt, OldRussianCodePagesOnEveryHighByte)
{
    const std::pair<const char*, std::u16string (*)(std::string_view)> pages[] = {
        {"KOI8-R", services::DecodeKoi8R}, {"IBM866", services::DecodeCp866}};
    for (const auto& [name, decode] : pages) {
        // From 0x80: below it both are ASCII, where ICU's IBM866 swaps three control codes.
        for (int b = 0x80; b < 256; ++b) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(b));
            const std::string byte(1, static_cast<char>(b));
            bool error = false;
            EXPECT_EQ(decode(byte), qtDecode(name, byte, error));
        }
    }
}

TEST(DecodingAgainstQt, Utf8OnEveryByteAndEveryPairAfterALead)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        expectSameUtf8(std::string(1, static_cast<char>(b)));
        // Followers from 0x70 to 0xCF cover ASCII, every continuation byte and some lead bytes, so
        // each lead meets valid and invalid seconds; the trailing 'x' puts any cut sequence
        // mid-text instead of at the end.
        for (int next = 0x70; next < 0xD0; ++next) {
            expectSameUtf8(std::string{static_cast<char>(b), static_cast<char>(next), 'x'});
        }
    }
}

TEST(DecodingAgainstQt, RandomUtf8AndRandomlyDamagedUtf8)
{
    // A fixed seed makes every run draw the same 3000 texts.
    std::mt19937 random(12); // fixed: a failure repeats
    std::uniform_int_distribution<int> planes(0, 3);
    std::uniform_int_distribution<int> lengths(0, 40);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int n = lengths(random); n > 0; --n) {
            // Each limit is the highest code point of one UTF-8 length, from one byte up to four,
            // so lengths are drawn evenly.
            const char32_t limits[] = {0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
            char32_t c = std::uniform_int_distribution<char32_t>(0, limits[planes(random)])(random);
            // Surrogate code points cannot be written as UTF-8, so a draw in that range is swapped
            // for one fixed code point outside it.
            if (c >= 0xD800 && c <= 0xDFFF) {
                c = 0x0416;
            }
            text += QString::fromUcs4(&c, 1);
        }
        // Qt encodes the clean text, so our strict decoder must return exactly the original
        // UTF-16.
        std::string bytes = text.toUtf8().toStdString();
        SCOPED_TRACE(round);
        EXPECT_EQ(ourUtf8(bytes), text.toStdU16String());
        if (!bytes.empty()) {
            std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
            // One random byte is overwritten; the result may still be valid UTF-8, so only
            // agreement with Qt is checked, not failure.
            bytes[at(random)] =
                static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            expectSameUtf8(bytes);
        }
    }
}

} // namespace
