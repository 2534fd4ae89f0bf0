// The report's pages from the core's report values, without any widget:
// each report type for each kit, the pictures painted, PDF files, their
// names and texts.
#include "../core/test_support.h"
#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/history/audit.h"
#include "core/history/qc_trend.h"
#include "core/plate/plate.h"
#include "core/results/report_data.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "report/pictures.h"
#include "report/report_document.h"
#include "report_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What the report dialog's Save as PDF and the command do.
QStringList WritePdfFiles(const TReportDocument& ADocument, const QString& AFolder, const QString& ABase) {
  const QStringList LNames = ReportPdfFileNames(ADocument.Data(), ADocument.Options(), AFolder, ABase);
  SaveReportFiles(AFolder, LNames, ReportPdfFiles(ADocument));
  return LNames;
}

struct TPdf {
  QString Text;
  int Pages = 0;
};

TPdf Pdf(const QString& AFile) { return TPdf{PdfText(AFile), PdfPages(AFile)}; }

}  // namespace

TEST_F(ReportTest, Pictures) {
  Calculate(QStringLiteral("plate_2tube.txt"), cmNil_Antigen);
  ShotPages(Document(TReportOptions::rtGroup, true), QStringLiteral("report-group-2tube"));
  ShotPages(Document(TReportOptions::rtSingle, false, 2), QStringLiteral("report-single-2tube"));
  Calculate(QStringLiteral("plate_3tube.txt"), cmNil_Antigen_Mitogen);
  ShotPages(Document(TReportOptions::rtGroup, false), QStringLiteral("report-group-3tube"));
  ShotPages(Document(TReportOptions::rtIndividual, false), QStringLiteral("report-individual-3tube"));
  SetLanguage(QStringLiteral("ko_KR"));
  Recalculate();
  ShotPages(Document(TReportOptions::rtGroup, true), QStringLiteral("report-group-3tube-ko"));
  SetLanguage(QStringLiteral("en_US"));
}

