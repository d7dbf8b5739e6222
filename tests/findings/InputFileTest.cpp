// SPDX-License-Identifier: MIT
// Reading a tool's input within a bound, and the sizes the bound is given and shown in.

#include "findings/InputFile.h"

#include "findings/ByteSize.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

TEST(ByteSize, ReadsNumbersWithBinaryUnits)
{
    const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> cases = {
        {"1", 1},
        {"4096", 4096},
        {"2k", 2048},
        {"500M", 500ull << 20},
        {"1G", 1ull << 30},
        {"3g", 3ull << 30},
        {"2T", 2ull << 40},
        {"0", std::nullopt},
        {"0G", std::nullopt},
        {"", std::nullopt},
        {"G", std::nullopt},
        {"1.5G", std::nullopt},
        {"1GB", std::nullopt},
        {"-1", std::nullopt},
        {"9223372036854775808", std::nullopt}, // 2^63
        {"8388608T", std::nullopt},            // 2^63 bytes
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, size] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(findings::ParseByteSize(text), size);
    }
}

TEST(ByteSize, DescribesInTheLargestWholeUnit)
{
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {1ull << 30, "1 ГиБ"}, {3ull << 29, "1536 МиБ"}, {1ull << 20, "1 МиБ"},
        {3ull << 10, "3 КиБ"}, {1536, "1536 байт"},      {2ull << 40, "2 ТиБ"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(findings::DescribeByteSize(bytes), text);
    }
    EXPECT_EQ(findings::SizeOption((2ull << 30)), "2G");
    EXPECT_EQ(findings::SizeOption((2ull << 30) + 1), "3G");
    EXPECT_EQ(findings::SizeOption(1025), "1M");
}

std::string readOrWhy(const std::string& path, const findings::InputRules& rules)
{
    try {
        return "read " + std::to_string(findings::ReadInput(path, rules).size());
    } catch (const findings::InputError& error) {
        return error.what();
    }
}

TEST(InputFile, ReadsUpToTheBoundAndNotAByteMore)
{
    const testing_support::TempDir dir;
    const std::string exact = dir.WriteFile("exact.tsv", std::string(1024, 'a')).string();
    const std::string over = dir.WriteFile("over.tsv", std::string(1025, 'a')).string();
    // A sparse file is refused by its size, before a byte of it is read.
    const std::string sparse = (dir.path() / "sparse.tsv").string();
    ASSERT_EQ(::truncate(dir.WriteFile("sparse.tsv", "").c_str(), 2ll << 30), 0);
    const std::string fifo = (dir.path() / "fifo.vuv").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        const char* name;
        std::string path;
        findings::InputRules rules;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"exactly the bound", exact, {1024, false}, "read 1024"},
        {"one byte more",
         over,
         {1024, false},
         "больше предела в 1 КиБ; чтобы прочитать, поднимите его: --max-size 1M"},
        {"a sparse file past the default bound",
         sparse,
         {},
         "больше предела в 1 ГиБ; чтобы прочитать, поднимите его: --max-size 2G"},
        // /proc files say they are empty; this one is as long as the address space.
        {"a file that reports size 0",
         "/proc/self/pagemap",
         {1 << 20, true},
         "больше предела в 1 МиБ; чтобы прочитать, поднимите его, например: --max-size 2M"},
        {"a device", "/dev/zero", {1 << 20, false}, "больше предела в 1 МиБ"},
        {"a FIFO, as the trainer opens files",
         fifo,
         {1024, true},
         "это именованный канал (FIFO), а читаются только обычные файлы"},
        {"a folder", dir.path().string(), {}, "это папка"},
        {"a missing file", (dir.path() / "missing").string(), {}, "нет такого файла или папки"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readOrWhy(c.path, c.rules).rfind(c.result, 0), 0u) << readOrWhy(c.path, c.rules);
    }
}

// A pipe has no size to look at: it is read a chunk at a time, and refused a chunk past the
// bound while the writer still has more.
TEST(InputFile, APipeIsReadToTheBound)
{
    // The reader goes away while the writer is still writing.
    const auto oldPipeAction = std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        const std::string block(1 << 16, 'y');
        for (int i = 0; i < 64; ++i) {
            if (::write(ends[1], block.data(), block.size()) < 0) {
                break; // the reader is gone
            }
        }
        ::close(ends[1]);
    });
    const std::string path = "/dev/fd/" + std::to_string(ends[0]);
    const std::string result = readOrWhy(path, {1 << 20, false});
    ::close(ends[0]);
    writer.join();
    std::signal(SIGPIPE, oldPipeAction);
    EXPECT_EQ(result.rfind("больше предела в 1 МиБ", 0), 0u) << result;
}

} // namespace
