// SPDX-License-Identifier: MIT
#pragma once

#include "CardTableView.h"
#include "ListLoader.h"
#include "WorkerRead.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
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
    // Shown while a save is refused over the list's name, with the reason.
    QWidget* NameProblem() const { return nameProblem_; }
    QListView* Problems() const { return problems_; }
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
    // The undo steps since the rows shown were read from the input: a reading again replaces
    // them. Undone steps are not counted.
    int editsSinceReading() const;
    // False when the person keeps the edits a reading again would take out of the table.
    bool mayReadAgain();
    // Where the person chooses in the save dialog.
    bool saveToChosen();
    bool saveTo(const QString& path);
    // False, with the reason at the name field, when the list cannot be saved under its name.
    bool nameAccepted();
    // The reason beside the name field, or none when problem is empty.
    void showNameProblem(const QString& problem);
    // Another list: nothing was agreed or written for it yet.
    void forgetSaves();
    // False when the person chose to stay with the unsaved edits.
    bool mayLeave();
    void keepProblemsPlace();
    void goToProblem(const QModelIndex& problem);
    void updateTitle();
    std::vector<int> selectedRows() const;
    int currentRow() const;
    void addRow();
    void editNewRow(int at);
    void editRow(int row);
    // Enter at the end of a row: on into the next, a new one after the last.
    void goOnBelow(int row);
    // Under undoText on the undo stack when given.
    void removeRows(const QString& undoText = {});
    void moveRow(int by);
    void swapSides();
    // Ctrl+V: text for one cell edits it; a block of rows comes in where the chosen rows were.
    void paste();
    void pasteRows(const QString& text);
    void pasteColumn(const std::vector<QString>& cells);
    // The chosen rows as a spreadsheet's cells, for Ctrl+C and Ctrl+X; their count.
    int putRowsOnClipboard();
    void copyRows();
    void cutRows();

    Questions& questions_;
    CardTableModel* model_;
    CardTableView* table_ = nullptr;
    ImportPanel* panel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QWidget* nameProblem_ = nullptr;
    QLabel* nameProblemText_ = nullptr;
    QListView* problems_ = nullptr;
    int problemsCurrent_ = -1; // the findings list's place while it is made again
    int problemsScroll_ = 0;
    QString input_;
    QString lastFolder_; // of the last file opened or saved
    bool cardFile_ = false;
    // The person's settings and vuvmake's reading that gave the rows shown.
    reading::ReadingOptions shownSettings_;
    ListReading reading_;
    QString savePath_; // where Save writes: a card file opened, or a path chosen or written
    // The output whose files were written here or agreed to be replaced: not asked about again.
    QString agreedPath_;
    QStringList agreedParts_; // the files of the split last agreed to
    QString savedTitle_;      // the files last saved, as the title names them
    bool nameEdited_ = false;
    ListReader reader_;
    ReadProgress* progress_ = nullptr;
    reading::ReadControl* runningRead_ = nullptr; // while a read runs
    bool closeAfterRead_ = false;
};

} // namespace maker