TEST_F(ReportTest, EachTypeForEachKit) {
  struct TCase {
    const char* Plate;
    TCriteriaMaterial Kit;
    TReportOptions::TType Type;
    bool Pictures;
    int Pages;
  };
  const TCase LCases[] = {
      {"plate_2tube.txt", cmNil_Antigen, TReportOptions::rtGroup, false, 3},
      {"plate_2tube.txt", cmNil_Antigen, TReportOptions::rtGroup, true, 4},
      {"plate_2tube.txt", cmNil_Antigen, TReportOptions::rtIndividual, false, 43},
      {"plate_2tube.txt", cmNil_Antigen, TReportOptions::rtSingle, false, 1},
      {"plate_3tube.txt", cmNil_Antigen_Mitogen, TReportOptions::rtGroup, false, 2},
      {"plate_3tube.txt", cmNil_Antigen_Mitogen, TReportOptions::rtIndividual, false, 28},
      {"plate_3tube.txt", cmNil_Antigen_Mitogen, TReportOptions::rtSingle, true, 2},
      {"plate_4tube.txt", cmNil_TB1_TB2_Mitogen, TReportOptions::rtGroup, false, 2},
      {"plate_4tube.txt", cmNil_TB1_TB2_Mitogen, TReportOptions::rtSingle, false, 1},
  };
  for (const TCase& LCase : LCases) {
    Calculate(QString::fromUtf8(LCase.Plate), LCase.Kit);
    const TReportDocument LDocument = Document(LCase.Type, LCase.Pictures, 2);
    const QString LFile = ScratchPath(QStringLiteral("report.pdf"));
    WriteReportPdf(LDocument, LFile);
    const TPdf LPdf = Pdf(LFile);
    const std::string LName = std::string(LCase.Plate) + " type " + std::to_string(LCase.Type);
    EXPECT_EQ(LPdf.Pages, LCase.Pages) << LName;
    EXPECT_EQ(LDocument.PageCount(), LCase.Pages) << LName;
    const QString& t = LPdf.Text;
    // Every page's header.
    EXPECT_EQ(t.count(QStringLiteral("Tavrin Result")), LCase.Pages) << LName;
    for (const char* LText : {"Version: 1.1.5.62", "Run Date:", "01/12/2026", "(DD/MM/YYYY)", "Operator:", "J. Park", "Run Number:",
                              "R-2612", "Kit Batch Number:", "K7731", "Valid ELISA test run.", "Results (IU/mL)",
                              "Raw Data(OD)", "Intercept: ", "Slope: ", "Correlation Coefficient: ", "QC Result",
                              "Tavrin results are interpreted as follows:", "Report/Interpretation", "Interpretation of Result"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(LText))) << LName << ": " << LText;
    const bool LFour = LCase.Kit == cmNil_TB1_TB2_Mitogen;
    const bool LThree = LCase.Kit == cmNil_Antigen_Mitogen || LFour;
    EXPECT_EQ(t.contains(QStringLiteral("Mitogen-Nil")), LThree) << LName;
    // Both antigen tubes and their differences; the rule names either tube.
    for (const char* LText : {"TB1-Nil", "TB2-Nil", "TB1 or TB2 minus Nil", "TB1 - Nil or TB2 - Nil must be"})
      EXPECT_EQ(t.contains(QString::fromUtf8(LText)), LFour) << LName << ": " << LText;
    EXPECT_EQ(t.contains(QStringLiteral("TB Ag-Nil")), !LFour) << LName;
    EXPECT_EQ(t.contains(QStringLiteral("Mitogen minus Nil")), LThree) << LName;
    EXPECT_EQ(t.contains(QStringLiteral("Nil control must be \u2264 8.0 IU/mL for a subject")), !LThree) << LName;
    EXPECT_EQ(t.contains(QStringLiteral("Mitogen - Nil must be \u2265 0.5 IU/mL")), LThree) << LName;
    const bool LGroup = LCase.Type == TReportOptions::rtGroup;
    EXPECT_EQ(t.contains(QStringLiteral("Signature")), LGroup) << LName;
    EXPECT_EQ(t.contains(QRegularExpression(QStringLiteral("\\b1\\s*/\\s*%1\\b").arg(LCase.Pages))), LGroup) << LName;
    const QString LStd = TStdTable::Build(GetStdCalc()).Cells[0][1];  // S1's mean
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("S1\\s+4.00\\s+\\S+\\s+%1\\s+Pass").arg(QRegularExpression::escape(LStd)))))
        << LName;
    if (LGroup) {
      // Every subject of the page on top, with its values.
      for (const TReportSubject& LSubject : LDocument.Data().Subjects)
        EXPECT_TRUE(t.contains(LSubject.SubjectID + QLatin1Char(' '))) << LName << " " << LSubject.SubjectID.toStdString();
      EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\bA\\s+0\\.0\\d\\d\\s+")))) << LName;
    } else {
      // The subject's own wells under their tubes' heads, one head each.
      EXPECT_TRUE(t.contains(
          QRegularExpression(LFour ? QStringLiteral("Raw Data\\(OD\\)\\s+Nil\\s+TB1\\s+TB2\\s+Mitogen\\s")
                                   : QStringLiteral("Raw Data\\(OD\\)\\s+Nil\\s+Tb Ag"))))
          << LName << t.toStdString();
    }
  }
}

TEST_F(ReportTest, RawDataColumnsFollowThePlate) {
  GetRawdata().Paste(ReadPlate(QStringLiteral("plate_2tube.txt")));
  QStringList LLines = ReadPlate(QStringLiteral("plate_2tube.txt"));
  for (QString& LLine : LLines) LLine = LLine.section(QLatin1Char('\t'), 0, 9);
  GetRawdata().Paste(LLines);
  GetRawdata().AssignDefault(cmNil_Antigen);
  Recalculate();
  const QString LFile = ScratchPath(QStringLiteral("ten.pdf"));
  WriteReportPdf(Document(TReportOptions::rtGroup, false), LFile);
  const QString LText = PdfText(LFile);
  const QRegularExpressionMatch LHeads = QRegularExpression(QStringLiteral("Raw Data\\(OD\\)\\s*\\n(.*)\\n")).match(LText);
  ASSERT_TRUE(LHeads.hasMatch());
  EXPECT_EQ(LHeads.captured(1).simplified(), QStringLiteral("1 2 3 4 5 6 7 8 9 10"));
}

