// SPDX-License-Identifier: MIT
// vuvcheck: tells the author of a card file what the trainer will read from it, where and why
// reading stops, and what looks unintended; --tsv exports the cards for other programs.

#include "CardCheck.h"
#include "Tsv.h"
#include "platform/FileError.h"
#include "platform/TextDecoding.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kClean = 0;
constexpr int kLossOrDoubt = 1;
constexpr int kUnreadable = 2;

const char* const kUsage =
    "Использование: vuvcheck ФАЙЛ...\n"
    "       vuvcheck --tsv ФАЙЛ > карточки.tsv\n"
    "\n"
    "Проверяет файлы карточек VUV так, как их читает Kalvoro: какая кодировка, сколько\n"
    "карточек будет прочитано, где и почему чтение останавливается и что выглядит\n"
    "случайным. Сообщения имеют вид ФАЙЛ:СТРОКА:СТОЛБЕЦ: вид: текст.\n"
    "\n"
    "  --tsv      вывести карточки в стандартный вывод: первая сторона, табуляция,\n"
    "             вторая сторона; замечания идут в стандартный вывод ошибок\n"
    "  --help     показать эту справку\n"
    "  --version  показать версию\n"
    "\n"
    "Код возврата: 0 — все карточки читаются и замечаний нет; 1 — что-то теряется или\n"
    "выглядит случайным; 2 — файл не удалось прочитать.\n";

// Checks one file, prints its findings to out; returns its exit status.
int checkFile(const std::string& file, std::ostream& out, std::string* tsv)
{
    std::string bytes;
    try {
        bytes = platform::ReadFileBytes(platform::FromUtf8(file));
    } catch (const platform::FileError& error) {
        std::cerr << file << ": ошибка: " << error.what() << "\n";
        return kUnreadable;
    }
    const vuvcheck::CheckResult result = vuvcheck::CheckCardBytes(bytes);
    for (const vuvcheck::Finding& finding : result.findings) {
        if (tsv == nullptr || finding.severity != vuvcheck::Severity::Info) {
            out << vuvcheck::FormatFinding(file, finding) << "\n";
        }
    }
    if (tsv != nullptr) {
        *tsv = vuvcheck::CardsAsTsv(result.trained);
    }
    return result.lossOrDoubt ? kLossOrDoubt : kClean;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--help") {
        std::cout << kUsage;
        return kClean;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "vuvcheck (Kalvoro) " KALVORO_VERSION "\n";
        return kClean;
    }
    if (!args.empty() && args[0] == "--tsv") {
        if (args.size() != 2) {
            std::cerr << kUsage;
            return kUnreadable;
        }
        std::string tsv;
        const int status = checkFile(args[1], std::cerr, &tsv);
        std::cout << tsv;
        return status;
    }
    if (args.empty()) {
        std::cerr << kUsage;
        return kUnreadable;
    }
    int status = kClean;
    for (const std::string& file : args) {
        status = std::max(status, checkFile(file, std::cout, nullptr));
    }
    return status;
}
