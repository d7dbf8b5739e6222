// SPDX-License-Identifier: MIT
#pragma once

#include "Questions.h"

namespace maker {

// The questions as the desktop's message boxes and file dialogs ask them.
class DialogQuestions final : public Questions {
public:
    QString FileToOpen(QWidget* parent, const QString& folder) override;
    QString FileToSave(QWidget* parent, const QString& suggested) override;
    bool ReplaceFiles(QWidget* parent, const QStringList& files) override;
    bool SaveInParts(QWidget* parent, const QString& text) override;
    bool ReadAgainOverEdits(QWidget* parent, int edits) override;
    UnsavedAnswer UnsavedEdits(QWidget* parent) override;
    void Problem(QWidget* parent, const QString& text) override;
};

} // namespace maker
