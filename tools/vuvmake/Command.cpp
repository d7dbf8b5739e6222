// SPDX-License-Identifier: MIT
#include "Command.h"

#include "CommandLine.h"
#include "KalvoroVersion.h"
#include "findings/Finding.h"
#include "findings/InputFile.h"
#include "findings/TerminalText.h"
#include "reading/CardMaker.h"
#include "reading/Import.h"
#include "reading/WindowText.h"
#include "reading/formats/PeerFileError.h"
#include "services/TextDecoding.h"
#include "writing/OutputPlan.h"
#include "writing/OutputWriting.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>

namespace vuvmake {
namespace {

// Exit statuses as the help text states them: 0 when the cards are written; 1 for a problem in the
// input or an output that is already there, with nothing written; 2 for the command line, the
// reading or the writing failing.
constexpr int kWritten = 0;
constexpr int kInputProblem = 1;
constexpr int kTrouble = 2;

// Shared by the full help and by the short reply to a refused command line, so both show the same
// usage.
const char* const kUsageLine = "Использование: vuvmake [ПАРАМЕТРЫ] ВХОД\n";

std::string helpText()
{
    // The option list is not typed here but made by OptionsHelp from the same table the parser
    // reads, so the help cannot list an option the parser lacks.
    return std::string(kUsageLine) +
           "\n"
           "Делает файл карточек Kalvoro (.vuv) из списка слов: таблицы CSV или текста, где поля\n"
           "разделены табуляцией (например, экспорта другой программы с карточками), таблицы\n"
           "LibreOffice или Excel (.ods, .xlsx), словаря KWordQuiz или Parley (.kvtml) или пакета\n"
           "Anki (.apkg, .colpkg); вид входа узнаётся по содержимому. Первое поле записи "
           "(столбец,\n"
           "язык, поле заметки) — первая сторона карточки, второе — вторая. ВХОД «-» — "
           "стандартный\n"
           "ввод.\n"
           "Больше 512 карточек делятся на файлы ВЫХОД-1.vuv, ВЫХОД-2.vuv...\n"
           "\n" +
           OptionsHelp() +
           "\n"
           "Строки #separator:…, #html:…, #columns:… и #… column:… в начале входа понимаются,\n"
           "как их пишет экспорт простым текстом. Сообщения имеют вид\n"
           "ФАЙЛ:СТРОКА:СТОЛБЕЦ: вид: текст; для таблиц, словарей и пакетов вместо строки и\n"
           "столбца — ячейка, номер записи или заметка.\n"
           "\n"
           "Код возврата: 0 — записано; 1 — во входе ошибка или выходной файл уже есть, ничего\n"
           "не записано; 2 — неверная командная строка, вход не прочитать или выход не записать.\n";
}

// Only the three signals the writing stops on get names; any other number is printed as its
// digits, so 10 becomes "10".
std::string signalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return std::to_string(signal);
    }
}

// What the writing met and did, as vuvmake says it; true when the files are written.
bool tellOutcome(const writing::WriteOutcome& outcome, std::ostream& err)
{
    // Warnings come first, then errors, each on one line with its remedy joined on by
    // CommandLineText.
    for (const findings::Remark& warning : outcome.warnings) {
        err << "vuvmake: предупреждение: "
            << findings::CommandLineText(warning.message, warning.remedy) << "\n";
    }
    for (const findings::Remark& error : outcome.errors) {
        err << "vuvmake: ошибка: " << findings::CommandLineText(error.message, error.remedy)
            << "\n";
    }
    // A stopped write says what was undone; an empty undone text means nothing was left behind,
    // and the message says so.
    if (outcome.signal != 0) {
        err << "vuvmake: прервано сигналом " << signalName(outcome.signal) << "; "
            << (outcome.undone.empty() ? "ничего не записано" : outcome.undone) << "\n";
    }
    // On any status but 0 the caller returns that status unchanged, and the note about removed
    // parts is never printed.
    if (outcome.status != kWritten) {
        return false;
    }
    if (!outcome.removed.empty()) {
        err << "vuvmake: убраны прежние части, которые новому списку не нужны: "
            << outcome.removed.size() << "\n";
    }
    return true;
}

} // namespace

