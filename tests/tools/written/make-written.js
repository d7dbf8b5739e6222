// SPDX-License-Identifier: MIT
// Writes sheetjs-dates.xlsx here with SheetJS (`npm install xlsx` in any folder, then
// `NODE_PATH=that/node_modules node make-written.js`): dates kept as ISO text (cellDates), one in
// a format of its own and one in SheetJS's default.
const XLSX = require("xlsx");
const sheet = XLSX.utils.aoa_to_sheet(
    [["день", new Date(Date.UTC(2024, 2, 15))], ["срок", new Date(Date.UTC(2024, 11, 31))]],
    {cellDates: true});
sheet["B1"].z = "dd.mm.yyyy";
const book = XLSX.utils.book_new();
XLSX.utils.book_append_sheet(book, sheet, "Лист1");
XLSX.writeFile(book, "sheetjs-dates.xlsx", {cellDates: true});
