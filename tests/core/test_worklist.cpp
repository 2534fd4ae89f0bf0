// Worklists: the laboratory's list of who is on the plate, and what the test
// file keeps of it.
#include "core/base/errors.h"
#include "core/base/format_settings.h"
#include "core/plate/plate.h"
#include "core/plate/worklist.h"
#include "core/results/release.h"
#include "test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

class WorklistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FData.Paste(ReadPlate(QStringLiteral("plate_2tube.txt")));
    FData.AssignDefault(cmNil_Antigen);
  }
  TFormatScope FFmt;
  TRawdataContainer FData;
};

}  // namespace

// Either key, any separator, any column order and case, quoted fields,
// columns of a laboratory system's export passed over.
TEST_F(WorklistTest, NamesSubjectsBySubjectOrWell) {
  struct TCase {
    const char* Name;
    const char* Text;
  };
  const TCase LCases[] = {
      {"by subject, commas",
       "id,subject,name,order,collected\nP-1,1,\"Park, Jina\",ORD-1,2026-12-01T08:30\nP-3,3,,,\n"},
      {"by well, tabs, other columns",
       "Ward\tWELL\tID\tOrder\tName\tCollected\nA\tA1\tP-1\tORD-1\tPark, Jina\t"
       "2026-12-01T08:30\nB\tE1\tP-3\t\t\t\n"},
      {"semicolons, a byte-order mark, CRLF",
       "\xEF\xBB\xBFsubject;id;name;order;collected\r\n1;P-1;Park, "
       "Jina;ORD-1;2026-12-01T08:30\r\n3;P-3;;;\r\n"},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TRawdataContainer LData;
    LData.LoadFromBytes(FData.SaveToBytes(true), QStringLiteral("copy.zvd"));
    ApplyWorklist(LData, ReadWorklist(WorklistText(QByteArray(LCase.Text)), LData));
    const QList<QPair<TMatPoint, QString>> LIds = LData.MatIDArray();
    EXPECT_EQ(LIds[0].second, QStringLiteral("P-1"));
    EXPECT_EQ(LIds[1].second, QStringLiteral("ID 2"));  // not on the list: as it was
    EXPECT_EQ(LIds[2].second, QStringLiteral("P-3"));
    const TSubjectInfo LInfo = LData.MatInfo(LIds[0].first.c, LIds[0].first.r);
    EXPECT_EQ(LInfo.Name, QStringLiteral("Park, Jina"));
    EXPECT_EQ(LInfo.Order, QStringLiteral("ORD-1"));
    EXPECT_EQ(LInfo.Collected, QStringLiteral("2026-12-01T08:30"));
    EXPECT_TRUE(LData.MatInfo(LIds[2].first.c, LIds[2].first.r).IsEmpty());
  }
}

// A list is taken whole or not at all, and says every problem with its line.
TEST_F(WorklistTest, RefusesAListWithAProblemAndChangesNothing) {
  struct TCase {
    const char* Name;
    const char* Text;
    const char* Says;
  };
  const TCase LCases[] = {
      {"no key column", "id,name\nP-1,Park\n", "either \"subject\""},
      {"both key columns", "id,subject,well\nP-1,1,A1\n", "either \"subject\""},
      {"no id column", "subject,name\n1,Park\n", "\"id\""},
      {"empty", "\n\n", "The list is empty"},
      {"header only", "id,subject\n", "names no subject"},
      {"subject out of range", "id,subject\nP-1,45\n",
       "Line 2: subject \"45\" is not on the plate (it has subjects 1 to 44)"},
      {"not a subject number", "id,subject\nP-1,x\n", "Line 2: subject \"x\" is not on the plate"},
      {"not a well", "id,well\nP-1,Q1\n", "Line 2: \"Q1\" is not a well"},
      {"a well inside a subject", "id,well\nP-1,B1\n", "Line 2: no subject starts in well B1"},
      {"a subject twice", "id,subject\nP-1,1\nP-2,1\n", "Line 3: subject 1 was named on line 2 already"},
      {"an ID twice", "id,subject\nP-1,1\nP-1,2\n", "Subjects 1 and 2 would both be \"P-1\""},
      {"an ID another subject keeps", "id,subject\nID 2,1\n", "Subjects 1 and 2 would both be \"ID 2\""},
      {"empty ID", "id,subject\n,1\n", "Line 2: the ID is empty"},
      {"tab inside an ID", "id;subject\nP\t1;1\n", "Line 2: the ID: it holds a tab"},
      {"bad collection time", "id,subject,collected\nP-1,1,01/12/2026\n",
       "Line 2: the collection time \"01/12/2026\" is not an ISO 8601"},
      {"open quote", "id,subject\n\"P-1,1\n", "Line 2: a quote is not closed"},
      {"not text", "id,subject\n\x01\x02\x03\x04\x00\x00", "This is no worklist"},
  };
  const QByteArray LBefore = FData.SaveToBytes(true);
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    try {
      ApplyWorklist(
          FData,
          ReadWorklist(WorklistText(QByteArray(
                           LCase.Text, qstrlen(LCase.Text) + (qstrcmp(LCase.Name, "not text") == 0 ? 2 : 0))),
                       FData));
      ADD_FAILURE() << "taken";
    } catch (const EAbstractException& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(LCase.Says))) << e.Message().toStdString();
    }
    EXPECT_EQ(FData.SaveToBytes(true), LBefore);
  }
}