TEST_F(ReportTest, FileNamesStayInTheFolderAndNeverOverwrite) {
  struct TCase {
    const char* Name;
    const char* Expected;
  };
  const TCase LCases[] = {{"S01", "S01"},        {"../evil", "__evil"}, {"a/b\\c", "a_b_c"}, {"c:d*?", "c_d__"},
                          {"..", "_"},           {"", "_"},            {" .x. ", "x"},       {"<x>|\"y\"", "_x___y_"},
                          {"\u00c4rzt 7", "\u00c4rzt 7"},
                          // format characters would make a name read as another
                          {"\u202Eevil\u202Dfdp.exe", "evilfdp.exe"}, {"a\u200Bb\u2066c", "abc"}};
  for (const TCase& LCase : LCases)
    EXPECT_EQ(SafeFileNamePart(QString::fromUtf8(LCase.Name)), QString::fromUtf8(LCase.Expected)) << LCase.Name;
  EXPECT_EQ(SafeFileNamePart(QString(300, QLatin1Char('n'))), QString(80, QLatin1Char('n')));  // fits any file system

  Calculate(QStringLiteral("plate_2tube.txt"), cmNil_Antigen);
  const QStringList LNames = {QStringLiteral("S01"), QStringLiteral("S02"), QStringLiteral("../S03"),
                              QStringLiteral("a/b"), QStringLiteral("a_b")};
  for (int i = 0; i < LNames.size(); ++i) GetRawdata().SetMatIDs(i / 4, (i % 4) * 2, LNames[i]);
  // Only the subjects renamed above go into this report.
  TReportOptions LOptions;
  LOptions.Type = TReportOptions::rtIndividual;
  LOptions.WithPictures = true;
  TReportData LData = TReportData::ForReport(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), LOptions, cmNil_Antigen);
  LData.Subjects = LData.Subjects.mid(0, 5);
  const TReportDocument LDocument(LData, LOptions);
  QTemporaryDir LFolder;
  // One file per subject: "<run number> <subject name>.pdf".
  const QStringList LFirst = WritePdfFiles(LDocument, LFolder.path(), QString());
  QStringList LShort;
  for (const QString& LFile : LFirst) {
    EXPECT_EQ(QFileInfo(LFile).absolutePath(), QFileInfo(LFolder.path()).absoluteFilePath());
    LShort << QFileInfo(LFile).fileName();
  }
  EXPECT_EQ(LShort, (QStringList{QStringLiteral("R-2612 S01.pdf"), QStringLiteral("R-2612 S02.pdf"),
                                 QStringLiteral("R-2612 __S03.pdf"), QStringLiteral("R-2612 a_b.pdf"),
                                 QStringLiteral("R-2612 a_b (2).pdf")}));
  // Each file holds its subject's page and the pictures.
  const TPdf LS02 = Pdf(LFirst[1]);
  EXPECT_EQ(LS02.Pages, 2);
  EXPECT_TRUE(LS02.Text.contains(QStringLiteral("S02 ")));
  EXPECT_FALSE(LS02.Text.contains(QStringLiteral("S01 ")));
  // Saving again on the same day writes new files beside the first ones.
  const QStringList LSecond = WritePdfFiles(LDocument, LFolder.path(), QString());
  EXPECT_EQ(QFileInfo(LSecond[0]).fileName(), QStringLiteral("R-2612 S01 (2).pdf"));
  EXPECT_EQ(QDir(LFolder.path()).entryList(QDir::Files).size(), 10);
  // A folder that cannot be made is refused and nothing is written.
  EXPECT_THROW(WritePdfFiles(LDocument, LFirst[0] + QStringLiteral("/sub"), QString()), EFileError);
}

