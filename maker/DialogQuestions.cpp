// SPDX-License-Identifier: MIT
#include "DialogQuestions.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace maker {

QString DialogQuestions::FileToOpen(QWidget* parent, const QString& folder)
{
    // A cancelled dialog gives an empty string. folder is where the dialog opens, and the filter
    // offers the list and card formats first and every file second.
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Открыть список слов"), folder,
        QStringLiteral(
            "Списки слов и файлы карточек (*.csv *.tsv *.txt *.ods *.xlsx *.xls *.odt *.docx "
            "*.kvtml *.apkg *.colpkg *.vuv);;"
            "Все файлы (*)"));
}

QString DialogQuestions::FileToSave(QWidget* parent, const QString& suggested)
{
    // The window asks about replacing itself, for every part a long list is saved in.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить карточки как"), suggested,
                                        QStringLiteral("Файлы карточек (*.vuv)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

namespace {

// A question with one button that goes ahead and one that keeps things as they are, which is
// the default: Enter pressed without reading changes nothing.
bool goAhead(QWidget* parent, const QString& title, const QString& text, const QString& ahead,
             QMessageBox::ButtonRole role, const QString& keep)
{
    // NoButton leaves only the two buttons added below.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    // Plain text keeps a file name or message with markup characters shown as written.
    box.setTextFormat(Qt::PlainText);
    QPushButton* go = box.addButton(ahead, role);
    box.setDefaultButton(box.addButton(keep, QMessageBox::RejectRole));
    box.exec();
    // Any other way out gives false: the keep button, Escape, or closing the box.
    return box.clickedButton() == go;
}

} // namespace

bool DialogQuestions::ReplaceFiles(QWidget* parent, const QStringList& files)
{
    // One name is quoted as is. Several show their count, then the first and last name. For
    // example, three files a, b, c give 3, «a» … «c». The first arg fills %1, and the two-argument
    // arg fills the lowest markers left, %2 and %3.
    return goAhead(parent, QStringLiteral("Заменить файлы?"),
                   files.size() == 1
                       ? QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(files.front())
                       : QStringLiteral("Файлы уже есть (%1): «%2» … «%3». "
                                        "Заменить их?")
                             .arg(files.size())
                             .arg(files.front(), files.back()),
                   QStringLiteral("&Заменить"), QMessageBox::AcceptRole, QStringLiteral("&Отмена"));
}

bool DialogQuestions::SaveInParts(QWidget* parent, const QString& text)
{
    return goAhead(parent, QStringLiteral("Записать в несколько файлов?"), text,
                   QStringLiteral("&Записать"), QMessageBox::AcceptRole, QStringLiteral("&Отмена"));
}

bool DialogQuestions::ReadAgainOverEdits(QWidget* parent, int edits)
{
    // Reading again is the destructive button, and keeping the edits stays the default. edits is
    // only shown as a count.
    return goAhead(
        parent, QStringLiteral("Прочитать список заново?"),
        QStringLiteral("С новой настройкой список будет прочитан из файла заново, и правки, "
                       "сделанные после последнего чтения, уйдут из таблицы (правок: %1). "
                       "Вернуть их можно будет командой «Отменить».")
            .arg(edits),
        QStringLiteral("&Прочитать заново"), QMessageBox::DestructiveRole,
        QStringLiteral("&Оставить правки"));
}

// Unlike goAhead, the default here is to save. Any answer that is neither save nor discard, Escape
// or closing included, counts as Cancel.
UnsavedAnswer DialogQuestions::UnsavedEdits(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Несохранённые правки"),
                    QStringLiteral("В списке есть несохранённые правки. Сохранить их?"),
                    QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("&Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("&Не сохранять"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("&Вернуться"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) {
        return UnsavedAnswer::Save;
    }
    return box.clickedButton() == discard ? UnsavedAnswer::Discard : UnsavedAnswer::Cancel;
}

void DialogQuestions::Problem(QWidget* parent, const QString& text)
{
    // A warning with a single OK, in plain text, so the message is shown as written.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Составитель карточек"), text,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace maker