// What a list told, and a release, are kept in the test file; a test
// without them is written as it always was.
TEST_F(WorklistTest, TheTestFileKeepsNamesAndRelease) {
  SetRunProperties(FData, 2026, 12, 1, QStringLiteral("R-1"), QStringLiteral("K1"),
                   QStringLiteral("J. Park"));
  const QByteArray LPlain = FData.SaveToBytes(true);
  EXPECT_FALSE(QString::fromUtf16(reinterpret_cast<const char16_t*>(LPlain.constData()), LPlain.size() / 2)
                   .contains(QStringLiteral("Release=")));
  ApplyWorklist(FData,
                ReadWorklist(QStringLiteral("id,subject,name,order,collected\nP-1,1,\"Park, Jina\",ORD-1,"
                                            "2026-12-01\n"),
                             FData));
  TReleaseState LRelease;
  LRelease.Version = 2;
  LRelease.At = QDateTime(QDate(2026, 12, 2), QTime(9, 30), QTimeZone::utc());
  LRelease.By = QStringLiteral("jpark");
  LRelease.PendingAmendment = QStringLiteral("B2 re-read");
  FData.SetRelease(LRelease);

  TRawdataContainer LLoaded;
  LLoaded.LoadFromBytes(FData.SaveToBytes(true), QStringLiteral("named.zvd"));
  EXPECT_EQ(LLoaded.Release(), LRelease);
  // A release made before releases were signed has no signer's name line;
  // a signed one keeps the printed name.
  auto LTextOf = [](const QByteArray& ABytes) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(ABytes.constData() + 2),
                              (ABytes.size() - 2) / 2);
  };
  EXPECT_FALSE(LTextOf(FData.SaveToBytes(true)).contains(QStringLiteral("SignedBy=")));
  TReleaseState LSigned = LRelease;
  LSigned.SignedName = QStringLiteral("Jina Park");
  FData.SetRelease(LSigned);
  EXPECT_TRUE(LTextOf(FData.SaveToBytes(true))
                  .contains(QStringLiteral("ReleasedBy=jpark\r\nSignedBy=Jina Park\r\n")));
  LLoaded.LoadFromBytes(FData.SaveToBytes(true), QStringLiteral("signed.zvd"));
  EXPECT_EQ(LLoaded.Release(), LSigned);
  // A reviewed release keeps its reviewer, their name and the time.
  const TReleaseState LReviewed =
      ReviewedRelease(LSigned, QStringLiteral("jkim"), LRelease.At.addSecs(3600), QStringLiteral("Jae Kim"));
  FData.SetRelease(LReviewed);
  EXPECT_TRUE(LTextOf(FData.SaveToBytes(true))
                  .contains(QStringLiteral(
                      "ReviewedAt=2026-12-02T10:30:00Z\r\nReviewedBy=jkim\r\nReviewedName=Jae Kim\r\n")));
  LLoaded.LoadFromBytes(FData.SaveToBytes(true), QStringLiteral("reviewed.zvd"));
  EXPECT_EQ(LLoaded.Release(), LReviewed);
  // Review lines that do not make a review are refused with their line.
  const QString LReviewedText = LTextOf(FData.SaveToBytes(true));
  const struct {
    QString From, To;
    const char* Problem;
  } LDamaged[] = {
      {QStringLiteral("ReviewedAt=2026-12-02T10:30:00Z"), QStringLiteral("ReviewedAt=soon"),
       "Line 16: ReviewedAt soon is not a date and time"},
      {QStringLiteral("ReviewedAt=2026-12-02T10:30:00Z\r\n"), QString(),
       "a review needs its ReviewedAt line"},
      {QStringLiteral("ReviewedBy=jkim\r\n"), QString(),
       "a review needs its release and its ReviewedBy line"},
  };
  for (const auto& LCase : LDamaged) {
    QString LText = LReviewedText;
    LText.replace(LCase.From, LCase.To);
    try {
      LLoaded.LoadFromBytes(Utf16LeBytes(LText, true), QStringLiteral("bad.zvd"));
      ADD_FAILURE() << LCase.Problem;
    } catch (const EFileError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(LCase.Problem))) << e.Message().toStdString();
    }
  }
  FData.SetRelease(LRelease);
  LLoaded.LoadFromBytes(FData.SaveToBytes(true), QStringLiteral("named.zvd"));
  const QList<TSectionCell> LSubjects = LLoaded.MtrlSections();
  for (int i = 0; i < LSubjects.size(); ++i) EXPECT_EQ(LSubjects[i].Info, FData.MtrlSections()[i].Info) << i;
  EXPECT_EQ(LSubjects.first().Info.Name, QStringLiteral("Park, Jina"));
  EXPECT_EQ(LLoaded.SaveToBytes(true), FData.SaveToBytes(true));

  // A damaged release line is refused with its line.
  const QByteArray LSaved = FData.SaveToBytes(true);
  QString LText =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(LSaved.constData() + 2), (LSaved.size() - 2) / 2);
  LText.replace(QStringLiteral("Release=2"), QStringLiteral("Release=two"));
  try {
    LLoaded.LoadFromBytes(Utf16LeBytes(LText, true), QStringLiteral("bad.zvd"));
    ADD_FAILURE();
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Line 11: Release two is not a release number")))
        << e.Message().toStdString();
  }
}

