// SPDX-License-Identifier: MIT
#include "writing/StagedFiles.h"

#include "tests/support/TempDir.h"
#include "tests/tools/VuvmakeRun.h"
#include "tools/vuvmake/Command.h"
#include "writing/Interruption.h"
#include "writing/OutputLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

using Files = std::map<std::string, std::string>;

TEST(StagedFiles, AFailedStageLeavesNoFileAndNoTemporary)
{
    const testing_support::TempDir dir;
    {
        writing::StagedFiles files(false);
        files.Stage((dir.path() / "a.vuv").string(), "a");
        EXPECT_THROW(files.Stage((dir.path() / "missing" / "b.vuv").string(), "b"),
                     writing::OutputError);
    }
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), Files{});
}

// A file that appears while the set is written is kept, and the set is taken back whole.
TEST(StagedFiles, AFileThatAppearsMeanwhileIsKeptAndTheSetUndone)
{
    const testing_support::TempDir dir;
    writing::StagedFiles files(false);
    files.Stage((dir.path() / "a.vuv").string(), "new a");
    files.Stage((dir.path() / "b.vuv").string(), "new b");
    dir.WriteFile("b.vuv", "someone else's");
    EXPECT_THROW(files.Commit(), writing::OutputError);
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), (Files{{"b.vuv", "someone else's"}}));
}

TEST(StagedFiles, ReplacesWhenAskedAndCleansUp)
{
    const testing_support::TempDir dir;
    dir.WriteFile("a.vuv", "old");
    {
        writing::StagedFiles files(true);
        files.Stage((dir.path() / "a.vuv").string(), "new");
        EXPECT_EQ(vuvmake_test::ReadBytes(dir.path() / "a.vuv"), "old");
        files.Commit();
    }
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), (Files{{"a.vuv", "new"}}));
    const auto perms = std::filesystem::status(dir.path() / "a.vuv").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_read, std::filesystem::perms::none);
}

// How a step of the commit goes wrong: it fails, or a signal arrives just before it.
enum class Break { Failure, Signal };

class BrokenCommitTest : public testing::TestWithParam<Break> {};

// Two files replaced, one new, one taken away: whichever step breaks, the old set is back
// whole and nothing of the new one or of the temporaries is left.
TEST_P(BrokenCommitTest, EveryStepPutsTheOldSetBack)
{
    const Files before = {{"a.vuv", "old a"}, {"b.vuv", "old b"}, {"stale.vuv", "old stale"}};
    for (int breakAt = 0;; ++breakAt) {
        SCOPED_TRACE("step " + std::to_string(breakAt));
        const testing_support::TempDir dir;
        for (const auto& [name, bytes] : before) {
            dir.WriteFile(name, bytes);
        }
        const writing::InterruptGuard guard;
        writing::StagedFiles files(true);
        for (const char* name : {"a.vuv", "b.vuv", "new.vuv"}) {
            files.Stage((dir.path() / name).string(), std::string("new ") + name);
        }
        files.Remove((dir.path() / "stale.vuv").string());
        int step = 0;
        files.SetStepHook([&] {
            if (step++ != breakAt) {
                return;
            }
            if (GetParam() == Break::Failure) {
                throw writing::OutputError("сбой на шаге");
            }
            std::raise(SIGTERM);
        });
        std::string message;
        int signal = 0;
        try {
            files.Commit();
        } catch (const writing::OutputError& error) {
            message = error.what();
        } catch (const writing::Interrupted& interruption) {
            message = interruption.what();
            signal = interruption.signal();
        }
        if (step <= breakAt) {
            // Every step has been broken once; unbroken, the commit does all of it.
            EXPECT_TRUE(message.empty()) << message;
            EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), (Files{{"a.vuv", "new a.vuv"},
                                                                 {"b.vuv", "new b.vuv"},
                                                                 {"new.vuv", "new new.vuv"}}));
            EXPECT_GE(breakAt, 6);
            break;
        }
        EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), before);
        EXPECT_EQ(signal, GetParam() == Break::Signal ? SIGTERM : 0);
        if (GetParam() == Break::Failure) {
            EXPECT_NE(message.find("сбой на шаге"), std::string::npos) << message;
        }
        EXPECT_NE(message.find(breakAt == 0 ? "ничего не изменено"
                                            : "прежние файлы возвращены на место: «"),
                  std::string::npos)
            << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Breaks, BrokenCommitTest, testing::Values(Break::Failure, Break::Signal),
                         [](const auto& row) {
                             return row.param == Break::Failure ? "Failure" : "Signal";
                         });

