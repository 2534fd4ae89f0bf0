// The whole calculation on real plates: the export texts byte for byte and
// the machine-readable results.
#include "core/history/run_record.h"
#include "core/results/results.h"
#include "core/services.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Holds one plate with its two calculators, so a test can run the analysis again on the same
// objects and see what is left from the run before.
class ResultsTest : public ::testing::Test {
 protected:
  TFormatScope FFmt;
  TRawdataContainer FData;
  TStdCalc FStd;
  TMtrlCalculator FMtrl;

  // The order matters: a layout can be put only on a plate with data, and the analysis reads the
  // wells as the layout has assigned them. The calculators are filled by the last call, so a test
  // that changes a well afterwards has to run the analysis again.
  void Analyse(const char* APlate, TCriteriaMaterial AKit) {
    FData.Paste(ReadPlate(QString::fromUtf8(APlate)));
    FData.AssignDefault(AKit);
    SetRunProperties(FData, 2026, 12, 1, QStringLiteral("R-2612"), QStringLiteral("K7731"), QStringLiteral("J. Park"));
    RunAnalysis(FData, FStd, FMtrl);
  }
};

// Splitting a text that ends with CR LF leaves one empty piece at the end. It is checked and
// removed, so the size of the list is the number of lines. The check cannot be an ASSERT, which
// needs a function without a return value.
QStringList Lines(const QString& AText) {
  QStringList LLines = AText.split(QStringLiteral("\r\n"));
  EXPECT_TRUE(LLines.last().isEmpty());  // every line ends with CR LF
  LLines.removeLast();
  return LLines;
}

}  // namespace

TEST_F(ResultsTest, TwoTubePlate) {
  Analyse("plate_2tube.txt", cmNil_Antigen);
  ASSERT_TRUE(FStd.Valid()) << FStd.ErMsg().toStdString();
  EXPECT_EQ(FMtrl.M2().Count(), 43);  // subject 44 (G12, H12) holds no sample
  // Only the table of the kit in use is filled; the others stay at 0.
  EXPECT_EQ(FMtrl.M3().Count(), 0);

  const QString LStdText = StdExportText(FData, FStd);
  const QStringList LStd = Lines(LStdText);
  // Three header lines, one line of column headings and the eight plate rows. Index 4 is therefore
  // row A and index 8 is row E.
  ASSERT_EQ(LStd.size(), 12);
  EXPECT_EQ(LStd[0], QStringLiteral("Version: 1.1.5.62"));
  EXPECT_EQ(LStd[1], QStringLiteral("Operator: J. Park"));
  EXPECT_EQ(LStd[2], QStringLiteral("Kit Batch Number: K7731"));
  EXPECT_TRUE(LStd[3].contains(QStringLiteral("\t\tStd\tRaw Data (OD)\t\tMean\t% CV\tQC Result\tCorrelation Coefficient")));
  // Counted by parts: run number, date and validity, twelve wells, an empty column, the standard's
  // name, two replicates, then mean, CV and QC result. The correlation heading ends the line
  // without a tab.
  EXPECT_EQ(LStd[3].count(QLatin1Char('\t')), 3 + 12 + 1 + 1 + 2 + 3);
  EXPECT_TRUE(LStd[4].startsWith(QStringLiteral("R-2612\t01/12/2026\tYes\t0.052\t")));
  // The mean comes from both series: (2.815 + 2.745) / 2 = 2.78. The two low standards S3 and S4
  // show a mean as well but "N/A" for the CV.
  EXPECT_TRUE(LStd[4].contains(QStringLiteral("\t\tS1\t2.815\t2.745\t2.78\t")));
  EXPECT_TRUE(LStd[6].contains(QStringLiteral("\tS3\t0.398\t0.412\t0.405\tN/A\tPass\t")));
  EXPECT_TRUE(LStd[7].endsWith(QStringLiteral("\tS4\t0.041\t0.038\t0.0395\tN/A\tPass\t")));
  EXPECT_EQ(LStd[8].count(QLatin1Char('\t')), 3 + 12);  // rows E..H end after the plate
  // Four standards fill the side table of rows A to D. The rows below stop after the twelfth well,
  // with its tab still written.
  EXPECT_TRUE(LStd[8].endsWith(QLatin1Char('\t')));

  const TMtrlTable LTable = TMtrlTable::Build(cmNil_Antigen, FMtrl, FData.IDArray());
  const QStringList LMtrl = Lines(MtrlExportText(FData, FStd, LTable));
  ASSERT_EQ(LMtrl.size(), 4 + 43);
  EXPECT_EQ(LMtrl[3], QStringLiteral("Subject ID\tRun Number\tRun Date\tValid Test\tNil\tTB Ag\tTB Ag-Nil\tResult\t\t\t"));
  // Each row closes all of its eight cells with a tab. The heading line above has ten tabs, so the
  // two counts are not meant to agree for this kit.
  for (int i = 4; i < LMtrl.size(); ++i) EXPECT_EQ(LMtrl[i].count(QLatin1Char('\t')), 8) << i;

  ExpectGolden(ExportBytes(LStdText), QStringLiteral("export_std_2tube.txt"));
  ExpectGolden(ExportBytes(MtrlExportText(FData, FStd, LTable)), QStringLiteral("export_results_2tube.txt"));
  // The text is stored as UTF-16 with the low byte first, so "V" is followed by a zero byte. The
  // length 4 is given explicitly because the literal would otherwise end at the first zero.
  EXPECT_TRUE(ExportBytes(LStdText).startsWith(QByteArray("V\0e\0", 4)));  // no byte-order mark
}

