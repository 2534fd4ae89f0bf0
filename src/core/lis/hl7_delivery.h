// Delivering the result messages of a run to the laboratory information
// system: as files into a folder the receiver watches, or over MLLP (HL7 over
// TCP) with an acknowledgement for each message.
//
// Both block until done and need no running event loop, so they can run on
// a worker thread while the window stays responsive. Neither sends anything
// of a run that failed QC: the report then carries the reason and every
// subject is "not sent". Every message that left the program is logged
// (hl7_log.h) when a log path is given; a log that cannot be written stops
// the delivery before anything is sent, since without it a second sending
// could not be recognised.
#pragma once

#include "core/lis/hl7_message.h"

#include <QByteArray>
#include <QList>
#include <QString>

enum class THl7Outcome {
  Sent,      // accepted by the receiver (AA), or written into the folder
  Received,  // taken for processing (CA): the receiver has it, its own check comes later
  Refused,   // the content was refused (AE, CE); Reason holds the receiver's text. Not retried:
             // the same message would be refused again
  NotSent,   // never reached the receiver, or it could not take it now (AR, CR); Reason says why
  Unknown    // sent, but no acknowledgement came: the receiver may or may not have it
};
// "sent", "received", "refused", "not sent", "delivery unknown"
QString Hl7OutcomeText(THl7Outcome AOutcome);
// Whether the receiver has the message (sent or received).
inline bool Hl7Delivered(THl7Outcome AOutcome) {
  return AOutcome == THl7Outcome::Sent || AOutcome == THl7Outcome::Received;
}

struct THl7SubjectOutcome {
  QString SubjectID;
  QString ControlID;  // empty when no message was built
  THl7Outcome Outcome = THl7Outcome::NotSent;
  QString AckCode;   // MSA-1 of the receiver's acknowledgement, when one came
  QString AckText;   // the receiver's text (MSA-3 or ERR), when it gave one
  QString Reason;    // for Refused and NotSent; a warning for Sent when the log failed
  QString FileName;  // the file written, for folder delivery
};

struct THl7DeliveryReport {
  QString RunRefusal;                  // when set, nothing of the run was sent, for this reason
  QList<THl7SubjectOutcome> Subjects;  // one per subject of the run, in order
  qsizetype Count(THl7Outcome AOutcome) const;
};
// What became of run ARunNumber sent to ATarget, as the audit trail keeps
// it: "run R-1 to lis:2575: 42 sent, 1 refused, 0 not sent" (with "n received"
// and "n delivery unknown" when there are any).
QString Hl7DeliverySummary(const QString& ARunNumber, const QString& ATarget, const THl7DeliveryReport& AReport);

// Which subjects of a run a sending takes: all of them (a first sending,
// or the whole run again when the operator asks), or only those whose last
// message with these very results did not reach the receiver. A message
// that left the program before (no answer, or AR) goes again byte for byte,
// with its control ID, so the receiver can drop a duplicate; one that never
// left is built anew. Delivered and refused messages are not sent again.
enum class THl7SendMode { All, FailedOnly };

// Writes one .hl7 file per subject into ASettings.Folder.
THl7DeliveryReport WriteHl7ToFolder(const THl7Run& ARun, const THl7Settings& ASettings,
                                    const QString& ALogPath, THl7SendMode AMode = THl7SendMode::All);
// Sends one message per subject to ASettings.MllpHost:MllpPort over a
// single connection made by the installed link factory, waiting up to ASettings.TimeoutMs for the connection
// and for each acknowledgement. A refused message does not stop the others;
// a missing, unreadable or mismatched acknowledgement does, because the
// connection can no longer be trusted to pair answers with messages. Each
// message is kept in the log's pending folder (Hl7PendingFolder) until the
// receiver has it or refused it, for a retry.
THl7DeliveryReport SendHl7OverMllp(const THl7Run& ARun, const THl7Settings& ASettings,
                                   const QString& ALogPath, THl7SendMode AMode = THl7SendMode::All);

// Writes ABytes as "<ABaseName>.hl7" in AFolder, or as "<ABaseName>-<n>.hl7"
// when that name is taken; an existing file is never replaced. The bytes go
// to a hidden temporary file that does not end in .hl7, are flushed to disk
// and the file is renamed only when complete, so a watcher never picks up
// half a message. On failure FileName is empty and Error holds the operating
// system's reason.
struct THl7FileWrite {
  QString FileName;
  QString Error;
};
THl7FileWrite WriteHl7File(const QString& AFolder, const QString& ABaseName, const QByteArray& ABytes);

// A message in its MLLP block: 0x0B, the message, 0x1C 0x0D.
QByteArray MllpFrame(const QByteArray& AMessage);

// A receiver's acknowledgement, read with the separators its MSH declares.
struct THl7Ack {
  QString Code;       // MSA-1: AA, AE, AR, CA, CE or CR
  QString ControlID;  // MSA-2: the control ID of the message acknowledged
  QString Text;       // MSA-3, else the ERR segments' user message (ERR-8) or error text (ERR-3)
  QString Error;      // why the bytes are no acknowledgement; the rest is then unreliable
  // What the code means for the message.
  THl7Outcome Outcome() const;
};
THl7Ack ParseHl7Ack(const QByteArray& AMessage);

// One connection to a receiver, over which messages go one at a time, each
// answered by an acknowledgement.
class THl7Link {
 public:
  virtual ~THl7Link() = default;
  // Connects within the settings' time-out; empty when connected, else why
  // not.
  virtual QString Connect() = 0;
  struct TExchange {
    bool Transmitted = false;  // the message may have reached the receiver
    THl7Ack Ack;
    QString Error;  // no usable acknowledgement
  };
  // Sends one message and waits for its acknowledgement.
  virtual TExchange Exchange(const QByteArray& AMessage, const QString& AControlID) = 0;
};
// The maker of SendHl7OverMllp's links: a new link for ASettings, or nullptr
// with AError saying why there is none. The network library it needs is
// linked by the window program and the tests (hl7_mllp.h); the command
// installs one that loads it as a module only when it sends.
using THl7LinkFactory = THl7Link* (*)(const THl7Settings& ASettings, QString* AError);
void SetHl7LinkFactory(THl7LinkFactory AFactory);
