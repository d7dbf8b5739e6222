// SPDX-License-Identifier: MIT
#pragma once

#include "vuvmake/CommandLine.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace maker {

// How a word list is read: vuvmake's own options, each with a control. A change is announced
// at once so that the table can show the list read the new way.
class ImportPanel : public QWidget {
    Q_OBJECT
public:
    explicit ImportPanel(QWidget* parent = nullptr);

    vuvmake::Options Settings() const;
    // Shows these settings without announcing a change.
    void SetSettings(const vuvmake::Options& settings);
    // A card file is read as the trainer reads it: there is nothing to choose.
    void SetWordList(bool wordList);

    QComboBox* Format() const { return format_; }
    QSpinBox* FirstColumn() const { return firstColumn_; }
    QSpinBox* SecondColumn() const { return secondColumn_; }
    QLineEdit* ReplaceLt() const { return replaceLt_; }

signals:
    void settingsChanged();

private:
    void changed();

    QComboBox* format_;
    QSpinBox* firstColumn_;
    QSpinBox* secondColumn_;
    QLineEdit* replaceLt_;
    QCheckBox* html_;
    QComboBox* encoding_;
    QCheckBox* quotes_;
    QCheckBox* stored_;
    QLineEdit* sheet_;
    QLineEdit* deck_;
    bool quiet_ = false;
};

} // namespace maker
