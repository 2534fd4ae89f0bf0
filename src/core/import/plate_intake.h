// How a plate comes in, decided once for every way in -- Paste, File ›
// Import, a file dropped on the window, the command -- so that all of them
// take the same wells from the same text.
//
// A bare block of TAB-separated lines is what the paste has always taken:
// it is still taken line for line, with the paste's question when it has
// more than 8 lines or 12 columns. Everything else -- a labelled grid, an
// export with header lines, decimal commas where the program writes points
// (or the reverse), two reads of one plate, a workbook -- goes through the
// plate detector (plate_detector.h).
#pragma once

#include "core/import/plate_detector.h"
#include "core/plate/plate.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

struct TPlateIntake {
  TPlateImport Import;    // the detector's blocks (for a bare block too, when it recognised one)
  TPlateTextCheck Check;  // the paste's shape check of the text; ptNoText for a workbook
  bool AsPasted = false;  // a bare TAB block: the default is taken as the paste takes it
  bool Text = false;      // the source was text (the clipboard, a text file), not a workbook

  // Something can be taken.
  bool Found() const { return AsPasted || Import.Found(); }
  // The paste's question comes first: a bare block with more than 8 lines
  // or 12 columns, whose extra lines or columns are left out.
  bool AsksForExtra() const { return AsPasted && Check.Problem == TPlateTextCheck::ptTooMany; }
  // The blocks to choose from; 0 for a bare block the detector did not read.
  qsizetype BlockCount() const { return Import.Blocks.size(); }
  // The lines TRawdataContainer::Paste takes for block ABlock (1-based in
  // the order found; 0 for the default). Empty when there is no such block.
  QStringList Lines(int ABlock = 0) const;
  // One line telling the operator what is taken (in the program's language
  // when a catalogue is loaded), e.g. "Plate 1, 450 − 630 nm, decimal
  // commas converted"; the reason when nothing can be taken.
  QString Summary(int ABlock = 0) const;
  // Why nothing can be taken (English: the detector's words); empty when
  // something can.
  QString Reason() const;
  // The date the plate was read, from the export's header; invalid when it
  // does not say.
  QDate ReadDate() const { return Import.ReadDate; }
};

// Text as the clipboard holds it.
TPlateIntake PlateIntakeOfText(const QString& AText);
// A file's (or standard input's) bytes; AFileName names it in reasons
// (empty: "the input").
TPlateIntake PlateIntakeOfBytes(const QByteArray& AData, const QString& AFileName);
// A file, read with the detector's size limit.
TPlateIntake PlateIntakeOfFile(const QString& APath);
