// SPDX-License-Identifier: MIT
#include "maker/ProblemList.h"

#include "maker/CardTableModel.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

using maker::CardTableModel;
using maker::ListContents;
using maker::ListNote;

QImage shown(const QVariant& icon)
{
    return icon.value<QIcon>().pixmap(16, 16).toImage();
}

QImage standard(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which).pixmap(16, 16).toImage();
}

// The notes of no row come first, then each row's in row order, each with its icon, its text
// as a tool tip that shows markup as typed, and the id of its row to go to.
TEST(ProblemList, ListsTheLooseNotesThenEachRowsWithTheirIconsAndRows)
{
    CardTableModel cards;
    ListContents contents;
    contents.rows.resize(4);
    contents.rows[3].notes.push_back({"4:1: ошибка: <b>знак</b>", true});
    contents.rows[1].notes.push_back({"2:3: предупреждение: пустая сторона", false});
    contents.rows[1].notes.push_back({"2:1: предупреждение: ещё", false});
    contents.looseNotes.push_back({"предупреждение: заголовки", false});
    cards.ExchangeContents(std::move(contents));
    const maker::ProblemList list(cards);

    struct Expected {
        const char* text;
        QStyle::StandardPixmap icon;
        int row; // of the table; -1 for a note of no row
    };
    const Expected expected[] = {
        {"предупреждение: заголовки", QStyle::SP_MessageBoxWarning, -1},
        {"Строка 2: 2:3: предупреждение: пустая сторона", QStyle::SP_MessageBoxWarning, 1},
        {"Строка 2: 2:1: предупреждение: ещё", QStyle::SP_MessageBoxWarning, 1},
        {"Строка 4: 4:1: ошибка: <b>знак</b>", QStyle::SP_MessageBoxCritical, 3},
    };
    ASSERT_EQ(list.rowCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < list.rowCount(); ++i) {
        SCOPED_TRACE(i);
        const QModelIndex entry = list.index(i, 0);
        const Expected& e = expected[i];
        EXPECT_EQ(entry.data(Qt::DisplayRole).toString(), QString::fromUtf8(e.text));
        EXPECT_EQ(shown(entry.data(Qt::DecorationRole)), standard(e.icon));
        EXPECT_EQ(entry.data(Qt::UserRole).toULongLong(),
                  e.row < 0 ? 0 : cards.Rows()[static_cast<std::size_t>(e.row)].id);
        const QString tip = entry.data(Qt::ToolTipRole).toString();
        EXPECT_TRUE(tip.contains(QString::fromUtf8(e.text).toHtmlEscaped())) << tip.toStdString();
    }

    // A row edited free of its note, and its list is the others'.
    cards.EditSide(3, 0, "a");
    cards.EditSide(3, 1, "1");
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.index(2, 0).data().toString(), "Строка 2: 2:1: предупреждение: ещё");
    EXPECT_FALSE(list.index(3, 0).isValid());
}

} // namespace
