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

#include <array>
#include <optional>
#include <utility>

namespace maker {
namespace {

// The most columns a person would pick from; vuvmake itself takes any.
constexpr int kMaxColumn = 99;

// The separators vuvmake's --separator names, after "as vuvmake decides"; any other a file's
// #separator: line gives is shown in an item of its own.
struct SeparatorItem {
    const char* name;
    std::optional<char16_t> character;
};
constexpr std::array<SeparatorItem, 6> kSeparators = {{
    {"Как решит vuvmake", std::nullopt},
    {"Табуляция", u'\t'},
    {"Точка с запятой", u';'},
    {"Запятая", u','},
    {"Пробел", u' '},
    {"Вертикальная черта", u'|'},
}};

struct EncodingItem {
    const char* name;
    std::optional<reading::InputEncoding> encoding;
};
constexpr std::array<EncodingItem, 5> kEncodings = {{
    {"Как решит vuvmake", std::nullopt},
    {"UTF-8", reading::InputEncoding::Utf8},
    {"Windows-1251", reading::InputEncoding::Windows1251},
    {"UTF-16 LE", reading::InputEncoding::Utf16Le},
    {"UTF-16 BE", reading::InputEncoding::Utf16Be},
}};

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
      encoding_(new QComboBox), quotes_(new QCheckBox(QStringLiteral("Кавычки вокр&уг полей"))),
      stored_(new QCheckBox(QStringLiteral("«&&» уже удвоены, как в vuvcheck --tsv"))),
      sheet_(nameField(QStringLiteral("sheet"), QStringLiteral("Лист"),
                       QStringLiteral("первый; или имя, или номер"))),
      deck_(nameField(QStringLiteral("deck"), QStringLiteral("Колода"), QStringLiteral("все")))
{
    setObjectName(QStringLiteral("importPanel"));
    format_->setObjectName(QStringLiteral("format"));
    format_->setAccessibleName(QStringLiteral("Разделитель полей"));
    for (const SeparatorItem& separator : kSeparators) {
        // An item's value is what it stands for; vuvmake's own choice has none.
        format_->addItem(QString::fromUtf8(separator.name),
                         separator.character ? QVariant(static_cast<int>(*separator.character))
                                             : QVariant());
    }
    format_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    format_->setMinimumContentsLength(14);
    firstColumn_->setObjectName(QStringLiteral("firstColumn"));
    secondColumn_->setObjectName(QStringLiteral("secondColumn"));
    replaceLt_->setObjectName(QStringLiteral("replaceLt"));
    replaceLt_->setAccessibleName(QStringLiteral("Знак вместо «<»"));
    replaceLt_->setMaxLength(1);
    replaceLt_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^<]?")), replaceLt_));
    replaceLt_->setPlaceholderText(QStringLiteral("нет"));
    html_->setObjectName(QStringLiteral("html"));
    html_->setAccessibleName(QStringLiteral("Поля в HTML"));
    encoding_->setObjectName(QStringLiteral("encoding"));
    encoding_->setAccessibleName(QStringLiteral("Кодировка"));
    for (const EncodingItem& encoding : kEncodings) {
        encoding_->addItem(QString::fromUtf8(encoding.name),
                           encoding.encoding ? QVariant(static_cast<int>(*encoding.encoding))
                                             : QVariant());
    }
    quotes_->setObjectName(QStringLiteral("quotes"));
    quotes_->setAccessibleName(QStringLiteral("Кавычки вокруг полей"));
    stored_->setObjectName(QStringLiteral("stored"));
    stored_->setAccessibleName(QStringLiteral("Амперсанды уже удвоены"));

