// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace platform {

// Plain text, never markup. Lines break at CR, LF and CR LF and wrap at word boundaries; tabs
// expand to tab stops; the block is centred both ways and, when taller than the label, cut
// equally at top and bottom. '&' marks an accelerator as on a button.
class TLabel : public QWidget {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }

    void SetFontColor(const QColor& color);
    // A transparent label lets its parent show behind the text.
    void SetTransparent(bool transparent, const QColor& background = QColor());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor fontColor_ = Qt::black;
    QColor background_;
    bool transparent_ = true;
};

} // namespace platform
