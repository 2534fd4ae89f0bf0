// One decision for every way a plate comes in: what the paste has always
// taken stays as it was, everything else goes through the detector, and a
// text, its file and the clipboard give the same wells.
#include "core/import/plate_intake.h"

#include "../test_support.h"
#include "import_test_support.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringConverter>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList Plate() {
  return ReadPlate(QStringLiteral("plate_2tube.txt"));
}

// The plate as a header row of column numbers and rows labelled A-H.
QStringList Labelled(const QStringList& APlate, const QString& ASeparator, bool AHeader = true) {
  QStringList LLines;
  if (AHeader) {
    QStringList LHeader{QString()};
    for (int c = 1; c <= 12; ++c) LHeader << QString::number(c);
    LLines << LHeader.join(ASeparator);
  }
  for (int r = 0; r < 8; ++r)
    LLines << QString(QChar(u'A' + r)) + ASeparator + APlate[r].split(QLatin1Char('\t')).join(ASeparator);
  return LLines;
}

// The plate's columns as lines.
QStringList Transposed(const QStringList& APlate) {
  QList<QStringList> LRows;
  for (const QString& LLine : APlate) LRows << LLine.split(QLatin1Char('\t'));
  QStringList LLines;
  for (int c = 0; c < LRows[0].size(); ++c) {
    QStringList LColumn;
    for (const QStringList& LRow : LRows) LColumn << LRow[c];
    LLines << LColumn.join(QLatin1Char('\t'));
  }
  return LLines;
}

QStringList WithCommas(QStringList ALines) {
  for (QString& LLine : ALines) LLine.replace(QLatin1Char('.'), QLatin1Char(','));
  return ALines;
}

// The wells the container holds after the lines were pasted.
QStringList Wells(const QStringList& ALines) {
  TRawdataContainer LData;
  LData.Paste(ALines);
  QStringList LWells;
  for (int r = 0; r < PlateRows; ++r)
    for (int c = 0; c < LData.ColCount(); ++c) LWells << LData.MatValues(c, r);
  return LWells;
}

}  // namespace

TEST(PlateIntake, TakesWhatEachTextHolds) {
  const QStringList LPlate = Plate();
  QStringList LWide = LPlate;
  for (QString& LLine : LWide) LLine += QStringLiteral("\t9.9");
  QStringList LNine = LPlate;
  LNine << LPlate[0];
  QStringList LNumbered = LPlate;
  for (int r = 0; r < 8; ++r) LNumbered[r] = QStringLiteral("0%1\t").arg(r + 1) + LNumbered[r];
  struct TCase {
    const char* Name;
    QString Text;
    bool AsPasted;
    bool Asks;            // the paste's question for extra lines or columns
    const char* Summary;  // contained in the summary
  };
  const TCase LCases[] = {
      {"bare block", LPlate.join(QStringLiteral("\r\n")), true, false, "Plate 1"},
      {"13 columns", LWide.join(QStringLiteral("\r\n")), true, true, "1 column past the 12th left out"},
      {"9 lines", LNine.join(QStringLiteral("\n")), true, true, "Lines 1–8, columns 1–12, as pasted"},
      {"bare block with decimal commas", WithCommas(LPlate).join(QStringLiteral("\n")), true, false,
       "decimal commas converted"},
      {"labelled grid", Labelled(LPlate, QStringLiteral("\t")).join(QStringLiteral("\n")), false, false,
       "Plate 1"},
      {"labelled rows without a header",
       Labelled(LPlate, QStringLiteral("\t"), false).join(QStringLiteral("\n")), false, false, "Plate 1"},
      // Row numbers are labels: taken as wells they would shift the plate.
      {"rows numbered 01 to 08", LNumbered.join(QStringLiteral("\r\n")), false, false, "Plate 1"},
      {"German export",
       (QStringList{QStringLiteral("Messprotokoll"), QStringLiteral("Datum;05.03.2024"),
                    QStringLiteral("Wellenlänge;450 nm")} +
        WithCommas(Labelled(LPlate, QStringLiteral(";"))))
           .join(QStringLiteral("\r\n")),
       false, false, "decimal commas converted"},
  };
  const QStringList LExpected = Wells(LPlate);
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const TPlateIntake LIntake = PlateIntakeOfText(LCase.Text);
    ASSERT_TRUE(LIntake.Found()) << LIntake.Reason().toStdString();
    EXPECT_EQ(LIntake.AsPasted, LCase.AsPasted);
    EXPECT_EQ(LIntake.AsksForExtra(), LCase.Asks);
    EXPECT_EQ(Wells(LIntake.Lines()), LExpected);
    EXPECT_TRUE(LIntake.Summary().contains(QString::fromUtf8(LCase.Summary)))
        << LIntake.Summary().toStdString();
  }
  // What the paste always took, it takes line for line.
  EXPECT_EQ(PlateIntakeOfText(LWide.join(QLatin1Char('\n'))).Lines(), LWide);
  EXPECT_EQ(PlateIntakeOfText(LCases[7].Text).ReadDate(), QDate(2024, 3, 5));
}

