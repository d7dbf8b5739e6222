// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemModel>
#include <QListView>
#include <QStringList>

namespace maker_testing {

// What the findings list shows in role, top to bottom: read from its model, as the view is.
inline QStringList ProblemTexts(const QListView* list, int role = Qt::DisplayRole)
{
    QStringList texts;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, 0).data(role).toString();
    }
    return texts;
}

// The middle of the findings list's entry, where a click chooses it.
inline QPoint ProblemSpot(const QListView* list, int entry)
{
    return list->visualRect(list->model()->index(entry, 0)).center();
}

} // namespace maker_testing