// When an old file cannot go back, because its name was taken meanwhile, the message says
// where it is, and it is there.
TEST(StagedFiles, AnOldFileThatCannotGoBackIsNamedWhereItLies)
{
    const testing_support::TempDir dir;
    dir.WriteFile("a.vuv", "old a");
    dir.WriteFile("b.vuv", "old b");
    writing::StagedFiles files(true);
    files.Stage((dir.path() / "a.vuv").string(), "new a");
    files.Stage((dir.path() / "b.vuv").string(), "new b");
    int step = 0;
    files.SetStepHook([&] {
        // After both are set aside, someone else writes b before the new one goes in.
        if (step++ == 2) {
            dir.WriteFile("b.vuv", "someone else's");
        }
    });
    try {
        files.Commit();
        FAIL() << "the commit went through";
    } catch (const writing::OutputError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("прежние файлы возвращены на место: «" +
                               (dir.path() / "a.vuv").string() + "» (1)"),
                  std::string::npos)
            << message;
        const std::size_t lies = message.find("прежний файл лежит в «");
        ASSERT_NE(lies, std::string::npos) << message;
        const std::string aside =
            message.substr(lies + std::string("прежний файл лежит в «").size());
        EXPECT_EQ(vuvmake_test::ReadBytes(aside.substr(0, aside.find("»"))), "old b");
    }
    const Files after = vuvmake_test::Snapshot(dir.path());
    EXPECT_EQ(after.at("a.vuv"), "old a");
    EXPECT_EQ(after.at("b.vuv"), "someone else's");
    EXPECT_EQ(after.size(), 3u); // and the old b, set aside
}

TEST(StagedFiles, AReplacedFileKeepsItsMode)
{
    for (const std::filesystem::perms mode :
         {std::filesystem::perms(0600), std::filesystem::perms(0640), std::filesystem::perms(0444),
          std::filesystem::perms(0755)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const testing_support::TempDir dir;
        const auto path = dir.WriteFile("a.vuv", "old");
        std::filesystem::permissions(path, mode);
        writing::StagedFiles files(true);
        files.Stage(path.string(), "new");
        files.Commit();
        EXPECT_EQ(vuvmake_test::ReadBytes(path), "new");
        EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, ::getuid());
    }
}

// The temporaries' names do not grow with the output's: any name the folder takes works.
TEST(StagedFiles, OutputNamesAsLongAsTheFolderTakes)
{
    for (const std::size_t length : {250u, 255u}) {
        SCOPED_TRACE(length);
        const testing_support::TempDir dir;
        const auto input = dir.WriteFile("in.tsv", "a\tб\n");
        const std::string name = std::string(length - 4, 'n') + ".vuv";
        const std::string output = (dir.path() / name).string();
        dir.WriteFile(name, "old");
        const vuvmake_test::RunResult run =
            vuvmake_test::Run({"--force", "--name", "n", "-o", output, input.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        const Files after = vuvmake_test::Snapshot(dir.path());
        EXPECT_EQ(after.size(), 2u);
        EXPECT_EQ(vuvmake_test::TrainerReads(after.at(name)).cards.size(), 1u);
    }
}

TEST(OutputLock, ASecondHolderWaitsThenGivesUpWithAMessage)
{
    const testing_support::TempDir dir;
    const std::string output = (dir.path() / "w.vuv").string();
    int waited = 0;
    {
        const writing::OutputLock first(output, std::chrono::milliseconds(0), [] {});
        try {
            const writing::OutputLock second(output, std::chrono::milliseconds(200),
                                             [&] { ++waited; });
            ADD_FAILURE() << "two holders at once";
        } catch (const writing::OutputError& error) {
            EXPECT_NE(std::string(error.what()).find("пишет другой запуск vuvmake"),
                      std::string::npos)
                << error.what();
        }
        EXPECT_EQ(waited, 1);
        // Another output in the same folder has a lock of its own.
        const writing::OutputLock other((dir.path() / "x.vuv").string(),
                                        std::chrono::milliseconds(0), [] {});
    }
    {
        const writing::OutputLock again(output, std::chrono::milliseconds(0), [] {});
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A stream's buffer that another thread can wait on until a text has been written to it. Texts
// arrive through xsputn; only the thread that writes reads the buffer before Stop().
class WatchedBuffer : public std::stringbuf {
public:
    explicit WatchedBuffer(std::string awaited) : awaited_(std::move(awaited)) {}

    // True once the text is written; false when Stop() came first.
    bool WaitForText()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return seen_ || stopped_; });
        return seen_;
    }
    void Stop()
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }
    std::string Text()
    {
        const std::lock_guard lock(mutex_);
        return str();
    }

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        const std::lock_guard lock(mutex_);
        const std::streamsize written = std::stringbuf::xsputn(text, count);
        if (str().find(awaited_) != std::string::npos) {
            seen_ = true;
            changed_.notify_all();
        }
        return written;
    }

private:
    const std::string awaited_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool seen_ = false;
    bool stopped_ = false;
};

TEST(OutputLock, ARunWaitsForTheOtherToFinish)
{
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile("in.tsv", "a\tб\n");
    const std::string output = (dir.path() / "w.vuv").string();
    auto held = std::make_unique<writing::OutputLock>(output, std::chrono::milliseconds(0), [] {});
    // Let go once the run says it waits, however long it took to get there.
    WatchedBuffer errors("сейчас пишет другой запуск");
    bool toldToWait = false;
    std::thread release([&] {
        toldToWait = errors.WaitForText();
        held.reset();
    });
    std::ostringstream out;
    std::ostream err(&errors);
    const int status = vuvmake::RunVuvmake({"-o", output, input.string()}, out, err);
    errors.Stop();
    release.join();
    EXPECT_TRUE(toldToWait);
    EXPECT_EQ(status, 0) << errors.Text();
    EXPECT_NE(errors.Text().find("vuvmake: жду: «" + output + "» сейчас пишет другой запуск"),
              std::string::npos)
        << errors.Text();
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()).size(), 2u);
}

} // namespace