// A three-tube subject has a single antigen tube, so the field for the second one stays empty. The
// stored reading is the table's display text, not a number formatted separately.
TEST_F(ResultsTest, RunRecordOfAThreeTubePlate) {
  Analyse("plate_3tube.txt", cmNil_Antigen_Mitogen);
  TRunRecord LRun = TRunRecord::FromCalculation(FData, FStd, FMtrl, QString(), false);
  EXPECT_EQ(LRun.KitKind, QStringLiteral("3"));
  EXPECT_TRUE(LRun.Subjects[0].Tb2.isEmpty());
  EXPECT_EQ(
      LRun.Subjects[0].TbAg,
      TMtrlTable::Build(cmNil_Antigen_Mitogen, FMtrl, FData.IDArray()).Cell(QStringLiteral("TB Ag"), 0));
}

TEST_F(ResultsTest, ThreeTubePlate) {
  Analyse("plate_3tube.txt", cmNil_Antigen_Mitogen);
  ASSERT_TRUE(FStd.Valid()) << FStd.ErMsg().toStdString();
  EXPECT_EQ(FMtrl.M3().Count(), 28);
  const TMtrlTable LTable = TMtrlTable::Build(cmNil_Antigen_Mitogen, FMtrl, FData.IDArray());
  const QStringList LMtrl = Lines(MtrlExportText(FData, FStd, LTable));
  EXPECT_EQ(LMtrl[3], QStringLiteral("Subject ID\tRun Number\tRun Date\tValid Test\tNil\tTB Ag\tMitogen\tTB Ag-Nil\t"
                                     "Mitogen-Nil\tResult\t"));
  for (int i = 4; i < LMtrl.size(); ++i) EXPECT_EQ(LMtrl[i].count(QLatin1Char('\t')), 10) << i;
  // Subject 3's Mitogen read "over"; subject 6's Mitogen barely responded.
  EXPECT_EQ(LTable.Cell(QStringLiteral("Mitogen"), 2), QStringLiteral("> 10"));
  EXPECT_EQ(LTable.Cell(QStringLiteral("Mitogen-Nil"), 2), QStringLiteral("> 10"));
  EXPECT_EQ(LTable.Cell(QStringLiteral("Result"), 5), QStringLiteral("INDETERMINATE"));
  // An unknown heading or a row past the end gives an empty text and no exception.
  EXPECT_EQ(LTable.Cell(QStringLiteral("Nope"), 0), QString());
  EXPECT_EQ(LTable.Cell(QStringLiteral("Result"), 99), QString());

  const QStringList LStd = Lines(StdExportText(FData, FStd));
  // Three tabs stand between the two headings here, one for each series; the two-tube plate has
  // two.
  EXPECT_TRUE(LStd[3].contains(QStringLiteral("\t\tStd\tRaw Data (OD)\t\t\tMean")));
  ExpectGolden(ExportBytes(StdExportText(FData, FStd)), QStringLiteral("export_std_3tube.txt"));
  ExpectGolden(ExportBytes(MtrlExportText(FData, FStd, LTable)), QStringLiteral("export_results_3tube.txt"));
}

