// Releasing a run's results: the one way they leave the laboratory (sent to
// the laboratory system, or printed as a final report).
#pragma once

#include "core/plate/plate.h"

#include <QString>
#include <QStringList>

class TStdCalc;
class TMtrlCalculator;

// Why the calculated run cannot be released, one line each; empty when it
// can. A run that fails its own QC is never released; nor one without a run
// number (the receiver tells runs apart by it); nor a subject without a real
// identifier (empty, the place-holder the program gave it, twice in the
// run), one line per subject. The QC trend is judged by the caller, which
// has the run history.
QStringList ReleaseRefusals(const TRawdataContainer& AData, const TStdCalc& AStd,
                            const TMtrlCalculator& AMtrl);

// The operating system's account the program runs under.
QString CurrentAccount();

// The release a release of AData now makes: version 1, or one more than the
// last when an amendment waits; the same release when it is released and
// unchanged. APrintedName is the signer's printed name when the account
// signed with its password.
TReleaseState NextRelease(const TReleaseState& ALast, const QString& AAccount, const QDateTime& ANow,
                          const QString& APrintedName = QString());

// What signing a release means: "released" for the first, "amended" for a
// correction (a release after an amendment).
QString SignatureMeaning(int AVersion);

// Why ARelease cannot be reviewed by AAccount, or empty when it can: a
// review is of released results not changed since, once, and by an account
// other than the one that released them.
QString ReviewRefusal(const TReleaseState& ARelease, const QString& AAccount);
// ARelease reviewed by AAccount (printed name APrintedName) at ANow.
TReleaseState ReviewedRelease(const TReleaseState& ARelease, const QString& AAccount, const QDateTime& ANow,
                              const QString& APrintedName);
// The audit trail's text of a review: "review of release 1 by jkim at <UTC
// time>; signed by Jae Kim (jkim), meaning: reviewed".
QString ReviewAuditText(const TReleaseState& ARelease);

// The written reason for releasing a run the QC trend rejects, with the
// rules it breaks: "(Westgard 1-3s violated: …): <reason>".
QString TrendOverride(const QStringList& ARules, const QString& AReason);

// The audit trail's text of a release: "release 2 by jpark at <UTC time> (a
// correction); QC trend rejection overridden <override>".
QString ReleaseAuditText(const TReleaseState& ARelease, const QString& AOverride);

// "Signed by Jin Park (jpark) on 14/12/2026 09:30, meaning: released",
// "… meaning: amended (correction 1)", each followed by "; reviewed by Jae
// Kim (jkim) on …" once reviewed; for a release made before signing
// "Released by jpark on 14/12/2026 09:30"; "Amended after release 1, not
// released again: <reason>", "Not released" — for the report and the
// window, in the date order chosen.
QString ReleaseStateText(const TReleaseState& ARelease);

// The usual reasons for changing a test once its results are calculated or
// released, in the language shown, for the operator to choose from. The
// last, "Other", needs the operator's own words.
QStringList ChangeReasonChoices();
// The reason the trail keeps for the choice AChoice of ChangeReasonChoices()
// and the operator's words: "Transcription error: B3 typed as 0.512", the
// choice alone without words, the words alone for "Other". Empty when that
// is not a reason (no choice, "Other" without words, words that cannot be
// stored).
QString ComposeChangeReason(int AChoice, const QString& ADetails);
