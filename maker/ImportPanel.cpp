// SPDX-License-Identifier: MIT
#include "ImportPanel.h"

#include "reading/SeparatorGuess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVariant>

#include <optional>
#include <tuple>
#include <utility>

namespace maker {
namespace {

// The most columns a person would pick from; vuvmake itself takes any.
constexpr int kMaxColumn = 99;

// The first item of the separator and encoding lists: the file or the guess decides.
const char* const kLibraryChooses = "Определить сам";

// A separator typed with its spaces is an item's value with this bit: vuvmake chose it, and a
// choice of it again is the same, not its character alone.
constexpr int kTypedBit = 0x10000;

// The box allows 1 to kMaxColumn, so a column from a reading must lie in that range to be shown as
// it is.
QSpinBox* columnBox(int value, const QString& name)
{
    auto* box = new QSpinBox;
    box->setRange(1, kMaxColumn);
    box->setValue(value);
    box->setAccessibleName(name);
    return box;
}

// A name typed in full, as --sheet and --deck take it; empty is vuvmake's own choice.
QLineEdit* nameField(const QString& objectName, const QString& name, const QString& unset)
{
    // The object name lets the field be found by name, and the placeholder tells what an empty
    // field leaves to the library.
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setAccessibleName(name);
    field->setPlaceholderText(unset);
    return field;
}

} // namespace

ImportPanel::ImportPanel(QWidget* parent)
    : QWidget(parent), format_(new QComboBox),
      firstColumn_(columnBox(1, QStringLiteral("Столбец первой стороны"))),
      secondColumn_(columnBox(2, QStringLiteral("Столбец второй стороны"))),
      replaceLt_(new QLineEdit), html_(new QCheckBox(QStringLiteral("Поля в &HTML"))),
      encoding_(new QComboBox), header_(new QComboBox),
      quotes_(new QCheckBox(QStringLiteral("Кавычки вокр&уг полей"))),
      stored_(new QCheckBox(QStringLiteral("Стороны у&же записаны, как в файле карточек"))),
      sheet_(nameField(QStringLiteral("sheet"), QStringLiteral("Лист"),
                       QStringLiteral("первый; или имя, или номер"))),
      deck_(nameField(QStringLiteral("deck"), QStringLiteral("Колода"), QStringLiteral("все")))
{
    // The controls are made without a parent; the form layout's addRow below gives them this
    // panel.
    setObjectName(QStringLiteral("importPanel"));
    format_->setObjectName(QStringLiteral("format"));
    format_->setAccessibleName(QStringLiteral("Разделитель полей"));
    // An item's value is what it stands for; vuvmake's own choice has none.
    format_->addItem(QString::fromUtf8(kLibraryChooses));
    // A named separator's value is its character code without kTypedBit, so it differs from the
    // same character typed with its spaces.
    for (const reading::NamedSeparator& separator : reading::kNamedSeparators) {
        format_->addItem(QString::fromUtf8(separator.label.data(),
                                           static_cast<qsizetype>(separator.label.size())),
                         static_cast<int>(separator.character));
    }
    // The combo box stays at least 14 characters wide while items come and go in showSeparator.
    format_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    format_->setMinimumContentsLength(14);
    firstColumn_->setObjectName(QStringLiteral("firstColumn"));
    secondColumn_->setObjectName(QStringLiteral("secondColumn"));
    replaceLt_->setObjectName(QStringLiteral("replaceLt"));
    replaceLt_->setAccessibleName(QStringLiteral("Знак вместо «<»"));
    replaceLt_->setMaxLength(1);
    // With one character at most and this pattern, the field holds nothing or a single character
    // other than '<'.
    replaceLt_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^<]?")), replaceLt_));
    replaceLt_->setPlaceholderText(QStringLiteral("нет"));
    html_->setObjectName(QStringLiteral("html"));
    html_->setAccessibleName(QStringLiteral("Поля в HTML"));
    encoding_->setObjectName(QStringLiteral("encoding"));
    encoding_->setAccessibleName(QStringLiteral("Кодировка"));
    encoding_->addItem(QString::fromUtf8(kLibraryChooses));
    for (const reading::NamedEncoding& encoding : reading::kNamedEncodings) {
        encoding_->addItem(
            QString::fromUtf8(encoding.label.data(), static_cast<qsizetype>(encoding.label.size())),
            static_cast<int>(encoding.encoding));
    }
    header_->setObjectName(QStringLiteral("header"));
    header_->setAccessibleName(QStringLiteral("Первая строка"));
    header_->addItem(QString::fromUtf8(kLibraryChooses));
    // The header items carry true or false, and the first item carries no value, which reads back
    // as no choice.
    header_->addItem(QStringLiteral("Заголовки столбцов"), true);
    header_->addItem(QStringLiteral("Карточка"), false);
    quotes_->setObjectName(QStringLiteral("quotes"));
    quotes_->setAccessibleName(QStringLiteral("Кавычки вокруг полей"));
    stored_->setObjectName(QStringLiteral("stored"));
    stored_->setAccessibleName(QStringLiteral("Стороны уже записаны, как в файле карточек"));
    // What "as in a card file" means, in the words of what a person sees.
    stored_->setToolTip(QStringLiteral("Знак «&» в списке уже удвоен («&&»), как его хранит "
                                       "файл карточек; окно тренажёра покажет его одним"));

