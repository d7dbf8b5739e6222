// SPDX-License-Identifier: MIT
#include "tools/vuvcheck/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ParseCommandLine, FollowsTheUsualConventions)
{
    using Action = vuvcheck::CommandLine::Action;
    // Each case lists the arguments and the complete expected result: action, the tsv flag, the
    // files collected and the error text, which is empty when there is no error.
    struct Case {
        std::string name;
        std::vector<std::string> args;
        Action action;
        bool tsv;
        std::vector<std::string> files;
        std::string error;
    };
    // Options may follow files, "-" stays an ordinary file name, and after "--" every argument is
    // a file. Help wins even when files are given and still records them. With --tsv, two files
    // are refused, yet both the flag and the files are kept in the result.
    const std::vector<Case> cases = {
        {"files", {"a.vuv", "b.vuv"}, Action::Check, false, {"a.vuv", "b.vuv"}, ""},
        {"--tsv after the file", {"a.vuv", "--tsv"}, Action::Check, true, {"a.vuv"}, ""},
        {"- is standard input", {"-"}, Action::Check, false, {"-"}, ""},
        {"-- ends the options", {"--", "--tsv", "-h"}, Action::Check, false, {"--tsv", "-h"}, ""},
        {"-h", {"-h"}, Action::Help, false, {}, ""},
        {"--help among files", {"a.vuv", "--help"}, Action::Help, false, {"a.vuv"}, ""},
        {"--version", {"--version"}, Action::Version, false, {}, ""},
        {"unknown long option",
         {"--foo", "a.vuv"},
         Action::UsageError,
         false,
         {},
         "неизвестный параметр «--foo»"},
        {"unknown short option",
         {"-x"},
         Action::UsageError,
         false,
         {},
         "неизвестный параметр «-x»"},
        {"no file", {}, Action::UsageError, false, {}, "не указан файл"},
        {"--tsv of two files",
         {"--tsv", "a.vuv", "b.vuv"},
         Action::UsageError,
         true,
         {"a.vuv", "b.vuv"},
         "с --tsv проверяется один файл"},
    };
    for (const Case& c : cases) {
        // All cases share one test, so the case name is attached to every failure to show which
        // row broke.
        SCOPED_TRACE(c.name);
        const vuvcheck::CommandLine line = vuvcheck::ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.tsv, c.tsv);
        EXPECT_EQ(line.files, c.files);
        EXPECT_EQ(line.error, c.error);
    }
}

} // namespace
