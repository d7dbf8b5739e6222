// SPDX-License-Identifier: MIT
#pragma once

#include "CardRow.h"
#include "writing/OutputPlan.h"
#include "writing/OutputWriting.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace maker {

// Where a list would be saved without asking: NAME.vuv in the input's folder, or nothing when
// there is no input or the name cannot be a file's name.
QString DefaultSavePath(const QString& inputPath, const QString& listName);

// Why the list cannot be saved under this name, if it cannot (vuvmake's words).
QString ListNameProblem(const QString& listName);

// A planned save of rows to output by vuvmake's rules. A row with both sides empty is no card:
// it is not written.
class ListSaver {
public:
    ListSaver(const std::vector<CardRow>& rows, const QString& output, const QString& listName);

    std::size_t Cards() const { return cards_; }
    // The files that are there already and would be replaced.
    QStringList Existing() const;
    // The question before a list too long for the trainer is split: why, and the files and list
    // names it makes (the first few of a long set, and how many).
    QString PartsQuestion() const;
    QStringList PlannedPaths() const;
    // Writes all files or none as vuvmake --force does, earlier parts of the list that the new
    // set leaves over taken away in the same step: the person was asked about the files replaced.
    writing::WriteOutcome Write() const;
    // What the status line says after a write.
    QString Summary(const writing::WriteOutcome& outcome) const;
    const std::vector<writing::PlannedFile>& Plan() const { return plan_; }

private:
    const std::vector<CardRow>& rows_;
    std::size_t cards_;  // the rows not blank
    std::string output_; // native
    QString listName_;
    std::vector<writing::PlannedFile> plan_;
};

} // namespace maker
