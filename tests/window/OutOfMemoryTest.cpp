// SPDX-License-Identifier: MIT
// Memory running out while a deck is read: the designed box, and the window goes on as after
// any failed load; revealing an answer says so in Russian too. The child process that runs out
// is a fresh run of this test.

#include "WindowFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace {

using namespace testing_support;

// The address space in use now, and room for this much more.
void limitAddressSpaceTo(std::size_t headroom)
{
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + headroom;
    const rlimit bound{limit, limit};
    if (::setrlimit(RLIMIT_AS, &bound) != 0) {
        std::perror("setrlimit");
        std::exit(2);
    }
}

class OutOfMemoryTest : public WindowTest {
protected:
    // The child ends by std::exit, which runs no destructor: its folder, with a sparse 900 MB
    // file in it, is removed here instead.
    [[noreturn]] void leave(int status)
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir.path(), ignored);
        std::exit(status);
    }

    // In the child, each failed check ends it with a message instead of a result.
    void require(bool holds, const char* what)
    {
        if (!holds) {
            std::fprintf(stderr, "failed: %s\n", what);
            leave(1);
        }
    }

    void openAnotherDeckWithoutTheMemoryForIt()
    {
        writeDeck("small.vuv", "Малый", {{"cat", "кошка"}});
        // Sparse, under the bound, and far more than the address space left for it.
        const auto big = writeDeck("big.vuv", "Большой", {{"a", "b"}});
        std::filesystem::resize_file(big, 900u << 20);
        start();
        openChooser();
        clickFile("small.vuv");
        require(errors.empty() && label1() == "кошка", "the small deck opens");

        limitAddressSpaceTo(192u << 20);
        openChooser();
        clickFile("big.vuv");
        require(errors.size() == 1, "one error box");
        require(errors.front().toStdString() ==
                    "недостаточно памяти, чтобы прочитать «" + big.string() + "»",
                "the box says memory ran out reading the file");
        require(label1() == QString::fromStdString(big.string()), "the file's name is shown");

        // The deck that was open still trains.
        click(form->Button1);
        require(answerShown() && label2() == "cat", "the answer of the open deck");
        click(form->Button2);
        require(label1().startsWith("Всего слов = 1"), "the summary of the open deck");
        std::fprintf(stderr, "the window went on\n");
        leave(0);
    }

    // The side is read; showing it takes as much again, which is no longer there.
    void revealAnAnswerWithoutTheMemoryForIt()
    {
        // The window asks the second side first: the first is the answer.
        writeDeck("long.vuv", "Длинный", {{std::string(24u << 20, 'a'), "q"}});
        start();
        openChooser();
        clickFile("long.vuv");
        require(errors.empty() && label1() == "q", "the deck opens");

        limitAddressSpaceTo(16u << 20);
        click(form->Button1);
        require(errors.size() == 1, "one error box");
        require(errors.front() == "недостаточно памяти", "the box says memory ran out, in Russian");
        std::fprintf(stderr, "the box was Russian\n");
        leave(0);
    }
};

TEST_F(OutOfMemoryTest, ShowsTheBoxAndTheWindowGoesOn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(openAnotherDeckWithoutTheMemoryForIt(), ::testing::ExitedWithCode(0),
                "the window went on");
}

TEST_F(OutOfMemoryTest, RevealingAnAnswerSaysSoInRussian)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(revealAnAnswerWithoutTheMemoryForIt(), ::testing::ExitedWithCode(0),
                "the box was Russian");
}

} // namespace