// What a release says on the report and in the trail: a signed release
// carries its signer's printed name and account, its time and its meaning;
// one made before releases were signed says who released it.
// A change's reason: a choice from the list, with words after a colon; the
// words alone for Other; nothing where there is no reason the trail can keep.
TEST(ReleaseTexts, AChangeReasonIsAChoiceAndWords) {
  const int LOther = static_cast<int>(ChangeReasonChoices().size()) - 1;
  ASSERT_EQ(ChangeReasonChoices().value(LOther), QStringLiteral("Other"));
  const struct {
    int Choice;
    const char* Details;
    const char* Reason;
  } LCases[] = {
      {0, "", "Transcription error"},
      {0, "  B3 typed   as 0.512 ", "Transcription error: B3 typed as 0.512"},
      {1, "A5-A8 were the standards", "Wrong well assignment: A5-A8 were the standards"},
      {LOther, "pipette jammed", "pipette jammed"},
      {LOther, "   ", ""},
      {-1, "words without a choice", ""},
      {LOther + 1, "", ""},
      {0, "line\x01break", ""},
  };
  for (const auto& LCase : LCases)
    EXPECT_EQ(ComposeChangeReason(LCase.Choice, QString::fromUtf8(LCase.Details)),
              QString::fromUtf8(LCase.Reason))
        << LCase.Choice << " " << LCase.Details;
}

