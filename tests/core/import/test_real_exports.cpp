// Exports written by real plate-reader software (tests/data/import/real,
// copied unchanged, their licence beside them): each read as a person reads
// it -- every read of every plate a block of its own, each well from where
// the file puts it -- or refused with one line saying why.
#include "core/import/plate_detector.h"
#include "import_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <vector>

namespace {

TPlateImport DetectReal(const char* AFile) {
  return DetectPlateFile(ImportData(QStringLiteral("real/") + QString::fromLatin1(AFile)));
}

// A well's value as the block holds it.
QString WellOf(const TPlateBlock& ABlock, const char* AWell) {
  const QString LWell = QString::fromLatin1(AWell);
  const int LRow = LWell[0].unicode() - u'A';
  const int LColumn = LWell.mid(1).toInt() - 1;
  return ABlock.Rows.value(LRow).value(LColumn, QStringLiteral("(no such well)"));
}

struct TWell {
  int Block;  // 1-based
  const char* Well;
  const char* Value;
};

struct TRealCase {
  const char* File;
  const char* Encoding;
  const char* Names;   // every block's plate and read, "|"-separated
  int Default;         // 1-based; 0: nothing suggested
  const char* Header;  // one of the default block's (else the first block's) header lines
  std::vector<TWell> Wells;
};

void PrintTo(const TRealCase& ACase, std::ostream* AOut) {
  *AOut << ACase.File;
}

class RealExportTest : public ::testing::TestWithParam<TRealCase> {};

TEST_P(RealExportTest, ReadsAsAPersonReadsIt) {
  const TRealCase& LCase = GetParam();
  const TPlateImport LImport = DetectReal(LCase.File);
  ASSERT_TRUE(LImport.Found()) << LImport.Reason.toStdString();
  EXPECT_EQ(LImport.Encoding, QString::fromLatin1(LCase.Encoding));
  QStringList LNames;
  for (const TPlateBlock& LBlock : LImport.Blocks) {
    LNames << LBlock.Name();
    // A whole 96-well plate in every block: no temperature, no read's name
    // taken as a well.
    ASSERT_EQ(LBlock.Rows.size(), 8);
    for (const QStringList& LRow : LBlock.Rows) {
      EXPECT_EQ(LRow.size(), 12) << LBlock.Name().toStdString();
      for (const QString& LValue : LRow)
        EXPECT_NE(LValue, QStringLiteral("NaN")) << LBlock.Name().toStdString();
    }
  }
  EXPECT_EQ(LNames.join(QLatin1Char('|')), QString::fromUtf8(LCase.Names));
  EXPECT_EQ(LImport.DefaultIndex + 1, LCase.Default);
  EXPECT_EQ(LImport.NoReadNear450, LCase.Default == 0);
  const TPlateBlock& LShown = LImport.HasDefault() ? *LImport.Pick(0) : LImport.Blocks.first();
  EXPECT_TRUE(LShown.HeaderLines().contains(QString::fromUtf8(LCase.Header)))
      << LShown.HeaderLines().join(QStringLiteral(" / ")).toStdString();
  for (const TWell& LWell : LCase.Wells) {
    ASSERT_LE(LWell.Block, LImport.Blocks.size());
    EXPECT_EQ(WellOf(LImport.Blocks[LWell.Block - 1], LWell.Well), QString::fromLatin1(LWell.Value))
        << "block " << LWell.Block << ", well " << LWell.Well;
  }
}

const TRealCase RealCases[] = {
    // A labelled grid, the read's name after column 12 on every row, the
    // reader's over-range and missed markers.
    TRealCase{"labelled-read-name-450.txt",
              "UTF-8",
              "Plate 1, abs450:450",
              1,
              "Time: 5:27:15 PM",
              {{1, "A1", "2.100"},
               {1, "A8", "over"},
               {1, "H1", "over"},
               {1, "D12", "N/S"},
               {1, "H8", "N/S"},
               {1, "H12", "2.500"}}},
    // Two reads interleaved: each row letter, then a line per read, the
    // wavelength after column 12; row B names 325 nm first.
    TRealCase{"interleaved-280-325.txt",
              "UTF-8",
              "Plate 1, 280 nm|Plate 1, 325 nm",
              0,
              "Plate Number: Plate 1",
              {{1, "A1", "1.8012"},
               {2, "A1", "0.9066"},
               {1, "B1", "1.0033"},
               {2, "B1", "1.6629"},
               {1, "B10", "2.0605"},
               {2, "B12", "0.0522"},
               {1, "H12", "0.0517"},
               {2, "H12", "0.0407"}}},
    // Two plates' sections, UTF-16: under a header naming the wells after
    // a temperature column, one line per read; the reduced read after it
    // repeats the 450 nm read to more digits, so each plate is one read.
    TRealCase{"line-per-read-2-plates-utf16.txt",
              "UTF-16LE",
              "Plate01, 450 nm|Plate02, 450 nm",
              1,
              "Wavelengths: 450 nm",
              {{1, "A1", "3.41797666666667"},
               {1, "B1", "1.13885666666667"},
               {1, "E7", "2.82602372166667"},
               {1, "H12", "2.68254658466667"},
               {2, "A1", "3.43082333333333"},
               {2, "E7", "1.32027485233333"},
               {2, "H12", "1.79018796133333"}}},
    // 450 nm and 650 nm side by side in one grid after a temperature
    // column; the results the software computed below it are no plate.
    TRealCase{"side-by-side-450-650.txt",
              "UTF-8",
              "Plate01, 450 nm|Plate01, 650 nm|Plate01, 450 − 650 nm",
              3,
              "Read: Endpoint, Absorbance, Raw",
              {{1, "A1", "0.4011"},
               {1, "E5", "0.465"},
               {1, "H12", "0.1104"},
               {2, "A1", "0.0394"},
               {2, "E5", "0.037"},
               {2, "H12", "0.0369"},
               {3, "A1", "0.3617"},
               {3, "E5", "0.428"},
               {3, "H12", "0.0735"}}}};

INSTANTIATE_TEST_SUITE_P(Files, RealExportTest, ::testing::ValuesIn(RealCases));

TEST(RealExportTest, TheSideBySideReadsAreTheWholeGrid) {
  // Before, only the first 12 columns were taken: the 650 nm read was lost
  // and the plate analysed without its reference.
  const TPlateImport LImport = DetectReal("side-by-side-450-650.txt");
  ASSERT_EQ(LImport.Blocks.size(), 3);
  EXPECT_EQ(LImport.Blocks[0].Wavelength, 450);
  EXPECT_EQ(LImport.Blocks[1].Wavelength, 650);
  EXPECT_EQ(LImport.Blocks[2].ComputedFrom, qMakePair(1, 2));
  EXPECT_TRUE(LImport.Notes.isEmpty()) << LImport.Notes.join(QLatin1Char('\n')).toStdString();
}

TEST(RealExportTest, AReducedReadThatRepeatsTheReadIsSaidOnce) {
  const TPlateImport LImport = DetectReal("line-per-read-2-plates-utf16.txt");
  EXPECT_EQ(
      LImport.Notes,
      (QStringList{QStringLiteral("the reduced read of Plate01 from line 7 repeats its 450 nm read"),
                   QStringLiteral("the reduced read of Plate02 from line 14 repeats its 450 nm read")}));
}

TEST(RealExportTest, NoReadNear450IsSaidBeforeAnythingIsTaken) {
  const TPlateImport LImport = DetectReal("interleaved-280-325.txt");
  EXPECT_EQ(LImport.Pick(0), nullptr);
  EXPECT_EQ(LImport.Warning(),
            QStringLiteral("No read near 450 nm: the file's reads are at 280 nm, 325 nm. Take "
                           "one only if it is the read to analyse."));
  EXPECT_EQ(LImport.Summary(), LImport.Warning());
  EXPECT_EQ(LImport.Summary(2), QStringLiteral("Plate 1, 325 nm"));
  const QJsonObject LRoot = QJsonDocument::fromJson(PlateImportJson(LImport)).object();
  EXPECT_TRUE(LRoot.value(QStringLiteral("found")).toBool());
  EXPECT_TRUE(LRoot.value(QStringLiteral("default")).isNull());
  EXPECT_EQ(LRoot.value(QStringLiteral("warning")).toString(), LImport.Warning());
}

struct TRefusedReal {
  const char* File;
  const char* Reason;
};

void PrintTo(const TRefusedReal& ACase, std::ostream* AOut) {
  *AOut << ACase.File;
}

class RefusedRealExportTest : public ::testing::TestWithParam<TRefusedReal> {};

TEST_P(RefusedRealExportTest, SaysWhyInOneLine) {
  const TPlateImport LImport = DetectReal(GetParam().File);
  EXPECT_FALSE(LImport.Found());
  EXPECT_TRUE(LImport.Blocks.isEmpty());
  EXPECT_EQ(LImport.Reason, QString::fromUtf8(GetParam().Reason));
  EXPECT_FALSE(LImport.Reason.contains(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedRealExportTest,
    ::testing::Values(
        // Counts in the millions, three wavelengths side by side: the plate's
        // section line says fluorescence.
        TRefusedReal{
            "fluorescence-3-wavelengths.txt",
            "No plate taken from fluorescence-3-wavelengths.txt: line 2 describes a fluorescence read "
            "(“Fluorescence”), not absorbance; only absorbance endpoint reads are taken."},
        TRefusedReal{
            "absorbance-384.csv",
            "No plate found in absorbance-384.csv: the column header on line 9 numbers 24 columns, a "
            "384-well plate; only 96-well plates (12 columns) are read."}));

}  // namespace
