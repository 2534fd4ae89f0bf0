// The sample exports under tests/data/import (made by
// tools/make_import_fixtures.py): each one read from its file, with the
// blocks, the default and the grid it must give, or the reason it is refused.
#include "import_test_support.h"
#include "core/import/plate_detector.h"

#include <gtest/gtest.h>

namespace {

// Runs the plate detector over stored sample files and compares what it returns with tables of
// expected results. A row of the first table names a file and what a successful import reports; a
// row of the second pairs a file with the exact text of its refusal. The table rows reach the test
// bodies as parameters, and a body reads its row through GetParam(), so a new sample needs a row
// and no new code. Accepted samples also need a stored grid beside them, which is compared with
// the default block. A last test reads two example exports from another folder and checks them
// more loosely.
struct TFoundCase {
  // Also gives the name of the stored grid: "bare-tab.txt" is compared with
  // "bare-tab.txt.expected.txt".
  const char* File;
  const char* Encoding;
  const char* Labels;  // every block's label, "|"-separated, in order
  const char* Names;   // every block's plate and read, "|"-separated, in order
  int Default;         // 1-based
  // The summary can say more than the default block's label: "narrow-mixed-endings.txt" has the
  // label "Plate 1" and the summary "Plate 1, 10 columns".
  const char* Summary;
  // A null QDate() means that the import must report no date; two null dates compare equal, so the
  // same check serves both cases.
  QDate ReadDate;
  bool DecimalCommas;
};

// GoogleTest finds this overload through the namespace of TFoundCase, so it must stay beside the
// type. Without it a failure would show the struct as raw bytes instead of the file name.
void PrintTo(const TFoundCase& ACase, std::ostream* AOut) {
  *AOut << ACase.File;
}

class FoundFixtureTest : public ::testing::TestWithParam<TFoundCase> {};

TEST_P(FoundFixtureTest, GivesTheExpectedBlocksAndGrid) {
  const TFoundCase& LCase = GetParam();
  const QString LFile = QString::fromLatin1(LCase.File);
  const TPlateImport LImport = DetectPlateFile(ImportData(LFile));
  // Stops here on a refusal, with the detector's reason in the output, because the checks below
  // would add nothing but follow-on failures.
  ASSERT_TRUE(LImport.Found()) << LImport.Reason.toStdString();
  EXPECT_TRUE(LImport.Reason.isEmpty());
  EXPECT_EQ(LImport.Encoding, QString::fromLatin1(LCase.Encoding));
  // Joining the lists lets one comparison cover the number, order and text of the blocks. A label
  // that itself held "|" would blur the borders between blocks.
  QStringList LLabels;
  QStringList LNames;
  for (const TPlateBlock& LBlock : LImport.Blocks) {
    LLabels << LBlock.Label;
    LNames << LBlock.Name();
  }
  // Decoded as UTF-8 because the expected texts hold characters outside Latin-1, such as the minus
  // sign in "450 − 630 nm" and the dash in "Sheet1 – Raw data". A plain hyphen in their place
  // would not match.
  EXPECT_EQ(LLabels.join(QLatin1Char('|')), QString::fromUtf8(LCase.Labels));
  EXPECT_EQ(LNames.join(QLatin1Char('|')), QString::fromUtf8(LCase.Names));
  // DefaultIndex counts from 0 and the table from 1: with two reads and their difference, index 2
  // is the table's 3.
  EXPECT_EQ(LImport.DefaultIndex + 1, LCase.Default);
  EXPECT_EQ(LImport.Summary(), QString::fromUtf8(LCase.Summary));
  EXPECT_EQ(LImport.ReadDate, LCase.ReadDate);
  EXPECT_EQ(LImport.DecimalCommas, LCase.DecimalCommas);

  const TPlateBlock* LDefault = LImport.Pick(0);
  // Must end the test on null, since the pointer is dereferenced from the next line on.
  ASSERT_NE(LDefault, nullptr);
  ASSERT_EQ(LDefault->Rows.size(), 8);
  // Compared with the block's own column count and not with 12, because a narrower plate is
  // accepted: "narrow-mixed-endings.txt" gives 10 columns.
  for (const QStringList& LRow : LDefault->Rows) EXPECT_EQ(LRow.size(), LDefault->ColumnCount());
  // The trim drops the stored file's final line break. It is applied to this side alone, so
  // PlateBlockText must return its text without outer blanks or line breaks.
  const QString LExpected =
      QString::fromUtf8(ReadImportData(LFile + QStringLiteral(".expected.txt"))).trimmed();
  EXPECT_EQ(PlateBlockText(*LDefault), LExpected);
}

// The cases are numbered by position, so a row put in the middle renumbers the tests after it.
// Labels and names differ where the label keeps the file's own wording: "Delta 450nm-630nm" is
// named "Plate 1, 450 − 630 nm". Computed blocks follow all the reads: in
// "two-plates-reference-first.txt" four reads come first, so the first difference, the default, is
// number 5.
INSTANTIATE_TEST_SUITE_P(
    Samples, FoundFixtureTest,
    ::testing::Values(
        TFoundCase{"bare-tab.txt", "UTF-8", "Plate 1", "Plate 1, read 1", 1, "Plate 1", QDate(), false},
        TFoundCase{"german-semicolon.csv", "Windows-1252", "Messprotokoll", "Plate 1, 450 nm", 1,
                   "Messprotokoll, 450 nm, decimal commas converted", QDate(2024, 3, 5), true},
        TFoundCase{"labelled-utf16le.txt", "UTF-16LE", "Plate 1", "Plate 1, 450 nm", 1, "Plate 1, 450 nm",
                   QDate(2024, 3, 5), false},
        TFoundCase{"two-wavelengths.csv", "UTF-8",
                   "Absorbance 450 nm|Absorbance 630 nm|Plate 1, 450 − 630 nm",
                   "Plate 1, 450 nm|Plate 1, 630 nm|Plate 1, 450 − 630 nm", 3, "Plate 1, 450 − 630 nm",
                   QDate(2024, 3, 25), false},
        TFoundCase{"corrected-delta.txt", "UTF-8", "Read 1: 450nm|Read 2: 630nm|Delta 450nm-630nm",
                   "Plate 1, 450 nm|Plate 1, 630 nm|Plate 1, 450 − 630 nm", 3, "Delta 450nm-630nm", QDate(),
                   false},
        TFoundCase{"well-list.csv", "UTF-8", "450 nm|630 nm|Plate P-0815, 450 − 630 nm",
                   "Plate P-0815, 450 nm|Plate P-0815, 630 nm|Plate P-0815, 450 − 630 nm", 3,
                   "Plate P-0815, 450 − 630 nm, decimal commas converted", QDate(2024, 3, 5), true},
        TFoundCase{"narrow-mixed-endings.txt", "UTF-8", "Plate 1", "Plate 1, read 1", 1,
                   "Plate 1, 10 columns", QDate(), false},
        TFoundCase{"excel-utf16-nobom.csv", "UTF-16LE", "Plate 1", "Plate 1, read 1", 1,
                   "Plate 1, decimal commas converted", QDate(), true},
        TFoundCase{"utf16be-header.txt", "UTF-16BE", "Plate 1", "Plate 1, read 1", 1, "Plate 1", QDate(),
                   false},
        TFoundCase{"two-plates.txt", "UTF-8", "Plate 1|Plate 2", "Plate 1, read 1|Plate 2, read 1", 1,
                   "Plate 1", QDate(2024, 3, 25), false},
        TFoundCase{"workbook-two-wavelengths.xlsx", "xlsx", "450 nm|630 nm|Plate P-0311, 450 − 630 nm",
                   "Plate P-0311, 450 nm|Plate P-0311, 630 nm|Plate P-0311, 450 − 630 nm", 3,
                   "Plate P-0311, 450 − 630 nm", QDate(2024, 3, 5), false},
        TFoundCase{"workbook-bare.xlsx", "xlsx", "Sheet1 – Raw data", "Plate 1, read 1", 1,
                   "Sheet1 – Raw data", QDate(), false},
        // The dialects of reader software, each in its structure.
        TFoundCase{"interleaved-450-630.txt", "UTF-8",
                   "Plate 1, 450 nm|Plate 1, 630 nm|Plate 1, 450 − 630 nm",
                   "Plate 1, 450 nm|Plate 1, 630 nm|Plate 1, 450 − 630 nm", 3, "Plate 1, 450 − 630 nm",
                   QDate(2024, 3, 5), false},
        TFoundCase{"line-per-read-450-630.txt", "UTF-16LE", "Plate1, 450 nm|Plate1, 630 nm|Plate1, reduced",
                   "Plate1, 450 nm|Plate1, 630 nm|Plate1, reduced", 3, "Plate1, reduced", QDate(), false},
        TFoundCase{"line-per-read-named.csv", "Windows-1252",
                   "Plate 1, 450 nm|Plate 1, 630 nm|Plate 1, 450 − 630 nm",
                   "Plate 1, 450 nm|Plate 1, 630 nm|Plate 1, 450 − 630 nm", 3,
                   "Plate 1, 450 − 630 nm, decimal commas converted", QDate(2024, 3, 5), true},
        TFoundCase{"side-by-side-450-630.csv", "UTF-8",
                   "Plate 4, 450 nm|Plate 4, 630 nm|Plate 4, 450 − 630 nm",
                   "Plate 4, 450 nm|Plate 4, 630 nm|Plate 4, 450 − 630 nm", 3, "Plate 4, 450 − 630 nm",
                   QDate(2024, 3, 5), false},
        TFoundCase{"workbook-well-column.xlsx", "xlsx",
                   "Results – OD 450|Results – OD 630|Plate P-0412, 450 − 630 nm",
                   "Plate P-0412, 450 nm|Plate P-0412, 630 nm|Plate P-0412, 450 − 630 nm", 3,
                   "Plate P-0412, 450 − 630 nm", QDate(2024, 3, 5), false},
        // Each plate's reference read is its own, even where it comes first.
        TFoundCase{
            "two-plates-reference-first.txt", "UTF-8",
            "630 nm|450 nm|630 nm|450 nm|Plate 1, 450 − 630 nm|Plate 2, 450 − 630 nm",
            "Plate 1, 630 nm|Plate 1, 450 nm|Plate 2, 630 nm|Plate 2, 450 nm|Plate 1, 450 − 630 nm|Plate 2, "
            "450 − 630 nm",
            5, "Plate 1, 450 − 630 nm", QDate(2024, 3, 5), false},
        // "Wavelength: 450/630 nm" above and "(no correction)" make no read
        // corrected: the reference is subtracted.
        TFoundCase{"dual-wavelength-header.txt", "UTF-8",
                   "450 nm (no correction)|630 nm|Plate 3, 450 − 630 nm",
                   "Plate 3, 450 nm|Plate 3, 630 nm|Plate 3, 450 − 630 nm", 3, "Plate 3, 450 − 630 nm",
                   QDate(), false},
        // Rows numbered 01-08 are labels: the wells are not shifted.
        TFoundCase{"numbered-rows.txt", "UTF-8", "Plate 1", "Plate 1, read 1", 1, "Plate 1", QDate(),
                   false}));

struct TRefusedCase {
  const char* File;
  // The whole message, file name and line numbers included, so rewording it in the detector means
  // changing it here too.
  const char* Reason;
};

// Same role as the overload for TFoundCase: a failing case is shown by its file.
void PrintTo(const TRefusedCase& ACase, std::ostream* AOut) {
  *AOut << ACase.File;
}

class RefusedFixtureTest : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(RefusedFixtureTest, SaysWhatWasLookedForAndFound) {
  const TPlateImport LImport = DetectPlateFile(ImportData(QString::fromLatin1(GetParam().File)));
  // None of these checks dereferences a block, so they all run even when one fails.
  EXPECT_FALSE(LImport.Found());
  EXPECT_TRUE(LImport.Blocks.isEmpty());
  // A refused import hands out a null pointer, so a caller has to test the result of Pick before
  // using it.
  EXPECT_EQ(LImport.Pick(0), nullptr);
  EXPECT_EQ(LImport.Reason, QString::fromUtf8(GetParam().Reason));
  // With no block to describe, the summary falls back to the reason, so code that shows the
  // summary still explains the refusal.
  EXPECT_EQ(LImport.Summary(), LImport.Reason);
}

// "No plate found" goes with a wrong count of rows, fields or columns; "No plate taken" goes with
// content of another kind, such as concentrations or a kinetic read. Column IV is the 256th, so
// the sparse workbook spans 8192 × 256 = 2,097,152 cells, just past the limit of 2,000,000.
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
                     "columns, a 384-well plate; only 96-well plates (12 columns) are read."},
        TRefusedCase{"control-char.txt",
                     "The value of well C4 on line 3 holds a control character (U+0001); the "
                     "file may be damaged, so nothing was taken from it."},
        TRefusedCase{"binary.bin",
                     "The file holds binary data (a NUL character at position 166), not a plate "
                     "reader's text export."},
        TRefusedCase{"empty.txt", "The file is empty."},
        TRefusedCase{"zip-bomb.xlsx",
                     "The workbook cannot be read: it unpacks to more than 64 MiB, more than a "
                     "reader's export holds."},
        // 8192 cells, each alone in its row in column IV: kept from column A
        // on, over two million.
        TRefusedCase{"workbook-sparse-rows.xlsx",
                     "The workbook cannot be read: its rows span more than 2000000 cells, more than a "
                     "reader's export holds."},
        // Not a 96-well absorbance endpoint read.
        TRefusedCase{
            "transposed.txt",
            "No plate found in transposed.txt: 12 rows of 8 numbers found from line 1: a plate turned on "
            "its side (transposed) is not read; a plate has 8 rows of up to 12."},
        TRefusedCase{
            "concentrations.txt",
            "No plate taken from concentrations.txt: the grid from line 4 is labelled “Concentration "
            "(IU/mL)”: results the reader software computed, not readings."},
        TRefusedCase{"counts.txt",
                     "No plate taken from counts.txt: the block from line 3 holds readings up to 969498, far "
                     "above any optical density: not an absorbance read."},
        TRefusedCase{"kinetic.csv",
                     "No plate taken from kinetic.csv: line 1 describes a kinetic read (“Kinetic”); only "
                     "absorbance endpoint reads are taken."},
        TRefusedCase{
            "spectrum.txt",
            "No plate taken from spectrum.txt: line 1 describes a spectral read (“Absorbance spectrum "
            "400-700 nm”); only absorbance endpoint reads are taken."}));

TEST(ExampleExportTest, TheShippedExamplesImport) {
  // TAVRIX_EXAMPLES must expand to a string literal, because it is joined to "/" when compiled. A
  // refusal of the first file ends the test before the second is read.
  for (const char* LName : {"reader-export-two-wavelengths.csv", "reader-export.xlsx"}) {
    const TPlateImport LImport =
        DetectPlateFile(QStringLiteral(TAVRIX_EXAMPLES "/") + QString::fromLatin1(LName));
    ASSERT_TRUE(LImport.Found()) << LName << ": " << LImport.Reason.toStdString();
    // The block picked by default must be marked Computed; the values in its wells are not
    // compared here.
    EXPECT_TRUE(LImport.Pick(0)->Computed) << LName;
  }
}

}  // namespace
