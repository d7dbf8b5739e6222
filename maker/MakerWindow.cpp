// SPDX-License-Identifier: MIT
#include "MakerWindow.h"

#include "CardTableModel.h"
#include "CardTableView.h"
#include "ClipboardRows.h"
#include "EditCommands.h"
#include "ImportPanel.h"
#include "ListLoader.h"
#include "ListSaver.h"
#include "PasteCommand.h"
#include "ProblemList.h"
#include "Questions.h"
#include "ReadProgress.h"
#include "WindowRemedy.h"
#include "accessibility/Announcer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <new>
#include <set>

namespace maker {
namespace {

const QString kTitle = QStringLiteral("Составитель карточек Kalvoro");
// The undo step of a reading with other settings: the steps after it are the person's edits.
const QString kReadAgainStep = QStringLiteral("чтение с другими настройками");
const QString kNameDescription =
    QStringLiteral("Имя, которое тренажёр покажет на кнопке открытия в угловых скобках");

QString localFileOf(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// An action's text as a tool tip shows it: "&&" is an ampersand, a lone '&' marks the Alt
// letter and is not shown.
QString withoutAltMark(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            text.remove(i, 1);
        }
    }
    return text;
}

} // namespace

MakerWindow::MakerWindow(Questions& questions, QWidget* parent)
    : QMainWindow(parent), questions_(questions), model_(new CardTableModel(this)),
      reader_([](const QString& path, const reading::ReadingOptions& options,
                 reading::ReadControl& control) { return LoadList(path, options, &control); })
{
    setObjectName(QStringLiteral("makerWindow"));
    setAcceptDrops(true);
    setCentralWidget(makeCentre());
    makeActions();
    connect(&model_->UndoStack(), &QUndoStack::cleanChanged, this, &MakerWindow::updateTitle);
    connect(panel_, &ImportPanel::settingsChanged, this, &MakerWindow::reread);
    connect(name_, &QLineEdit::textEdited, this, [this] {
        nameEdited_ = true;
        showNameProblem({});
        updateTitle();
    });
    connect(table_, &CardTableView::rowFinished, this, &MakerWindow::goOnBelow);
    connect(table_, &CardTableView::pasteRequested, this, &MakerWindow::paste);
    statusBar()->setAccessibleName(QStringLiteral("Строка состояния"));
    progress_ = new ReadProgress(this);
    statusBar()->addPermanentWidget(progress_);
    // A screen reader speaks what the status line says without the focus going there.
    auto* announcer = new accessibility::Announcer(this);
    connect(statusBar(), &QStatusBar::messageChanged, announcer,
            [announcer, bar = statusBar()](const QString& text) { announcer->Say(bar, text); });
    startNewList();
    // The size the window is laid out for, but no larger than the screen it opens on leaves
    // free, less a twentieth for the window manager's frame and title.
    const QSize room = screen()->availableGeometry().size() * 0.95;
    resize(QSize(1000, 640).boundedTo(room));
}

MakerWindow::~MakerWindow()
{
    // The undo stack, going with the model after this window's own part is gone, says it is no
    // longer clean; nothing here may hear that.
    disconnect(&model_->UndoStack(), nullptr, this, nullptr);
}

