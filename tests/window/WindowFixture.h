// SPDX-License-Identifier: MIT
#pragma once

#include "controls/TApplication.h"
#include "tests/support/CardFiles.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"
#include "window/Unit1.h"

#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace testing_support {

// The real window on a temporary folder tree, with the error box replaced by a recorder.
class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    // Builds and shows the window with both lists starting in folder (default: the tree's root).
    void start(const std::filesystem::path& folder = {});

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void key(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }
    void openChooser() { click(form->Button3); }
    void clickFile(const QString& name);
    void doubleClickFolder(const QString& name);

    QString label1() const { return form->Label1->Caption(); }
    QString label2() const { return form->Label2->Caption(); }
    bool answerShown() const { return !form->Label2->isHidden(); }
    bool chooserShown() const
    {
        return !form->DirectoryListBox1->isHidden() && !form->FileListBox1->isHidden();
    }
    QStringList entries(const QListWidget* list) const;

    // Writes a card file in UTF-8 with a mark below the tree; returns its path.
    std::filesystem::path writeDeck(const std::filesystem::path& relative, const std::string& name,
                                    const std::vector<Card>& cards);

    TempDir dir;
    std::unique_ptr<window::TForm1> form;
    std::vector<QString> errorTitles;
    std::vector<QString> errors;
};

} // namespace testing_support
