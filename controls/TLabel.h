// SPDX-License-Identifier: MIT
#pragma once

#include "CaptionLines.h"

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace controls {

// Plain text, never markup. Lines break at CR, LF and CR LF and wrap at word boundaries, a
// word wider than the label between graphemes; tabs expand to tab stops; the block is centred
// both ways and, when taller than the label, cut equally at top and bottom. '&' marks an
// accelerator as on a button.
class TLabel : public QWidget {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    // The caption as it reads on screen: without the accelerator marks.
    QString ShownText() const;

    void SetFontColor(const QColor& color);
    // A transparent label lets its parent show behind the text.
    void SetTransparent(bool transparent, const QColor& background = QColor());

    void setVisible(bool visible) override;

    // Whether the caption's lines for the current size and font are all found: a long caption
    // is laid out a slice at a time between events, and painted once it is.
    bool LaidOut() const
    {
        return lines_ && lines_->Complete() && lines_->Width() == width() &&
               lines_->Font() == font();
    }

    // Called with the shown text when a person can see new text here: the caption changed
    // while the label is on screen, or the label appeared.
    std::function<void(const QString&)> OnShownTextChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void shownTextChanged();
    void exposedTextChanged(const QString& before, const QString& after);
    // The caption's lines for the current font and width, as far as they are found.
    CaptionLines& lines();
    void layOutMore();

    QString caption_;
    QColor fontColor_ = Qt::black;
    QColor background_;
    bool transparent_ = true;
    std::unique_ptr<CaptionLines> lines_;
    // Goes on with the lines of a long caption between events, then paints it.
    QTimer layoutTimer_;
};

} // namespace controls
