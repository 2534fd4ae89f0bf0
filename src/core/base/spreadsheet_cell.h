// Text cells of the files a person opens in a spreadsheet: the results and
// standards exports and the CSV files of the run history and the audit trail.
//
// A spreadsheet takes a cell that starts with "=", "+", "-" or "@" for a
// formula, and some take one that starts with a tab or a carriage return the
// same way; a subject ID or an operator typed as "=HYPERLINK(...)" would run
// when the file is opened. Such a text gets a single quote in front, which
// the spreadsheet shows as text. A number ("-0.012", "+1.5e-3", "-0,5") is
// left as it is, so that it stays a number.
#pragma once

#include <QString>
#include <QStringView>

// AText as a spreadsheet must show it: unchanged, or with a leading "'".
QString SpreadsheetCell(const QString& AText);

// A plain decimal number: an optional sign, digits with one decimal point or
// comma, an optional exponent. No spaces, no grouping.
bool IsPlainNumber(QStringView AText);
