// The audit trail: one entry for every event that changes or releases a
// test's results, chained by SHA-256 so that an entry edited or deleted
// afterwards shows.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

struct TAuditEvent {
  // What happened; the names the trail stores.
  static const char* const Create;      // a new test
  static const char* const Open;        // a test file opened
  static const char* const Save;        // the test saved
  static const char* const EditValue;   // a well's value: "B3: 0.512 -> 0.521"
  static const char* const EditValues;  // several values at once (a paste, a write-in)
  static const char* const Import;      // where a plate came from: file, SHA-256, block, reader's header
  static const char* const Layout;      // the plate's layout
  static const char* const Names;       // subject names
  static const char* const Properties;  // run date, run number, kit batch, operator
  static const char* const Calculate;
  static const char* const Print;
  static const char* const Pdf;
  static const char* const Export;
  static const char* const SendToLis;
  static const char* const Release;  // results released (or released again after an amendment)
  static const char* const Amend;    // released results changed, with the reason
  static const char* const SignRefused;  // a signature given up after its password was refused
  static const char* const Review;       // a release reviewed and signed by a second person
  static const char* const Undo;
  static const char* const Redo;
  static const char* const QcTarget;  // a QC target set or removed by hand: old and new values
  static const char* const Seal;      // runs recorded before the trail carried their records

  qint64 Seq = 0;  // the place in the chain, given by the store
  QDateTime OccurredUtc;
  QString OccurredLocal;  // ISO 8601 with the offset of the workstation's zone
  QString OsUser;
  QString Machine;
  QString Session;   // one test as edited in one window, from New or Open on
  QString TestId;    // "run date / run number / kit batch" as they were then
  QString TestFile;  // the test's file, when it has one
  QString Action;
  QString Detail;
  // The SHA-256 of the record this entry vouches for (a run with its
  // subjects, the QC targets as they stand after a change), or empty.
  QString Record;
  // Unique to this entry from the moment it happens: a store that already
  // holds it takes it once only, however often it is handed over.
  QString Key;
  QString PrevHash;  // the hash of the entry before it in the chain
  QString Hash;      // SHA-256 over this entry's fields and PrevHash

  // An event happening now, by this process's user on this machine.
  static TAuditEvent Make(const QString& AAction, const QString& ADetail = QString());
  // The hash of AEvent's fields chained to APrevHash.
  static QString HashOf(const TAuditEvent& AEvent, const QString& APrevHash);
  // The hash the first entry of a chain refers to.
  static QString Genesis();
};

// Which entries of the trail a reading takes.
struct TEventFilter {
  QDate From;  // local days, inclusive; invalid: open
  QDate To;
  QString Session;   // events of one test session ...
  QString TestFile;  // ... or of one file (either matches); both empty: all
};

// An entry of the chain remembered outside the store: its place and its
// hash (all 64 hex digits, or at least the first 12).
struct TAnchor {
  qint64 Seq = 0;
  QString Hash;
  // "N:HASH"; false when AText is not of that form.
  static bool Parse(const QString& AText, TAnchor& AAnchor);
  QString Text() const { return QStringLiteral("%1:%2").arg(Seq).arg(Hash); }
};

// What a check of the whole chain found.
struct TChainCheck {
  bool Intact = true;
  qint64 Events = 0;    // entries checked
  qint64 BrokenAt = 0;  // the first broken link's place in the chain
  QString Problem;      // what is wrong there
  QStringList Warnings;  // doubts that break nothing: a clock set back
  qint64 Runs = 0;       // run records checked against their entries
  qint64 Anchors = 0;    // anchors the chain was found to hold
};

// Where audit events go from anywhere in the program (the report dialog, a
// sender of results): the window installs its recorder; without one nothing
// is recorded. Never blocks and never throws.
using TAuditSink = std::function<void(const TAuditEvent&)>;
void SetAuditSink(TAuditSink ASink);
void RecordAudit(const TAuditEvent& AEvent);
// The usual call: an event of AAction happening now.
void RecordAudit(const QString& AAction, const QString& ADetail = QString());

// The last entry this program wrote to the trail, for the group report to
// carry as an anchor ("entry 1234 · 3f9a2c…"); empty while there is none.
void SetCurrentAuditHead(const TAnchor& AHead);
TAnchor CurrentAuditHead();
