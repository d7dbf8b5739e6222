// SPDX-License-Identifier: MIT
#include "StartArguments.h"

#include "KalvoroVersion.h"
#include "findings/TerminalText.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

namespace maker {
namespace {

// The exit statuses the help text promises: 0 when something was shown, 2 for a refused command
// line.
constexpr int kShown = 0;
constexpr int kRefused = 2;

const char* const kUsageLine = "Использование: kalvoro-maker [ПАРАМЕТРЫ] [--] [ФАЙЛ]\n";

const char* const kHelp =
    "\n"
    "Открывает в окне список слов (CSV или текст с табуляцией, таблицу .ods, .xlsx или\n"
    ".xls, таблицу документа .odt или .docx, словарь .kvtml, пакет Anki) или файл\n"
    "карточек .vuv: карточки можно поправить и сохранить для тренажёра Kalvoro. Без\n"
    "ФАЙЛА окно начинает новый список.\n"
    "\n"
    "  -h, --help  показать эту справку\n"
    "  --version   показать версию\n"
    "  --          дальше только ФАЙЛ, даже если имя начинается с «-»\n"
    "\n"
    "Параметры самой Qt (-platform, -style, -reverse и другие) передаются ей.\n"
    "\n"
    "Код возврата: 0 — окно закрыто, справка или версия показаны; 2 — неверная командная\n"
    "строка.\n";

// takesValue: the next argument is this option's value and is handed to Qt with it.
struct QtOption {
    std::string_view name;
    bool takesValue;
};

// The start-up options QGuiApplication and QApplication read themselves.
constexpr std::array<QtOption, 13> kQtOptions = {{
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-display", true},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-reverse", false},
    {"-widgetcount", false},
}};

} // namespace

StartArguments ReadStartArguments(const std::vector<std::string>& args)
{
    StartArguments result;
    // Sets the action and reason and returns a copy of the result, so each refusal ends the read
    // at once.
    const auto refuse = [&](std::string problem) {
        result.action = StartAction::Refuse;
        result.problem = std::move(problem);
        return result;
    };
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--" every argument is a file, and so is any argument not starting with '-' or a
        // lone "-": "-" opens a file named "-".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            result.action = StartAction::Help;
            // The first help or version seen wins over whatever follows: "--help --bogus" shows
            // help, but "--bogus --help" is refused at "--bogus".
            return result; // whatever else is there
        } else if (arg == "--version") {
            result.action = StartAction::Version;
            return result;
        } else if (const auto qt = std::find_if(kQtOptions.begin(), kQtOptions.end(),
                                                [&](const QtOption& o) { return o.name == arg; });
                   qt != kQtOptions.end()) {
            // Only an exact name matches: "-platform=xcb" is not found and is refused as unknown.
            result.qtOptions.push_back(arg);
            if (qt->takesValue) {
                // The next argument is taken as the value even if it starts with '-'; a
                // value-taking option given last is refused.
                if (i + 1 >= args.size()) {
                    return refuse("параметру " + arg + " нужно значение");
                }
                result.qtOptions.push_back(args[++i]);
            }
        } else {
            return refuse("неизвестный параметр " + findings::QuotePath(arg));
        }
    }
    // All files are gathered before the count is checked, so "a b c" is refused naming b, the
    // first one too many.
    if (files.size() > 1) {
        return refuse("лишний аргумент " + findings::QuotePath(files[1]) +
                      ": открыть можно только один файл");
    }
    if (!files.empty()) {
        result.file = files.front();
    }
    return result;
}

int AnswerWithoutWindow(const StartArguments& arguments, std::ostream& out, std::ostream& err)
{
    switch (arguments.action) {
    case StartAction::Help:
        out << kUsageLine << kHelp;
        return kShown;
    case StartAction::Version:
        // The version macro joins the string literals at compile time.
        out << "kalvoro-maker (Kalvoro) " KALVORO_VERSION "\n";
        return kShown;
    case StartAction::Refuse:
        // A refusal goes to the error stream with the usage line and a pointer to --help, and
        // gives status 2.
        err << "kalvoro-maker: ошибка: " << arguments.problem << "\n"
            << kUsageLine << "Справка: kalvoro-maker --help\n";
        return kRefused;
    case StartAction::OpenWindow:
        break;
    }
    // OpenWindow prints nothing here and gives 0.
    return kShown;
}

} // namespace maker