TEST(PlateIntake, RefusesWhatHoldsNoPlate) {
  const QStringList LPlate = Plate();
  struct TCase {
    const char* Name;
    QString Text;
    TPlateTextCheck::TProblem Problem;
    const char* Reason;
  };
  const TCase LCases[] = {
      {"nothing", QString(), TPlateTextCheck::ptNoText, "is empty"},
      {"7 rows", LPlate.mid(0, 7).join(QLatin1Char('\n')), TPlateTextCheck::ptTooFew, "7 rows of numbers"},
      // 8 lines of 13 fields each: the paste alone would have asked and
      // taken the header as a row of wells.
      {"labelled 7 rows", Labelled(LPlate, QStringLiteral("\t")).mid(0, 8).join(QLatin1Char('\n')),
       TPlateTextCheck::ptTooMany, "do not hold its 8 labelled rows"},
      {"numbered columns over 7 rows",
       (QStringList{QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12")} + LPlate.mid(0, 7))
           .join(QLatin1Char('\n')),
       TPlateTextCheck::ptNone, "do not hold its 8 labelled rows"},
      {"words", QStringLiteral("Dear colleague,\nplease find the results attached."),
       TPlateTextCheck::ptTooFew, "No plate found"},
      // 12 lines of 8 values: the plate on its side. The paste's first 8
      // lines would be another plate.
      {"transposed", Transposed(LPlate).join(QLatin1Char('\n')), TPlateTextCheck::ptTooMany,
       "a plate turned on its side (transposed) is not read"},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const TPlateIntake LIntake = PlateIntakeOfText(LCase.Text);
    EXPECT_FALSE(LIntake.Found());
    EXPECT_EQ(LIntake.Check.Problem, LCase.Problem);
    EXPECT_TRUE(LIntake.Lines().isEmpty());
    EXPECT_TRUE(LIntake.Reason().contains(QString::fromUtf8(LCase.Reason))) << LIntake.Reason().toStdString();
  }
}

TEST(PlateIntake, AFileGivesWhatItsTextGives) {
  QTemporaryDir LDir;
  const QString LText = Labelled(Plate(), QStringLiteral("\t")).join(QStringLiteral("\r\n"));
  // The same text as a spreadsheet saves it: UTF-16 with a byte-order mark.
  QStringEncoder LEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
  const QString LPath = LDir.filePath(QStringLiteral("labelled.txt"));
  QFile LFile(LPath);
  ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
  LFile.write(LEncoder(LText));
  LFile.close();
  EXPECT_EQ(PlateIntakeOfFile(LPath).Lines(), PlateIntakeOfText(LText).Lines());

  // Files that hold no plate say why, in the detector's words.
  {
    QFile LHuge(LDir.filePath(QStringLiteral("huge.txt")));
    ASSERT_TRUE(LHuge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(LHuge.resize(MaxPlateExportBytes + 1));
  }
  struct TCase {
    QString Path;
    const char* Reason;
  };
  const TCase LCases[] = {
      {ImportData(QStringLiteral("binary.bin")), "binary data"},
      {ImportData(QStringLiteral("empty.txt")), "is empty"},
      {ImportData(QStringLiteral("zip-bomb.xlsx")), "MiB"},
      {LDir.filePath(QStringLiteral("huge.txt")), "larger than 16 MiB"},
      {LDir.filePath(QStringLiteral("missing.csv")), "cannot be opened"},
      {LDir.path(), "is a folder"},
  };
  for (const TCase& LCase : LCases) {
    const TPlateIntake LIntake = PlateIntakeOfFile(LCase.Path);
    EXPECT_FALSE(LIntake.Found()) << LCase.Path.toStdString();
    EXPECT_TRUE(LIntake.Reason().contains(QString::fromUtf8(LCase.Reason)))
        << LCase.Path.toStdString() << ": " << LIntake.Reason().toStdString();
  }
  // A workbook is no text: it is read by the detector alone.
  const TPlateIntake LBook = PlateIntakeOfFile(ImportData(QStringLiteral("workbook-two-wavelengths.xlsx")));
  ASSERT_TRUE(LBook.Found());
  EXPECT_FALSE(LBook.Text);
  EXPECT_FALSE(LBook.AsPasted);
  EXPECT_EQ(LBook.Lines(), LBook.Lines(LBook.Import.DefaultIndex + 1));
}

// What the window needs of an import besides the wells: the file and its
// SHA-256, the block taken, the reader's header lines of that block's plate
// and that plate's read date.
TEST(PlateIntake, CarriesTheFileTheBlockAndTheReadersHeader) {
  const auto Grid = [](const QString& AValue) {
    QStringList LLines{QStringLiteral("\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12")};
    for (int r = 0; r < 8; ++r)
      LLines << QString(QChar(u'A' + r)) + QLatin1Char('\t') +
                    QStringList(12, AValue).join(QLatin1Char('\t'));
    return LLines;
  };
  const QByteArray LBytes = (QStringList{QStringLiteral("Reader: Model 7"), QStringLiteral("Plate: P-1"),
                                         QStringLiteral("Date: 2024-03-05"), QStringLiteral("450 nm")} +
                             Grid(QStringLiteral("0.5")) +
                             QStringList{QStringLiteral("Plate: P-2"), QStringLiteral("Date: 2024-03-06"),
                                         QStringLiteral("450 nm")} +
                             Grid(QStringLiteral("0.7")))
                                .join(QStringLiteral("\r\n"))
                                .toUtf8();
  QTemporaryDir LDir;
  const QString LPath = LDir.filePath(QStringLiteral("two plates.txt"));
  QFile LFile(LPath);
  ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
  LFile.write(LBytes);
  LFile.close();

  const TPlateIntake LIntake = PlateIntakeOfFile(LPath);
  ASSERT_EQ(LIntake.BlockCount(), 2) << LIntake.Reason().toStdString();
  EXPECT_EQ(LIntake.FileName, LPath);
  const QString LSha =
      QString::fromLatin1(QCryptographicHash::hash(LBytes, QCryptographicHash::Sha256).toHex());
  EXPECT_EQ(LIntake.Sha256(), LSha);
  EXPECT_EQ(LIntake.BlockName(), QStringLiteral("Plate P-1, 450 nm"));
  EXPECT_EQ(LIntake.BlockName(2), QStringLiteral("Plate P-2, 450 nm"));
  // Each plate's own date; the second plate keeps the file's reader line but
  // not the first plate's name.
  EXPECT_EQ(LIntake.ReadDate(), QDate(2024, 3, 5));
  EXPECT_EQ(LIntake.ReadDate(2), QDate(2024, 3, 6));
  EXPECT_EQ(LIntake.HeaderLines(2),
            (QStringList{QStringLiteral("Plate: P-2"), QStringLiteral("Date: 2024-03-06"),
                         QStringLiteral("Reader: Model 7")}));
  EXPECT_EQ(
      LIntake.AuditDetail(2),
      QStringLiteral("Imported two plates.txt (SHA-256 %1), block 2 of 2: Plate P-2, 450 nm; reader: Plate: "
                     "P-2; Date: 2024-03-06; Reader: Model 7")
          .arg(LSha));
  EXPECT_EQ(
      LIntake.AuditDetail(),
      QStringLiteral("Imported two plates.txt (SHA-256 %1), block 1 of 2: Plate P-1, 450 nm; reader: Reader: "
                     "Model 7; Plate: P-1; Date: 2024-03-05")
          .arg(LSha));
  // The clipboard's text: the same blocks, no file.
  const TPlateIntake LPasted = PlateIntakeOfText(QString::fromUtf8(LBytes));
  EXPECT_TRUE(LPasted.FileName.isEmpty());
  EXPECT_TRUE(
      LPasted.AuditDetail(2).startsWith(QStringLiteral("Pasted (SHA-256 %1), block 2 of 2").arg(LSha)))
      << LPasted.AuditDetail(2).toStdString();
}

TEST(PlateIntake, AFileWithoutAReadNear450SuggestsNothing) {
  const TPlateIntake LIntake = PlateIntakeOfFile(ImportData(QStringLiteral("real/interleaved-280-325.txt")));
  ASSERT_TRUE(LIntake.Found());
  EXPECT_TRUE(LIntake.NeedsChoice());
  EXPECT_FALSE(LIntake.AsPasted);
  EXPECT_TRUE(LIntake.Lines().isEmpty());
  EXPECT_EQ(LIntake.Summary(), LIntake.Warning());
  EXPECT_TRUE(LIntake.Warning().startsWith(QStringLiteral("No read near 450 nm")));
  // The operator's choice is taken as any block is.
  EXPECT_EQ(LIntake.Lines(2).size(), 8);
  EXPECT_EQ(LIntake.BlockName(2), QStringLiteral("Plate 1, 325 nm"));
}
