// Every text of every report page whole, in every shipped language: the
// pages are printed as a PDF with a print log, and no line of text may leave
// the box it was laid out in or the page, or lie over another text or a
// picture.
#include "report_support.h"

#include "core/results/release.h"

#include <QMap>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

bool Printed(const QList<TPrintedText>& ATexts, const QString& AText) {
  return std::any_of(ATexts.begin(), ATexts.end(),
                     [&](const TPrintedText& t) { return t.Text.simplified() == AText; });
}

}  // namespace

TEST_F(ReportTest, EveryPageFitsItsTextsInEveryLanguage) {
  struct TCase {
    const char* Name;
    const char* Plate;
    TCriteriaMaterial Kit;
    bool LongTexts;  // a long name without blanks, a long one with, a long operator
  };
  const TCase LCases[] = {{"2tube", "plate_2tube.txt", cmNil_Antigen, false},
                          {"3tube", "plate_3tube.txt", cmNil_Antigen_Mitogen, false},
                          {"qcfail", "plate_qc_fail.txt", cmNil_Antigen, false},
                          {"long", "plate_3tube.txt", cmNil_Antigen_Mitogen, true}};
  for (const char* LCulture : {"en_US", "ko_KR", "de_DE"}) {
    SetLanguage(QString::fromLatin1(LCulture));
    for (const TCase& LCase : LCases) {
      Calculate(QString::fromLatin1(LCase.Plate), LCase.Kit,
                LCase.LongTexts ? QStringLiteral("Dr. Maria Dolores Fernandez-Castellano de la Vega")
                                : QStringLiteral("J. Park"));
      if (LCase.LongTexts) {
        // The first two subjects' names.
        const QStringList LNames = {QString(60, QLatin1Char('N')),
                                    QStringLiteral("Maria Dolores Fernandez-Castellano de la Vega 7")};
        int i = 0;
        for (const auto& [LWell, LName] : GetRawdata().MatIDArray())
          if (i < LNames.size()) GetRawdata().SetMatIDs(LWell.c, LWell.r, LNames[i++]);
        Recalculate();
      }
      // The longest release line: signed and reviewed, by long names.
      TReleaseState LRelease;
      if (LCase.LongTexts) {
        const QDateTime LAt(QDate(2026, 12, 14), QTime(9, 30), QTimeZone::utc());
        LRelease = ReviewedRelease(
            NextRelease(TReleaseState(), QStringLiteral("mfernandez"), LAt,
                        QStringLiteral("Dr. Maria Dolores Fernandez-Castellano de la Vega")),
            QStringLiteral("jkim-supervisor"), LAt.addSecs(3600), QStringLiteral("Jae-Hyun Kim-Schneider"));
      }
      GetRawdata().SetRelease(LRelease);
      for (const auto LType :
           {TReportOptions::rtGroup, TReportOptions::rtIndividual, TReportOptions::rtSingle}) {
        const TReportDocument LDocument = Document(LType, LType != TReportOptions::rtIndividual, 1);
        const QString LName = QStringLiteral("%1 %2 type %3")
                                  .arg(QLatin1String(LCulture), QLatin1String(LCase.Name))
                                  .arg(LType);
        // The individual report repeats one layout per subject: its first
        // subjects' pages stand for the rest (and the long names are theirs).
        QList<int> LPages;
        if (LType == TReportOptions::rtIndividual)
          LPages = LDocument.PagesOfSubject(0) + LDocument.PagesOfSubject(1);
        const TPrintLog LLog = PrintLog(LDocument, LPages);
        QStringList LFaults = PrintFaults(LLog);
        // A result word or a number is read at a glance: never broken.
        static const QRegularExpression LWhole(
            QStringLiteral("^(POSITIVE|NEGATIVE|INDETERMINATE|> 10|-?[0-9]+[.,][0-9]+)$"));
        for (const TPrintedText& LText : LLog.Texts)
          if (LText.Lines.size() > 1 && LWhole.match(LText.Text.trimmed()).hasMatch())
            LFaults << QStringLiteral("page %1: \"%2\" is broken over %3 lines")
                           .arg(LText.Page + 1)
                           .arg(LText.Text)
                           .arg(LText.Lines.size());
        EXPECT_TRUE(LFaults.isEmpty()) << LName.toStdString() << ":\n"
                                       << LFaults.join(QLatin1Char('\n')).toStdString();
        ShotPages(
            LDocument,
            QStringLiteral("fit-%1-%2-%3").arg(QLatin1String(LCase.Name), QLatin1String(LCulture)).arg(LType),
            LPages);
      }
    }
  }
}

