/*
 * Decides whether results may be released or reviewed, builds the resulting TReleaseState and
 * words it for the audit trail and the screen. The functions store nothing: NextRelease and
 * ReviewedRelease return a state that the caller must keep. ReleaseRefusals and ReviewRefusal
 * answer with the reasons against a step, and an empty answer means it may go ahead. Neither state
 * builder asks them, so the caller has to do so first. The change reasons at the end are composed
 * from a fixed choice and free details.
 */
#include "core/results/release.h"

#include "core/base/format_settings.h"
#include "core/calc/standards.h"
#include "core/lis/hl7_message.h"
#include "core/results/hl7_run.h"

#include <QCoreApplication>
#include <QDateTime>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

QStringList ReleaseRefusals(const TRawdataContainer& AData, const TStdCalc& AStd,
                            const TMtrlCalculator& AMtrl) {
  if (!AStd.HasResult()) return {QStringLiteral("The test has not been calculated.")};
  // The trial run is built by the same function that fills the messages, so a release is refused
  // for what the messages would be refused for. The early returns give a single reason; after them
  // the subjects' refusals are gathered together.
  const THl7Run LRun = Hl7RunOf(AData, AStd, AMtrl, QDateTime::currentDateTime());
  if (const QString LRefusal = Hl7RunRefusal(LRun); !LRefusal.isEmpty()) return {LRefusal};
  if (LRun.Subjects.isEmpty()) return {QStringLiteral("No subject of the run has a result.")};
  QStringList LLines;
  for (qsizetype i = 0; i < LRun.Subjects.size(); ++i)
    if (const QString LRefusal = Hl7SubjectRefusal(LRun, i); !LRefusal.isEmpty()) LLines << LRefusal;
  return LLines;
}

namespace {

// A signature's time as the test file keeps it, so that the test in memory
// and the test saved say the same.
QDateTime WholeSeconds(const QDateTime& ATime) {
  QDateTime LTime = ATime.toUTC();
  // Drops the milliseconds: 10:15:30.750 becomes 10:15:30.
  LTime.setTime(QTime(LTime.time().hour(), LTime.time().minute(), LTime.time().second()));
  return LTime;
}

}  // namespace

QString CurrentAccount() {
  // The first variable that is not blank wins, in this order.
  for (const char* LName : {"USER", "LOGNAME", "USERNAME"}) {
    const QString LAccount = qEnvironmentVariable(LName).trimmed();
    if (!LAccount.isEmpty()) return LAccount;
  }
#if defined(Q_OS_UNIX)
  // Reached only when none of the variables is set. getpwuid returns null when the user has no
  // entry, hence the test before pw_name is read.
  if (const passwd* LEntry = ::getpwuid(::geteuid()); LEntry && LEntry->pw_name)
    return QString::fromLocal8Bit(LEntry->pw_name);
#endif
  // The account is never empty, so a signature always has something to show.
  return QStringLiteral("unknown");
}

TReleaseState NextRelease(const TReleaseState& ALast, const QString& AAccount, const QDateTime& ANow,
                          const QString& APrintedName) {
  // A standing release is returned unchanged, so asking twice does not raise the version. Only an
  // unreleased or amended test gets a new one.
  if (ALast.IsReleased() && !ALast.IsAmending()) return ALast;
  // Starts from a fresh state, not a copy of ALast, so the review of the earlier release is not
  // carried over to the new one.
  TReleaseState LNext;
  LNext.Version = ALast.Version + 1;
  LNext.At = WholeSeconds(ANow);
  LNext.By = AAccount;
  LNext.SignedName = APrintedName.simplified();
  return LNext;
}

QString SignatureMeaning(int AVersion) {
  return AVersion > 1 ? QStringLiteral("amended") : QStringLiteral("released");
}

QString ReviewRefusal(const TReleaseState& ARelease, const QString& AAccount) {
  if (!ARelease.IsReleased())
    return QCoreApplication::translate("TRelease",
                                       "The results are not released: only a release is reviewed.");
  // Asked before IsReviewed: after an amendment the results must be released again, whether or not
  // the old release had its review.
  if (ARelease.IsAmending())
    return QCoreApplication::translate("TRelease",
                                       "The results were changed after release %1: release them again, then "
                                       "review that release.")
        .arg(ARelease.Version);
  if (ARelease.IsReviewed())
    return QCoreApplication::translate("TRelease", "This release was reviewed already, by %1 (%2).")
        .arg(ARelease.ReviewedName, ARelease.ReviewedBy);
  // The second person is told apart by account, not by printed name.
  if (AAccount.trimmed() == ARelease.By)
    return QCoreApplication::translate(
               "TRelease",
               "The results were released by %1: a second person reviews them, signing "
               "with their own account.")
        .arg(ARelease.By);
  return QString();
}

TReleaseState ReviewedRelease(const TReleaseState& ARelease, const QString& AAccount, const QDateTime& ANow,
                              const QString& APrintedName) {
  // The copy keeps the version, time and signature of the release; only the review's fields are
  // set.
  TReleaseState LReviewed = ARelease;
  LReviewed.ReviewedAt = WholeSeconds(ANow);
  LReviewed.ReviewedBy = AAccount.trimmed();
  // A blank printed name falls back to the account, so the review still names someone.
  LReviewed.ReviewedName =
      APrintedName.simplified().isEmpty() ? LReviewed.ReviewedBy : APrintedName.simplified();
  return LReviewed;
}

