#include "core/import/plate_intake.h"

#include "core/base/format_settings.h"
#include "core/import/text_decoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

bool IsRowLetter(QStringView AField) {
  const QStringView LText = AField.trimmed();
  return LText.size() == 1 && ((LText[0] >= QLatin1Char('A') && LText[0] <= QLatin1Char('P')) ||
                               (LText[0] >= QLatin1Char('a') && LText[0] <= QLatin1Char('p')));
}

// Field AIndex (0 or 1) of a TAB-separated line, read as the paste reads it
// only where a quote makes that necessary.
QString FieldOf(const QString& ALine, int AIndex) {
  if (ALine.startsWith(QLatin1Char('"'))) return SplitDelimitedLine(ALine).value(AIndex);
  qsizetype LStart = 0;
  for (int i = 0; i < AIndex; ++i) {
    LStart = ALine.indexOf(QLatin1Char('\t'), LStart);
    if (LStart < 0) return {};
    ++LStart;
  }
  const qsizetype LEnd = ALine.indexOf(QLatin1Char('\t'), LStart);
  return ALine.mid(LStart, LEnd < 0 ? -1 : LEnd - LStart);
}

// Row letters in the first column (or the second, after an empty margin),
// the first column numbering the rows 1 to 8 (or 01 to 08), or a first line
// numbering the columns 1, 2, 3, ...: the lines are a labelled grid, never
// wells.
bool HasPlateLabels(const QStringList& ALines) {
  for (qsizetype r = 0; r < std::min<qsizetype>(ALines.size(), PlateRows + 1); ++r) {
    const QString LFirst = FieldOf(ALines[r], 0);
    if (IsRowLetter(LFirst) || (LFirst.trimmed().isEmpty() && IsRowLetter(FieldOf(ALines[r], 1))))
      return true;
  }
  if (ALines.size() >= PlateRows) {
    bool LNumbered = true;
    for (int r = 0; r < PlateRows && LNumbered; ++r) {
      const QString LFirst = FieldOf(ALines[r], 0).trimmed();
      bool LOk = false;
      LNumbered = !LFirst.isEmpty() && LFirst.size() <= 2 && LFirst.toInt(&LOk) == r + 1 && LOk &&
                  !FieldOf(ALines[r], 2).isNull();
    }
    if (LNumbered) return true;
  }
  const QStringList LFirst = SplitDelimitedLine(ALines.value(0));
  qsizetype k = 0;
  if (!LFirst.isEmpty()) {
    bool LNumber = false;
    LFirst[0].trimmed().toDouble(&LNumber);
    if (!LNumber) k = 1;  // an empty corner, or a word in it
  }
  int LColumn = 0;
  while (k + LColumn < LFirst.size() && LFirst[k + LColumn].trimmed() == QString::number(LColumn + 1))
    ++LColumn;
  return LColumn >= 2;
}

// The detector's last resort takes 8 TAB-separated lines as the paste reads
// them. Over a labelled grid that is cut short (a header and rows A-G) it
// would read the labels as wells: a row letter in a well, or the column
// numbers as the first row.
bool ReadsLabelsAsWells(const TPlateBlock& ABlock) {
  for (const QStringList& LRow : ABlock.Rows)
    for (const QString& LValue : LRow)
      if (IsRowLetter(LValue)) return true;
  const QStringList LFirst = ABlock.Rows.value(0);
  for (qsizetype k = 0; k < 2; ++k) {
    int LColumn = 0;
    while (k + LColumn < LFirst.size() && LFirst[k + LColumn] == QString::number(LColumn + 1)) ++LColumn;
    if (LColumn >= 2) return true;
  }
  return false;
}

// A TAB block the paste takes as it stands: 8 or more lines of the same
// field count, with no labels, and no structure the detector read in it --
// no header lines above it, no second read of the plate. When the detector
// read nothing in such a block (more lines than a plate, a grid of words),
// the paste's reading stands, as it always has.
bool IsBareBlock(const TPlateTextCheck& ACheck, bool ALabelled, const TPlateImport& AImport) {
  if (ACheck.Problem != TPlateTextCheck::ptNone && ACheck.Problem != TPlateTextCheck::ptTooMany) return false;
  if (ALabelled) return false;
  if (!AImport.Found()) return true;
  const TPlateBlock* LBlock = AImport.Pick(0);
  return LBlock && LBlock->FirstLine == 1 && !LBlock->Computed && LBlock->Sheet.isNull();
}

// More lines than a plate's 8 rows, each with no more values than a plate
// has rows: a plate turned on its side (12 lines of 8 values), or no plate
// at all. The paste's first 8 lines would be a different plate.
bool IsTransposed(const TPlateTextCheck& ACheck) {
  return ACheck.Problem == TPlateTextCheck::ptTooMany && ACheck.Lines.size() > PlateRows &&
         ACheck.Expected <= PlateRows;
}

// Values written with the other decimal separator than the program's are
// not numbers to the paste; the detector's block has them converted.
bool NeedsConversion(const TPlateBlock& ABlock) {
  const QChar LSeparator = FormatSettings().DecimalSeparator;
  return (ABlock.DecimalCommas && LSeparator != QLatin1Char(',')) ||
         (ABlock.DecimalPoints && LSeparator != QLatin1Char('.'));
}

QStringList BlockLines(const TPlateBlock& ABlock) {
  return PlateBlockText(ABlock).split(QLatin1Char('\n'));
}

