// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "WindowText.h"
#include "common/ByteSize.h"
#include "common/TerminalText.h"
#include "services/TextDecoding.h"

#include <charconv>
#include <string_view>

namespace vuvmake {
namespace {

std::string quoted(const std::string& text)
{
    return tools::QuoteForMessage(platform::FromUtf8(text));
}

std::optional<int> column(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

// Sets one option from its value; returns what is wrong with the value, if anything.
std::optional<std::string> apply(const std::string& option, const std::string& value,
                                 Options& options)
{
    if (option == "--from") {
        if (value == "tsv" || value == "csv") {
            options.format = value == "tsv" ? InputFormat::Tsv : InputFormat::Csv;
            return std::nullopt;
        }
        return "--from ждёт tsv или csv, а не " + quoted(value);
    }
    if (option == "--columns") {
        const std::size_t comma = value.find(',');
        const auto first = column(std::string_view(value).substr(0, comma));
        const auto second = comma == std::string::npos
                                ? std::nullopt
                                : column(std::string_view(value).substr(comma + 1));
        if (!first || !second) {
            return "--columns ждёт два номера столбцов через запятую, например 1,2, а не " +
                   quoted(value);
        }
        options.firstColumn = *first;
        options.secondColumn = *second;
        return std::nullopt;
    }
    if (option == "--name") {
        const std::u16string name = platform::FromUtf8(value);
        if (const auto problem = ListNameProblem(name)) {
            return "--name " + quoted(value) + ": " + *problem;
        }
        options.name = name;
        return std::nullopt;
    }
    if (option == "--replace-lt") {
        const std::u16string stand = platform::FromUtf8(value);
        if (stand.size() != 1 || stand[0] == u'<' || (stand[0] >= 0xD800 && stand[0] <= 0xDFFF)) {
            return "--replace-lt ждёт один знак вместо «<», а не " + quoted(value);
        }
        options.replaceLt = stand[0];
        return std::nullopt;
    }
    if (option == "--sheet" || option == "--deck") {
        (option == "--sheet" ? options.sheet : options.deck) = value;
        return std::nullopt;
    }
    if (option == "--max-size") {
        const auto size = tools::ParseByteSize(value);
        if (!size) {
            return "--max-size ждёт размер, например 2G или 500M, а не " + quoted(value);
        }
        options.maxSize = *size;
        return std::nullopt;
    }
    // -o
    if (value == "-") {
        return "-o: карточки пишутся только в файл, не в стандартный вывод";
    }
    options.output = value;
    return std::nullopt;
}

bool takesValue(const std::string& option)
{
    return option == "--from" || option == "--columns" || option == "--name" ||
           option == "--replace-lt" || option == "--max-size" || option == "-o" ||
           option == "--output" || option == "--sheet" || option == "--deck";
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    const auto refuse = [&](std::string problem) {
        result.action = Action::Refuse;
        result.problem = std::move(problem);
        return result;
    };
    std::vector<std::string> inputs;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "--version") {
            result.action = arg == "--help" ? Action::Help : Action::Version;
            return result;
        }
        if (arg == "--force" || arg == "-f") {
            result.options.force = true;
            continue;
        }
        std::string option = arg;
        std::optional<std::string> value;
        if (const std::size_t equals = arg.find('=');
            arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            option = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        } else if (arg.rfind("-o", 0) == 0 && arg.size() > 2) {
            option = "-o";
            value = arg.substr(2);
        }
        if (!takesValue(option)) {
            return refuse("неизвестный параметр " + quoted(option));
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                return refuse("параметру " + option + " нужно значение");
            }
            value = args[++i];
        }
        if (const auto problem =
                apply(option == "--output" ? "-o" : option, *value, result.options)) {
            return refuse(*problem);
        }
    }
    if (inputs.empty()) {
        return refuse("не указан входной файл");
    }
    if (inputs.size() > 1) {
        return refuse("лишний аргумент " + quoted(inputs[1]) +
                      ": входной файл может быть только один");
    }
    result.options.input = inputs[0];
    if (result.options.input == "-" && !result.options.output) {
        return refuse("для стандартного ввода нужен -o ФАЙЛ.vuv");
    }
    return result;
}

} // namespace vuvmake
