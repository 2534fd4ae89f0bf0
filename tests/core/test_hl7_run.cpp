// A calculated run as the result messages carry it: the texts the result
// view shows, the run's QC verdict, and a digest that does not depend on the
// program's language.
#include "core/results/hl7_run.h"
#include "core/results/results.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Keeps the pasted plate and both calculators together because Run() reads all three after the
// constructor has filled them. The constructor's order matters: the readings and the kit's layout
// go in first, then the run properties, and the analysis comes last so that it works on the
// finished data.
struct TAnalysed {
  TRawdataContainer Data;
  TStdCalc Std;
  TMtrlCalculator Mtrl;

  // With AProperties false the run number, date, kit batch and operator are never set, which gives
  // the refusal test a run without a number.
  TAnalysed(const QStringList& ALines, TCriteriaMaterial AKit, bool AProperties = true) {
    Data.Paste(ALines);
    Data.AssignDefault(AKit);
    if (AProperties)
      SetRunProperties(Data, 2026, 12, 1, QStringLiteral("R-2612"), QStringLiteral("K7731"),
                       QStringLiteral("J. Park"));
    RunAnalysis(Data, Std, Mtrl);
  }
  // The analysis time is fixed, so repeated runs do not differ by the clock.
  THl7Run Run() const { return Hl7RunOf(Data, Std, Mtrl, QDateTime(QDate(2026, 12, 1), QTime(10, 0))); }
};

}  // namespace

TEST(Hl7Run, CarriesTheTextsTheResultViewShows) {
  TFormatScope LFmt;
  // Subject 1's Nil without a reading: the view shows the well's text, the
  // message says "no reading".
  QStringList LTwo = ReadPlate(QStringLiteral("plate_2tube.txt"));
  // Swaps only the text before the first tab and keeps the tab and the other wells: "0.05\t0.9"
  // would become "N/S\t0.9".
  LTwo[0] = QStringLiteral("N/S") + LTwo[0].mid(LTwo[0].indexOf(QLatin1Char('\t')));
  struct TCase {
    const char* Name;
    QStringList Lines;
    TCriteriaMaterial Kit;
    // The expected count shows that the missing reading really reached a subject; without it the
    // N/S branch below could go unused and the test still pass.
    int NilsWithoutReading;
  };
  const TCase LCases[] = {
      {"two tubes", LTwo, cmNil_Antigen, 1},
      {"three tubes", ReadPlate(QStringLiteral("plate_3tube.txt")), cmNil_Antigen_Mitogen, 0}};
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const TAnalysed LAnalysed(LCase.Lines, LCase.Kit);
    const THl7Run LRun = LAnalysed.Run();
    EXPECT_TRUE(LRun.QcValid);
    EXPECT_EQ(LRun.QcVerdict, QStringLiteral("Valid"));
    EXPECT_EQ(LRun.RunNumber, QStringLiteral("R-2612"));
    EXPECT_EQ(LRun.RunDate, QDate(2026, 12, 1));
    EXPECT_EQ(LRun.KitBatch, QStringLiteral("K7731"));
    EXPECT_EQ(LRun.Operator, QStringLiteral("J. Park"));
    const TMtrlTable LTable = TMtrlTable::Build(LCase.Kit, LAnalysed.Mtrl, LAnalysed.Data.IDArray());
    // Must stop the test on a mismatch, since the loop uses one index for both the table rows and
    // the subjects.
    ASSERT_EQ(LRun.Subjects.size(), LTable.Rows.size());
    int LNilsWithoutReading = 0;
    for (int i = 0; i < LTable.Rows.size(); ++i) {
      const THl7Subject& LSubject = LRun.Subjects[i];
      const QString LNil = LTable.Cell(QStringLiteral("Nil"), i);
      EXPECT_EQ(LSubject.ID, LTable.Cell(QStringLiteral("Subject ID"), i));
      EXPECT_EQ(LSubject.Kit, LCase.Kit == cmNil_Antigen ? 2 : 3);
      // Nil is the one text compared here that may differ from the view: "N/S" in the table has to
      // be "N/A" in the run, and any other value is carried unchanged.
      EXPECT_EQ(LSubject.Nil, LNil == QLatin1String("N/S") ? QStringLiteral("N/A") : LNil);
      LNilsWithoutReading += LSubject.Nil == QLatin1String("N/A") ? 1 : 0;
      EXPECT_EQ(LSubject.TBAgNil, LTable.Cell(QStringLiteral("TB Ag-Nil"), i));
      EXPECT_EQ(LSubject.MitogenNil, LTable.Cell(QStringLiteral("Mitogen-Nil"), i));
      EXPECT_EQ(LSubject.Result, LTable.Cell(QStringLiteral("Result"), i));
      // Nobody named these subjects: a place-holder is no patient's
      // identifier. Named, every subject's message can be built from what
      // the view shows.
      EXPECT_TRUE(BuildHl7Result(LRun, i, THl7Settings(), QStringLiteral("C1"), LRun.AnalysisTime)
                      .Error.contains(QStringLiteral("place-holder")));
      // A copy, so LRun keeps its place-holders for the next pass. Only subject i gets a name, so
      // its message must build even while the others are still unnamed.
      THl7Run LNamed = LRun;
      LNamed.Subjects[i].ID = QStringLiteral("P-%1").arg(i);
      const THl7Message LMessage = BuildHl7Result(LNamed, i, THl7Settings(),
                                                  QStringLiteral("C0000000000000000001"), LRun.AnalysisTime);
      EXPECT_TRUE(LMessage.IsValid()) << LSubject.ID.toStdString() << ": " << LMessage.Error.toStdString();
    }
    EXPECT_EQ(LNilsWithoutReading, LCase.NilsWithoutReading);
  }
}

