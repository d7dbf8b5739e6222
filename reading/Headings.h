// SPDX-License-Identifier: MIT
#pragma once

#include "TableReader.h"

#include <optional>
#include <string>
#include <string_view>

namespace reading {

// KDE's vocabulary programs (KWordQuiz, Parley) start their CSV with the title and the author,
// each as a label and a value: "Заголовок:⇥…", "Автор:⇥…" (in English "Title:", "Author:").
// Whether a record's first field is such a label: 0 the title's, 1 the author's.
bool IsTitleLabel(std::u16string_view field, int which);

// Whether a field is what a spreadsheet's first row calls a column of words: Слово, Перевод,
// Word, Translation, Front, Back, Вопрос, Ответ, Term, Definition or a language's name, in any
// case and with spaces around.
bool IsColumnHeading(std::u16string_view field);

// The records at the start of a list that are no cards, given one by one (blank ones left out):
// a text's title and author lines, then a first row of column headings. header decides the
// headings outright when set; otherwise a row whose two sides are both headings is one.
class LeadingRows {
public:
    LeadingRows(std::optional<bool> header, int first, int second, bool titles);

    // Whether the record is no card; for a row of headings found so, the warning to give.
    bool Skip(const Record& record, std::optional<std::string>& warning);

private:
    std::optional<bool> header_;
    std::size_t first_;
    std::size_t second_;
    bool titles_;
    int seen_ = 0;
    int titleLines_ = 0;
};

} // namespace reading
