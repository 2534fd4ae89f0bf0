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
  QString FileName;       // the file as it was given; empty for the clipboard and standard input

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
  // The date the plate of block ABlock was read (0: the default; the file's
  // when nothing is suggested), from the export's header; invalid when it
  // does not say.
  QDate ReadDate(int ABlock = 0) const { return Import.ReadDateOf(ABlock); }
  // A block must be chosen: the file holds blocks and suggests none (no read
  // near 450 nm). Warning says why.
  bool NeedsChoice() const { return !AsPasted && Import.Found() && !Import.HasDefault(); }
  QString Warning() const { return Import.Warning(); }
  // "Plate01, 450 − 650 nm": the plate and the read of block ABlock; "Lines
  // 1–8" for a bare block the paste takes as it stands; empty when there is
  // no such block.
  QString BlockName(int ABlock = 0) const;
  // The reader's header lines above block ABlock's plate, "Key: value".
  QStringList HeaderLines(int ABlock = 0) const;
  // The SHA-256 of the bytes read (the clipboard's text as UTF-8),
  // lower-case hex.
  QString Sha256() const { return QString::fromLatin1(Import.Sha256); }
  // What the audit trail records of taking block ABlock, in one line:
  // "Imported run-0305.txt (SHA-256 9f86…), block 3 of 3: Plate01, 450 −
  // 650 nm; reader: Date: 2024-03-05; Time: 10:12:33; ...". For the
  // clipboard: "Pasted (SHA-256 …), ...".
  QString AuditDetail(int ABlock = 0) const;
};

// Text as the clipboard holds it.
TPlateIntake PlateIntakeOfText(const QString& AText);
// A file's (or standard input's) bytes; AFileName names it in reasons
// (empty: "the input").
TPlateIntake PlateIntakeOfBytes(const QByteArray& AData, const QString& AFileName);
// A file, read with the detector's size limit.
TPlateIntake PlateIntakeOfFile(const QString& APath);