    auto* form = new QFormLayout(this);
    const auto row = [&](const QString& text, QWidget* field) {
        auto* label = new QLabel(text);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(QStringLiteral("&Разделитель:"), format_);
    row(QStringLiteral("Столбец п&ервой стороны:"), firstColumn_);
    row(QStringLiteral("Столбец в&торой стороны:"), secondColumn_);
    row(QStringLiteral("Вместо «<» пи&сать:"), replaceLt_);
    form->addRow(html_);
    row(QStringLiteral("Ко&дировка:"), encoding_);
    form->addRow(quotes_);
    form->addRow(stored_);
    row(QStringLiteral("&Лист:"), sheet_);
    row(QStringLiteral("Кол&ода:"), deck_);
    Reset();

    // A choice of the person's own is kept through later readings; "as vuvmake decides" gives
    // the choice back.
    connect(format_, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_) {
            separatorGiven_ = format_->currentData().isValid();
            changed();
        }
    });
    connect(encoding_, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_) {
            encodingGiven_ = encoding_->currentData().isValid();
            changed();
        }
    });
    for (QSpinBox* column : {firstColumn_, secondColumn_}) {
        connect(column, &QSpinBox::valueChanged, this, [this] {
            if (!quiet_) {
                columnsGiven_ = true;
                changed();
            }
        });
    }
    connect(html_, &QCheckBox::toggled, this, [this] {
        if (!quiet_) {
            htmlGiven_ = true;
            changed();
        }
    });
    connect(replaceLt_, &QLineEdit::textChanged, this, &ImportPanel::changed);
    connect(quotes_, &QCheckBox::toggled, this, &ImportPanel::changed);
    connect(stored_, &QCheckBox::toggled, this, &ImportPanel::changed);
    // A name is read again once typed, not at every letter nor when the focus merely passes:
    // a workbook is read whole each time. An emptied sheet is vuvmake's choice again.
    connect(sheet_, &QLineEdit::editingFinished, this, [this] {
        if (sheet_->text() != sheetShown_) {
            sheetShown_ = sheet_->text();
            sheetGiven_ = !sheetShown_.isEmpty();
            changed();
        }
    });
    connect(deck_, &QLineEdit::editingFinished, this, [this] {
        if (deck_->text() != deckShown_) {
            deckShown_ = deck_->text();
            changed();
        }
    });
}

vuvmake::Options ImportPanel::Settings() const
{
    vuvmake::Options settings;
    reading::MakeOptions& make = settings.make;
    if (separatorGiven_) {
        make.separator = static_cast<char16_t>(format_->currentData().toInt());
    }
    if (columnsGiven_) {
        make.columns = std::pair(firstColumn_->value(), secondColumn_->value());
    }
    if (const QString stand = replaceLt_->text(); stand.size() == 1) {
        make.replaceLt = stand.front().unicode();
    }
    if (htmlGiven_) {
        make.html = html_->isChecked();
    }
    if (encodingGiven_) {
        make.encoding = static_cast<reading::InputEncoding>(encoding_->currentData().toInt());
    }
    make.quotes = quotes_->isChecked() ? reading::Quotes::Lenient : reading::Quotes::None;
    make.stored = stored_->isChecked();
    if (sheetGiven_) {
        settings.sheet = sheet_->text().toStdString();
    }
    if (!deck_->text().isEmpty()) {
        settings.deck = deck_->text().toStdString();
    }
    return settings;
}

void ImportPanel::Reset()
{
    quiet_ = true;
    separatorGiven_ = encodingGiven_ = htmlGiven_ = columnsGiven_ = sheetGiven_ = false;
    showSeparator(std::nullopt);
    showEncoding(std::nullopt);
    firstColumn_->setValue(1);
    secondColumn_->setValue(2);
    replaceLt_->clear();
    html_->setChecked(false);
    quotes_->setChecked(true);
    stored_->setChecked(false);
    sheet_->clear();
    deck_->clear();
    sheetShown_.clear();
    deckShown_.clear();
    quiet_ = false;
}

