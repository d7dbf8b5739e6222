// SPDX-License-Identifier: MIT
#include "Command.h"

#include "CommandLine.h"
#include "KalvoroVersion.h"
#include "StandardStreams.h"
#include "cardcheck/CardCheck.h"
#include "cardcheck/Tsv.h"
#include "findings/ByteSize.h"
#include "findings/InputFile.h"
#include "findings/TerminalText.h"
#include "services/ReadLimit.h"
#include "services/TextDecoding.h"
#include "services/TextFile.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using vuvcheck::CommandLine;
using vuvcheck::Output;

// Statuses from several files combine by std::max, so the worst one wins: one clean file and one
// file with trouble give 2.
constexpr int kClean = 0;
constexpr int kLossOrDoubt = 1;
constexpr int kTrouble = 2;

// Stands in for "-" in every message about standard input.
constexpr const char* kStandardInputName = "(стандартный ввод)";

const std::string kUsageLine = "Использование: vuvcheck [--tsv] [--] ФАЙЛ...\n";

const std::string kHelp =
    kUsageLine +
    "\n"
    "Проверяет файлы карточек VUV так, как их читает Kalvoro: какая кодировка, сколько\n"
    "карточек будет прочитано, где и почему чтение останавливается и что выглядит\n"
    "случайным. Сообщения имеют вид ФАЙЛ:СТРОКА:СТОЛБЕЦ: вид: текст. Файл «-» —\n"
    "стандартный ввод.\n"
    "\n"
    "  --tsv       вывести карточки одного файла в стандартный вывод: первая сторона,\n"
    "              табуляция, вторая сторона; замечания идут в стандартный вывод ошибок\n"
    "  --max-size РАЗМЕР\n"
    "              читать из файла не больше РАЗМЕРА байт (с K, M, G: КиБ, МиБ, ГиБ);\n"
    "              без него 1G — больше тренажёр не читает\n"
    "  -h, --help  показать эту справку\n"
    "  --version   показать версию\n"
    "  --          дальше только файлы, даже если имя начинается с «-»\n"
    "\n"
    "Код возврата: 0 — все карточки читаются и замечаний нет; 1 — что-то теряется или\n"
    "выглядит случайным; 2 — файл не удалось прочитать, неверная командная строка или\n"
    "ошибка записи.\n";

// The trainer always opens a full path; its length decides whether it opens at all.
std::string fullPath(const std::string& file)
{
    // An absolute path is already what the trainer opens.
    if (!file.empty() && file.front() == '/') {
        return file;
    }
    // Any getcwd failure doubles the buffer, from 4096 bytes up to a last try at 2 MiB. If that
    // also fails, the result is empty and the path-length check is skipped.
    std::vector<char> folder(4096);
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (folder.size() > (1u << 20)) {
            return {};
        }
        folder.resize(folder.size() * 2);
    }
    return std::string(folder.data()) + "/" + file;
}

// Checks one file: its findings go to findings, and with tsv its cards to cards. Returns the
// file's exit status.
int checkFile(const std::string& file, const CommandLine& line, Output& findings, Output& errors,
              Output* cards)
{
    const bool standardInput = file == "-";
    const std::string name = standardInput ? kStandardInputName : file;
    // Prints the escaped name and reason as an error line and gives the status for an unreadable
    // file.
    const auto fail = [&](const std::string& reason) {
        errors.Write(findings::EscapeForTerminal(name) +
                     ": ошибка: " + findings::EscapeForTerminal(reason) + "\n");
        return kTrouble;
    };
    std::string bytes;
    try {
        // A file is opened as the trainer opens one; standard input may be anything.
        bytes = findings::ReadInput(file, {line.maxSize, !standardInput});
    } catch (const findings::InputError& error) {
        return fail(error.what());
    } catch (const std::bad_alloc&) {
        return fail("недостаточно памяти, чтобы его прочитать");
    }
    // With --tsv, Info findings are dropped so that only warnings and errors reach standard error.
    // Without it, every finding is printed.
    const auto print = [&](const cardcheck::Finding& finding) {
        if (cards == nullptr || finding.severity != cardcheck::Severity::Info) {
            findings.Write(cardcheck::FormatFinding(name, finding) + "\n");
        }
    };
    int status = kClean;
    // Standard input has no path to measure, so the trainer's path-length limit is not checked for
    // it.
    const std::string full = standardInput ? std::string() : fullPath(file);
    if (!full.empty() && services::TrainerRefusesPath(full)) {
        print({1, 1, cardcheck::Severity::Warning,
               "путь длиной " + std::to_string(services::DisplayFileName(full).size()) +
                   " знаков: тренажёр открывает пути короче " +
                   std::to_string(services::kMaxPathLength) + " знаков и этот файл не откроет",
               std::nullopt});
        status = kLossOrDoubt;
    }
    // A file read past the trainer's own limit is still checked in full, but it is flagged,
    // because the trainer would not open it.
    if (bytes.size() > services::kReadLimit) {
        print({1, 1, cardcheck::Severity::Warning,
               "файл больше " + findings::DescribeByteSize(services::kReadLimit) +
                   ": тренажёр столько не читает и этот файл не откроет",
               std::nullopt});
        status = kLossOrDoubt;
    }
    try {
        // Findings stream out through print as they are found. The result carries the trained
        // cards and whether anything is lost or doubtful.
        const cardcheck::CheckResult result = cardcheck::CheckCardBytes(bytes, print);
        std::string().swap(bytes); // the export needs only the cards
        if (cards != nullptr) {
            cards->Write(cardcheck::CardsAsTsv(result.trained));
        }
        // A path or size warning already set status to 1, and the check can only raise it.
        return std::max(status, result.lossOrDoubt ? kLossOrDoubt : kClean);
    } catch (const std::bad_alloc&) {
        // The input buffer is released first, so that the error message itself has memory to be
        // built.
        std::string().swap(bytes);
        return fail("недостаточно памяти, чтобы его проверить");
    }
}

// Usage errors go to standard error with the usage line and a pointer to --help, and always give
// status 2.
int usageError(Output& errors, const std::string& message)
{
    errors.Write("vuvcheck: " + findings::EscapeForTerminal(message) + "\n" + kUsageLine +
                 "Подробнее: vuvcheck --help\n");
    return kTrouble;
}

} // namespace

namespace vuvcheck {

int RunVuvcheck(const std::vector<std::string>& args, Output& out, Output& errors)
{
    const CommandLine line = ParseCommandLine(args);
    int status = kClean;
    switch (line.action) {
    // Returns without Finish, because nothing has been written to standard output.
    case CommandLine::Action::UsageError:
        return usageError(errors, line.error);
    case CommandLine::Action::Help:
        out.Write(kHelp);
        break;
    case CommandLine::Action::Version:
        out.Write("vuvcheck (Kalvoro) " KALVORO_VERSION "\n");
        break;
    case CommandLine::Action::Check:
        // With --tsv, findings share standard error with read failures and the cards alone go to
        // standard output. Otherwise findings go to standard output.
        for (const std::string& file : line.files) {
            status = std::max(status, line.tsv ? checkFile(file, line, errors, errors, &out)
                                               : checkFile(file, line, out, errors, nullptr));
        }
        break;
    }
    // A failed write to standard output gives status 2 even when every file was clean. EPIPE is
    // not counted as a failure here.
    if (!out.Finish()) {
        errors.Write("vuvcheck: не удалось записать в стандартный вывод: " + out.ErrorText() +
                     "\n");
        return kTrouble;
    }
    return status;
}

} // namespace vuvcheck