TEST_F(ReportTest, TheResultsHeaderHeadsEveryPageOfTheResults) {
  // Forty-three subjects run over two pages.
  Calculate(QStringLiteral("plate_2tube.txt"), cmNil_Antigen);
  const TReportDocument LDocument = Document(TReportOptions::rtGroup, false);
  const QList<TPrintedText> LTexts = PrintLog(LDocument).Texts;
  QMap<int, qreal> LFirstRow, LHeader;
  for (const TPrintedText& LText : LTexts) {
    const qreal y = LText.Lines.constFirst().top();
    if (LText.Text == QLatin1String("TB Ag-Nil") && !LHeader.contains(LText.Page)) LHeader[LText.Page] = y;
    for (const TReportSubject& LSubject : LDocument.Data().Subjects)
      if (LText.Text == LSubject.SubjectID && !LFirstRow.contains(LText.Page)) LFirstRow[LText.Page] = y;
  }
  EXPECT_GE(LFirstRow.size(), 2);
  for (auto LIt = LFirstRow.cbegin(); LIt != LFirstRow.cend(); ++LIt) {
    ASSERT_TRUE(LHeader.contains(LIt.key())) << "page " << LIt.key() + 1;
    EXPECT_LT(LHeader[LIt.key()], LIt.value()) << "page " << LIt.key() + 1;
  }
}

TEST_F(ReportTest, TheLegendNamesResultsAsTheResultColumnPrintsThem) {
  struct TCase {
    const char* Culture;
    const char* Positive;  // the legend's cell
    const char* Negative;
    bool EnglishNote;  // the notes say what stays English
  };
  const TCase LCases[] = {{"en_US", "POSITIVE", "NEGATIVE", false},
                          {"ko_KR", "POSITIVE (\uC591\uC131)", "NEGATIVE (\uC74C\uC131)", true},
                          {"de_DE", "POSITIVE (Positiv)", "NEGATIVE (Negativ)", true}};
  for (const TCase& LCase : LCases) {
    SetLanguage(QString::fromLatin1(LCase.Culture));
    Calculate(QStringLiteral("plate_3tube.txt"), cmNil_Antigen_Mitogen);
    const TReportDocument LDocument = Document(TReportOptions::rtSingle, false);
    const QList<TPrintedText> LTexts = PrintLog(LDocument).Texts;
    // The words are the result column's, in any language.
    EXPECT_EQ(QualitativeResultText(qrPositive), QStringLiteral("POSITIVE"));
    EXPECT_EQ(QualitativeResultText(qrNegative), QStringLiteral("NEGATIVE"));
    EXPECT_TRUE(Printed(LTexts, LDocument.Data().Subjects.value(1).Result)) << LCase.Culture;
    EXPECT_TRUE(Printed(LTexts, QString::fromUtf8(LCase.Positive))) << LCase.Culture;
    EXPECT_TRUE(Printed(LTexts, QString::fromUtf8(LCase.Negative))) << LCase.Culture;
    const bool LNote = std::any_of(LTexts.begin(), LTexts.end(), [](const TPrintedText& t) {
      return t.Text.contains(QStringLiteral("(POSITIVE, NEGATIVE, INDETERMINATE)")) &&
             t.Text.contains(QStringLiteral("(Pass, Fail)"));
    });
    EXPECT_EQ(LNote, LCase.EnglishNote) << LCase.Culture;
  }
}