void ImportPanel::ShowReading(const ListReading& reading)
{
    quiet_ = true;
    const reading::ReadChoices& chosen = reading.choices;
    // Another program's file has no separator, encoding or quotes of its own to choose.
    const bool text = reading.form == reading::ListForm::Text;
    for (QWidget* control : std::initializer_list<QWidget*>{format_, encoding_, quotes_}) {
        control->setEnabled(text);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{firstColumn_, secondColumn_, replaceLt_, html_, stored_}) {
        control->setEnabled(true);
    }
    sheet_->setEnabled(reading.form == reading::ListForm::Workbook);
    deck_->setEnabled(reading.form == reading::ListForm::Package);
    if (!separatorGiven_) {
        showSeparator(chosen.separator);
    }
    if (!encodingGiven_) {
        showEncoding(chosen.encoding);
    }
    if (!htmlGiven_) {
        html_->setChecked(chosen.html);
    }
    if (!columnsGiven_) {
        firstColumn_->setValue(chosen.columns.first);
        secondColumn_->setValue(chosen.columns.second);
    }
    if (!sheetGiven_) {
        sheet_->setText(reading.sheet);
        sheetShown_ = reading.sheet;
    }
    quiet_ = false;
}

void ImportPanel::Show(const vuvmake::Options& settings, const ListReading& reading)
{
    quiet_ = true;
    const reading::MakeOptions& make = settings.make;
    separatorGiven_ = make.separator.has_value();
    if (separatorGiven_) {
        showSeparator(make.separator);
    }
    encodingGiven_ = make.encoding.has_value();
    if (encodingGiven_) {
        showEncoding(make.encoding);
    }
    htmlGiven_ = make.html.has_value();
    if (htmlGiven_) {
        html_->setChecked(*make.html);
    }
    columnsGiven_ = make.columns.has_value();
    if (columnsGiven_) {
        firstColumn_->setValue(make.columns->first);
        secondColumn_->setValue(make.columns->second);
    }
    // A field is left as it is when it already says this: it may be the one being typed in.
    if (Settings().make.replaceLt != make.replaceLt) {
        replaceLt_->setText(make.replaceLt ? QString(QChar(*make.replaceLt)) : QString());
    }
    quotes_->setChecked(make.quotes != reading::Quotes::None);
    stored_->setChecked(make.stored);
    sheetGiven_ = settings.sheet.has_value();
    if (sheetGiven_ && sheet_->text() != QString::fromStdString(*settings.sheet)) {
        sheet_->setText(QString::fromStdString(*settings.sheet));
    }
    sheetShown_ = sheet_->text();
    if (const QString deck = QString::fromStdString(settings.deck.value_or(std::string()));
        deck_->text() != deck) {
        deck_->setText(deck);
    }
    deckShown_ = deck_->text();
    quiet_ = false;
    ShowReading(reading);
}

void ImportPanel::ShowNoList()
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{format_, firstColumn_, secondColumn_, replaceLt_, html_,
                                         encoding_, quotes_, stored_, sheet_, deck_}) {
        control->setEnabled(false);
    }
}

void ImportPanel::showSeparator(std::optional<char16_t> separator)
{
    // The item a #separator: line needed last time goes: it is no choice for another file.
    while (format_->count() > static_cast<int>(kSeparators.size())) {
        format_->removeItem(format_->count() - 1);
    }
    if (!separator) {
        format_->setCurrentIndex(0);
        return;
    }
    int index = format_->findData(static_cast<int>(*separator));
    if (index < 0) {
        format_->addItem(QStringLiteral("Знак ") +
                             QString::fromStdString(reading::SeparatorName(*separator)),
                         static_cast<int>(*separator));
        index = format_->count() - 1;
    }
    format_->setCurrentIndex(index);
}

void ImportPanel::showEncoding(std::optional<reading::InputEncoding> encoding)
{
    encoding_->setCurrentIndex(encoding ? encoding_->findData(static_cast<int>(*encoding)) : 0);
}

void ImportPanel::changed()
{
    if (!quiet_) {
        emit settingsChanged();
    }
}

} // namespace maker