// Four tubes: both antigen differences in the table, the export and the
// JSON; the subjects of tests/data/plate_4tube.txt were chosen for the rules.
TEST_F(ResultsTest, FourTubePlate) {
  Analyse("plate_4tube.txt", cmNil_TB1_TB2_Mitogen);
  ASSERT_TRUE(FStd.Valid()) << FStd.ErMsg().toStdString();
  EXPECT_EQ(FMtrl.M4().Count(), 22);
  // Counts cannot be negative, so a sum of 0 proves that both tables are empty.
  EXPECT_EQ(FMtrl.M2().Count() + FMtrl.M3().Count(), 0);
  EXPECT_EQ(DefaultExportKind(FMtrl), cmNil_TB1_TB2_Mitogen);
  const TMtrlTable LTable = TMtrlTable::Build(cmNil_TB1_TB2_Mitogen, FMtrl, FData.IDArray());
  // The readings come first in tube order, followed by the differences. The export takes over this
  // order and puts the run number, date and validity after the subject.
  EXPECT_EQ(
      LTable.Headers,
      (QStringList{QStringLiteral("Subject ID"), QStringLiteral("Nil"), QStringLiteral("TB1"),
                   QStringLiteral("TB2"), QStringLiteral("Mitogen"), QStringLiteral("TB1-Nil"),
                   QStringLiteral("TB2-Nil"), QStringLiteral("Mitogen-Nil"), QStringLiteral("Result")}));
  struct TCase {
    int Row;
    const char* Result;
    const char* Why;
  };
  // One antigen tube is enough for a positive, even if the other cannot be read. A negative needs
  // both to be low, so an unreadable TB1 beside a low TB2 stays indeterminate. Rows count from 0:
  // row 5 is subject 6.
  const TCase LCases[] = {
      {0, "NEGATIVE", "both antigen tubes low, Mitogen responds"},
      {1, "POSITIVE", "TB1 makes it"},
      {2, "POSITIVE", "TB2 alone makes it"},
      {3, "INDETERMINATE", "no Mitogen response"},
      {4, "INDETERMINATE", "Nil above 8"},
      {5, "POSITIVE", "TB2 unreadable, TB1 makes it"},
      {6, "INDETERMINATE", "TB1 unreadable, TB2 low"},
  };
  for (const TCase& LCase : LCases)
    EXPECT_EQ(LTable.Cell(QStringLiteral("Result"), LCase.Row), QString::fromUtf8(LCase.Result)) << LCase.Why;
  // An unreadable tube keeps "N/S" as its reading, while the difference built on it turns to
  // "N/A".
  EXPECT_EQ(LTable.Cell(QStringLiteral("TB2"), 5), QStringLiteral("N/S"));
  EXPECT_EQ(LTable.Cell(QStringLiteral("TB2-Nil"), 5), QStringLiteral("N/A"));
  EXPECT_EQ(LTable.Cell(QStringLiteral("Mitogen-Nil"), 2), QStringLiteral("> 10"));

  const QStringList LMtrl = Lines(MtrlExportText(FData, FStd, LTable));
  EXPECT_EQ(LMtrl[3], QStringLiteral("Subject ID\tRun Number\tRun Date\tValid Test\tNil\tTB1\tTB2\tMitogen\t"
                                     "TB1-Nil\tTB2-Nil\tMitogen-Nil\tResult\t"));
  for (int i = 4; i < LMtrl.size(); ++i) EXPECT_EQ(LMtrl[i].count(QLatin1Char('\t')), 12) << i;
  ExpectGolden(ExportBytes(MtrlExportText(FData, FStd, LTable)), QStringLiteral("export_results_4tube.txt"));

  const QJsonObject LRoot = QJsonDocument::fromJson(AnalysisJson(FData, FStd, FMtrl)).object();
  // Index 2 is the subject that only TB2 makes positive, so a result drawn from TB1 alone would
  // show up here.
  const QJsonObject LThird = LRoot[QStringLiteral("subjects")].toArray()[2].toObject();
  EXPECT_EQ(LThird[QStringLiteral("kit")].toInt(), 4);
  // The single-antigen field cannot hold two differences. For this kit it is null, and an object
  // with one entry per antigen tube takes its place.
  EXPECT_TRUE(LThird[QStringLiteral("tbagMinusNil")].isNull());
  const QJsonObject LAntigens = LThird[QStringLiteral("antigenMinusNil")].toObject();
  // Qt returns the keys of a JSON object in sorted order, so this proves which keys exist but not
  // the order in which they were written.
  EXPECT_EQ(LAntigens.keys(), (QStringList{QStringLiteral("TB1"), QStringLiteral("TB2")}));
  EXPECT_DOUBLE_EQ(LAntigens[QStringLiteral("TB2")].toDouble(), FMtrl.M4().DeltaAt(2, 2));
  // What the table shows as "> 10" is a plain number here, cut off at 10.
  EXPECT_EQ(LThird[QStringLiteral("mitogenMinusNil")].toDouble(), 10.0);
  const QJsonArray LTubes = LThird[QStringLiteral("tubes")].toArray();
  ASSERT_EQ(LTubes.size(), 4);
  EXPECT_EQ(LTubes[2].toObject()[QStringLiteral("tube")].toString(), QStringLiteral("TB2"));
  EXPECT_EQ(LThird[QStringLiteral("result")].toString(), QStringLiteral("POSITIVE"));

  // The run history keeps both antigen tubes.
  const TRunRecord LRun = TRunRecord::FromCalculation(FData, FStd, FMtrl, QString(), false);
  EXPECT_EQ(LRun.KitKind, QStringLiteral("4"));
  ASSERT_EQ(LRun.Subjects.size(), 22);
  const TSubjectRecord& LRecord = LRun.Subjects[2];
  EXPECT_EQ(LRecord.Kit, 4);
  // The record has no field named after TB1: the TB1 texts go into the fields that the other kits
  // use for their one antigen tube, and TB2 has fields of its own.
  EXPECT_EQ(LRecord.TbAg, LTable.Cell(QStringLiteral("TB1"), 2));
  EXPECT_EQ(LRecord.TbAgNil, LTable.Cell(QStringLiteral("TB1-Nil"), 2));
  EXPECT_EQ(LRecord.Tb2, LTable.Cell(QStringLiteral("TB2"), 2));
  EXPECT_EQ(LRecord.Tb2Nil, QStringLiteral("1.05"));
  EXPECT_EQ(LRecord.MitogenNil, QStringLiteral("> 10"));
}

