// SPDX-License-Identifier: MIT
#include "DialogQuestions.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace maker {

QString DialogQuestions::FileToOpen(QWidget* parent, const QString& folder)
{
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Открыть список слов"), folder,
        QStringLiteral(
            "Списки слов и файлы карточек (*.csv *.tsv *.txt *.ods *.xlsx *.kvtml *.apkg "
            "*.colpkg *.vuv);;"
            "Все файлы (*)"));
}

QString DialogQuestions::FileToSave(QWidget* parent, const QString& suggested)
{
    // The window asks about replacing itself, for every part a long list is saved in.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить карточки как"), suggested,
                                        QStringLiteral("Файлы карточек (*.vuv)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool DialogQuestions::ReplaceFiles(QWidget* parent, const QStringList& files)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Заменить файлы?"),
                    files.size() == 1
                        ? QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(files.front())
                        : QStringLiteral("Файлы уже есть (%1): «%2» … «%3». "
                                         "Заменить их?")
                              .arg(files.size())
                              .arg(files.front(), files.back()),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* replace = box.addButton(QStringLiteral("&Заменить"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("&Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.exec();
    return box.clickedButton() == replace;
}

bool DialogQuestions::SaveInParts(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Записать в несколько файлов?"), text,
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* write = box.addButton(QStringLiteral("&Записать"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("&Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.exec();
    return box.clickedButton() == write;
}

bool DialogQuestions::ReadAgainOverEdits(QWidget* parent, int edits)
{
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("Прочитать список заново?"),
        QStringLiteral("С новой настройкой список будет прочитан из файла заново, и правки, "
                       "сделанные после последнего чтения, уйдут из таблицы (правок: %1). "
                       "Вернуть их можно будет командой «Отменить».")
            .arg(edits),
        QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* again =
        box.addButton(QStringLiteral("&Прочитать заново"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(QStringLiteral("&Оставить правки"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.exec();
    return box.clickedButton() == again;
}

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
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Составитель карточек"), text,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace maker
