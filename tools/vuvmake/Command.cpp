// SPDX-License-Identifier: MIT
#include "Command.h"

#include "CardMaker.h"
#include "CommandLine.h"
#include "KalvoroVersion.h"
#include "OutputPlan.h"
#include "OutputWriting.h"
#include "WindowText.h"
#include "common/InputFile.h"
#include "common/TerminalText.h"
#include "formats/PeerFileError.h"
#include "formats/PeerInput.h"
#include "services/TextDecoding.h"

#include <algorithm>
#include <filesystem>
#include <new>

namespace vuvmake {
namespace {

constexpr int kWritten = 0;
constexpr int kInputProblem = 1;
constexpr int kTrouble = 2;

const char* const kUsageLine = "Использование: vuvmake [ПАРАМЕТРЫ] ВХОД\n";

const char* const kHelp =
    "Использование: vuvmake [ПАРАМЕТРЫ] ВХОД\n"
    "\n"
    "Делает файл карточек Kalvoro (.vuv) из списка слов: таблицы CSV или текста, где поля\n"
    "разделены табуляцией (например, экспорта другой программы с карточками), таблицы\n"
    "LibreOffice или Excel (.ods, .xlsx), словаря KWordQuiz или Parley (.kvtml) или пакета\n"
    "Anki (.apkg, .colpkg); вид входа узнаётся по содержимому. Первое поле записи (столбец,\n"
    "язык, поле заметки) — первая сторона карточки, второе — вторая. ВХОД «-» — стандартный\n"
    "ввод.\n"
    "Больше 512 карточек делятся на файлы ВЫХОД-1.vuv, ВЫХОД-2.vuv...\n"
    "\n"
    "  --from tsv|csv       формат входа; без него .csv — CSV, остальное — табуляция\n"
    "  --columns A,B        взять стороны из столбцов A и B (с 1)\n"
    "  --name ИМЯ           имя списка; без него — заголовок словаря, колода пакета Anki\n"
    "                       (если она одна) или имя входного файла без расширения\n"
    "  --replace-lt ЗНАК    писать ЗНАК вместо «<», который тренажёр не показывает\n"
    "  --sheet ЛИСТ         лист таблицы: имя или номер (с 1); без него — первый\n"
    "  --deck КОЛОДА        из пакета Anki взять только заметки этой колоды и её подколод\n"
    "  -o, --output ФАЙЛ    куда писать; без него — ВХОД с расширением .vuv\n"
    "  -f, --force          заменить файлы, которые уже есть, и убрать прежние части,\n"
    "                       которые новому списку не нужны\n"
    "  --max-size РАЗМЕР    читать не больше РАЗМЕРА байт (с K, M, G: КиБ, МиБ, ГиБ);\n"
    "                       без него 1G\n"
    "  --help               показать эту справку\n"
    "  --version            показать версию\n"
    "\n"
    "Строки #separator:… и #html:true в начале входа понимаются, как их пишет экспорт\n"
    "простым текстом. Сообщения имеют вид ФАЙЛ:СТРОКА:СТОЛБЕЦ: вид: текст; для таблиц,\n"
    "словарей и пакетов вместо строки и столбца — ячейка, номер записи или заметка.\n"
    "\n"
    "Код возврата: 0 — записано; 1 — во входе ошибка или выходной файл уже есть, ничего\n"
    "не записано; 2 — неверная командная строка, вход не прочитать или выход не записать.\n";

std::string quotedPath(const std::string& path)
{
    return "«" + tools::EscapeForTerminal(path) + "»";
}

const char* severityWord(Severity severity)
{
    return severity == Severity::Error ? "ошибка" : "предупреждение";
}

bool isCsvByName(const std::string& input)
{
    std::string extension = std::filesystem::path(input).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".csv";
}

} // namespace

int RunVuvmake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const CommandLine command = ParseCommandLine(args);
    switch (command.action) {
    case Action::Help:
        out << kHelp;
        return kWritten;
    case Action::Version:
        out << "vuvmake (Kalvoro) " KALVORO_VERSION "\n";
        return kWritten;
    case Action::Refuse:
        err << "vuvmake: ошибка: " << command.problem << "\n"
            << kUsageLine << "Справка: vuvmake --help\n";
        return kTrouble;
    case Action::Make:
        break;
    }
    const Options& options = command.options;
    const std::string inputName =
        options.input == "-" ? "(стандартный ввод)" : tools::EscapeForTerminal(options.input);

