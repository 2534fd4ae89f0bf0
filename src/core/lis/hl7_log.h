// The log of the result messages sent to the laboratory information system.
//
// One UTF-8 line per message that left the program, tab-separated:
//   time (UTC, ISO 8601)  run number  run digest  subject ID  control ID
//   outcome  acknowledgement code  receiver's text
// Outcomes: "accepted" (AA), "received" (CA: taken for processing),
// "refused" (AE or CE: the content was refused), "rejected" (AR or CR: not
// taken, for a reason other than the content; older logs wrote these as
// "refused" with the code), "unanswered" (sent, but no acknowledgement came:
// the receiver may or may not have it), "written" (put into the pickup
// folder). Nothing else about the patient or
// the results is written; the digest (Hl7RunHash) only tells whether the same
// results were sent before. A backslash, tab, line feed, carriage return or
// any other control character in a field is written as \\, \t, \n, \r or
// \xHHHH, so every message stays on one line.
//
// An entry is written whole or not at all: one that cannot be written (a
// full disk) is taken back and the log stays as it was. The window program
// and the command lock the log while they append or read it. A log with a
// line that is not a whole entry cannot be read: it is never taken as
// "not sent before".
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

struct THl7LogEntry {
  QDateTime Time;
  QString RunNumber;
  QString RunHash;
  QString SubjectID;
  QString ControlID;
  QString Outcome;
  QString AckCode;
  QString AckText;
};

// The line for an entry, without the line end, and back. A line with another
// number of fields or an unreadable time is not an entry.
QString Hl7LogLine(const THl7LogEntry& AEntry);
bool ParseHl7LogLine(const QString& ALine, THl7LogEntry& AEntry);

// Appends one line, creating the file when missing. On failure the log is as
// it was, and AError gets the operating system's reason.
bool AppendHl7Log(const QString& ALogPath, const THl7LogEntry& AEntry, QString* AError = nullptr);

// Whether a run was sent before, from the log.
struct THl7RunHistory {
  int SameDelivered = 0;   // messages with these very results accepted, received or written
  int SameUnanswered = 0;  // messages with these results that got no acknowledgement
  int OtherDelivered = 0;  // messages of the same run number with other results
  QDateTime LastSent;      // the latest of the messages counted
  // The latest entry of each subject ID with these very results.
  QHash<QString, THl7LogEntry> LastOfSubject;
  // Whether the subject's results need not go again: its last message with
  // these results was delivered or refused for its content.
  bool Settled(const QString& ASubjectID) const;
  bool WasSent() const { return SameDelivered + SameUnanswered + OtherDelivered > 0; }
};

// What became of a logged message, from its outcome and code.
enum class THl7LogState { Delivered, Refused, Failed };
THl7LogState Hl7LogState(const THl7LogEntry& AEntry);

// Where the messages that may have to be sent again are kept, byte for byte:
// a folder beside the log, named after it ("<log>.pending").
QString Hl7PendingFolder(const QString& ALogPath);

// Reads the log for ARunNumber. A missing log is an empty history; an
// unreadable one, or one with a line that is not a whole entry, returns false
// with the reason (the line) in AError.
bool ReadHl7RunHistory(const QString& ALogPath, const QString& ARunNumber, const QString& ARunHash,
                       THl7RunHistory& AHistory, QString* AError = nullptr);

// Where the window and the command keep the log: hl7-messages.log in the
// window program's data folder, so that each sees what the other sent.
QString DefaultHl7LogPath();