QWidget* MakerWindow::makeCentre()
{
    table_ = new CardTableView;
    table_->setObjectName(QStringLiteral("cards"));
    table_->setAccessibleName(QStringLiteral("Карточки"));
    table_->setModel(model_);
    table_->setWordWrap(false);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows of one height: a long list is laid out without measuring each row.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);

    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("listName"));
    name_->setAccessibleName(QStringLiteral("Имя списка"));
    name_->setAccessibleDescription(kNameDescription);
    auto* nameLabel = new QLabel(QStringLiteral("&Имя списка:"));
    nameLabel->setBuddy(name_);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    // Why a save was refused over the name, said where the name is typed.
    nameProblem_ = new QWidget;
    nameProblem_->setObjectName(QStringLiteral("listNameProblem"));
    auto* problemIcon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    problemIcon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    nameProblemText_ = new QLabel;
    nameProblemText_->setObjectName(QStringLiteral("listNameReason"));
    nameProblemText_->setWordWrap(true);
    nameProblemText_->setTextFormat(Qt::PlainText);
    auto* problemRow = new QHBoxLayout(nameProblem_);
    problemRow->setContentsMargins(0, 0, 0, 0);
    problemRow->addWidget(problemIcon);
    problemRow->addWidget(nameProblemText_, 1);
    nameProblem_->hide();

    auto* tableLabel = new QLabel(QStringLiteral("&Карточки:"));
    tableLabel->setBuddy(table_);

    problems_ = new QListView;
    // The list goes with the table it reads, and the view is told.
    auto* problemList = new ProblemList(*model_, model_);
    problems_->setModel(problemList);
    // The list is made again on each change; the place the person had in it stays, so that
    // going through the findings one by one does not start over at the top after each fix.
    connect(problemList, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        problemsCurrent_ = problems_->currentIndex().row();
        problemsScroll_ = problems_->verticalScrollBar()->value();
    });
    connect(problemList, &QAbstractItemModel::modelReset, this, &MakerWindow::keepProblemsPlace);
    problems_->setObjectName(QStringLiteral("problems"));
    problems_->setAccessibleName(QStringLiteral("Замечания"));
    problems_->setUniformItemSizes(true);
    problems_->setMaximumHeight(140);
    connect(problems_, &QListView::clicked, this, &MakerWindow::goToProblem);
    connect(problems_, &QListView::activated, this, &MakerWindow::goToProblem);
    auto* problemsLabel = new QLabel(QStringLiteral("&Замечания:"));
    problemsLabel->setBuddy(problems_);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(nameRow);
    leftLayout->addWidget(nameProblem_);
    leftLayout->addWidget(tableLabel);
    leftLayout->addWidget(table_, 1);
    leftLayout->addWidget(problemsLabel);
    leftLayout->addWidget(problems_);

    panel_ = new ImportPanel;
    auto* group = new QGroupBox(QStringLiteral("Чтение списка"));
    group->setAccessibleName(QStringLiteral("Чтение списка"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(panel_);
    groupLayout->addStretch(1);

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(group);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({700, 300});
    splitter->setContentsMargins(8, 8, 8, 8);
    return splitter;
}

void MakerWindow::makeActions()
{
    const auto action = [this](const QString& text, const QKeySequence& key,
                               QStyle::StandardPixmap icon, auto slot) {
        auto* made = new QAction(style()->standardIcon(icon), text, this);
        made->setShortcut(key);
        made->setToolTip(withoutAltMark(text) + QStringLiteral(" (") +
                         key.toString(QKeySequence::NativeText) + QStringLiteral(")"));
        connect(made, &QAction::triggered, this, slot);
        return made;
    };
    QAction* newAction = action(QStringLiteral("&Новый список"), QKeySequence::New,
                                QStyle::SP_FileIcon, [this] { newList(); });
    QAction* openAction = action(QStringLiteral("&Открыть…"), QKeySequence::Open,
                                 QStyle::SP_DialogOpenButton, [this] { open(); });
    QAction* saveAction = action(QStringLiteral("&Сохранить"), QKeySequence::Save,
                                 QStyle::SP_DialogSaveButton, [this] { Save(); });
    QAction* saveAsAction =
        action(QStringLiteral("Сохранить &как…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")),
               QStyle::SP_DialogSaveButton, [this] { SaveAs(); });
    QAction* quitAction = action(QStringLiteral("&Выход"), QKeySequence(QStringLiteral("Ctrl+Q")),
                                 QStyle::SP_DialogCloseButton, [this] { close(); });

    QAction* undoAction = model_->UndoStack().createUndoAction(this, QStringLiteral("Отменить"));
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    QAction* redoAction = model_->UndoStack().createRedoAction(this, QStringLiteral("Повторить"));
    redoAction->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    redoAction->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    QAction* addAction =
        action(QStringLiteral("&Добавить строку"), QKeySequence(QStringLiteral("Ctrl+Return")),
               QStyle::SP_FileDialogNewFolder, [this] { addRow(); });
    QAction* removeAction =
        action(QStringLiteral("&Удалить строки"), QKeySequence(QStringLiteral("Ctrl+Delete")),
               QStyle::SP_TrashIcon, [this] { removeRows(); });
    QAction* upAction = action(QStringLiteral("&Выше"), QKeySequence(QStringLiteral("Alt+Up")),
                               QStyle::SP_ArrowUp, [this] { moveRow(-1); });
    QAction* downAction = action(QStringLiteral("&Ниже"), QKeySequence(QStringLiteral("Alt+Down")),
                                 QStyle::SP_ArrowDown, [this] { moveRow(1); });
    QAction* swapAction =
        action(QStringLiteral("&Поменять стороны"), QKeySequence(QStringLiteral("Ctrl+T")),
               QStyle::SP_BrowserReload, [this] { swapSides(); });
    QAction* swapAllAction = action(QStringLiteral("Поменять стороны во &всех строках"),
                                    QKeySequence(QStringLiteral("Ctrl+Shift+T")),
                                    QStyle::SP_BrowserReload, [this] { model_->SwapAllSides(); });

    // The keys reach these only in the table, so that the name field and the settings keep
    // their own cut, copy and paste; in a cell being edited the table hears of a paste.
    const auto tableAction = [&](const QString& text, QKeySequence::StandardKey key,
                                 const QString& icon, auto slot) {
        // The style has no pictures for these; the desktop's theme may.
        QAction* made = action(text, key, QStyle::SP_CustomBase, slot);
        made->setIcon(QIcon::fromTheme(icon));
        made->setShortcuts(key); // Shift+Insert and the like too
        made->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        table_->addAction(made);
        return made;
    };
    QAction* cutAction = tableAction(QStringLiteral("Вы&резать строки"), QKeySequence::Cut,
                                     QStringLiteral("edit-cut"), [this] { cutRows(); });
    QAction* copyAction = tableAction(QStringLiteral("&Копировать строки"), QKeySequence::Copy,
                                      QStringLiteral("edit-copy"), [this] { copyRows(); });
    QAction* pasteAction = tableAction(QStringLiteral("Вст&авить"), QKeySequence::Paste,
                                       QStringLiteral("edit-paste"), [this] { paste(); });
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->addActions({newAction, openAction, saveAction, saveAsAction});
    file->addSeparator();
    file->addAction(quitAction);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
    edit->addActions({undoAction, redoAction});
    edit->addSeparator();
    edit->addActions({cutAction, copyAction, pasteAction});
    edit->addSeparator();
    edit->addActions({addAction, removeAction, upAction, downAction, swapAction, swapAllAction});

    // Shorter words on the tool bar, so that all of it fits; the menus say it in full.
    addAction->setIconText(QStringLiteral("Добавить"));
    removeAction->setIconText(QStringLiteral("Удалить"));
    swapAction->setIconText(QStringLiteral("Обменять"));
    QToolBar* bar = addToolBar(QStringLiteral("Действия"));
    bar->setObjectName(QStringLiteral("actions"));
    bar->setAccessibleName(QStringLiteral("Действия"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addActions({openAction, saveAction});
    bar->addSeparator();
    bar->addActions({undoAction, redoAction});
    bar->addSeparator();
    bar->addActions({addAction, removeAction, upAction, downAction, swapAction});
    // On a narrow screen the actions that do not fit are behind this button.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        more->setAccessibleName(QStringLiteral("Другие действия"));
        more->setToolTip(QStringLiteral("Другие действия"));
    }
}

bool MakerWindow::IsModified() const
{
    return !model_->UndoStack().isClean() || nameEdited_;
}

void MakerWindow::updateTitle()
{
    QString file = savedTitle_;
    if (file.isEmpty()) {
        file = input_.isEmpty() ? QStringLiteral("Новый список") : QFileInfo(input_).fileName();
    }
    setWindowTitle(file + QStringLiteral("[*] — ") + kTitle);
    setWindowModified(IsModified());
}

bool MakerWindow::mayLeave()
{
    if (!IsModified()) {
        return true;
    }
    switch (questions_.UnsavedEdits(this)) {
    case UnsavedAnswer::Save:
        return Save();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

bool MakerWindow::OpenFile(const QString& path)
{
    if (runningRead_ != nullptr || !mayLeave()) {
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Another file starts from what vuvmake does by itself.
    ReadOutcome outcome = readList(absolute, {});
    if (outcome.cancelled) {
        sayCancelled(absolute);
        return false;
    }
    if (!outcome.list) {
        questions_.Problem(this, QStringLiteral("«%1» не открыть: %2")
                                     .arg(QDir::toNativeSeparators(absolute), outcome.failure));
        return false;
    }
    LoadedList list = std::move(*outcome.list);
    input_ = absolute;
    lastFolder_ = QFileInfo(absolute).absolutePath();
    cardFile_ = list.cardFile;
    // A card file opened is saved over itself, once the person agrees; a word list beside it.
    savePath_ = cardFile_ ? absolute : QString();
    forgetSaves();
    panel_->Reset();
    shownSettings_ = {};
    reading_ = list.reading;
    if (cardFile_) {
        panel_->ShowNoList();
    } else {
        panel_->ShowReading(reading_);
    }
    name_->setText(list.listName);
    nameEdited_ = false;
    // Undo does not reach back into another file.
    model_->UndoStack().clear();
    model_->ExchangeContents(std::move(list.contents));
    statusBar()->showMessage(QStringLiteral("Открыт «%1», карточек: %2")
                                 .arg(QFileInfo(absolute).fileName())
                                 .arg(model_->rowCount()));
    if (model_->rowCount() > 0) {
        table_->setCurrentIndex(model_->index(0, 0));
    }
    // The cards are what a person came for: the keys go there first.
    table_->setFocus();
    updateTitle();
    return true;
}

void MakerWindow::open()
{
    const QString path = questions_.FileToOpen(this, dialogFolder());
    if (!path.isEmpty()) {
        OpenFile(path);
    }
}

QString MakerWindow::dialogFolder() const
{
    if (!input_.isEmpty()) {
        return QFileInfo(input_).absolutePath();
    }
    return lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
}

void MakerWindow::newList()
{
    if (mayLeave()) {
        startNewList();
    }
}

void MakerWindow::startNewList()
{
    input_.clear();
    cardFile_ = false;
    savePath_.clear();
    forgetSaves();
    panel_->Reset();
    panel_->ShowNoList();
    name_->clear();
    nameEdited_ = false;
    model_->UndoStack().clear();
    // One empty row with the cursor in it: a new list is typed at once.
    ListContents empty;
    empty.rows.resize(1);
    model_->ExchangeContents(std::move(empty));
    table_->setCurrentIndex(model_->index(0, 0));
    table_->setFocus();
    statusBar()->clearMessage();
    updateTitle();
}

void MakerWindow::reread()
{
    if (input_.isEmpty() || cardFile_ || runningRead_ != nullptr) {
        return;
    }
    if (!mayReadAgain()) {
        // The setting's control goes back to what gave the rows shown.
        panel_->Show(shownSettings_, reading_);
        statusBar()->showMessage(QStringLiteral("Настройка не изменена, правки остались"));
        return;
    }
    const reading::ReadingOptions settings = panel_->Settings();
    ReadOutcome outcome = readList(input_, settings);
    if (!outcome.list) {
        // The table keeps its rows, so the panel goes back to the settings that gave them.
        panel_->Show(shownSettings_, reading_);
        if (outcome.cancelled) {
            sayCancelled(input_);
        } else {
            questions_.Problem(this, QStringLiteral("«%1» не прочитать: %2")
                                         .arg(QDir::toNativeSeparators(input_), outcome.failure));
        }
        return;
    }
    LoadedList& list = *outcome.list;
    // Undo brings back the settings with the rows they gave, so the panel never shows a
    // reading other than the table's.
    model_->Load(std::move(list.contents), kReadAgainStep,
                 [this, before = shownSettings_, beforeReading = reading_, settings,
                  reading = list.reading](bool undone) {
                     shownSettings_ = undone ? before : settings;
                     reading_ = undone ? beforeReading : reading;
                     panel_->Show(shownSettings_, reading_);
                 });
    statusBar()->showMessage(
        QStringLiteral("Список прочитан заново, карточек: %1").arg(model_->rowCount()));
}

ReadOutcome MakerWindow::readList(const QString& path, const reading::ReadingOptions& settings)
{
    reading::ReadControl control;
    runningRead_ = &control;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // Nothing may change the table or start another read meanwhile; the actions' shortcuts
    // would still reach them in a disabled centre.
    std::vector<QAction*> stopped;
    for (QAction* action : findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        if (action->isEnabled()) {
            action->setEnabled(false);
            stopped.push_back(action);
        }
    }
    centralWidget()->setEnabled(false);
    progress_->Begin(QFileInfo(path).fileName());
    ReadOutcome outcome = ReadOnWorker(
        [&](reading::ReadControl& running) { return reader_(path, settings, running); }, control,
        *progress_);
    progress_->End();
    centralWidget()->setEnabled(true);
    for (QAction* action : stopped) {
        action->setEnabled(true);
    }
    runningRead_ = nullptr;
    if (focus != nullptr) {
        focus->setFocus();
    }
    if (closeAfterRead_) {
        closeAfterRead_ = false;
        // Queued: the first read may run before the application's event loop, whose start
        // would not hear of a window closed earlier.
        QTimer::singleShot(0, this, &QWidget::close);
    }
    return outcome;
}

void MakerWindow::sayCancelled(const QString& path)
{
    statusBar()->showMessage(QStringLiteral("Чтение «%1» отменено: в таблице то, что было")
                                 .arg(QFileInfo(path).fileName()));
}

int MakerWindow::editsSinceReading() const
{
    const QUndoStack& stack = model_->UndoStack();
    int edits = 0;
    for (int step = stack.index() - 1; step >= 0 && stack.command(step)->text() != kReadAgainStep;
         --step) {
        ++edits;
    }
    return edits;
}

bool MakerWindow::mayReadAgain()
{
    const int edits = editsSinceReading();
    return edits == 0 || questions_.ReadAgainOverEdits(this, edits);
}

void MakerWindow::forgetSaves()
{
    agreedPath_.clear();
    agreedParts_.clear();
    savedTitle_.clear();
    showNameProblem({});
}

bool MakerWindow::nameAccepted()
{
    QString problem = ListNameProblem(name_->text());
    if (problem.isEmpty() && name_->text().trimmed().isEmpty()) {
        problem = QStringLiteral("дайте списку имя: его тренажёр покажет на кнопке открытия");
    }
    showNameProblem(problem);
    if (problem.isEmpty()) {
        return true;
    }
    name_->setFocus();
    name_->selectAll();
    statusBar()->showMessage(nameProblemText_->text());
    return false;
}

void MakerWindow::showNameProblem(const QString& problem)
{
    const QString text =
        problem.isEmpty() ? QString() : QStringLiteral("Ничего не записано: ") + problem;
    nameProblemText_->setText(text);
    nameProblem_->setVisible(!text.isEmpty());
    // A screen reader says why when the focus comes to the field.
    name_->setAccessibleDescription(text.isEmpty() ? kNameDescription : text);
}

bool MakerWindow::Save()
{
    if (!nameAccepted()) {
        return false;
    }
    const QString target = savePath_.isEmpty() ? DefaultSavePath(input_, name_->text()) : savePath_;
    return target.isEmpty() ? saveToChosen() : saveTo(target);
}

bool MakerWindow::SaveAs()
{
    return nameAccepted() && saveToChosen();
}

bool MakerWindow::saveToChosen()
{
    QString suggested = savePath_.isEmpty() ? DefaultSavePath(input_, name_->text()) : savePath_;
    if (suggested.isEmpty()) {
        suggested = QDir(dialogFolder()).filePath(QStringLiteral("карточки.vuv"));
    }
    QString path = questions_.FileToSave(this, suggested);
    if (path.isEmpty()) {
        return false;
    }
    if (!path.endsWith(QStringLiteral(".vuv"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".vuv");
    }
    return saveTo(path);
}

bool MakerWindow::saveTo(const QString& path)
{
    if (model_->HasErrors()) {
        questions_.Problem(this, QStringLiteral("В списке есть ошибки (см. «Замечания»): "
                                                "ничего не записано"));
        return false;
    }
    const ListSaver saver(model_->Rows(), path, name_->text());
    if (saver.Cards() == 0) {
        questions_.Problem(this,
                           QStringLiteral("В списке нет ни одной карточки: ничего не записано"));
        return false;
    }
    // A split is said before it happens, and again only when it would make other files.
    const QStringList parts = saver.PlannedPaths();
    if (parts.size() > 1 && parts != agreedParts_ &&
        !questions_.SaveInParts(this, saver.PartsQuestion())) {
        return false;
    }
    const QStringList existing = saver.Existing();
    // Files this window wrote, or the person agreed to replace, are not asked about again.
    if (!existing.isEmpty() && path != agreedPath_ && !questions_.ReplaceFiles(this, existing)) {
        return false;
    }
    const writing::WriteOutcome outcome = saver.Write();
    if (outcome.status != 0) {
        QStringList errors;
        for (const findings::Remark& error : outcome.errors) {
            errors << WindowText(error.message, error.remedy);
        }
        questions_.Problem(this, errors.join(u'\n'));
        return false;
    }
    savePath_ = path;
    agreedPath_ = path;
    agreedParts_ = parts;
    savedTitle_ = QFileInfo(parts.front()).fileName();
    if (parts.size() > 1) {
        savedTitle_ += QStringLiteral(" … ") + QFileInfo(parts.back()).fileName();
    }
    lastFolder_ = QFileInfo(path).absolutePath();
    nameEdited_ = false;
    model_->UndoStack().setClean();
    statusBar()->showMessage(saver.Summary(outcome));
    updateTitle();
    return true;
}

void MakerWindow::keepProblemsPlace()
{
    const int count = problems_->model()->rowCount();
    if (count == 0) {
        return;
    }
    problems_->doItemsLayout(); // the new entries' scroll range, before the place is set
    if (problemsCurrent_ >= 0) {
        problems_->setCurrentIndex(
            problems_->model()->index(std::min(problemsCurrent_, count - 1), 0));
    }
    problems_->verticalScrollBar()->setValue(problemsScroll_);
}

void MakerWindow::goToProblem(const QModelIndex& problem)
{
    const int row = model_->RowOfId(problem.data(Qt::UserRole).toULongLong());
    if (row < 0) {
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    table_->setCurrentIndex(index);
    table_->selectRow(row);
    table_->scrollTo(index);
}

int MakerWindow::currentRow() const
{
    return table_->currentIndex().isValid() ? table_->currentIndex().row() : -1;
}

// The rows chosen: a selection counts only while the current row is in it; one left behind
// after the cursor moved on is no longer what the person is looking at.
std::vector<int> MakerWindow::selectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) {
        rows.insert(index.row());
    }
    if (const int current = currentRow(); current >= 0 && rows.count(current) == 0) {
        return {current};
    }
    return {rows.begin(), rows.end()};
}

void MakerWindow::addRow()
{
    editNewRow(currentRow() + 1);
}

void MakerWindow::editNewRow(int at)
{
    model_->AddRow(at);
    editRow(at);
}

void MakerWindow::editRow(int row)
{
    const QModelIndex index = model_->index(row, 0);
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    table_->scrollTo(index);
    table_->edit(index);
}

void MakerWindow::goOnBelow(int row)
{
    const CardRow& finished = model_->Rows()[static_cast<std::size_t>(row)];
    if (row + 1 < model_->rowCount()) {
        editRow(row + 1);
    } else if (finished.first.isEmpty() && finished.second.isEmpty()) {
        // An empty last row is where the next card goes: no other empty one after it.
        editRow(row);
    } else {
        editNewRow(row + 1);
    }
}

void MakerWindow::removeRows(const QString& undoText)
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        return;
    }
    const int column = std::max(0, table_->currentIndex().column());
    if (undoText.isEmpty()) {
        model_->RemoveRows(rows);
    } else {
        std::unique_ptr<QUndoCommand> removal = maker::RemoveRows(*model_, rows);
        removal->setText(undoText);
        model_->UndoStack().push(removal.release());
    }
    const int next = std::min(rows.front(), model_->rowCount() - 1);
    if (next >= 0) {
        table_->setCurrentIndex(model_->index(next, column));
    }
}

void MakerWindow::moveRow(int by)
{
    const int from = currentRow();
    const int to = from + by;
    if (from < 0 || to < 0 || to >= model_->rowCount()) {
        return;
    }
    const int column = table_->currentIndex().column();
    model_->MoveRow(from, to);
    table_->setCurrentIndex(model_->index(to, column));
}

void MakerWindow::swapSides()
{
    model_->SwapSides(selectedRows());
}

void MakerWindow::paste()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        statusBar()->showMessage(QStringLiteral("В буфере обмена нет текста"));
        return;
    }
    const QModelIndex cell = table_->currentIndex();
    if (const std::optional<QString> line = OneCellText(text); line && cell.isValid()) {
        if (QLineEdit* editor = table_->OpenEditor()) {
            editor->insert(*line);
        } else {
            model_->EditSide(cell.row(), cell.column(), *line);
        }
        return;
    }
    // The rows pasted take the place of the row being typed in, so what was typed there goes.
    table_->DropEditor();
    pasteRows(text);
}

