// SPDX-License-Identifier: MIT
#pragma once

#include "CardRow.h"

#include <QString>

#include <optional>
#include <vector>

namespace maker {

// The rows given, in the form the table shows them, as a spreadsheet copies cells: a line
// each, the two sides split by a tab. A side holding a tab, a line break or a quote is put in
// double quotes with its quotes doubled, which LibreOffice Calc and the word-list reader both
// read back as one cell.
QString RowsAsText(const std::vector<CardRow>& rows, const std::vector<int>& which);

// The text for one cell, when pasted text is a single line without a tab (the line end a
// spreadsheet puts after a copied cell left out); nothing when it is a block of cells.
std::optional<QString> OneCellText(const QString& text);

// The cells of pasted text that is one column, as a spreadsheet copies one: a cell a line, one
// holding a line break in double quotes, an empty cell an empty line (the line end after the
// last cell left out). Nothing when the text, as read, is cards of two sides: read is what
// RowsOfText made of it, whose records all being one field each makes it a column.
std::optional<std::vector<QString>> ColumnCells(const QString& text, const ListContents& read);

// Pasted text read by the rules a word list's file is read by, its separator guessed; each
// finding says it is about the pasted text. replaceLt is the person's stand-in for '<', if any.
// Throws LoadError.
ListContents RowsOfText(const QString& text, std::optional<char16_t> replaceLt);

} // namespace maker