TPlateIntake Decide(TPlateImport AImport, const QString* AText) {
  TPlateIntake LIntake;
  LIntake.Import = std::move(AImport);
  LIntake.Text = AText != nullptr;
  if (AText) {
    LIntake.Check = TPlateTextCheck::Check(*AText);
    const TPlateBlock* LBlock = LIntake.Import.Pick(0);
    const bool LLabelled = HasPlateLabels(LIntake.Check.Lines);
    if (LIntake.Import.Blocks.size() == 1 && LBlock && LLabelled && ReadsLabelsAsWells(*LBlock)) {
      LIntake.Import.Blocks.clear();
      LIntake.Import.DefaultIndex = -1;
      LIntake.Import.Reason = QStringLiteral(
          "No plate found: the lines are labelled like a plate (rows A–H, columns 1–12) but do not hold its "
          "8 "
          "labelled rows.");
    }
    // The detector says why it read no plate there.
    if (IsTransposed(LIntake.Check) && !LIntake.Import.Found()) return LIntake;
    LIntake.AsPasted = IsBareBlock(LIntake.Check, LLabelled, LIntake.Import);
  } else {
    LIntake.Check.Problem = TPlateTextCheck::ptNoText;
  }
  return LIntake;
}

bool IsWorkbookOrOle(const QByteArray& AData) {
  return AData.startsWith("PK\x03\x04") || AData.startsWith("PK\x05\x06") ||
         AData.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

}  // namespace

QStringList TPlateIntake::Lines(int ABlock) const {
  if (ABlock == 0 && AsPasted) {
    const TPlateBlock* LBlock = Import.Pick(0);
    return LBlock && NeedsConversion(*LBlock) ? BlockLines(*LBlock) : Check.Lines;
  }
  const TPlateBlock* LBlock = Import.Pick(ABlock);
  return LBlock ? BlockLines(*LBlock) : QStringList();
}

QString TPlateIntake::Summary(int ABlock) const {
  if (!Found()) return Reason();
  if (ABlock == 0 && AsPasted && !Import.Found()) {
    // The detector read no plate (more lines than one, say); the paste takes
    // the first lines and columns.
    return QCoreApplication::translate("TPlateIntake", "Lines 1–8, columns 1–%1, as pasted")
        .arg(std::min(Check.Expected, PlateCols));
  }
  return Import.Summary(ABlock);
}

QString TPlateIntake::BlockName(int ABlock) const {
  if (ABlock == 0 && AsPasted && !Import.Found())
    return QCoreApplication::translate("TPlateIntake", "Lines 1–8, as pasted");
  const TPlateBlock* LBlock = Import.Pick(ABlock);
  return LBlock ? LBlock->Name() : QString();
}

QStringList TPlateIntake::HeaderLines(int ABlock) const {
  const TPlateBlock* LBlock = Import.Pick(ABlock);
  return LBlock ? LBlock->HeaderLines() : QStringList();
}

QString TPlateIntake::AuditDetail(int ABlock) const {
  if (!Found()) return {};
  QString LText = FileName.isEmpty() ? QStringLiteral("Pasted")
                                     : QStringLiteral("Imported %1").arg(QFileInfo(FileName).fileName());
  LText += QStringLiteral(" (SHA-256 %1)").arg(Sha256());
  const int LIndex = Import.PickIndex(ABlock);
  if (LIndex >= 0)
    LText += QStringLiteral(", block %1 of %2: %3")
                 .arg(LIndex + 1)
                 .arg(Import.Blocks.size())
                 .arg(BlockName(ABlock));
  else
    LText += QStringLiteral(": ") + BlockName(ABlock);
  const QStringList LHeader = HeaderLines(ABlock);
  if (!LHeader.isEmpty()) LText += QStringLiteral("; reader: ") + LHeader.join(QStringLiteral("; "));
  return LText;
}

QString TPlateIntake::Reason() const {
  if (Found()) return {};
  return Import.Reason.isEmpty() ? QStringLiteral("No plate found.") : Import.Reason;
}

TPlateIntake PlateIntakeOfText(const QString& AText) {
  // The clipboard's text as bytes, so that the detector reads it as it
  // reads a file.
  return Decide(DetectPlates(AText.toUtf8()), &AText);
}

TPlateIntake PlateIntakeOfBytes(const QByteArray& AData, const QString& AFileName) {
  TPlateImport LImport = DetectPlates(AData, AFileName);
  TPlateIntake LIntake;
  if (AData.isEmpty() || AData.size() > MaxPlateExportBytes || IsWorkbookOrOle(AData)) {
    LIntake = Decide(std::move(LImport), nullptr);
  } else {
    const TDecodedText LDecoded = DecodeExportText(AData);
    LIntake = Decide(std::move(LImport), LDecoded.Binary ? nullptr : &LDecoded.Text);
  }
  LIntake.FileName = AFileName;
  return LIntake;
}

TPlateIntake PlateIntakeOfFile(const QString& APath) {
  const QFileInfo LInfo(APath);
  QFile LFile(APath);
  // Whatever keeps the file from being read, the detector says it in its
  // words.
  TPlateIntake LIntake;
  if (LInfo.isDir() || LInfo.size() > MaxPlateExportBytes || !LFile.open(QIODevice::ReadOnly)) {
    LIntake = Decide(DetectPlateFile(APath), nullptr);
  } else {
    const QByteArray LData = LFile.read(MaxPlateExportBytes + 1);
    if (LData.size() <= MaxPlateExportBytes) return PlateIntakeOfBytes(LData, APath);
    LIntake = Decide(DetectPlateFile(APath), nullptr);
  }
  LIntake.FileName = APath;
  return LIntake;
}