TEST(ReleaseTexts, SayWhoSignedWhenAndWhatItMeans) {
  TReleaseState LRelease;
  EXPECT_EQ(ReleaseStateText(LRelease), QStringLiteral("Not released"));
  LRelease.Version = 1;
  LRelease.At =
      QDateTime(QDate(2026, 12, 2), QTime(9, 30), QTimeZone::utc()).toUTC();  // as a release keeps it
  LRelease.By = QStringLiteral("jpark");
  const QString LWhen = DisplayDateTime(LRelease.At.toLocalTime());
  struct TCase {
    int Version;
    const char* SignedName;
    QString State;
    QString Trail;
  };
  const TCase LCases[] = {
      {1, "", QStringLiteral("Released by jpark on ") + LWhen,
       QStringLiteral("release 1 by jpark at 2026-12-02T09:30:00Z")},
      {1, "Jina Park", QStringLiteral("Signed by Jina Park (jpark) on %1, meaning: released").arg(LWhen),
       QStringLiteral(
           "release 1 by jpark at 2026-12-02T09:30:00Z; signed by Jina Park (jpark), meaning: released")},
      {3, "Jina Park",
       QStringLiteral("Signed by Jina Park (jpark) on %1, meaning: amended (correction 2)").arg(LWhen),
       QStringLiteral(
           "release 3 by jpark at 2026-12-02T09:30:00Z (a correction); signed by Jina Park (jpark), "
           "meaning: amended")},
  };
  for (const TCase& LCase : LCases) {
    LRelease.Version = LCase.Version;
    LRelease.SignedName = QString::fromUtf8(LCase.SignedName);
    EXPECT_EQ(ReleaseStateText(LRelease), LCase.State);
    EXPECT_EQ(ReleaseAuditText(LRelease, QString()), LCase.Trail);
  }
  // The next release takes the signer's name; an amendment waiting says so
  // whoever signed before.
  const TReleaseState LNext =
      NextRelease(TReleaseState(), QStringLiteral("jpark"), LRelease.At, QStringLiteral(" Jina  Park "));
  EXPECT_EQ(LNext.SignedName, QStringLiteral("Jina Park"));
  // A review by a second account follows the release it reviews, on the
  // report and in the trail.
  const TReleaseState LReviewed = ReviewedRelease(LRelease, QStringLiteral(" jkim "),
                                                  LRelease.At.addSecs(600), QStringLiteral("Jae Kim"));
  EXPECT_EQ(
      ReleaseStateText(LReviewed),
      QStringLiteral("Signed by Jina Park (jpark) on %1, meaning: amended (correction 2); reviewed by Jae "
                     "Kim (jkim) on %2")
          .arg(LWhen, DisplayDateTime(LReviewed.ReviewedAt.toLocalTime())));
  EXPECT_EQ(ReviewAuditText(LReviewed),
            QStringLiteral("review of release 3 by jkim at 2026-12-02T09:40:00Z; signed by Jae Kim (jkim), "
                           "meaning: reviewed"));
  LRelease.PendingAmendment = QStringLiteral("B2 re-read");
  EXPECT_EQ(ReleaseStateText(LRelease),
            QStringLiteral("Amended after release 3, not released again: B2 re-read"));
  // Who may review what: a release unchanged since, once, by someone else.
  TReleaseState LAmending = LReviewed;
  LAmending.PendingAmendment = QStringLiteral("B2 re-read");
  const struct {
    TReleaseState Release;
    const char* Account;
    const char* Refusal;  // its start; empty: may review
  } LReviews[] = {
      {TReleaseState(), "jkim", "The results are not released"},
      {NextRelease(TReleaseState(), QStringLiteral("jpark"), LRelease.At), "jpark",
       "The results were released by jpark: a second person"},
      {NextRelease(TReleaseState(), QStringLiteral("jpark"), LRelease.At), " jpark ",
       "The results were released by jpark: a second person"},
      {NextRelease(TReleaseState(), QStringLiteral("jpark"), LRelease.At), "jkim", ""},
      {LReviewed, "lchoi", "This release was reviewed already, by Jae Kim (jkim)."},
      {LAmending, "lchoi", "The results were changed after release 3"},
      {NextRelease(LAmending, QStringLiteral("jpark"), LRelease.At), "jkim", ""},
  };
  for (const auto& LCase : LReviews) {
    const QString LRefusal = ReviewRefusal(LCase.Release, QString::fromUtf8(LCase.Account));
    EXPECT_TRUE(QString::fromUtf8(LCase.Refusal).isEmpty()
                    ? LRefusal.isEmpty()
                    : LRefusal.startsWith(QString::fromUtf8(LCase.Refusal)))
        << LCase.Account << ": " << LRefusal.toStdString();
  }
}