TEST_F(ReportTest, LongNamesWrapInTheirColumn) {
  Calculate(QStringLiteral("plate_2tube.txt"), cmNil_Antigen);
  // No blank to break at, so the name must wrap anywhere; and a long one
  // with blanks.
  QString LLong;
  for (int i = 0; LLong.size() < 300; ++i) LLong += QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'));
  const QString LWords = QStringLiteral("Maria Dolores Fernandez-Castellano de la Vega 7");
  GetRawdata().SetMatIDs(0, 0, LLong);
  GetRawdata().SetMatIDs(0, 2, LWords);
  for (const auto LType : {TReportOptions::rtGroup, TReportOptions::rtIndividual}) {
    const TReportDocument LDocument = Document(LType, false);
    ShotPages(LDocument, QStringLiteral("long-names-%1").arg(static_cast<int>(LType)));
    // The name stays in its own column: it wraps inside its cell, and
    // nothing lies over the values beside it.
    const QList<int> LPages = LType == TReportOptions::rtGroup ? QList<int>() : LDocument.PagesOfSubject(0);
    const QStringList LFaults = PrintFaults(PrintLog(LDocument, LPages));
    EXPECT_TRUE(LFaults.isEmpty()) << static_cast<int>(LType) << ":\n"
                                   << LFaults.join(QLatin1Char('\n')).toStdString();
    // And all of it is printed: the PDF holds every piece.
    const QString LFile = ScratchPath(QStringLiteral("long%1.pdf").arg(static_cast<int>(LType)));
    WriteReportPdf(LDocument, LFile, LPages);
    QProcess LRaw;  // text in drawing order: the wrapped lines one after another
    LRaw.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), LFile, QStringLiteral("-")});
    LRaw.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(LRaw.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s"))).contains(LLong));
  }
  EXPECT_TRUE(PdfText(ScratchPath(QStringLiteral("long0.pdf"))).contains(QStringLiteral("stellano de la Vega 7")));
}

TEST_F(ReportTest, TextsPrintAsTyped) {
  Calculate(QStringLiteral("plate_2tube.txt"), cmNil_Antigen, QStringLiteral("<b>Kim</b>"));
  GetRawdata().SetMatIDs(0, 0, QStringLiteral("<img src=x>"));
  const QString LFile = ScratchPath(QStringLiteral("typed.pdf"));
  WriteReportPdf(Document(TReportOptions::rtGroup, false), LFile);
  const QString LText = PdfText(LFile);
  EXPECT_TRUE(LText.contains(QStringLiteral("<b>Kim</b>")));
  EXPECT_TRUE(LText.contains(QStringLiteral("<img src=x>")));
  EXPECT_TRUE(PdfInfo(LFile).contains(QStringLiteral("Author:          <b>Kim</b>")));
  // The title names the run, its kit batch and its operator, apart.
  EXPECT_TRUE(
      PdfInfo(LFile).contains(QStringLiteral("Title:           R-2612 \u2013 K7731 \u2013 <b>Kim</b>")))
      << PdfInfo(LFile).toStdString();
}