TEST(Hl7Run, IsRefusedWithoutQcOrRunNumber) {
  TFormatScope LFmt;
  // A failed plate still yields a run that carries its verdict; the refusal is a separate step,
  // taken from that run by Hl7RunRefusal.
  const TAnalysed LFailed(ReadPlate(QStringLiteral("plate_qc_fail.txt")), cmNil_Antigen);
  const THl7Run LFailedRun = LFailed.Run();
  EXPECT_FALSE(LFailedRun.QcValid);
  EXPECT_TRUE(LFailedRun.QcVerdict.startsWith(QStringLiteral("QC criteria not met: ")))
      << LFailedRun.QcVerdict.toStdString();
  EXPECT_TRUE(Hl7RunRefusal(LFailedRun).contains(QStringLiteral("failed quality control")));

  const TAnalysed LAnonymous(ReadPlate(QStringLiteral("plate_2tube.txt")), cmNil_Antigen, false);
  const THl7Run LAnonymousRun = LAnonymous.Run();
  EXPECT_TRUE(LAnonymousRun.RunNumber.isEmpty());
  EXPECT_FALSE(LAnonymousRun.RunDate.isValid());
  EXPECT_TRUE(Hl7RunRefusal(LAnonymousRun).contains(QStringLiteral("no run number")));
}

TEST(Hl7Run, TheSameResultsInAnotherLanguageAreTheSameRun) {
  // A run sent while the program spoke English is recognised when it is
  // sent again in German, where the values show decimal commas.
  QString LHash;
  // Declared outside the block because it is compared after the point format has ended.
  THl7Run LPoints;
  {
    TFormatScope LFmt(QLatin1Char('.'));
    LPoints = TAnalysed(ReadPlate(QStringLiteral("plate_2tube.txt")), cmNil_Antigen).Run();
    LHash = Hl7RunHash(LPoints);
  }
  TFormatScope LFmt(QLatin1Char(','));
  QStringList LLines = ReadPlate(QStringLiteral("plate_2tube.txt"));
  // The input has to change along with the format, so that a reading such as "0.05" arrives as
  // "0,05".
  for (QString& LLine : LLines) LLine.replace(QLatin1Char('.'), QLatin1Char(','));
  const THl7Run LCommas = TAnalysed(LLines, cmNil_Antigen).Run();
  ASSERT_EQ(LCommas.Subjects.size(), LPoints.Subjects.size());
  // Proves that the two runs really differ in their texts; otherwise equal digests would show
  // nothing. The QString copy is needed because replace() changes the string it is called on.
  EXPECT_EQ(LCommas.Subjects[1].Nil,
            QString(LPoints.Subjects[1].Nil).replace(QLatin1Char('.'), QLatin1Char(',')));
  EXPECT_EQ(Hl7RunHash(LCommas), LHash);
}