    auto* form = new QFormLayout(this);
    // The buddy lets the label's &-letter move the focus to its field.
    const auto row = [&](const QString& text, QWidget* field) {
        auto* label = new QLabel(text);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(QStringLiteral("&Разделитель:"), format_);
    row(QStringLiteral("Столбец п&ервой стороны:"), firstColumn_);
    row(QStringLiteral("Столбец в&торой стороны:"), secondColumn_);
    row(QStringLiteral("Перва&я строка:"), header_);
    row(QStringLiteral("Вместо «<» пи&сать:"), replaceLt_);
    form->addRow(html_);
    row(QStringLiteral("Ко&дировка:"), encoding_);
    form->addRow(quotes_);
    form->addRow(stored_);
    row(QStringLiteral("&Лист:"), sheet_);
    row(QStringLiteral("Кол&ода:"), deck_);
    // Runs before any connection below, so setting the first values cannot count as a choice.
    Reset();

    // Only the person's own changes reach these: the panel's own showing blocks the signals. A
    // choice is kept through later readings; "as vuvmake decides" gives it back.
    connect(format_, &QComboBox::currentIndexChanged, this, [this] {
        const QVariant separator = format_->currentData();
        // Clearing the bit gives the character, and the bit alone says it was typed. For example,
        // ';' typed gives 0x1003B, which reads back as ';' with typedSeparator true.
        chosen_.make.separator =
            separator.isValid()
                ? std::optional<char16_t>(static_cast<char16_t>(separator.toInt() & ~kTypedBit))
                : std::nullopt;
        chosen_.make.typedSeparator = separator.isValid() && (separator.toInt() & kTypedBit) != 0;
        emit settingsChanged();
    });
    connect(encoding_, &QComboBox::currentIndexChanged, this, [this] {
        const QVariant encoding = encoding_->currentData();
        chosen_.make.encoding =
            encoding.isValid()
                ? std::optional(static_cast<reading::InputEncoding>(encoding.toInt()))
                : std::nullopt;
        emit settingsChanged();
    });
    connect(header_, &QComboBox::currentIndexChanged, this, [this] {
        const QVariant header = header_->currentData();
        chosen_.make.header = header.isValid() ? std::optional(header.toBool()) : std::nullopt;
        emit settingsChanged();
    });
    for (QSpinBox* column : {firstColumn_, secondColumn_}) {
        connect(column, &QSpinBox::valueChanged, this, [this] {
            // Either box records both values, so touching one fixes the other at what it shows.
            chosen_.make.columns = std::pair(firstColumn_->value(), secondColumn_->value());
            emit settingsChanged();
        });
    }
    connect(html_, &QCheckBox::toggled, this, [this](bool checked) {
        chosen_.make.html = checked;
        emit settingsChanged();
    });
    connect(replaceLt_, &QLineEdit::textChanged, this, [this](const QString& stand) {
        // An empty field clears the choice, and one character gives its UTF-16 unit.
        chosen_.make.replaceLt =
            stand.size() == 1 ? std::optional(stand.front().unicode()) : std::nullopt;
        emit settingsChanged();
    });
    connect(quotes_, &QCheckBox::toggled, this, [this](bool checked) {
        // The box can only say Lenient or None; no other quote rule is reachable here.
        chosen_.make.quotes = checked ? reading::Quotes::Lenient : reading::Quotes::None;
        emit settingsChanged();
    });
    connect(stored_, &QCheckBox::toggled, this, [this](bool checked) {
        chosen_.make.stored = checked;
        emit settingsChanged();
    });
    // A name is read again once typed, not at every letter nor when the focus merely passes:
    // a workbook is read whole each time. An emptied name is vuvmake's choice again.
    connect(sheet_, &QLineEdit::editingFinished, this, [this] {
        // named reports a change only when the text differs from what was last shown. Focus
        // leaving an untouched field reads nothing again.
        if (named(sheet_, sheetShown_, chosen_.sheet)) {
            emit settingsChanged();
        }
    });
    connect(deck_, &QLineEdit::editingFinished, this, [this] {
        if (named(deck_, deckShown_, chosen_.deck)) {
            emit settingsChanged();
        }
    });
}

reading::ReadingOptions ImportPanel::Settings() const
{
    // Holds only what Show set and what the person changed since, never what a reading merely
    // showed.
    return chosen_;
}

void ImportPanel::Reset()
{
    // The empty options clear every choice, and the null pointer picks the overload that shows no
    // reading.
    Show({}, nullptr);
}

// Shows what a reading chose, but only where the person fixed nothing; a fixed choice stays on
// screen. The blocker keeps this showing from counting as a choice.
void ImportPanel::ShowReading(const ListReading& reading)
{
    const Blocked blocked(this);
    const reading::ReadChoices& made = reading.choices;
    // Another program's file has no separator, encoding or quotes of its own to choose.
    const bool text = reading.form == reading::ListForm::Text;
    // Only text lists enable these three. The rest are enabled again, since ShowNoList may have
    // turned them off.
    for (QWidget* control : std::initializer_list<QWidget*>{format_, encoding_, quotes_}) {
        control->setEnabled(text);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{firstColumn_, secondColumn_, header_,
                                                            replaceLt_, html_, stored_}) {
        control->setEnabled(true);
    }
    // A sheet name applies only to a workbook, and a deck name only to a package.
    sheet_->setEnabled(reading.form == reading::ListForm::Workbook);
    deck_->setEnabled(reading.form == reading::ListForm::Package);
    const reading::MakeOptions& make = chosen_.make;
    if (!make.separator) {
        showSeparator(made.separator, made.typedSeparator);
    }
    if (!make.encoding) {
        showEncoding(made.encoding);
    }
    if (!make.html) {
        html_->setChecked(made.html);
    }
    if (!make.columns) {
        firstColumn_->setValue(made.columns.first);
        secondColumn_->setValue(made.columns.second);
    }
    if (!chosen_.sheet) {
        sheet_->setText(reading.sheet);
        // sheetShown_ follows the shown name, so a later editingFinished with the same text is not
        // taken as the person's choice. For example, a reading's sheet name left as it is reads
        // nothing again.
        sheetShown_ = reading.sheet;
    }
}

void ImportPanel::Show(const reading::ReadingOptions& settings, const ListReading& reading)
{
    Show(settings, &reading);
}

void ImportPanel::Show(const reading::ReadingOptions& settings, const ListReading* reading)
{
    {
        const Blocked blocked(this);
        // settings replaces every earlier choice, sheet and deck too.
        chosen_ = settings;
        const reading::MakeOptions& make = settings.make;
        showSeparator(make.separator, make.typedSeparator);
        showEncoding(make.encoding);
        // No header choice shows the first item.
        header_->setCurrentIndex(make.header ? header_->findData(*make.header) : 0);
        html_->setChecked(make.html.value_or(false));
        firstColumn_->setValue(make.columns ? make.columns->first : 1);
        secondColumn_->setValue(make.columns ? make.columns->second : 2);
        // A field is left as it is when it already says this: it may be the one being typed in.
        const QString stand = make.replaceLt ? QString(QChar(*make.replaceLt)) : QString();
        if (replaceLt_->text() != stand) {
            replaceLt_->setText(stand);
        }
        quotes_->setChecked(make.quotes != reading::Quotes::None);
        stored_->setChecked(make.stored);
        // The shown names follow the settings, so named compares the field against these and not
        // against older text.
        for (const auto& [field, name, shown] : {std::tuple{sheet_, &settings.sheet, &sheetShown_},
                                                 std::tuple{deck_, &settings.deck, &deckShown_}}) {
            const QString text = QString::fromStdString(name->value_or(std::string()));
            if (field->text() != text) {
                field->setText(text);
            }
            *shown = text;
        }
    }
    if (reading != nullptr) {
        ShowReading(*reading);
    }
}

void ImportPanel::ShowNoList()
{
    // Only the enabled state changes; the values stay as they were.
    for (QWidget* control :
         std::initializer_list<QWidget*>{format_, firstColumn_, secondColumn_, header_, replaceLt_,
                                         html_, encoding_, quotes_, stored_, sheet_, deck_}) {
        control->setEnabled(false);
    }
}

void ImportPanel::showSeparator(std::optional<char16_t> separator, bool typed)
{
    // The item a #separator: line needed last time goes: it is no choice for another file.
    while (format_->count() > static_cast<int>(reading::kNamedSeparators.size()) + 1) {
        format_->removeItem(format_->count() - 1);
    }
    if (!separator) {
        format_->setCurrentIndex(0);
        return;
    }
    // The bit makes a typed separator a different item from the same character picked from the
    // list.
    const int value = static_cast<int>(*separator) | (typed ? kTypedBit : 0);
    int index = format_->findData(value);
    // A separator not in the list gets an item of its own, named by SeparatorName, and becomes
    // current.
    if (index < 0) {
        format_->addItem(QStringLiteral("Знак ") + QString::fromStdString(reading::SeparatorName(
                                                       reading::Separator{*separator, typed})),
                         value);
        index = format_->count() - 1;
    }
    format_->setCurrentIndex(index);
}

void ImportPanel::showEncoding(std::optional<reading::InputEncoding> encoding)
{
    // No encoding shows the first item, the library's own choice.
    encoding_->setCurrentIndex(encoding ? encoding_->findData(static_cast<int>(*encoding)) : 0);
}

// Returns whether the field says something new and records it. An emptied field clears the name,
// so the library chooses again.
bool ImportPanel::named(QLineEdit* field, QString& shown, std::optional<std::string>& name)
{
    if (field->text() == shown) {
        return false;
    }
    shown = field->text();
    name = shown.isEmpty() ? std::nullopt : std::optional(shown.toStdString());
    return true;
}

ImportPanel::Blocked::Blocked(ImportPanel* panel)
{
    // One blocker is held per control for as long as this object lives. Every control with a
    // connection above must be listed here, or showing a value would count as the person's choice.
    for (QObject* control : std::initializer_list<QObject*>{
             panel->format_, panel->firstColumn_, panel->secondColumn_, panel->replaceLt_,
             panel->html_, panel->encoding_, panel->header_, panel->quotes_, panel->stored_,
             panel->sheet_, panel->deck_}) {
        blockers_.emplace_back(control);
    }
}

} // namespace maker
