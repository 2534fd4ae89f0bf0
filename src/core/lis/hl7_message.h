// Results for a laboratory information system: one HL7 v2.5.1 ORU^R01
// message per subject.
//
// The builder reads a plain description of a calculated run, so it does not
// depend on the calculators: the caller copies the texts the program shows
// into THl7Run. Each message is UTF-8 (declared in MSH-18), segments end
// with a carriage return, and every text that comes from the test is escaped
// so that no subject ID, operator or batch can add or split a field.
//
// A message holds, in this order:
//   MSH  sending/receiving application and facility, message time, control
//        ID, processing ID P, version 2.5.1, character set.
//   PID  PID-3 the subject ID as entered; PID-5 the person's name when a
//        worklist gave it ("Family, Given" as family^given, else the name
//        whole as the family name), else empty.
//   OBR  OBR-2 the laboratory system's own order number when a worklist
//        gave it, else empty; OBR-3 our filler number "<run number>-<subject
//        number>" with the sending application as namespace, the same for
//        every release of the run, so that a correction replaces what it
//        corrects; the universal service ID; OBR-7 the collection time when
//        known, else empty; OBR-22 the analysis time; OBR-25 F for the first
//        release, C for a correction.
//   NTE  the run's QC verdict, the kit batch, the operator, and the audit
//        trail's last entry as "N:HASH" when the run has one (an anchor that
//        `audit verify --anchor` takes). They follow
//        the OBR because a note after an OBX would belong to that single
//        observation.
//   OBX  the interpretation (CWE, abnormal flag A on POSITIVE and
//        INDETERMINATE), TB Ag - Nil (the four-tube kit: TB1 - Nil and
//        TB2 - Nil, each under its own code), Mitogen - Nil (kits with a
//        Mitogen) and Nil, each in [IU]/mL. A plain value is NM; "> 10" is SN ">^10".
//        A value without a reading ("N/A") is sent as NM with OBX-5 empty and
//        OBX-11 X ("results cannot be obtained"), so the receiver sees that
//        the observation exists and why it has no number; every other OBX-11
//        is F, or C in a correction. OBX-14 and OBX-19 are the analysis time,
//        OBX-18 names the program and its version.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// A coded value: identifier, text and the name of its coding system ("LN"
// for LOINC, "L" for a code local to the laboratory).
struct THl7Code {
  QString Code;
  QString Text;
  QString System;
};

// What the laboratory configures. The defaults are what a laboratory gets
// before it maps the codes to its own.
struct THl7Settings {
  QString SendingApplication = QStringLiteral("TAVRIN");
  QString SendingFacility;
  QString ReceivingApplication = QStringLiteral("LIS");
  QString ReceivingFacility;

  THl7Code UniversalService{QStringLiteral("IGRA"), QStringLiteral("Interferon-gamma release assay"),
                            QStringLiteral("L")};
  THl7Code Interpretation{
      QStringLiteral("71773-6"),
      QStringLiteral("M. tuberculosis stimulated gamma interferon [interpretation] in Blood"),
      QStringLiteral("LN")};
  THl7Code TBAgMinusNil{QStringLiteral("IGRA-TBAG-NIL"), QStringLiteral("TB Ag - Nil"), QStringLiteral("L")};
  // The kits with two antigen tubes send each difference under its own code.
  THl7Code TB1MinusNil{QStringLiteral("IGRA-TB1-NIL"), QStringLiteral("TB1 - Nil"), QStringLiteral("L")};
  THl7Code TB2MinusNil{QStringLiteral("IGRA-TB2-NIL"), QStringLiteral("TB2 - Nil"), QStringLiteral("L")};
  THl7Code MitogenMinusNil{QStringLiteral("IGRA-MITOGEN-NIL"), QStringLiteral("Mitogen - Nil"),
                           QStringLiteral("L")};
  THl7Code Nil{QStringLiteral("IGRA-NIL"), QStringLiteral("Nil"), QStringLiteral("L")};
  // The coded interpretation values.
  THl7Code Positive{QStringLiteral("POSITIVE"), QStringLiteral("POSITIVE"), QStringLiteral("L")};
  THl7Code Negative{QStringLiteral("NEGATIVE"), QStringLiteral("NEGATIVE"), QStringLiteral("L")};
  THl7Code Indeterminate{QStringLiteral("INDETERMINATE"), QStringLiteral("INDETERMINATE"),
                         QStringLiteral("L")};

  // Delivery over MLLP. 2575 is the port registered for HL7 over TCP.
  QString MllpHost;
  quint16 MllpPort = 2575;
  int TimeoutMs = 30000;  // connecting, and waiting for each acknowledgement
  // Delivery into a folder that the receiver watches.
  QString Folder;
};

