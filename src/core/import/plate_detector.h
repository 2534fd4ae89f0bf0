// Finds the 8-row plate blocks in a plate reader's export as the reader or a
// spreadsheet wrote it: text in any of the usual encodings, line ends and
// separators, or an .xlsx workbook.
//
// A block is a labelled grid (a header row of column numbers, rows A-H), a
// bare block of 8 rows of numbers, or a well list ("A1", value) turned into a
// grid. Values come back as the plate stores them: numbers with the program's
// decimal separator (the reader's digits kept), "over" for a reading above
// the reader's range, "N/S" for no reading, or the reader's own text, trimmed.
// A well value holding a control character refuses the whole import: such a
// file is damaged, and no part of it is put in front of the operator.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct TPlateBlock {
  QString Label;            // what the file calls it: the line above, the sheet name, the wavelength
  int FirstLine = 0;        // 1-based line (or sheet row) of the block's first row of values
  QString Sheet;            // the workbook sheet it came from; empty for text
  QList<QStringList> Rows;  // 8 rows of the same width, 2 to 12 columns
  QList<QPair<QString, QString>> Metadata;  // (key, value) lines before the block, file header included
  double Wavelength = 0;                    // nm; 0 when the file does not say
  double ReferenceWavelength = 0;           // nm, of a computed difference
  bool Corrected = false;  // the file labels it corrected or "Delta", or it is a computed difference
  bool Computed = false;   // made here: the 450 nm block minus the reference block
  QPair<int, int> ComputedFrom{0, 0};  // 1-based indexes of the blocks of a computed difference
  int IgnoredColumns = 0;              // columns past the 12th that were left out
  bool DecimalCommas = false;          // some value was written with a decimal comma
  bool DecimalPoints = false;          // some value was written with a decimal point

  int ColumnCount() const { return Rows.isEmpty() ? 0 : static_cast<int>(Rows.first().size()); }
};

struct TPlateImport {
  // The blocks in the order found; a computed difference (450 nm minus the
  // reference) comes after them.
  QList<TPlateBlock> Blocks;
  int DefaultIndex = -1;       // 0-based index into Blocks; -1 when nothing was found
  QString Reason;              // why no block was found; empty when one was
  QStringList Notes;           // what looked like a plate but was not taken, when blocks were found
  QString Encoding;            // "UTF-8", "UTF-16LE", "UTF-16BE", "Windows-1252" or "xlsx"
  bool DecimalCommas = false;  // some block value was written with a decimal comma
  QDate ReadDate;              // the read date in the default block's header, when one parses

  bool Found() const { return DefaultIndex >= 0; }
  // 1-based index in the order found; 0 for the default. -1 when there is no
  // such block.
  int PickIndex(int AOneBasedOrZero) const;
  // The picked block, or nullptr when there is no such block.
  const TPlateBlock* Pick(int AOneBasedOrZero) const;
  // One line telling the operator what is taken, e.g.
  // "Plate 1, 450 − 630 nm, decimal commas converted"; the reason when
  // nothing was found or there is no such block.
  QString Summary(int AOneBasedOrZero = 0) const;
};

// The largest export taken: reader exports are kilobytes; anything near this
// is not one.
constexpr qint64 MaxPlateExportBytes = 16 * 1024 * 1024;

// Finds the blocks in an export's bytes. A zip archive (an .xlsx workbook) is
// recognised by its first bytes; AFileName only names the file in reasons.
TPlateImport DetectPlates(const QByteArray& AData, const QString& AFileName = {});

// As DetectPlates for a file; a file over MaxPlateExportBytes is refused
// before it is read.
TPlateImport DetectPlateFile(const QString& APath);

// The block as the 8 TAB-separated lines a paste takes.
QString PlateBlockText(const TPlateBlock& ABlock);

// The import as JSON (what a "blocks" listing prints): found, reason, notes,
// encoding, decimal_commas, read_date, default (1-based), summary and the
// blocks with index, label, first_line, sheet, rows, columns, wavelength,
// corrected, computed, metadata and values.
QByteArray PlateImportJson(const TPlateImport& AImport);