QString ReviewAuditText(const TReleaseState& ARelease) {
  // The version fills %1; the three texts then go in with one call, which fills both places of %2
  // and does not take a "%1" inside a name for a marker.
  return QStringLiteral("review of release %1 by %2 at %3; signed by %4 (%2), meaning: reviewed")
      .arg(ARelease.Version)
      .arg(ARelease.ReviewedBy, ARelease.ReviewedAt.toString(Qt::ISODate), ARelease.ReviewedName);
}

QString TrendOverride(const QStringList& ARules, const QString& AReason) {
  // simplified() turns line breaks in the reason into single blanks, so it stays on one line.
  return QStringLiteral("(%1): %2").arg(ARules.join(QStringLiteral("; ")), AReason.simplified());
}

QString ReleaseAuditText(const TReleaseState& ARelease, const QString& AOverride) {
  QString LText = QStringLiteral("release %1 by %2 at %3")
                      .arg(ARelease.Version)
                      .arg(ARelease.By, ARelease.At.toString(Qt::ISODate));
  if (ARelease.Version > 1) LText += QStringLiteral(" (a correction)");
  // The signature part is left out when no printed name was given. For version 2 the text has both
  // "(a correction)" and the meaning "amended".
  if (!ARelease.SignedName.isEmpty())
    LText += QStringLiteral("; signed by %1 (%2), meaning: %3")
                 .arg(ARelease.SignedName, ARelease.By, SignatureMeaning(ARelease.Version));
  if (!AOverride.isEmpty()) LText += QStringLiteral("; QC trend rejection overridden ") + AOverride;
  return LText;
}

namespace {

// Declared ahead because ReleaseStateText uses it before its definition; both unnamed namespaces
// are the same one within this source.
QString ReleaseText(const TReleaseState& ARelease);

}  // namespace

QString ReleaseStateText(const TReleaseState& ARelease) {
  const QString LRelease = ReleaseText(ARelease);
  // The review is mentioned only for a release that still stands; once amended, the text tells of
  // the amendment alone.
  if (!ARelease.IsReleased() || ARelease.IsAmending() || !ARelease.IsReviewed()) return LRelease;
  return QCoreApplication::translate("TRelease", "%1; reviewed by %2 (%3) on %4")
      .arg(LRelease, ARelease.ReviewedName, ARelease.ReviewedBy,
           DisplayDateTime(ARelease.ReviewedAt.toLocalTime()));
}

namespace {

QString ReleaseText(const TReleaseState& ARelease) {
  if (!ARelease.IsReleased()) return QCoreApplication::translate("TRelease", "Not released");
  // Must come before the wordings below, which would present an amended test as released.
  if (ARelease.IsAmending())
    return QCoreApplication::translate("TRelease", "Amended after release %1, not released again: %2")
        .arg(ARelease.Version)
        .arg(ARelease.PendingAmendment);
  // Times are kept in UTC and turned to local time only for display.
  const QString LWhen = DisplayDateTime(ARelease.At.toLocalTime());
  if (!ARelease.SignedName.isEmpty()) {
    if (ARelease.Version == 1)
      return QCoreApplication::translate("TRelease", "Signed by %1 (%2) on %3, meaning: released")
          .arg(ARelease.SignedName, ARelease.By, LWhen);
    // Corrections count from the second release: version 3 is correction 2.
    return QCoreApplication::translate("TRelease",
                                       "Signed by %1 (%2) on %3, meaning: amended (correction %4)")
        .arg(ARelease.SignedName, ARelease.By, LWhen)
        .arg(ARelease.Version - 1);
  }
  if (ARelease.Version == 1)
    return QCoreApplication::translate("TRelease", "Released by %1 on %2").arg(ARelease.By, LWhen);
  return QCoreApplication::translate("TRelease", "Released (correction %1) by %2 on %3")
      .arg(ARelease.Version - 1)
      .arg(ARelease.By, LWhen);
}

}  // namespace

// "Other" must stay last, because ComposeChangeReason recognises it by its position. New reasons
// go before it.
QStringList ChangeReasonChoices() {
  return {QCoreApplication::translate("TChangeReason", "Transcription error"),
          QCoreApplication::translate("TChangeReason", "Wrong well assignment"),
          QCoreApplication::translate("TChangeReason", "Subject identification corrected"),
          QCoreApplication::translate("TChangeReason", "Plate read again"),
          QCoreApplication::translate("TChangeReason", "Test details corrected"),
          QCoreApplication::translate("TChangeReason", "Other")};
}

QString ComposeChangeReason(int AChoice, const QString& ADetails) {
  const QStringList LChoices = ChangeReasonChoices();
  // An index outside the list, such as -1 for no selection, gives an empty text, as do details
  // that EntryProblem objects to. Callers should take an empty result as no usable reason.
  if (AChoice < 0 || AChoice >= LChoices.size()) return QString();
  const QString LDetails = ADetails.simplified();
  if (!EntryProblem(LDetails).isEmpty()) return QString();
  // "Other" explains nothing by itself, so the details alone are the reason, and without details
  // the result is empty.
  if (AChoice == LChoices.size() - 1) return LDetails;
  // Choice 1 with the details "B3" gives "Wrong well assignment: B3"; without details the choice
  // stands alone.
  return LDetails.isEmpty() ? LChoices[AChoice] : LChoices[AChoice] + QStringLiteral(": ") + LDetails;
}