// As a spreadsheet pastes over the cells chosen, the block starts where the cursor is, in place
// of the rows chosen; the rest of it is put in below them, since a row not chosen is a card
// the person did not ask to lose.
void MakerWindow::pasteRows(const QString& text)
{
    ListContents pasted;
    try {
        pasted = RowsOfText(text, shownSettings_.make.replaceLt);
    } catch (const LoadError& error) {
        statusBar()->showMessage(QStringLiteral("Ничего не вставлено: ") +
                                 QString::fromUtf8(error.what()));
        return;
    } catch (const std::bad_alloc&) {
        // A block too big for memory costs the paste, never the table and its edits.
        statusBar()->showMessage(
            QStringLiteral("Ничего не вставлено: недостаточно памяти, чтобы прочитать текст"));
        return;
    }
    if (const auto cells = ColumnCells(text, pasted)) {
        pasteColumn(*cells);
        return;
    }
    if (pasted.rows.empty()) {
        QStringList said;
        for (const ListNote& note : pasted.looseNotes) {
            said << note.text;
        }
        statusBar()->showMessage(
            QStringLiteral("Ничего не вставлено: ") +
            (said.isEmpty() ? QStringLiteral("в тексте нет карточек") : said.join(u"; ")));
        return;
    }
    // What is said of the text as a whole belongs to its first card.
    std::vector<ListNote>& first = pasted.rows.front().notes;
    first.insert(first.begin(), pasted.looseNotes.begin(), pasted.looseNotes.end());

    std::vector<int> chosen = currentRow() >= 0 ? selectedRows() : std::vector<int>{};
    const int at = chosen.empty() ? model_->rowCount() : chosen.front();
    const auto replaced = std::count_if(chosen.begin(), chosen.end(), [this](int row) {
        const CardRow& card = model_->Rows()[static_cast<std::size_t>(row)];
        return !card.first.isEmpty() || !card.second.isEmpty();
    });
    const int count = static_cast<int>(pasted.rows.size());
    model_->UndoStack().push(
        PasteRows(*model_, std::move(chosen), std::move(pasted.rows)).release());

    // The pasted rows are chosen, so that what came in is seen and can be cut again at once.
    table_->setCurrentIndex(model_->index(at, 0));
    table_->selectionModel()->select(
        QItemSelection(model_->index(at, 0), model_->index(at + count - 1, 1)),
        QItemSelectionModel::ClearAndSelect);
    table_->scrollTo(model_->index(at, 0));
    QString said = QStringLiteral("Вставлено карточек: %1").arg(count);
    if (replaced > 0) {
        said += QStringLiteral(", заменено строк: %1").arg(replaced);
    }
    statusBar()->showMessage(said);
}

