// SPDX-License-Identifier: MIT
#include "ImportPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <array>
#include <optional>
#include <utility>

namespace maker {
namespace {

// The most columns a person would pick from; vuvmake itself takes any.
constexpr int kMaxColumn = 99;

// The separators vuvmake's --separator names, after "as the records show".
struct Separator {
    const char* name;
    std::optional<char16_t> character;
};
constexpr std::array<Separator, 5> kSeparators = {{
    {"Как решит vuvmake", std::nullopt},
    {"Табуляция", u'\t'},
    {"Точка с запятой", u';'},
    {"Запятая", u','},
    {"Вертикальная черта", u'|'},
}};

struct Encoding {
    const char* name;
    std::optional<vuvmake::InputEncoding> encoding;
};
constexpr std::array<Encoding, 5> kEncodings = {{
    {"Как решит vuvmake", std::nullopt},
    {"UTF-8", vuvmake::InputEncoding::Utf8},
    {"Windows-1251", vuvmake::InputEncoding::Windows1251},
    {"UTF-16 LE", vuvmake::InputEncoding::Utf16Le},
    {"UTF-16 BE", vuvmake::InputEncoding::Utf16Be},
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
      encoding_(new QComboBox), quotes_(new QCheckBox(QStringLiteral("&Кавычки вокруг полей"))),
      stored_(new QCheckBox(QStringLiteral("«&&» уже удвоены, как в vuvcheck --tsv"))),
      sheet_(nameField(QStringLiteral("sheet"), QStringLiteral("Лист"),
                       QStringLiteral("первый; или имя, или номер"))),
      deck_(nameField(QStringLiteral("deck"), QStringLiteral("Колода"), QStringLiteral("все")))
{
    setObjectName(QStringLiteral("importPanel"));
    format_->setObjectName(QStringLiteral("format"));
    format_->setAccessibleName(QStringLiteral("Разделитель полей"));
    for (const Separator& separator : kSeparators) {
        format_->addItem(QString::fromUtf8(separator.name));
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
    // Partly checked: as the file's own #html: line says.
    html_->setObjectName(QStringLiteral("html"));
    html_->setAccessibleName(QStringLiteral("Поля в HTML"));
    html_->setTristate(true);
    html_->setCheckState(Qt::PartiallyChecked);
    encoding_->setObjectName(QStringLiteral("encoding"));
    encoding_->setAccessibleName(QStringLiteral("Кодировка"));
    for (const Encoding& encoding : kEncodings) {
        encoding_->addItem(QString::fromUtf8(encoding.name));
    }
    quotes_->setObjectName(QStringLiteral("quotes"));
    quotes_->setAccessibleName(QStringLiteral("Кавычки вокруг полей"));
    quotes_->setChecked(true);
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

    connect(format_, &QComboBox::currentIndexChanged, this, &ImportPanel::changed);
    connect(firstColumn_, &QSpinBox::valueChanged, this, &ImportPanel::changed);
    connect(secondColumn_, &QSpinBox::valueChanged, this, &ImportPanel::changed);
    connect(replaceLt_, &QLineEdit::textChanged, this, &ImportPanel::changed);
    connect(html_, &QCheckBox::stateChanged, this, &ImportPanel::changed);
    connect(encoding_, &QComboBox::currentIndexChanged, this, &ImportPanel::changed);
    connect(quotes_, &QCheckBox::stateChanged, this, &ImportPanel::changed);
    connect(stored_, &QCheckBox::stateChanged, this, &ImportPanel::changed);
    // A name is read again once typed, not at every letter: a workbook is read whole each time.
    connect(sheet_, &QLineEdit::editingFinished, this, &ImportPanel::changed);
    connect(deck_, &QLineEdit::editingFinished, this, &ImportPanel::changed);
}

vuvmake::Options ImportPanel::Settings() const
{
    vuvmake::Options settings;
    vuvmake::MakeOptions& make = settings.make;
    make.separator = kSeparators[static_cast<std::size_t>(format_->currentIndex())].character;
    // 1 and 2 are vuvmake's own choice: the first two columns that hold no id, deck or tags.
    if (firstColumn_->value() != 1 || secondColumn_->value() != 2) {
        make.columns = std::pair(firstColumn_->value(), secondColumn_->value());
    }
    if (const QString stand = replaceLt_->text(); stand.size() == 1) {
        make.replaceLt = stand.front().unicode();
    }
    if (html_->checkState() != Qt::PartiallyChecked) {
        make.html = html_->checkState() == Qt::Checked;
    }
    make.encoding = kEncodings[static_cast<std::size_t>(encoding_->currentIndex())].encoding;
    make.quotes = quotes_->isChecked() ? vuvmake::Quotes::Lenient : vuvmake::Quotes::None;
    make.stored = stored_->isChecked();
    if (!sheet_->text().isEmpty()) {
        settings.sheet = sheet_->text().toStdString();
    }
    if (!deck_->text().isEmpty()) {
        settings.deck = deck_->text().toStdString();
    }
    return settings;
}

void ImportPanel::SetSettings(const vuvmake::Options& settings)
{
    quiet_ = true;
    const vuvmake::MakeOptions& make = settings.make;
    for (std::size_t i = 0; i < kSeparators.size(); ++i) {
        if (kSeparators[i].character == make.separator) {
            format_->setCurrentIndex(static_cast<int>(i));
        }
    }
    firstColumn_->setValue(make.columns ? make.columns->first : 1);
    secondColumn_->setValue(make.columns ? make.columns->second : 2);
    replaceLt_->setText(make.replaceLt ? QString(QChar(*make.replaceLt)) : QString());
    html_->setCheckState(!make.html ? Qt::PartiallyChecked
                                    : (*make.html ? Qt::Checked : Qt::Unchecked));
    for (std::size_t i = 0; i < kEncodings.size(); ++i) {
        if (kEncodings[i].encoding == make.encoding) {
            encoding_->setCurrentIndex(static_cast<int>(i));
        }
    }
    quotes_->setChecked(make.quotes == vuvmake::Quotes::Lenient);
    stored_->setChecked(make.stored);
    sheet_->setText(QString::fromStdString(settings.sheet.value_or("")));
    deck_->setText(QString::fromStdString(settings.deck.value_or("")));
    quiet_ = false;
}

void ImportPanel::SetWordList(bool wordList)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{format_, firstColumn_, secondColumn_, replaceLt_, html_,
                                         encoding_, quotes_, stored_, sheet_, deck_}) {
        control->setEnabled(wordList);
    }
}

void ImportPanel::changed()
{
    if (!quiet_) {
        emit settingsChanged();
    }
}

} // namespace maker
