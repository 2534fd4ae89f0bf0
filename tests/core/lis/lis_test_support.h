// Runs and subjects shared by the result-message tests.
#pragma once

#include "core/lis/hl7_message.h"

#include <QTimeZone>

namespace lis_test {

inline THl7Subject Subject(const QString& AID, int AKit, const QString& AResult, const QString& ANil,
                           const QString& ATBAgNil, const QString& AMitogenNil = QString()) {
  THl7Subject LSubject;
  LSubject.ID = AID;
  LSubject.Kit = AKit;
  LSubject.Result = AResult;
  LSubject.Nil = ANil;
  LSubject.TBAgNil = ATBAgNil;
  LSubject.MitogenNil = AMitogenNil;
  return LSubject;
}

// A two-tube negative, a three-tube positive written with a decimal comma and
// a Mitogen beyond the range, and an indeterminate subject whose ID holds
// every separator and which has tubes without a reading.
inline THl7Subject TwoTube() {
  return Subject(QStringLiteral("S-1001"), 2, QStringLiteral("NEGATIVE"), QStringLiteral("0.05"),
                 QStringLiteral("0.12"));
}
// The three-tube subject came with a worklist: its name, the laboratory
// system's order number (with a separator in it) and collection time.
inline THl7Subject ThreeTube() {
  THl7Subject LSubject = Subject(QStringLiteral("S-1002"), 3, QStringLiteral("POSITIVE"),
                                 QStringLiteral("0,21"), QStringLiteral("2,47"), QStringLiteral("> 10"));
  LSubject.Number = 7;
  LSubject.Name = QStringLiteral("Kim, Minji");
  LSubject.Order = QStringLiteral("LIS-88^7");
  LSubject.Collected = QStringLiteral("2025-03-14T07:45:00+09:00");
  return LSubject;
}
// A four-tube positive that only its second antigen tube makes.
inline THl7Subject FourTube() {
  THl7Subject LSubject = Subject(QStringLiteral("S-1004"), 4, QStringLiteral("POSITIVE"),
                                 QStringLiteral("0.08"), QStringLiteral("0.02"), QStringLiteral("6.41"));
  LSubject.TB2Nil = QStringLiteral("1.35");
  return LSubject;
}
inline const QString kAwkwardID = QStringLiteral("A|B^C~D\\E&F");
inline THl7Subject Awkward() {
  return Subject(kAwkwardID, 3, QStringLiteral("INDETERMINATE"), QStringLiteral("N/A"), QStringLiteral("N/A"),
                 QStringLiteral("> 10"));
}

inline THl7Run SampleRun(QList<THl7Subject> ASubjects = {TwoTube(), ThreeTube(), Awkward()}) {
  THl7Run LRun;
  LRun.RunNumber = QStringLiteral("R2025-031");
  LRun.RunDate = QDate(2025, 3, 14);
  LRun.KitBatch = QStringLiteral("L4471|B");
  LRun.Operator = QStringLiteral("J. Kim\t& Lee");
  LRun.AnalysisTime = QDateTime(QDate(2025, 3, 14), QTime(9, 30, 5), QTimeZone(3600));
  LRun.ProgramName = QStringLiteral("Tavrin");
  LRun.ProgramVersion = QStringLiteral("1.1.5.62");
  LRun.QcValid = true;
  LRun.QcVerdict = QStringLiteral("Valid");
  LRun.Subjects = ASubjects;
  return LRun;
}

inline THl7Settings SampleSettings() {
  THl7Settings LSettings;
  LSettings.SendingFacility = QStringLiteral("Main Lab & Co");
  LSettings.ReceivingFacility = QStringLiteral("CITY^HOSP");
  return LSettings;
}

}  // namespace lis_test
