// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace maker {

enum class UnsavedAnswer { Save, Discard, Cancel };

// What the window asks the person in a modal box or a file dialog: behind an interface so a
// test can give the answers without a box blocking it.
class Questions {
public:
    virtual ~Questions() = default;
    // A file to open; empty when the person changed their mind.
    virtual QString FileToOpen(QWidget* parent, const QString& folder) = 0;
    // A card file to save to; empty when the person changed their mind.
    virtual QString FileToSave(QWidget* parent, const QString& suggested) = 0;
    virtual bool ReplaceFiles(QWidget* parent, const QStringList& files) = 0;
    // Whether a list too long for one file is written in the parts text names.
    virtual bool SaveInParts(QWidget* parent, const QString& text) = 0;
    // Whether the list is read again with a setting just changed, which takes the edits made
    // since it was last read out of the table; false keeps them and the setting as it was.
    virtual bool ReadAgainOverEdits(QWidget* parent, int edits) = 0;
    virtual UnsavedAnswer UnsavedEdits(QWidget* parent) = 0;
    virtual void Problem(QWidget* parent, const QString& text) = 0;
};

} // namespace maker
