// SPDX-License-Identifier: MIT
#pragma once

#include "maker/Questions.h"

namespace bench {

// The maker's questions for a benchmark that opens a list before any edit: nothing is asked, and
// a question would be a fault.
class NoQuestions final : public maker::Questions {
public:
    QString FileToOpen(QWidget*, const QString&) override { return {}; }
    QString FileToSave(QWidget*, const QString&) override { return {}; }
    bool ReplaceFiles(QWidget*, const QStringList&) override { return false; }
    bool SaveInParts(QWidget*, const QString&) override { return false; }
    bool ReadAgainOverEdits(QWidget*, int) override { return false; }
    maker::UnsavedAnswer UnsavedEdits(QWidget*) override { return maker::UnsavedAnswer::Cancel; }
    void Problem(QWidget*, const QString&) override {}
};

} // namespace bench