// The steps run in order and each can end the run: parse the arguments, read the bytes, turn them
// into cards, print the findings, settle the list name, plan the output files, write them, then
// report.
int RunVuvmake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const CommandLine command = ParseCommandLine(args);
    // Help and version return before any input is touched; a refused command line prints its
    // problem, the usage line and where to find help, with status 2.
    switch (command.action) {
    case Action::Help:
        out << helpText();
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
    // Every message names the input by this text: escaped for the terminal, or a fixed label for
    // standard input.
    const std::string inputName =
        options.input == "-" ? "(стандартный ввод)" : findings::EscapeForTerminal(options.input);

    std::string bytes;
    try {
        bytes = findings::ReadInput(options.input, {options.maxSize, false});
    } catch (const findings::InputError& error) {
        err << inputName << ": ошибка: " << error.what() << "\n";
        // An input that cannot be read at all is the machine's or the path's trouble, so this is
        // status 2, not 1.
        return kTrouble;
    } catch (const std::bad_alloc&) {
        err << inputName << ": ошибка: недостаточно памяти, чтобы его прочитать\n";
        return kTrouble;
    }

    reading::ImportedList list;
    try {
        // The bytes are moved in, so the reader holds the only copy while it decodes.
        list = reading::ReadWordList(std::move(bytes), options);
    } catch (const reading::PeerFileError& error) {
        err << inputName << ": ошибка: " << error.what() << "\nvuvmake: ничего не записано\n";
        // A broken spreadsheet, dictionary or package is a fault of the input itself, hence status
        // 1.
        return kInputProblem;
    } catch (const findings::InputError& error) {
        // A package unpacks into the temporary folder: one that is missing or full is the
        // machine's trouble, not the input's.
        err << inputName << ": ошибка: " << error.what() << "\nvuvmake: ничего не записано\n";
        return kTrouble;
    } catch (const std::bad_alloc&) { // here or in a library: expat, libzip, SQLite, zstd
        err << inputName
            << ": ошибка: недостаточно памяти, чтобы его прочитать\nvuvmake: ничего не записано\n";
        return kTrouble;
    }
    // --sheet or --deck given for an input that was read as text only warns; the cards are still
    // made. The message names --sheet when it was set, else --deck.
    if (list.packageChoicesUnused) {
        err << "vuvmake: предупреждение: " << (options.sheet ? "--sheet" : "--deck")
            << " не к месту: вход не таблица и не пакет Anki, он читается как текст\n";
    }
    const reading::MadeCards& made = list.made;
    // One write for all findings: standard error is unbuffered.
    std::string findings;
    for (const findings::Finding& finding : made.findings) {
        findings::AppendFinding(findings, inputName, finding);
        findings += '\n';
    }
    // All findings are printed before failure is checked, so the warnings appear together with the
    // errors that stop the run.
    err << findings;
    // Any error among the findings stops the run here, before an output name is even chosen, so no
    // file is touched.
    if (made.failed) {
        err << "vuvmake: ничего не записано\n";
        return kInputProblem;
    }

    const std::optional<std::u16string>& given = list.listName;
    // Precedence: --name first, then a name the input itself carries, then one derived from the
    // input's path.
    const std::u16string name =
        options.name.value_or(given.value_or(writing::DefaultListName(options.input)));
    // The message tells the two sources apart by whether the input supplied a name, and in both
    // cases points to --name.
    if (const auto problem = reading::ListNameProblem(name)) {
        err << "vuvmake: ошибка: имя списка " << findings::QuoteForMessage(name)
            << (given ? " взято из входного файла: " : " взято из имени входного файла: ")
            << *problem << "; задайте имя параметром --name\n";
        return kInputProblem;
    }

    // Without -o the output path is derived from the input; the parser has already refused
    // standard input without -o.
    const std::string output = options.output.value_or(writing::DefaultOutput(options.input));
    // The trainer's file list shows only names ending in .vuv, and it opens only those.
    if (!output.ends_with(".vuv")) {
        // Only a warning: the file is still written under the given name.
        err << "vuvmake: предупреждение: имя " << findings::QuotePath(output)
            << " не кончается на .vuv: тренажёр не покажет файл в своём списке\n";
    }
    // The plan gets the card count and the list name; per the help text, more than 512 cards
    // become numbered parts.
    const std::vector<writing::PlannedFile> plan =
        writing::PlanOutputs(output, made.cards.size(), name);
    writing::OutputRequest request;
    request.output = output;
    request.listName = writing::StoredListName(name);
    request.input = options.input;
    request.force = options.force;
    request.stopOnSignals = true;
    // The callback captures err and output by reference; both outlive the WriteOutputs call it is
    // handed to.
    request.waiting = [&] {
        err << "vuvmake: жду: " << findings::QuotePath(output)
            << " сейчас пишет другой запуск vuvmake\n";
    };
    const writing::WriteOutcome outcome = writing::WriteOutputs(made.cards, plan, request);
    // A failed write returns the status the writing itself chose, which Command.h lists as 1, 2 or
    // 128 plus the signal.
    if (!tellOutcome(outcome, err)) {
        return outcome.status;
    }

    err << "vuvmake: записано карточек: " << made.cards.size();
    // One file is named in full; several are shown as the first and last path of the range.
    if (plan.size() == 1) {
        err << " в " << findings::QuotePath(plan.front().path) << "\n";
    } else {
        err << ", файлов: " << plan.size() << " (" << findings::QuotePath(plan.front().path)
            << " … " << findings::QuotePath(plan.back().path) << ")\n";
    }
    return kWritten;
}

} // namespace vuvmake
