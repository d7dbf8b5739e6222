// SPDX-License-Identifier: MIT
#include "ImportPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace maker {
namespace {

// The most columns a person would pick from; vuvmake itself takes any.
constexpr int kMaxColumn = 99;

QSpinBox* columnBox(int value, const QString& name)
{
    auto* box = new QSpinBox;
    box->setRange(1, kMaxColumn);
    box->setValue(value);
    box->setAccessibleName(name);
    return box;
}

// A choice vuvmake cannot make yet: shown where it will be, out of the tab order.
template <typename Control> Control* notYet(Control* control, const QString& name)
{
    control->setAccessibleName(name);
    control->setEnabled(false);
    control->setToolTip(QStringLiteral("Эту настройку vuvmake пока не поддерживает"));
    return control;
}

} // namespace

ImportPanel::ImportPanel(QWidget* parent)
    : QWidget(parent), format_(new QComboBox),
      firstColumn_(columnBox(1, QStringLiteral("Столбец первой стороны"))),
      secondColumn_(columnBox(2, QStringLiteral("Столбец второй стороны"))),
      replaceLt_(new QLineEdit),
      html_(notYet(new QCheckBox(QStringLiteral("Поля в HTML")), QStringLiteral("Поля в HTML"))),
      encoding_(notYet(new QComboBox, QStringLiteral("Кодировка"))),
      quotes_(notYet(new QCheckBox(QStringLiteral("Кавычки вокруг полей")),
                     QStringLiteral("Кавычки вокруг полей"))),
      sheet_(notYet(new QComboBox, QStringLiteral("Лист"))),
      deck_(notYet(new QComboBox, QStringLiteral("Колода")))
{
    setObjectName(QStringLiteral("importPanel"));
    format_->setObjectName(QStringLiteral("format"));
    format_->setAccessibleName(QStringLiteral("Разделитель полей"));
    // In the order of vuvmake::InputFormat.
    format_->addItem(QStringLiteral("По расширению файла"));
    format_->addItem(QStringLiteral("Табуляция"));
    format_->addItem(QStringLiteral("CSV: запятая или точка с запятой"));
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
    encoding_->addItem(QStringLiteral("Как решит vuvmake"));
    sheet_->addItem(QStringLiteral("Первый"));
    deck_->addItem(QStringLiteral("Все"));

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
    row(QStringLiteral("Кодировка:"), encoding_);
    form->addRow(quotes_);
    row(QStringLiteral("Лист:"), sheet_);
    row(QStringLiteral("Колода:"), deck_);

    connect(format_, &QComboBox::currentIndexChanged, this, &ImportPanel::changed);
    connect(firstColumn_, &QSpinBox::valueChanged, this, &ImportPanel::changed);
    connect(secondColumn_, &QSpinBox::valueChanged, this, &ImportPanel::changed);
    connect(replaceLt_, &QLineEdit::textChanged, this, &ImportPanel::changed);
}

vuvmake::Options ImportPanel::Settings() const
{
    vuvmake::Options settings;
    settings.format = static_cast<vuvmake::InputFormat>(format_->currentIndex());
    settings.firstColumn = firstColumn_->value();
    settings.secondColumn = secondColumn_->value();
    if (const QString stand = replaceLt_->text(); stand.size() == 1) {
        settings.replaceLt = stand.front().unicode();
    }
    return settings;
}

void ImportPanel::SetSettings(const vuvmake::Options& settings)
{
    quiet_ = true;
    format_->setCurrentIndex(static_cast<int>(settings.format));
    firstColumn_->setValue(settings.firstColumn);
    secondColumn_->setValue(settings.secondColumn);
    replaceLt_->setText(settings.replaceLt ? QString(QChar(*settings.replaceLt)) : QString());
    quiet_ = false;
}

void ImportPanel::SetWordList(bool wordList)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{format_, firstColumn_, secondColumn_, replaceLt_}) {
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