// The table is built by hand to fix the cell texts; the analysis is still needed for the run
// number, date and validity. Only the Nil is turned back into a number: "1.20" becomes "1.2" and
// "> 10" becomes "10", while the antigen's "0.10" keeps its zero. A Nil of "N/S" stays as it is.
TEST_F(ResultsTest, ExportReadsTheNilBackAsANumber) {
  Analyse("plate_2tube.txt", cmNil_Antigen);
  TMtrlTable LTable;
  LTable.Kind = cmNil_Antigen;
  LTable.Headers = TMtrlTable::HeadersOf(cmNil_Antigen);
  LTable.Rows << TMtrlRow{0, {QStringLiteral("A"), QStringLiteral("1.20"), QStringLiteral("0.10"), QStringLiteral("-1.10"), QStringLiteral("NEGATIVE")}, qrNegative}
              << TMtrlRow{1, {QStringLiteral("B"), QStringLiteral("> 10"), QStringLiteral("> 10"), QStringLiteral("N/A"), QStringLiteral("INDETERMINATE")}, qrIndeterminate}
              << TMtrlRow{2, {QStringLiteral("C"), QStringLiteral("N/S"), QStringLiteral("0.10"), QStringLiteral("N/A"), QStringLiteral("INDETERMINATE")}, qrIndeterminate};
  const QStringList LLines = Lines(MtrlExportText(FData, FStd, LTable));
  EXPECT_EQ(LLines[4], QStringLiteral("A\tR-2612\t01/12/2026\tYes\t1.2\t0.10\t-1.10\tNEGATIVE\t"));
  EXPECT_TRUE(LLines[5].startsWith(QStringLiteral("B\tR-2612\t01/12/2026\tYes\t10\t")));
  EXPECT_TRUE(LLines[6].startsWith(QStringLiteral("C\tR-2612\t01/12/2026\tYes\tN/S\t")));
}

