// How one field of a plate reader's export becomes a well value, and how the
// read date in its header becomes a date.
//
// Well values are kept as texts, the way the plate stores them: a number with
// the program's decimal separator, "over" for a reading above the reader's
// range, "N/S" for no reading, or the reader's own text.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

enum class TWellKind {
  wkEmpty,    // nothing written: "N/S"
  wkNumber,   // an optical density
  wkOver,     // the reader's over-range marker: "over"
  wkMissing,  // a masked or missed well: "N/S"
  wkText,     // any other text, kept as written
  wkControl   // holds a control character: never a well value
};

struct TWellValue {
  TWellKind Kind = TWellKind::wkEmpty;
  QString Text;               // the value as the plate stores it
  bool DecimalComma = false;  // a number written with a decimal comma
  bool DecimalPoint = false;  // a number written with a decimal point
  int Decimals = 0;           // digits after the separator (exponent counted in)
};

// White space and invisible format characters (byte-order marks, zero-width
// spaces, direction marks) removed from both ends.
QStringView TrimExportText(QStringView AText);

// Reads one field. ACommaIsDecimal tells whether a comma inside the field can
// be a decimal comma: when fields are separated by commas, only a quoted
// field can hold one.
TWellValue ReadWellValue(QStringView AField, bool ACommaIsDecimal);

// The kind alone, without building the value's text.
TWellKind WellKindOf(QStringView AField, bool ACommaIsDecimal);

// Column numbers of a grid's header row: "1", "01", "1.0", "1,0".
bool ReadColumnNumber(QStringView AText, int& ANumber);

// The date part of a reader's date or date-and-time text: ISO (2024-03-05),
// dd.MM.yyyy, dd/MM/yyyy or MM/dd/yyyy when the numbers leave no doubt,
// yyyy/MM/dd, dd-MM-yyyy, month names in English, German or French
// ("5 March 2024", "05-Mar-2024", "March 5, 2024", "5. März 2024"), and
// spreadsheet day numbers. An ambiguous or impossible date gives a null date.
QDate ParseReadDate(const QString& AText);
