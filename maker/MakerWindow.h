// SPDX-License-Identifier: MIT
#pragma once

#include "CardTableView.h"
#include "ListLoader.h"
#include "WorkerRead.h"

#include <QMainWindow>

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTableView;

namespace maker {

class CardTableModel;
class ImportPanel;
class Questions;
class ReadProgress;

// The card maker's window: a word list or card file in a table of cards, the settings it is
// read with beside it, what vuvmake says about it below, and saving it as card files.
class MakerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MakerWindow(Questions& questions, QWidget* parent = nullptr);
    ~MakerWindow() override;

    // Opens path in place of the list shown, after asking about unsaved edits.
    bool OpenFile(const QString& path);
    bool Save();
    bool SaveAs();
    bool IsModified() const;

    CardTableModel& Model() const { return *model_; }
    QTableView* Table() const { return table_; }
    ImportPanel* Panel() const { return panel_; }
    QLineEdit* ListName() const { return name_; }
    QListWidget* Problems() const { return problems_; }
    ReadProgress* Progress() const { return progress_; }

    // What reads a list on the worker thread: LoadList, unless a test puts a stand-in here.
    void SetListReader(ListReader reader) { reader_ = std::move(reader); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void makeActions();
    QWidget* makeCentre();
    void open();
    void newList();
    void startNewList();
    // Where the open and save dialogs start: the list's folder, or the last one used.
    QString dialogFolder() const;
    void reread();
    // Reads on the worker thread while the window paints and answers, but takes no edits: a close
    // request cancels the read, and the window closes after it.
    ReadOutcome readList(const QString& path, const reading::ReadingOptions& settings);
    void sayCancelled(const QString& path);
    bool saveTo(const QString& path);
    // False when the person chose to stay with the unsaved edits.
    bool mayLeave();
    void showProblems();
    void goToProblem(QListWidgetItem* item);
    void updateTitle();
    std::vector<int> selectedRows() const;
    int currentRow() const;
    void addRow();
    void editNewRow(int at);
    void editRow(int row);
    // Enter at the end of a row: on into the next, a new one after the last.
    void goOnBelow(int row);
    void removeRows();
    void moveRow(int by);
    void swapSides();

    Questions& questions_;
    CardTableModel* model_;
    CardTableView* table_ = nullptr;
    ImportPanel* panel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QListWidget* problems_ = nullptr;
    QString input_;
    QString lastFolder_; // of the last file opened or saved
    bool cardFile_ = false;
    // The person's settings and vuvmake's reading that gave the rows shown.
    reading::ReadingOptions shownSettings_;
    ListReading reading_;
    QString savePath_; // where Save writes once a path was chosen or written
    bool nameEdited_ = false;
    ListReader reader_;
    ReadProgress* progress_ = nullptr;
    reading::ReadControl* runningRead_ = nullptr; // while a read runs
    bool closeAfterRead_ = false;
};

} // namespace maker
