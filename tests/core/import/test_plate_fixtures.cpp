// The sample exports under tests/data/import (made by
// tools/make_import_fixtures.py): each one read from its file, with the
// blocks, the default and the grid it must give, or the reason it is refused.
#include "import_test_support.h"
#include "core/import/plate_detector.h"

#include <gtest/gtest.h>

namespace {

struct TFoundCase {
  const char* File;
  const char* Encoding;
  const char* Labels;  // every block's label, "|"-separated, in order
  int Default;         // 1-based
  const char* Summary;
  QDate ReadDate;
  bool DecimalCommas;
};

void PrintTo(const TFoundCase& ACase, std::ostream* AOut) {
  *AOut << ACase.File;
}

class FoundFixtureTest : public ::testing::TestWithParam<TFoundCase> {};

TEST_P(FoundFixtureTest, GivesTheExpectedBlocksAndGrid) {
  const TFoundCase& LCase = GetParam();
  const QString LFile = QString::fromLatin1(LCase.File);
  const TPlateImport LImport = DetectPlateFile(ImportData(LFile));
  ASSERT_TRUE(LImport.Found()) << LImport.Reason.toStdString();
  EXPECT_TRUE(LImport.Reason.isEmpty());
  EXPECT_EQ(LImport.Encoding, QString::fromLatin1(LCase.Encoding));
  QStringList LLabels;
  for (const TPlateBlock& LBlock : LImport.Blocks) LLabels << LBlock.Label;
  EXPECT_EQ(LLabels.join(QLatin1Char('|')), QString::fromUtf8(LCase.Labels));
  EXPECT_EQ(LImport.DefaultIndex + 1, LCase.Default);
  EXPECT_EQ(LImport.Summary(), QString::fromUtf8(LCase.Summary));
  EXPECT_EQ(LImport.ReadDate, LCase.ReadDate);
  EXPECT_EQ(LImport.DecimalCommas, LCase.DecimalCommas);

  const TPlateBlock* LDefault = LImport.Pick(0);
  ASSERT_NE(LDefault, nullptr);
  ASSERT_EQ(LDefault->Rows.size(), 8);
  for (const QStringList& LRow : LDefault->Rows) EXPECT_EQ(LRow.size(), LDefault->ColumnCount());
  const QString LExpected =
      QString::fromUtf8(ReadImportData(LFile + QStringLiteral(".expected.txt"))).trimmed();
  EXPECT_EQ(PlateBlockText(*LDefault), LExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, FoundFixtureTest,
    ::testing::Values(
        TFoundCase{"bare-tab.txt", "UTF-8", "Plate 1", 1, "Plate 1", QDate(), false},
        TFoundCase{"german-semicolon.csv", "Windows-1252", "Messprotokoll", 1,
                   "Messprotokoll, 450 nm, decimal commas converted", QDate(2024, 3, 5), true},
        TFoundCase{"labelled-utf16le.txt", "UTF-16LE", "Plate 1", 1, "Plate 1, 450 nm", QDate(2024, 3, 5),
                   false},
        TFoundCase{"two-wavelengths.csv", "UTF-8",
                   "Absorbance 450 nm|Absorbance 630 nm|Plate 1, 450 − 630 nm", 3, "Plate 1, 450 − 630 nm",
                   QDate(2024, 3, 25), false},
        TFoundCase{"corrected-delta.txt", "UTF-8", "Read 1: 450nm|Read 2: 630nm|Delta 450nm-630nm", 3,
                   "Delta 450nm-630nm", QDate(), false},
        TFoundCase{"well-list.csv", "UTF-8", "450 nm|630 nm|Plate P-0815, 450 − 630 nm", 3,
                   "Plate P-0815, 450 − 630 nm, decimal commas converted", QDate(2024, 3, 5), true},
        TFoundCase{"narrow-mixed-endings.txt", "UTF-8", "Plate 1", 1, "Plate 1, 10 columns", QDate(), false},
        TFoundCase{"excel-utf16-nobom.csv", "UTF-16LE", "Plate 1", 1, "Plate 1, decimal commas converted",
                   QDate(), true},
        TFoundCase{"utf16be-header.txt", "UTF-16BE", "Plate 1", 1, "Plate 1", QDate(), false},
        TFoundCase{"two-plates.txt", "UTF-8", "Plate 1|Plate 2", 1, "Plate 1", QDate(2024, 3, 25), false},
        TFoundCase{"workbook-two-wavelengths.xlsx", "xlsx", "450 nm|630 nm|Plate P-0311, 450 − 630 nm", 3,
                   "Plate P-0311, 450 − 630 nm", QDate(2024, 3, 5), false},
        TFoundCase{"workbook-bare.xlsx", "xlsx", "Sheet1 – Raw data", 1, "Sheet1 – Raw data", QDate(),
                   false}));

struct TRefusedCase {
  const char* File;
  const char* Reason;
};

void PrintTo(const TRefusedCase& ACase, std::ostream* AOut) {
  *AOut << ACase.File;
}

class RefusedFixtureTest : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(RefusedFixtureTest, SaysWhatWasLookedForAndFound) {
  const TPlateImport LImport = DetectPlateFile(ImportData(QString::fromLatin1(GetParam().File)));
  EXPECT_FALSE(LImport.Found());
  EXPECT_TRUE(LImport.Blocks.isEmpty());
  EXPECT_EQ(LImport.Pick(0), nullptr);
  EXPECT_EQ(LImport.Reason, QString::fromUtf8(GetParam().Reason));
  EXPECT_EQ(LImport.Summary(), LImport.Reason);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, RefusedFixtureTest,
    ::testing::Values(
        TRefusedCase{"seven-rows.txt",
                     "No plate found in seven-rows.txt: 7 rows of numbers found from line 3; a plate "
                     "needs 8."},
        TRefusedCase{"labelled-seven.csv",
                     "No plate found in labelled-seven.csv: 7 labelled rows (A–G) found after "
                     "the column header on line 1; a plate needs 8 (A–H)."},
        TRefusedCase{"ragged-rows.txt",
                     "No plate found in ragged-rows.txt: line 5 has 11 fields where line 1 has 12; "
                     "the 8 rows of a plate need the same number."},
        TRefusedCase{"plate-384.txt",
                     "No plate found in plate-384.txt: the column header on line 1 numbers 24 "
                     "columns; only 96-well plates (12 columns) are read."},
        TRefusedCase{"control-char.txt",
                     "The value of well C4 on line 3 holds a control character (U+0001); the "
                     "file may be damaged, so nothing was taken from it."},
        TRefusedCase{"binary.bin",
                     "The file holds binary data (a NUL character at position 166), not a plate "
                     "reader's text export."},
        TRefusedCase{"empty.txt", "The file is empty."},
        TRefusedCase{"zip-bomb.xlsx",
                     "The workbook cannot be read: it unpacks to more than 64 MiB, more than a "
                     "reader's export holds."}));

TEST(ExampleExportTest, TheShippedExamplesImport) {
  for (const char* LName : {"reader-export-two-wavelengths.csv", "reader-export.xlsx"}) {
    const TPlateImport LImport =
        DetectPlateFile(QStringLiteral(TAVRIX_EXAMPLES "/") + QString::fromLatin1(LName));
    ASSERT_TRUE(LImport.Found()) << LName << ": " << LImport.Reason.toStdString();
    EXPECT_TRUE(LImport.Pick(0)->Computed) << LName;
  }
}

}  // namespace
