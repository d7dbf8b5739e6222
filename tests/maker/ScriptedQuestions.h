// SPDX-License-Identifier: MIT
#pragma once

#include "maker/Questions.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace maker_testing {

// Answers the window's questions as a test set them, and keeps what it was asked.
class ScriptedQuestions final : public maker::Questions {
public:
    // Keeps the folder the window offered, then hands back openPath as the chosen file.
    QString FileToOpen(QWidget*, const QString& folder) override
    {
        openFolder = folder;
        return openPath;
    }
    QString FileToSave(QWidget*, const QString& suggested) override
    {
        suggestedSave = suggested;
        return savePath;
    }
    bool ReplaceFiles(QWidget*, const QStringList& files) override
    {
        askedToReplace << files;
        return replace;
    }
    // Keeps the question's text, so a test can check what it said, and answers with inParts.
    bool SaveInParts(QWidget*, const QString& text) override
    {
        askedAboutParts << text;
        return inParts;
    }
    // Keeps how many edits the window said would be lost, one entry per question, then answers
    // with readAgain.
    bool ReadAgainOverEdits(QWidget*, int edits) override
    {
        askedToReadAgain.push_back(edits);
        return readAgain;
    }
    maker::UnsavedAnswer UnsavedEdits(QWidget*) override
    {
        ++askedAboutEdits;
        return unsaved;
    }
    // Problem has no answer to give, so it only keeps the text; shownTexts reads these as words
    // the window spoke.
    void Problem(QWidget*, const QString& text) override { problems << text; }

    // Answers a test sets before acting; each override returns its field as it stands, however
    // often it is asked.
    QString openPath;
    QString savePath;
    bool replace = false;
    bool inParts = false;
    bool readAgain = false;
    maker::UnsavedAnswer unsaved = maker::UnsavedAnswer::Cancel;

    // Filled only by the overrides: openFolder and suggestedSave hold the last call's value, and
    // ReplaceFiles appends every file it names.
    QString openFolder;
    QString suggestedSave;
    QStringList askedToReplace;
    QStringList askedAboutParts;
    std::vector<int> askedToReadAgain; // the edits each question named
    int askedAboutEdits = 0;
    QStringList problems;
};

} // namespace maker_testing