    std::string bytes;
    try {
        bytes = tools::ReadInput(options.input, {options.maxSize, false});
    } catch (const tools::InputError& error) {
        err << inputName << ": ошибка: " << error.what() << "\n";
        return kTrouble;
    } catch (const std::bad_alloc&) {
        err << inputName << ": ошибка: недостаточно памяти, чтобы его прочитать\n";
        return kTrouble;
    }

    MakeOptions make;
    make.csv = options.format == InputFormat::Csv ||
               (options.format == InputFormat::ByName && isCsvByName(options.input));
    make.firstColumn = options.firstColumn;
    make.secondColumn = options.secondColumn;
    make.replaceLt = options.replaceLt;
    // A spreadsheet, a vocabulary or a package is read by its own reader, everything after
    // that as for text.
    std::unique_ptr<RecordSource> peer;
    MadeCards made;
    try {
        peer = OpenPeerFile(
            bytes, {options.sheet, options.deck, options.firstColumn, options.secondColumn});
        if (!peer && (options.sheet || options.deck)) {
            err << "vuvmake: предупреждение: " << (options.sheet ? "--sheet" : "--deck")
                << " не к месту: вход не таблица и не пакет Anki, он читается как текст\n";
        }
        made = peer ? MakeCards(*peer, make) : MakeCards(std::move(bytes), make);
    } catch (const PeerFileError& error) {
        err << inputName << ": ошибка: " << error.what() << "\nvuvmake: ничего не записано\n";
        return kInputProblem;
    }
    for (const Finding& finding : made.findings) {
        err << inputName;
        if (!finding.place) {
            err << ":" << finding.line << ":" << finding.column;
        } else if (!finding.place->empty()) {
            err << ":" << tools::EscapeForTerminal(*finding.place);
        }
        err << ": " << severityWord(finding.severity) << ": " << finding.message << "\n";
    }
    if (made.failed) {
        err << "vuvmake: ничего не записано\n";
        return kInputProblem;
    }

    const std::optional<std::u16string> given = peer ? peer->ListName() : std::nullopt;
    const std::u16string name =
        options.name.value_or(given.value_or(DefaultListName(options.input)));
    if (const auto problem = ListNameProblem(name)) {
        err << "vuvmake: ошибка: имя списка " << tools::QuoteForMessage(name)
            << (given ? " взято из входного файла: " : " взято из имени входного файла: ")
            << *problem << "; задайте имя параметром --name\n";
        return kInputProblem;
    }

    const std::string output = options.output.value_or(DefaultOutput(options.input));
    // The trainer's file list shows only names ending in .vuv, and it opens only those.
    if (!output.ends_with(".vuv")) {
        err << "vuvmake: предупреждение: имя " << quotedPath(output)
            << " не кончается на .vuv: тренажёр не покажет файл в своём списке\n";
    }
    const std::vector<PlannedFile> plan = PlanOutputs(output, made.cards.size(), name);
    const OutputRequest request{output, StoredListName(name), options.input, options.force};
    if (const int status = WriteOutputs(made.cards, plan, request, err); status != kWritten) {
        return status;
    }

    err << "vuvmake: записано карточек: " << made.cards.size();
    if (plan.size() == 1) {
        err << " в " << quotedPath(plan.front().path) << "\n";
    } else {
        err << ", файлов: " << plan.size() << " (" << quotedPath(plan.front().path) << " … "
            << quotedPath(plan.back().path) << ")\n";
    }
    return kWritten;
}

} // namespace vuvmake
