// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "findings/ByteSize.h"
#include "findings/TerminalText.h"
#include "reading/WindowText.h"
#include "services/TextDecoding.h"
#include "services/Utf8.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace vuvmake {
namespace {

using Problem = std::optional<std::string>;

std::string quoted(const std::string& text)
{
    // Arguments arrive as UTF-8 and are turned into UTF-16 for QuoteForMessage.
    return findings::QuoteForMessage(services::FromUtf8(text));
}

// The whole text must be a decimal number of at least 1: "2" gives 2, while "0", "2x", "", " 2"
// and a number too large for int give nothing.
std::optional<int> column(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

// One word of a fixed set, as --from tsv or --encoding utf-8 take it; meaning(item) is the
// word and what it stands for.
template <typename Items, typename Meaning, typename Value>
Problem choose(const std::string& option, const std::string& value, const Items& items,
               Meaning meaning, Value& target)
{
    // Names are collected while the words are tried, so when none matches the message lists every
    // word of the table, e.g. "tsv, csv". The target is left as it was on failure.
    std::string names;
    for (const auto& item : items) {
        const auto [word, stands] = meaning(item);
        if (value == word) {
            target = stands;
            return std::nullopt;
        }
        names += (names.empty() ? "" : ", ") + std::string(word);
    }
    return option + " ждёт одно из слов " + names + ", а не " + quoted(value);
}

// For a table of pairs: the word, then its meaning.
constexpr auto kPair = [](const auto& item) {
    // Tables that are already arrays of pairs need no conversion, so each item is handed back as
    // it is.
    return item;
};

Problem from(const std::string& value, CommandLine& line)
{
    static constexpr std::array<std::pair<std::string_view, reading::FormatHint>, 2> kWords = {
        {{"tsv", reading::FormatHint::Tsv}, {"csv", reading::FormatHint::Csv}}};
    return choose("--from", value, kWords, kPair, line.options.make.hint);
}

Problem separator(const std::string& value, CommandLine& line)
{
    // Three forms are tried in order: a named word, then a typed separator with spaces around it,
    // then one plain character. A named word sets only the separator, a typed one sets the flag,
    // and a plain character clears it.
    for (const reading::NamedSeparator& named : reading::kNamedSeparators) {
        if (value == named.word) {
            line.options.make.separator = named.character;
            return std::nullopt;
        }
    }
    const std::u16string character = services::FromUtf8(value);
    std::string typedNames;
    for (const char16_t typed : reading::kTypedSeparators) {
        if (character == reading::TypedSeparatorText(typed)) {
            line.options.make.separator = typed;
            line.options.make.typedSeparator = true;
            return std::nullopt;
        }
        typedNames += (typedNames.empty() ? "" : ", ") +
                      findings::QuoteForMessage(reading::TypedSeparatorText(typed));
    }
    // Refused: an empty value, more than one UTF-16 unit (so any character outside the basic
    // plane, which takes two), a quote, a line break or a lone surrogate.
    if (character.size() != 1 || character[0] == u'"' || character[0] == u'\n' ||
        character[0] == u'\r' || services::IsSurrogate(character[0])) {
        return "--separator ждёт tab, comma, semicolon, pipe, space, один знак, не кавычку, или "
               "знак с пробелами, как в списке, набранном вручную (" +
               typedNames + "), а не " + quoted(value);
    }
    line.options.make.separator = character[0];
    line.options.make.typedSeparator = false;
    return std::nullopt;
}

Problem quotes(const std::string& value, CommandLine& line)
{
    // The word "csv" selects Lenient quoting.
    static constexpr std::array<std::pair<std::string_view, reading::Quotes>, 2> kWords = {
        {{"csv", reading::Quotes::Lenient}, {"none", reading::Quotes::None}}};
    return choose("--quotes", value, kWords, kPair, line.options.make.quotes);
}

Problem encoding(const std::string& value, CommandLine& line)
{
    // The choice goes through a local value and is written into the options only when a word
    // matched.
    reading::InputEncoding chosen = reading::InputEncoding::Utf8;
    Problem problem = choose(
        "--encoding", value, reading::kNamedEncodings,
        [](const reading::NamedEncoding& named) {
            return std::pair{named.word, named.encoding};
        },
        chosen);
    if (!problem) {
        line.options.make.encoding = chosen;
    }
    return problem;
}

// These switches only set or clear a flag, so the last of a pair wins: "--html --no-html" leaves
// HTML off.
Problem html(const std::string&, CommandLine& line)
{
    line.options.make.html = true;
    return std::nullopt;
}

Problem noHtml(const std::string&, CommandLine& line)
{
    line.options.make.html = false;
    return std::nullopt;
}

Problem stored(const std::string&, CommandLine& line)
{
    line.options.make.stored = true;
    return std::nullopt;
}

Problem header(const std::string&, CommandLine& line)
{
    line.options.make.header = true;
    return std::nullopt;
}

Problem noHeader(const std::string&, CommandLine& line)
{
    line.options.make.header = false;
    return std::nullopt;
}

Problem columns(const std::string& value, CommandLine& line)
{
    // The text is split at the first comma: "3,1" gives sides from columns 3 and 1, "2" without a
    // comma fails, and "1,2,3" fails because "2,3" is not a whole number.
    const std::size_t comma = value.find(',');
    const auto first = column(std::string_view(value).substr(0, comma));
    const auto second = comma == std::string::npos
                            ? std::nullopt
                            : column(std::string_view(value).substr(comma + 1));
    if (!first || !second) {
        return "--columns ждёт два номера столбцов через запятую, например 1,2, а не " +
               quoted(value);
    }
    line.options.make.columns = {*first, *second};
    return std::nullopt;
}

Problem name(const std::string& value, CommandLine& line)
{
    // An empty name is refused before ListNameProblem is asked; an accepted name is kept as
    // UTF-16.
    if (value.empty()) {
        return std::string("--name: имя списка не может быть пустым");
    }
    const std::u16string text = services::FromUtf8(value);
    if (const auto problem = reading::ListNameProblem(text)) {
        return "--name " + quoted(value) + ": " + *problem;
    }
    line.options.name = text;
    return std::nullopt;
}

Problem replaceLt(const std::string& value, CommandLine& line)
{
    const std::u16string stand = services::FromUtf8(value);
    // Exactly one UTF-16 unit, neither '<' itself nor a surrogate; "<<" or an emoji are refused.
    if (stand.size() != 1 || stand[0] == u'<' || services::IsSurrogate(stand[0])) {
        return "--replace-lt ждёт один знак вместо «<», а не " + quoted(value);
    }
    line.options.make.replaceLt = stand[0];
    return std::nullopt;
}

Problem sheet(const std::string& value, CommandLine& line)
{
    // Sheet and deck are kept as typed; what they mean is settled when the input is read.
    line.options.sheet = value;
    return std::nullopt;
}

Problem deck(const std::string& value, CommandLine& line)
{
    line.options.deck = value;
    return std::nullopt;
}

Problem maxSize(const std::string& value, CommandLine& line)
{
    // Sizes such as 500M or 2G are parsed by ParseByteSize; anything it rejects is refused with an
    // example.
    const auto size = findings::ParseByteSize(value);
    if (!size) {
        return "--max-size ждёт размер, например 2G или 500M, а не " + quoted(value);
    }
    line.options.maxSize = *size;
    return std::nullopt;
}

Problem output(const std::string& value, CommandLine& line)
{
    // "-" is refused because cards are written only to a file; any other value, including one
    // starting with '-', is kept as a path.
    if (value == "-") {
        return std::string("-o: карточки пишутся только в файл, не в стандартный вывод");
    }
    line.options.output = value;
    return std::nullopt;
}

Problem force(const std::string&, CommandLine& line)
{
    line.options.force = true;
    return std::nullopt;
}

Problem help(const std::string&, CommandLine& line)
{
    // Setting the action makes the parser return at once, whatever follows on the command line.
    line.action = Action::Help;
    return std::nullopt;
}

Problem version(const std::string&, CommandLine& line)
{
    line.action = Action::Version;
    return std::nullopt;
}

// An empty value name marks a switch that takes no value; a null apply marks "--", which the
// parser handles itself.
struct OptionRule {
    std::string_view name;
    std::string_view shortName; // empty when there is none
    std::string_view value;     // what the value is called in the help; empty for a switch
    std::string_view help;
    Problem (*apply)(const std::string& value, CommandLine& line);
};

// Every option, in the order --help lists them.
constexpr std::array<OptionRule, 20> kOptions = {{
    {"--separator", "", "ЗНАК",
     "разделитель: tab, comma, semicolon, pipe, space, знак\n"
     "или знак с пробелами, как в набранном списке: \" - \", \": \";\n"
     "без него — тот, что одинаково делит больше всего записей",
     separator},
    {"--from", "", "tsv|csv", "подсказка старых сценариев, если записи не решают", from},
    {"--quotes", "", "csv|none", "none: кавычка — просто знак, поле в кавычки не берётся", quotes},
    {"--encoding", "", "КОДИРОВКА",
     "utf-8, windows-1251, koi8-r, cp866, utf-16le или utf-16be;\n"
     "без него — по метке порядка байтов, а без метки по самим\n"
     "байтам, 8-битные — по тому, в какой кодировке выходят буквы",
     encoding},
    {"--html", "", "", "поля — HTML, как при #html:true: теги убираются", html},
    {"--no-html", "", "", "поля — простой текст, даже при #html:true", noHtml},
    {"--stored", "", "",
     "стороны уже в том виде, как их выводит vuvcheck --tsv:\n"
     "«&» не удваивается",
     stored},
    {"--columns", "", "A,B",
     "стороны из столбцов A и B (с 1, считая все); без него —\n"
     "первые два, кроме указанных строками #… column:",
     columns},
    {"--header", "", "",
     "первая строка — заголовки столбцов, не карточка; без него\n"
     "и без --no-header — если обе её стороны похожи на заголовки",
     header},
    {"--no-header", "", "", "первая строка — карточка, даже если похожа на заголовки", noHeader},
    {"--name", "", "ИМЯ",
     "имя списка; без него — заголовок словаря, колода пакета\n"
     "Anki (если она одна) или имя входа без расширения",
     name},
    {"--replace-lt", "", "ЗНАК", "писать ЗНАК вместо «<», которого тренажёр не покажет", replaceLt},
    {"--sheet", "", "ЛИСТ", "лист таблицы: имя или номер (с 1); без него — первый", sheet},
    {"--deck", "", "КОЛОДА", "из пакета Anki взять только заметки этой колоды и её подколод", deck},
    {"--max-size", "", "РАЗМЕР",
     "читать не больше РАЗМЕРА байт (с K, M, G: КиБ, МиБ, ГиБ);\n"
     "без него — 1 ГиБ",
     maxSize},
    {"--output", "-o", "ФАЙЛ", "куда писать; без него — ВХОД с расширением .vuv", output},
    {"--force", "-f", "",
     "заменить файлы, которые уже есть, и убрать прежние части,\n"
     "которые новому списку не нужны",
     force},
    {"--help", "-h", "", "показать эту справку", help},
    {"--version", "", "", "показать версию", version},
    {"--", "", "", "дальше только ВХОД, даже если начинается с «-»", nullptr},
}};

// Entries with a null apply are skipped, so "--" never matches here. The argument always starts
// with '-', so an empty short name never matches either.
const OptionRule* findRule(std::string_view option)
{
    for (const OptionRule& rule : kOptions) {
        if (rule.apply != nullptr && (option == rule.name || option == rule.shortName)) {
            return &rule;
        }
    }
    return nullptr;
}

// "-oFILE": a short option with its value joined on.
const OptionRule* joinedShort(const std::string& arg)
{
    // Only short options that take a value can have it joined on: "-oout.vuv" is -o with
    // "out.vuv", while "-fx" matches nothing and is refused as unknown.
    for (const OptionRule& rule : kOptions) {
        if (!rule.shortName.empty() && !rule.value.empty() && arg.size() > rule.shortName.size() &&
            arg.rfind(rule.shortName, 0) == 0) {
            return &rule;
        }
    }
    return nullptr;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    // Each refusal returns a copy of the result with the action and problem set, ending the parse
    // at the first fault.
    const auto refuse = [&](std::string problem) {
        result.action = Action::Refuse;
        result.problem = std::move(problem);
        return result;
    };
    std::vector<std::string> inputs;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", an empty argument and anything not starting with '-' count as inputs, as
        // does every argument after "--".
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string option = arg;
        std::optional<std::string> value;
        const OptionRule* rule = findRule(arg);
        // An exact match is tried first, so only a long argument that is not itself an option is
        // split at '=': "--name=Слова" gives --name with "Слова", while "--force=1" stays whole
        // and matches nothing.
        if (const std::size_t equals = arg.find('=');
            rule == nullptr && arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            option = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            rule = findRule(option);
        } else if (rule == nullptr && (rule = joinedShort(arg)) != nullptr) {
            option = std::string(rule->shortName);
            value = arg.substr(option.size());
        }
        if (rule == nullptr) {
            return refuse("неизвестный параметр " + quoted(option));
        }
        if (rule->value.empty() && value) {
            return refuse("параметру " + option + " не нужно значение");
        }
        // A missing value is taken from the next argument even when it starts with '-': "--name
        // -x" names the list "-x".
        if (!rule->value.empty() && !value) {
            if (i + 1 >= args.size()) {
                return refuse("параметру " + option + " нужно значение");
            }
            value = args[++i];
        }
        // Switches get an empty value; a problem from apply refuses the whole command line.
        if (const Problem problem = rule->apply(value.value_or(""), result)) {
            return refuse(*problem);
        }
        if (result.action != Action::Make) {
            // Errors in earlier arguments have already been refused, but anything after --help or
            // --version goes unchecked.
            return result; // --help or --version, whatever else is there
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
    // The default output is named after the input, which standard input does not have, so it needs
    // -o.
    if (result.options.input == "-" && !result.options.output) {
        return refuse("для стандартного ввода нужен -o ФАЙЛ.vuv");
    }
    return result;
}

std::string OptionsHelp()
{
    // Help text starts at character 24. A usage of up to 22 characters is padded to that column,
    // keeping at least two spaces; a longer one puts the help on the next line, indented.
    constexpr std::size_t kHelpColumn = 24;
    std::string text;
    for (const OptionRule& rule : kOptions) {
        std::string usage = "  ";
        if (!rule.shortName.empty()) {
            usage += std::string(rule.shortName) + ", ";
        }
        usage += rule.name;
        if (!rule.value.empty()) {
            usage += " " + std::string(rule.value);
        }
        // Columns are counted in characters: the Cyrillic value names take two bytes each.
        const std::size_t width = services::FromUtf8(usage).size();
        const std::string indent(kHelpColumn, ' ');
        // For example, "  --separator ЗНАК" is 18 characters, so 6 spaces follow it.
        text += usage +
                (width + 1 < kHelpColumn ? std::string(kHelpColumn - width, ' ') : "\n" + indent);
        // Every line break inside the help is followed by the indent, so continuation lines line
        // up under the first.
        for (const char c : rule.help) {
            text += c;
            if (c == '\n') {
                text += indent;
            }
        }
        text += "\n";
    }
    return text;
}

} // namespace vuvmake
