// SPDX-License-Identifier: MIT
#include "CaptionLines.h"

#include "LabelLayout.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace controls {
namespace {

// Text laid out at once: lines enough that the last one, which the piece's end may have cut,
// is a small share of the work, yet short enough that a word filling the whole piece costs
// little per line.
qsizetype pieceLength(const QFont& font, qreal width)
{
    const qreal perLine = width / std::max<qreal>(1, QFontMetricsF(font).averageCharWidth());
    return std::clamp<qsizetype>(static_cast<qsizetype>(32 * perLine), 256, 16384);
}

// A line keeps its place in Qt's fixed point, 1/64 of a pixel: kept so here too, it compares
// equal to the place of the same line laid out whole.
qreal asLineKeepsIt(qreal x)
{
    return static_cast<int>(x * 64) / 64.0;
}

} // namespace

CaptionLines::CaptionLines(const QString& caption, const QFont& font, qreal width)
    : font_(font), width_(width), paragraphs_(CaptionParagraphs(caption)),
      piece_(pieceLength(font, width))
{}

bool CaptionLines::Advance(std::chrono::steady_clock::duration budget)
{
    const auto until = std::chrono::steady_clock::now() + budget;
    do {
        if (Complete()) {
            return true;
        }
        layOutPiece();
    } while (std::chrono::steady_clock::now() < until);
    return Complete();
}

// Lays out a piece of the paragraph from the next line's start and keeps every line but the
// last: each of those ended before the piece did, so the text past the piece could not have
// changed where it breaks (whether the next word fits, or the word in hand must break between
// graphemes). The last line starts the next piece, unless the piece reached the paragraph's end.
void CaptionLines::layOutPiece()
{
    const AcceleratedText& paragraph = paragraphs_[paragraph_];
    const qsizetype rest = paragraph.text.size() - next_;
    qsizetype length = std::min(piece_, rest);
    for (;;) {
        const bool toTheEnd = length == rest;
        const auto layout = PartLayout(paragraph, next_, length, font_);
        layout->beginLayout();
        std::vector<Line> found;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width_);
            found.push_back(
                {paragraph_, next_ + line.textStart(), line.textLength(),
                 QPointF(asLineKeepsIt(CentredLineX(width_, line.naturalTextWidth())), 0),
                 line.height()});
        }
        layout->endLayout();
        if (!toTheEnd && found.size() < 2) {
            // One line filled the whole piece: it may go on past it.
            length = std::min(2 * length, rest);
            continue;
        }
        if (!toTheEnd) {
            found.pop_back();
        }
        for (Line& line : found) {
            line.position.setY(height_);
            height_ += line.height;
            lines_.push_back(line);
        }
        if (toTheEnd) {
            ++paragraph_;
            next_ = 0;
        } else {
            next_ = lines_.back().start + lines_.back().length;
        }
        return;
    }
}

void CaptionLines::Draw(QPainter& painter, QPointF origin, qreal top, qreal bottom) const
{
    const auto below = [&](const Line& line) {
        return origin.y() + line.position.y() + line.height <= top;
    };
    auto line = std::partition_point(lines_.begin(), lines_.end(), below);
    // The shown lines of one paragraph are laid out again together, from the first one's
    // start: the same text from a break gives the same lines.
    while (line != lines_.end() && origin.y() + line->position.y() < bottom) {
        auto last = line;
        while (last + 1 != lines_.end() && (last + 1)->paragraph == line->paragraph &&
               origin.y() + (last + 1)->position.y() < bottom) {
            ++last;
        }
        const AcceleratedText& paragraph = paragraphs_[line->paragraph];
        // Through the line after the last shown one too: a line that ends before its layout
        // does breaks as in the whole paragraph, its letters shaped as there.
        const auto after = last + 1;
        const qsizetype end = after != lines_.end() && after->paragraph == line->paragraph
                                  ? after->start + after->length
                                  : paragraph.text.size();
        const auto layout = PartLayout(paragraph, line->start, end - line->start, font_);
        layout->beginLayout();
        // The line after the shown ones is made too, below them: made last, the last shown line
        // was drawn without its combining marks.
        const auto through =
            after != lines_.end() && after->paragraph == line->paragraph ? after : last;
        for (auto shown = line; shown <= through; ++shown) {
            QTextLine drawn = layout->createLine();
            if (!drawn.isValid()) {
                break;
            }
            drawn.setLineWidth(width_);
            drawn.setPosition(shown->position);
        }
        layout->endLayout();
        layout->draw(&painter, origin);
        line = last + 1;
    }
}

} // namespace controls
