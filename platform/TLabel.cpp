// SPDX-License-Identifier: MIT
#include "TLabel.h"

#include "Accelerators.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Text lines as the label draws them: broken at CR, LF or a CR LF pair.
QStringList splitParagraphs(const QString& text)
{
    QStringList paragraphs;
    QString current;
    // A CR LF pair makes one break, but CR CR makes two. "a\r\nb\nc" gives "a", "b", "c", and
    // "a\n" gives "a" and an empty last line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            paragraphs.append(current);
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            current.append(c);
        }
    }
    // The text after the last break is always added, so empty text still yields one empty
    // paragraph.
    paragraphs.append(current);
    return paragraphs;
}

QAccessibleInterface* labelAccessible(const QString& className, QObject* object)
{
    // Any other class returns null, which leaves that object to other factories.
    if (className == QLatin1String("platform::TLabel") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    }
    return nullptr;
}

} // namespace

TLabel::TLabel(QWidget* parent) : QWidget(parent)
{
    // The static runs its initialiser only once, so the factory is installed when the first label
    // is made and never twice.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(labelAccessible);
        return true;
    }();
    (void)factoryInstalled;
}

void TLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    // A screen reader reads the label's text as its name.
    setAccessibleName(PlainCaption(caption));
    update();
}

void TLabel::SetFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void TLabel::SetTransparent(bool transparent, const QColor& background)
{
    transparent_ = transparent;
    background_ = background;
    update();
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_) {
        painter.fillRect(rect(), background_);
    }
    painter.setPen(fontColor_);

    const QFontMetricsF metrics(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    // Tab stops fall every eight average character widths of the label's font.
    option.setTabStopDistance(8 * metrics.averageCharWidth());

    std::vector<std::unique_ptr<QTextLayout>> layouts;
    qreal height = 0;
    for (const QString& paragraph : splitParagraphs(caption_)) {
        const AcceleratedText stripped = StripAccelerators(paragraph);
        auto layout = std::make_unique<QTextLayout>(stripped.text, font());
        layout->setTextOption(option);
        QList<QTextLayout::FormatRange> underlines;
        for (const int position : stripped.underlined) {
            QTextLayout::FormatRange range;
            range.start = position;
            range.length = 1;
            range.format.setFontUnderline(true);
            underlines.append(range);
        }
        // The positions index the stripped text, so each accelerator letter is underlined without
        // its '&'.
        layout->setFormats(underlines);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width());
            // Each line is centred on its own, and height stacks lines across paragraphs so they
            // follow one another.
            line.setPosition(QPointF((width() - line.naturalTextWidth()) / 2, height));
            height += line.height();
        }
        layout->endLayout();
        // Layouts are kept until every paragraph is laid out, because the vertical origin needs
        // the block's total height.
        layouts.push_back(std::move(layout));
    }

    // Centred vertically; a block taller than the label loses as much at the top as below.
    const QPointF origin(0, std::floor((this->height() - height) / 2));
    for (const auto& layout : layouts) {
        // For a label 40 high, a block of 31 starts at floor(4.5) = 4, while a block of 50 starts
        // at -5.
        layout->draw(&painter, origin);
    }
}

} // namespace platform