// A report's file is the run's: its number and its own date in the order
// chosen (not the day it is saved), or its number and the subject.
TEST_F(ReportTest, FilesAreNamedAfterTheRun) {
  Calculate(QStringLiteral("plate_2tube.txt"), cmNil_Antigen);
  GetRawdata().SetMatIDs(0, 0, QStringLiteral("Kim/Min-ji"));
  struct TCase {
    const char* Name;
    TReportOptions::TType Type;
    const char* DateOrder;  // the order the date is shown in
    const char* RunNumber;
    const char* Stem;
  };
  const TCase LCases[] = {
      {"group, day first", TReportOptions::rtGroup, "dd/MM/yyyy", "R-2612", "R-2612 01122026"},
      {"group, year first", TReportOptions::rtGroup, "yyyy-MM-dd", "R-2612", "R-2612 20261201"},
      {"single subject", TReportOptions::rtSingle, "dd/MM/yyyy", "R-2612", "R-2612 Kim_Min-ji"},
      {"no run number", TReportOptions::rtGroup, "dd/MM/yyyy", "", "01122026"},
  };
  const QString LSaved = FormatSettings().DisplayDateFormat;
  for (const TCase& LCase : LCases) {
    FormatSettings().DisplayDateFormat = QString::fromLatin1(LCase.DateOrder);
    TGeneralInfo LInfo = GetRawdata().Properties();
    LInfo.SetRunNumber(QString::fromLatin1(LCase.RunNumber));
    GetRawdata().AssignProperties(LInfo);
    const TReportDocument LDocument = Document(LCase.Type, false);
    EXPECT_EQ(ReportPdfStem(LDocument.Data(), LDocument.Options()), QString::fromLatin1(LCase.Stem))
        << LCase.Name;
  }
  FormatSettings().DisplayDateFormat = LSaved;
  // Saved twice, never over the first.
  QTemporaryDir LFolder;
  const TReportDocument LGroup = Document(TReportOptions::rtGroup, false);
  const QStringList LFirst = WritePdfFiles(LGroup, LFolder.path(), QString());
  const QStringList LSecond = WritePdfFiles(LGroup, LFolder.path(), QString());
  ASSERT_EQ(LFirst.size(), 1);
  EXPECT_EQ(QFileInfo(LFirst[0]).fileName(), QStringLiteral("01122026.pdf"));
  EXPECT_EQ(QFileInfo(LSecond[0]).fileName(), QStringLiteral("01122026 (2).pdf"));
}

// The rules a run broke across its kit batch are printed on the group report
// under the standards, and nowhere else.
// The group report prints the trend rules the run broke, and the audit
// trail's entry it was printed after (an anchor of the trail on paper).
TEST_F(ReportTest, GroupReportPrintsTheBrokenTrendRulesAndTheTrailsEntry) {
  Calculate(QStringLiteral("plate_2tube.txt"), cmNil_Antigen);
  const QString LRule =
      QStringLiteral("Westgard 2-2s violated: S2 mean, runs R-2611 (30/11/2026), R-2612 (01/12/2026)");
  SetCurrentTrendNotes({LRule});
  SetCurrentAuditHead(
      {1234, QStringLiteral("3f9a2c8e41b07d55aa0192c4e4e8f6b1c2d3e4f5a6b7c8d9e0f1a2b3c4d5e6f7")});
  struct TCase {
    TReportOptions::TType Type;
    bool Printed;
  };
  for (const TCase& LCase : {TCase{TReportOptions::rtGroup, true}, TCase{TReportOptions::rtIndividual, false},
                             TCase{TReportOptions::rtSingle, false}}) {
    const TReportDocument LDocument = Document(LCase.Type, false);
    const QString LFile = ScratchPath(QStringLiteral("trend%1.pdf").arg(static_cast<int>(LCase.Type)));
    WriteReportPdf(LDocument, LFile);
    const QString LText = PdfText(LFile);
    EXPECT_EQ(LText.contains(QStringLiteral("QC trend across runs (Westgard rules)")), LCase.Printed)
        << LCase.Type;
    EXPECT_EQ(LText.contains(QStringLiteral("2-2s violated: S2 mean")), LCase.Printed) << LCase.Type;
    EXPECT_EQ(LText.contains(QStringLiteral("Audit trail entry:")), LCase.Printed) << LCase.Type;
    EXPECT_EQ(LText.contains(QStringLiteral("1234 \u00B7 3f9a2c8e41b0")), LCase.Printed)
        << LText.toStdString();
    if (LCase.Printed) ShotPages(LDocument, QStringLiteral("trend"));
  }
  SetCurrentTrendNotes({});
  SetCurrentAuditHead({});
  EXPECT_FALSE(PdfText([&] {
                 const QString LFile = ScratchPath(QStringLiteral("no-trend.pdf"));
                 WriteReportPdf(Document(TReportOptions::rtGroup, false), LFile);
                 return LFile;
               }())
                   .contains(QStringLiteral("QC trend across runs")));
}
