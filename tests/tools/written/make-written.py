#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Writes the small workbooks in this folder with the writers people use, so that the tests read
# what those programs really write: odfpy (Debian's python3-odf), the call pandas' ODS writer
# makes, and openpyxl (python3-openpyxl); make-written.js does the same with SheetJS. Run it here
# after changing a file's rows; the files are committed, so the tests need none of these writers.
import datetime

import openpyxl
from odf.opendocument import OpenDocumentSpreadsheet
from odf.table import Table, TableCell, TableRow
from odf.text import P
from odf import teletype

# Cells whose spaces, tabs and line breaks the sheet shows as typed.
SPACED = [
    ["два  пробела", "two  spaces"],
    ["таб\tвнутри", "tab\tinside"],
    ["строка\nвторая", "line\nsecond"],
    [" в начале", "at the end "],
]


def ods(path, rows, write):
    document = OpenDocumentSpreadsheet()
    table = Table(name="Лист1")
    for cells in rows:
        row = TableRow()
        for text in cells:
            cell = TableCell(valuetype="string")
            paragraph = P()
            write(paragraph, text)
            cell.addElement(paragraph)
            row.addElement(cell)
        table.addElement(row)
    document.spreadsheet.addElement(table)
    document.save(path)


# odfpy's own helper: a run of spaces as one and <text:s/>, <text:tab/>, <text:line-break/>.
ods("odfpy-spaces.ods", SPACED, teletype.addTextToElement)
# pandas' DataFrame.to_excel(engine="odf") puts a cell's text into P(text=...) as it is.
ods("pandas-spaces.ods", SPACED, lambda paragraph, text: paragraph.addText(text))

# A formula written but never computed: no value beside it.
document = OpenDocumentSpreadsheet()
table = Table(name="Лист1")
row = TableRow()
cell = TableCell(valuetype="string")
cell.addElement(P(text="x"))
row.addElement(cell)
row.addElement(TableCell(formula='of:=[.A1]&"!"'))
table.addElement(row)
document.spreadsheet.addElement(table)
document.save("odfpy-formula.ods")

workbook = openpyxl.Workbook()
workbook.active.append(["x", '=A1&"!"'])
workbook.save("openpyxl-formula.xlsx")

# Dates as ISO text (t="d") rather than day counts, in the cell's format.
workbook = openpyxl.Workbook(iso_dates=True)
sheet = workbook.active
sheet.append(["день", datetime.date(2024, 3, 15)])
sheet["B1"].number_format = "DD.MM.YYYY"
sheet.append(["встреча", datetime.datetime(2024, 3, 15, 13, 45)])
workbook.save("openpyxl-dates.xlsx")