// One subject of a calculated run, with the texts as the program shows them.
struct THl7Subject {
  QString ID;      // the accession or sample number as entered
  int Number = 0;  // the subject's fixed number on the plate (1..)
  QString Name;    // the person's name, when a worklist gave it
  QString Order;   // the laboratory system's order number, when given
  QString Collected;  // collection date or date-time, ISO 8601, when given
  int Kit = 2;        // 2, 3 or 4 tubes (Nil, TB1, TB2, Mitogen)
  QString Result;  // "POSITIVE", "NEGATIVE" or "INDETERMINATE"; empty when there is none
  // IU/mL as displayed: "0.35", "0,35", "> 10" or "N/A" (no reading).
  QString Nil;
  QString TBAgNil;     // the four-tube kit's TB1 - Nil
  QString TB2Nil;      // four-tube kit only
  QString MitogenNil;  // three- and four-tube kits
};

struct THl7Run {
  QString RunNumber;
  QDate RunDate;
  QString KitBatch;
  QString Operator;
  QDateTime AnalysisTime;
  QString ProgramName;
  QString ProgramVersion;
  bool QcValid = false;
  QString QcVerdict;
  // A correction of results released before: OBR-25 and OBX-11 say C.
  bool Correction = false;
  // The audit trail's last entry when the message is made, "N:HASH" with
  // the hash's first 12 hex digits; empty without a trail. Not part of what
  // makes a run the same run (Hl7RunHash): the trail moves on.
  QString AuditEntry;
  QList<THl7Subject> Subjects;
};

// The separators of a message, as its MSH-1 and MSH-2 declare them.
struct THl7Separators {
  QChar Field = QLatin1Char('|');
  QChar Component = QLatin1Char('^');
  QChar Repetition = QLatin1Char('~');
  QChar Escape = QLatin1Char('\\');
  QChar Subcomponent = QLatin1Char('&');
};

// Control characters (C0, DEL, C1, and the Unicode line and paragraph
// separators) would end a segment or confuse a receiver's framing.
bool IsHl7ControlChar(QChar AChar);
bool HasHl7ControlChars(const QString& AText);

// Text for a field of one of our messages: the separators and the escape
// character become \F\ \S\ \R\ \E\ \T\, and each control character becomes
// a blank.
QString Hl7Escape(const QString& AText);
// The reverse, for texts a receiver sends back: the five separator escapes,
// \X..\ as UTF-8 bytes, line breaks (\.br\) as blanks; other sequences (such
// as highlighting) are dropped. Control characters become blanks, so a
// receiver's text can be shown and logged safely.
QString Hl7Unescape(const QString& AText, const THl7Separators& ASeparators = {});

// A displayed IU/mL value as an observation value.
struct THl7Value {
  enum TKind { vkNumber, vkComparator, vkNoReading, vkInvalid };
  TKind Kind = vkInvalid;
  QString Type;   // "NM" or "SN"; empty when invalid
  QString Value;  // the OBX-5 text: "0.35", ">^10", or empty
};
// Reads "0.35", "0,35", "-0.12", "> 10" (also "<", ">=", "<=") and "N/A".
// The digits are kept as displayed; only the decimal separator becomes '.'.
THl7Value Hl7ValueOf(const QString& ADisplay);

// HL7 time stamps: "yyyyMMddHHmmss" with the UTC offset ("+0100"), and
// "yyyyMMdd". Invalid values give empty texts.
QString Hl7DateTime(const QDateTime& ATime);
QString Hl7Date(const QDate& ADate);
// An ISO 8601 date ("2026-12-14") or date and time ("2026-12-14T08:30",
// with seconds and an offset when given) as an HL7 time stamp at the
// precision given; empty when it is neither.
QString Hl7TimeOfIso(const QString& AIso);

// A new message control ID: 20 characters of digits and capital letters,
// the time to the millisecond and a random part, unique within the process
// and, in practice, across the laboratory's computers. Thread-safe.
QString NewHl7ControlID();

// Why no result of this run may be sent (empty when they may): a run that
// failed QC is never sent as final results, and a run without a usable run
// number could not be told from another at the receiver or in the log.
QString Hl7RunRefusal(const THl7Run& ARun);
// Why this subject's message cannot be built (empty when it can): no result,
// an ID that is empty, the place-holder the program gave an unnamed subject
// ("ID 3"), holds control characters or appears twice in the run, an unknown
// kit, or a value that is not a number, "> 10" or "N/A".
QString Hl7SubjectRefusal(const THl7Run& ARun, qsizetype ASubject);

struct THl7Message {
  QString SubjectID;
  QString ControlID;
  QByteArray Bytes;  // UTF-8, every segment ended by a carriage return
  QString Error;     // why it could not be built; Bytes is then empty
  bool IsValid() const { return Error.isEmpty(); }
};

// The message for subject ASubject of ARun. The caller gives the control ID
// and the message time (NewHl7ControlID() and the current time when sending;
// fixed ones in tests).
THl7Message BuildHl7Result(const THl7Run& ARun, qsizetype ASubject, const THl7Settings& ASettings,
                           const QString& AControlID, const QDateTime& AMessageTime);

// A digest of the run's results (SHA-256, hexadecimal) for recognising a run
// that was already sent. Analysis time and program version are left out, so
// calculating the same plate again gives the same digest; values are compared
// with '.' as decimal separator.
QString Hl7RunHash(const THl7Run& ARun);
