// SPDX-License-Identifier: MIT
#pragma once

#include "Accelerators.h"

#include <QFont>
#include <QPointF>
#include <QTextLayout>

#include <chrono>
#include <memory>
#include <vector>

class QPainter;

namespace controls {

// A caption's lines as LayOutCaption breaks them, found a piece of text at a time: Qt lays a
// paragraph out again from its start for each line of a word wider than the label, so one long
// word would take time growing with the square of its length. Only the lines a label shows are
// ever shaped for drawing. The work can be spread over several calls, so that a long caption
// never holds the event loop.
class CaptionLines {
public:
    CaptionLines(const QString& caption, const QFont& font, qreal width);

    // Breaks lines until all are found or the time is spent (at least one piece is always
    // done); true when all are found.
    bool Advance(std::chrono::steady_clock::duration budget);
    bool Complete() const { return paragraph_ == paragraphs_.size(); }

    const QFont& Font() const { return font_; }
    qreal Width() const { return width_; }
    // The block's height, once complete.
    qreal Height() const { return height_; }

    struct Line {
        std::size_t paragraph;
        qsizetype start;
        qsizetype length;
        QPointF position; // from the block's top left
        qreal height;
    };
    const std::vector<Line>& Lines() const { return lines_; }

    // Draws the lines that cross [top, bottom) of the painter, the block's top left at origin.
    void Draw(QPainter& painter, QPointF origin, qreal top, qreal bottom) const;

private:
    void layOutPiece();

    QFont font_;
    qreal width_;
    std::vector<AcceleratedText> paragraphs_;
    std::vector<Line> lines_;
    qreal height_ = 0;
    std::size_t paragraph_ = 0; // the paragraph being broken
    qsizetype next_ = 0;        // where its next line starts
    qsizetype piece_;           // the length of text laid out at once
};

} // namespace controls
