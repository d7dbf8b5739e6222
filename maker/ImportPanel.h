// SPDX-License-Identifier: MIT
#pragma once

#include "ListLoader.h"
#include "reading/ReadingOptions.h"

#include <QSignalBlocker>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace maker {

// How a word list is read: the reading options vuvmake takes, each with a control. A change is
// announced at once so that the table can show the list read the new way. Where the person has not
// chosen, vuvmake does, and the control shows what it chose for the list read last.
class ImportPanel : public QWidget {
    Q_OBJECT
public:
    explicit ImportPanel(QWidget* parent = nullptr);

    // The person's choices; what is left to vuvmake stays unset.
    reading::ReadingOptions Settings() const;
    // Everything back to vuvmake's own choice, as for a file just opened, without announcing it.
    void Reset();
    // Shows how a word list was read: vuvmake's choices where the person made none, and only
    // the controls that apply to a file of its form. Announces nothing.
    void ShowReading(const ListReading& reading);
    // The panel as it was for a reading: these choices the person's, the rest vuvmake's as it
    // made them. Announces nothing: undoing a reading puts its settings back with its rows.
    void Show(const reading::ReadingOptions& settings, const ListReading& reading);
    // A card file is read as the trainer reads it, a new list from nothing: nothing to choose.
    void ShowNoList();

    QComboBox* Format() const { return format_; }
    QComboBox* Encoding() const { return encoding_; }
    QComboBox* Header() const { return header_; }
    QSpinBox* FirstColumn() const { return firstColumn_; }
    QSpinBox* SecondColumn() const { return secondColumn_; }
    QLineEdit* ReplaceLt() const { return replaceLt_; }
    QCheckBox* Html() const { return html_; }
    QCheckBox* Quotes() const { return quotes_; }
    QLineEdit* Sheet() const { return sheet_; }
    QLineEdit* Deck() const { return deck_; }

signals:
    void settingsChanged();

private:
    // While one lives, the controls change without telling: the panel is showing, not the
    // person choosing.
    class Blocked {
    public:
        explicit Blocked(ImportPanel* panel);

    private:
        std::vector<QSignalBlocker> blockers_;
    };

    void Show(const reading::ReadingOptions& settings, const ListReading* reading);
    void showSeparator(std::optional<char16_t> separator, bool typed);
    void showEncoding(std::optional<reading::InputEncoding> encoding);
    // A name field's text taken as the person's choice, if it changed since it was last shown.
    static bool named(QLineEdit* field, QString& shown, std::optional<std::string>& name);

    QComboBox* format_;
    QSpinBox* firstColumn_;
    QSpinBox* secondColumn_;
    QLineEdit* replaceLt_;
    QCheckBox* html_;
    QComboBox* encoding_;
    QComboBox* header_;
    QCheckBox* quotes_;
    QCheckBox* stored_;
    QLineEdit* sheet_;
    QLineEdit* deck_;
    // The choices the person made; what is unset the panel shows as vuvmake made it.
    reading::ReadingOptions chosen_;
    // The names as last shown or typed: leaving a field unchanged reads nothing again.
    QString sheetShown_;
    QString deckShown_;
};

} // namespace maker
