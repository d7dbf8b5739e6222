// SPDX-License-Identifier: MIT
// vuvcheck: tells the author of a card file what the trainer will read from it, where and why
// reading stops, and what looks unintended; --tsv exports the cards for other programs.

#include "CardCheck.h"
#include "CheckedFile.h"
#include "CommandLine.h"
#include "StandardStreams.h"
#include "Tsv.h"
#include "common/TerminalText.h"
#include "services/FileError.h"
#include "services/TextDecoding.h"
#include "services/TextFile.h"

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using vuvcheck::CommandLine;
using vuvcheck::Output;

constexpr int kClean = 0;
constexpr int kLossOrDoubt = 1;
constexpr int kTrouble = 2;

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
    if (!file.empty() && file.front() == '/') {
        return file;
    }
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
int checkFile(const std::string& file, Output& findings, Output& errors, Output* cards)
{
    const bool standardInput = file == "-";
    const std::string name = standardInput ? kStandardInputName : file;
    std::string bytes;
    try {
        bytes = standardInput ? vuvcheck::ReadStandardInput() : vuvcheck::ReadCheckedFile(file);
    } catch (const platform::FileError& error) {
        errors.Write(tools::EscapeForTerminal(name) +
                     ": ошибка: " + tools::EscapeForTerminal(error.what()) + "\n");
        return kTrouble;
    }
    const auto print = [&](const vuvcheck::Finding& finding) {
        if (cards == nullptr || finding.severity != vuvcheck::Severity::Info) {
            findings.Write(vuvcheck::FormatFinding(name, finding) + "\n");
        }
    };
    int status = kClean;
    const std::string full = standardInput ? std::string() : fullPath(file);
    if (!full.empty() && platform::TrainerRefusesPath(full)) {
        print({1, 1, vuvcheck::Severity::Warning,
               "путь длиной " + std::to_string(platform::DisplayFileName(full).size()) +
                   " знаков: тренажёр открывает пути короче " +
                   std::to_string(platform::kMaxPathLength) + " знаков и этот файл не откроет"});
        status = kLossOrDoubt;
    }
    const vuvcheck::CheckResult result = vuvcheck::CheckCardBytes(bytes, print);
    std::string().swap(bytes); // the export needs only the cards
    if (cards != nullptr) {
        cards->Write(vuvcheck::CardsAsTsv(result.trained));
    }
    return std::max(status, result.lossOrDoubt ? kLossOrDoubt : kClean);
}

int usageError(Output& errors, const std::string& message)
{
    errors.Write("vuvcheck: " + tools::EscapeForTerminal(message) + "\n" + kUsageLine +
                 "Подробнее: vuvcheck --help\n");
    return kTrouble;
}

} // namespace

int main(int argc, char** argv)
{
    Output out(stdout);
    Output errors(stderr);
    const CommandLine line =
        vuvcheck::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    int status = kClean;
    switch (line.action) {
    case CommandLine::Action::UsageError:
        return usageError(errors, line.error);
    case CommandLine::Action::Help:
        out.Write(kHelp);
        break;
    case CommandLine::Action::Version:
        out.Write("vuvcheck (Kalvoro) " KALVORO_VERSION "\n");
        break;
    case CommandLine::Action::Check:
        for (const std::string& file : line.files) {
            status = std::max(status, line.tsv ? checkFile(file, errors, errors, &out)
                                               : checkFile(file, out, errors, nullptr));
        }
        break;
    }
    if (!out.Finish()) {
        errors.Write("vuvcheck: не удалось записать в стандартный вывод: " + out.ErrorText() +
                     "\n");
        return kTrouble;
    }
    return status;
}