// A column goes down from the cell the cursor is in, over what the cells below held, as in a
// spreadsheet; without a cursor, into first sides of rows added at the end.
void MakerWindow::pasteColumn(const std::vector<QString>& cells)
{
    const QModelIndex cell = table_->currentIndex();
    const int row = cell.isValid() ? cell.row() : model_->rowCount();
    const int column = cell.isValid() ? cell.column() : 0;
    const int count = static_cast<int>(cells.size());
    const int added = std::max(0, row + count - model_->rowCount());
    model_->UndoStack().push(PasteColumn(*model_, row, column, cells).release());
    table_->setCurrentIndex(model_->index(row, column));
    table_->selectionModel()->select(
        QItemSelection(model_->index(row, column), model_->index(row + count - 1, column)),
        QItemSelectionModel::ClearAndSelect);
    table_->scrollTo(model_->index(row, column));
    QString said = QStringLiteral("Вставлено ячеек в столбец: %1").arg(count);
    if (added > 0) {
        said += QStringLiteral(", добавлено строк: %1").arg(added);
    }
    statusBar()->showMessage(said);
}

int MakerWindow::putRowsOnClipboard()
{
    const std::vector<int> rows = selectedRows();
    if (!rows.empty()) {
        QGuiApplication::clipboard()->setText(RowsAsText(model_->Rows(), rows));
    }
    return static_cast<int>(rows.size());
}

void MakerWindow::copyRows()
{
    if (const int count = putRowsOnClipboard(); count > 0) {
        statusBar()->showMessage(QStringLiteral("Скопировано карточек: %1").arg(count));
    }
}

void MakerWindow::cutRows()
{
    if (const int count = putRowsOnClipboard(); count > 0) {
        removeRows(QStringLiteral("вырезание строк"));
        statusBar()->showMessage(QStringLiteral("Вырезано карточек: %1").arg(count));
    }
}

void MakerWindow::closeEvent(QCloseEvent* event)
{
    if (runningRead_ != nullptr) {
        runningRead_->Cancel();
        closeAfterRead_ = true;
        event->ignore();
        return;
    }
    if (mayLeave()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MakerWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // One read at a time: a file dropped meanwhile is not taken.
    if (runningRead_ == nullptr && !localFileOf(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MakerWindow::dropEvent(QDropEvent* event)
{
    const QString path = localFileOf(event->mimeData());
    if (!path.isEmpty()) {
        event->acceptProposedAction();
        OpenFile(path);
    }
}

} // namespace maker
