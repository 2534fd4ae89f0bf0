// Finds the 8-row plate blocks in a plate reader's export as the reader or a
// spreadsheet wrote it: text in any of the usual encodings, line ends and
// separators, or an .xlsx workbook.
//
// The layouts read, each as a person reads it:
// - a labelled grid: a header row of column numbers, rows A-H; the read's
//   name may follow column 12 on every row;
// - interleaved reads: each row letter, then one line per read, the read's
//   name after column 12 (the order of the reads may differ from row to row);
// - reads side by side: one grid whose header numbers the columns 1-12 once
//   per read, the reads named above it or in the plate's section line;
// - one line per read: a header naming the wells A1 ... H12 (after a
//   temperature or a time column, say), then one line of the whole plate per
//   read;
// - a bare block of 8 rows of numbers (row numbers 1-8 or 01-08 in front are
//   labels, not wells);
// - a well list ("A1", values), the well in any column under a heading row
//   that names it, each value column one read.
// Every read of every plate is its own block, named by plate and read; a
// block never mixes plates or reads. Values come back as the plate stores
// them: numbers with the program's decimal separator (the reader's digits
// kept), "over" for a reading above the reader's range, "N/S" for no reading,
// or the reader's own text, trimmed.
//
// Refused, with one line saying why: anything that is not a 96-well
// absorbance endpoint read (another plate size, fluorescence, luminescence,
// a kinetic or spectral read, readings far above any optical density),
// result grids the reader software computed (concentrations, means, fits),
// a plate turned on its side (transposed) and a partial grid. A well value
// holding a control character refuses the whole import: such a file is
// damaged, and no part of it is put in front of the operator.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct TPlateBlock {
  QString Label;            // what the file calls it: the line above, the sheet name, the wavelength
  QString Plate;            // the plate it is a read of: as the file names it, else "Plate 1", "Plate 2", ...
  QString Read;             // the read: "450 nm", "450 − 630 nm", "reduced", the reader's name for it
  int PlateIndex = 0;       // 1-based, in the order the plates come in the file
  int FirstLine = 0;        // 1-based line (or sheet row) of the block's first row of values
  QString Sheet;            // the workbook sheet it came from; empty for text
  QList<QStringList> Rows;  // 8 rows of the same width, 2 to 12 columns
  QList<QPair<QString, QString>> Metadata;  // (key, value) lines before the block, file header included
  double Wavelength = 0;                    // nm; 0 when the file does not say
  double ReferenceWavelength = 0;           // nm, of a computed difference
  bool Corrected = false;  // the file labels it corrected, reduced or "Delta", or it is a computed difference
  bool Computed = false;   // made here: the 450 nm block minus the reference block
  QPair<int, int> ComputedFrom{0, 0};  // 1-based indexes of the blocks of a computed difference
  int IgnoredColumns = 0;              // columns past the 12th that were left out
  bool DecimalCommas = false;          // some value was written with a decimal comma
  bool DecimalPoints = false;          // some value was written with a decimal point

  int ColumnCount() const { return Rows.isEmpty() ? 0 : static_cast<int>(Rows.first().size()); }
  // "Plate01, 450 − 650 nm": the plate and the read, for the operator and
  // the audit trail.
  QString Name() const;
  // The reader's header lines above the plate, "Key: value" (instrument,
  // date and time, plate ID, barcode, wavelength, ...).
  QStringList HeaderLines() const;
  // The read date in the block's header lines; invalid when they hold none.
  QDate ReadDate() const;
};

struct TPlateImport {
  // The blocks in the order found; the computed differences (each plate's
  // 450 nm read minus its own reference read) come after them, plate by
  // plate.
  QList<TPlateBlock> Blocks;
  // 0-based index into Blocks: the read the file labels corrected (reduced,
  // "Delta"), else the first plate's 450 nm read less its own reference read
  // (620-690 nm), else the 450 nm read, else (when the file names no
  // wavelength) the first block. -1 when nothing was found, and when the
  // operator has to choose: the file names its reads' wavelengths and none is
  // near 450 nm (NoReadNear450).
  int DefaultIndex = -1;
  QString Reason;              // why no block was found; empty when one was
  QStringList Notes;           // what looked like a plate but was not taken, when blocks were found
  QString Encoding;            // "UTF-8", "UTF-16LE", "UTF-16BE", "Windows-1252" or "xlsx"
  bool DecimalCommas = false;  // some block value was written with a decimal comma
  QDate ReadDate;              // the read date in the default block's header (the file's without one)
  QByteArray Sha256;           // of the bytes read, lower-case hex; empty when nothing was read
  bool NoReadNear450 = false;  // the reads are at other wavelengths: nothing is suggested

  bool Found() const { return !Blocks.isEmpty(); }
  bool HasDefault() const { return DefaultIndex >= 0; }
  // 1-based index in the order found; 0 for the default. -1 when there is no
  // such block.
  int PickIndex(int AOneBasedOrZero) const;
  // The picked block, or nullptr when there is no such block.
  const TPlateBlock* Pick(int AOneBasedOrZero) const;
  // One line telling the operator what is taken, e.g.
  // "Plate 1, 450 − 630 nm, decimal commas converted"; the reason when
  // nothing was found or there is no such block, the warning when nothing
  // is suggested.
  QString Summary(int AOneBasedOrZero = 0) const;
  // Why nothing is suggested, said before anything is taken: "No read near
  // 450 nm: the reads are at 280 and 325 nm." (in the program's language
  // when a catalogue is loaded); empty when a block is suggested or nothing
  // was found.
  QString Warning() const;
  // The read date of the picked block's plate, else the file's.
  QDate ReadDateOf(int AOneBasedOrZero) const;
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

// The import as JSON (what a "blocks" listing prints): found, reason,
// warning, notes, encoding, sha256, decimal_commas, read_date, default
// (1-based), summary and the blocks with index, plate, plate_index, read,
// label, first_line, sheet, rows, columns, wavelength, reference_wavelength,
// corrected, computed, read_date, header (the reader's header lines),
// metadata and values.
QByteArray PlateImportJson(const TPlateImport& AImport);