// A text that a spreadsheet would run as a formula -- a subject ID, the run
// number, a well's text -- starts with a single quote in both exports; a
// number, a negative OD among them, stays a number, and a text inside a
// header line is left as typed.
TEST_F(ResultsTest, NoCellStartsAFormula) {
  FData.Paste(ReadPlate(QStringLiteral("plate_2tube.txt")));
  FData.SetMatValues(0, 4, QStringLiteral("@SUM(1+1)"));
  FData.SetMatValues(1, 4, QStringLiteral("-0.010"));
  FData.AssignDefault(cmNil_Antigen);
  // Set after the layout, because assigning a layout gives the subjects their default names. The
  // ID is set through the well A1 and applies to its whole subject.
  FData.SetMatIDs(0, 0, QStringLiteral("=HYPERLINK(\"http://x.example\",\"open\")"));
  SetRunProperties(FData, 2026, 12, 1, QStringLiteral("+1+cmd|' /C calc'!A0"), QStringLiteral("-K7"),
                   QStringLiteral("@op"));
  RunAnalysis(FData, FStd, FMtrl);
  const QStringList LStd = Lines(StdExportText(FData, FStd));
  // The cell begins with the label, not with the typed text, so no quote is added here. The same
  // holds for the batch number.
  EXPECT_EQ(LStd[1], QStringLiteral("Operator: @op"));
  EXPECT_EQ(LStd[2], QStringLiteral("Kit Batch Number: -K7"));
  EXPECT_TRUE(LStd[8].startsWith(QStringLiteral("'+1+cmd|' /C calc'!A0\t01/12/2026\t")));
  // Both texts begin with a character that can open a formula, but "-0.010" is a number and must
  // come out without a quote.
  EXPECT_TRUE(LStd[8].contains(QStringLiteral("\t'@SUM(1+1)\t-0.010\t"))) << LStd[8].toStdString();
  const TMtrlTable LTable = TMtrlTable::Build(cmNil_Antigen, FMtrl, FData.IDArray());
  const QStringList LMtrl = Lines(MtrlExportText(FData, FStd, LTable));
  EXPECT_TRUE(LMtrl[4].startsWith(QStringLiteral("'=HYPERLINK(\"http://x.example\",\"open\")\t'+1+cmd|' /C calc'!A0\t")))
      << LMtrl[4].toStdString();
  // The quote is decided cell by cell: the default name "ID 2" stays bare while the run number in
  // the same line gets one.
  EXPECT_TRUE(LMtrl[5].startsWith(QStringLiteral("ID 2\t'+1+cmd")));
}

// Failed quality control is not the same as a missing curve. The concentrations of all 43 subjects
// are still calculated, and the failure shows in the "No" of the validity column and in the QC
// result.
TEST_F(ResultsTest, FailedQcStillReportsEverything) {
  Analyse("plate_qc_fail.txt", cmNil_Antigen);
  EXPECT_FALSE(FStd.Valid());
  EXPECT_TRUE(FStd.ErCode().Contains(TStdCalc::ceS1CvHigh));
  EXPECT_EQ(FMtrl.M2().Count(), 43);
  const QStringList LStd = Lines(StdExportText(FData, FStd));
  EXPECT_TRUE(LStd[4].startsWith(QStringLiteral("R-2612\t01/12/2026\tNo\t")));
  EXPECT_TRUE(LStd[4].contains(QStringLiteral("\tFail\t")));
}

TEST_F(ResultsTest, UncalculableRunWritesNoNumbersItDoesNotHave) {
  FData.Paste(ReadPlate(QStringLiteral("plate_2tube.txt")));
  // Column index 6 and row index 2 are well C7. The text is set before the layout and stays in
  // place when the well becomes a standard.
  FData.SetMatValues(6, 2, QStringLiteral("N/S"));  // S3 of the second series
  FData.AssignDefault(cmNil_Antigen);
  RunAnalysis(FData, FStd, FMtrl);
  EXPECT_FALSE(FStd.Valid());
  EXPECT_EQ(FMtrl.Count(), 0);  // no curve: no concentrations
  const QString LText = StdExportText(FData, FStd);
  // A missing number must not reach the export as the text of a NaN or an infinity.
  EXPECT_FALSE(LText.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
  EXPECT_FALSE(LText.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
  const QJsonObject LJson = QJsonDocument::fromJson(AnalysisJson(FData, FStd, FMtrl)).object();
  EXPECT_FALSE(LJson[QStringLiteral("valid")].toBool());
  // The message counts the series from 1, while the array below counts from 0: standard index 2
  // and reading index 1 are the same well.
  EXPECT_TRUE(LJson[QStringLiteral("invalidReason")].toString().contains(QStringLiteral("S3 of standard series 2")));
  EXPECT_TRUE(LJson[QStringLiteral("standards")].toArray()[2].toObject()[QStringLiteral("ods")].toArray()[1].isNull());
}

TEST_F(ResultsTest, JsonForALaboratorySystem) {
  Analyse("plate_2tube.txt", cmNil_Antigen);
  const QJsonObject LJson = QJsonDocument::fromJson(AnalysisJson(FData, FStd, FMtrl)).object();
  EXPECT_EQ(LJson[QStringLiteral("version")].toString(), QStringLiteral("1.1.5.62"));
  EXPECT_TRUE(LJson[QStringLiteral("valid")].toBool());
  EXPECT_TRUE(LJson[QStringLiteral("failedCriteria")].toArray().isEmpty());
  const QJsonArray LStds = LJson[QStringLiteral("standards")].toArray();
  ASSERT_EQ(LStds.size(), 4);
  EXPECT_EQ(LStds[0].toObject()[QStringLiteral("conc")].toDouble(), 4.0);
  // S4 has no concentration to report. JSON null stands for a missing number here, as it does for
  // the CV of S3, which the text export prints as "N/A".
  EXPECT_TRUE(LStds[3].toObject()[QStringLiteral("conc")].isNull());
  EXPECT_EQ(LStds[0].toObject()[QStringLiteral("ods")].toArray()[1].toDouble(), 2.745);
  EXPECT_TRUE(LStds[2].toObject()[QStringLiteral("cv")].isNull());
  EXPECT_EQ(LStds[1].toObject()[QStringLiteral("qc")].toString(), QStringLiteral("Pass"));
  // Compared for exact equality, so the JSON has to carry the number at full precision and not as
  // rounded for display.
  EXPECT_EQ(LJson[QStringLiteral("conversion")].toObject()[QStringLiteral("slope")].toDouble(), FStd.Formula().bX1());
  EXPECT_EQ(LJson[QStringLiteral("curve")].toObject()[QStringLiteral("r")].toDouble(), FStd.ChartFormula().CorrelCoef());

  const QJsonArray LSubjects = LJson[QStringLiteral("subjects")].toArray();
  // The 44th subject holds no sample and is left out altogether; it does not appear as an entry
  // with nulls.
  ASSERT_EQ(LSubjects.size(), 43);
  const QJsonObject LFirst = LSubjects[0].toObject();
  EXPECT_EQ(LFirst[QStringLiteral("id")].toString(), QStringLiteral("ID 1"));
  EXPECT_EQ(LFirst[QStringLiteral("kit")].toInt(), 2);
  EXPECT_EQ(LFirst[QStringLiteral("wells")].toArray(), (QJsonArray{QStringLiteral("A1"), QStringLiteral("B1")}));
  const QJsonArray LTubes = LFirst[QStringLiteral("tubes")].toArray();
  EXPECT_EQ(LTubes[1].toObject()[QStringLiteral("tube")].toString(), QStringLiteral("TB Ag"));
  // Each tube gives its reading twice: as the text of the well and as a number. For a reading such
  // as "OVER" the number is null and the text alone tells what was measured.
  EXPECT_EQ(LTubes[1].toObject()[QStringLiteral("text")].toString(), QStringLiteral("0.873"));
  EXPECT_EQ(LTubes[1].toObject()[QStringLiteral("od")].toDouble(), 0.873);
  EXPECT_EQ(LTubes[1].toObject()[QStringLiteral("iuml")].toDouble(), FMtrl.M2().GetSrcs(mTBAg, 0).FIuml);
  EXPECT_EQ(LFirst[QStringLiteral("result")].toString(), QStringLiteral("POSITIVE"));
  EXPECT_TRUE(LFirst[QStringLiteral("mitogenMinusNil")].isNull());
  // Subject 34 (J1..J2 holds TB Ag "OVER" in J2 of the two-tube layout).
  bool LFoundOver = false;
  // Searches by the text of the antigen tube, so the check does not depend on the subject's
  // position in the list. The difference still counts as 10.0 although the optical density is
  // null.
  for (const QJsonValue& LValue : LSubjects) {
    const QJsonObject LSubject = LValue.toObject();
    if (LSubject[QStringLiteral("tubes")].toArray()[1].toObject()[QStringLiteral("text")].toString() == QStringLiteral("OVER")) {
      LFoundOver = true;
      EXPECT_TRUE(LSubject[QStringLiteral("tubes")].toArray()[1].toObject()[QStringLiteral("od")].isNull());
      EXPECT_EQ(LSubject[QStringLiteral("tbagMinusNil")].toDouble(), 10.0);
    }
  }
  // Without this line the test would also pass on a plate with no such reading, since the checks
  // in the loop would never run.
  EXPECT_TRUE(LFoundOver);
}

// Without an argument the version is that of the running program, here the test executable, so
// asking by its own path must give the same. A file without a version and a path that does not
// exist both give an empty text.
TEST(Version, ProgramAndOtherFiles) {
  EXPECT_EQ(GetExeFileVersion(), QStringLiteral("1.1.5.62"));
  EXPECT_EQ(GetExeFileVersion(QCoreApplication::applicationFilePath()), QStringLiteral("1.1.5.62"));
  EXPECT_EQ(GetExeFileVersion(QStringLiteral(TAVRIX_TEST_DATA "/plate_2tube.txt")), QString());
  EXPECT_EQ(GetExeFileVersion(QStringLiteral("/nonexistent/file")), QString());
}

TEST_F(ResultsTest, AnEarlierCurveIsNeverReused) {
  Analyse("plate_2tube.txt", cmNil_Antigen);
  // Makes sure that a curve exists first; otherwise its absence after the second run would prove
  // nothing.
  ASSERT_TRUE(FStd.HasCurve());
  // The same calculators on a plate whose standards cannot be evaluated.
  FData.SetMatValues(5, 1, QStringLiteral("N/S"));
  // The changed well F1's neighbour in the layout is irrelevant: the layout stays as it was and
  // only the S2 reading of series 1 is lost, so the second run has to clear the curve, the
  // concentrations and the intercept text left by the first.
  RunAnalysis(FData, FStd, FMtrl);
  EXPECT_FALSE(FStd.HasCurve());
  EXPECT_EQ(FMtrl.Count(), 0);
  EXPECT_TRUE(TStdTable::Build(FStd).Intercept.isEmpty());
}
