// The HL7 receiver of the delivery tests (hl7_test_server.py, built on
// python3-hl7), run as a process on the loopback interface, and what it
// received, read back as it parsed it.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace lis_test {

// One received message as the receiver parsed it.
class TReceived {
 public:
  explicit TReceived(const QJsonObject& AObject) : FObject(AObject) {}

  bool Parsed() const { return !FObject.contains(QLatin1String("error")); }
  QString Raw() const { return FObject.value(QLatin1String("raw")).toString(); }

  int Count(const QString& ASegment) const {
    int LCount = 0;
    for (const QJsonValue& LSegment : Segments())
      if (LSegment.toObject().value(QLatin1String("id")).toString() == ASegment) ++LCount;
    return LCount;
  }

  // Field AField of the AOccurrence-th (from 1) segment ASegment, component
  // AComponent of the first repetition; empty when absent.
  QString Field(const QString& ASegment, int AOccurrence, int AField, int AComponent = 1) const {
    for (const QJsonValue& LSegment : Segments()) {
      const QJsonObject LObject = LSegment.toObject();
      if (LObject.value(QLatin1String("id")).toString() != ASegment || --AOccurrence > 0) continue;
      const QJsonValue LField = LObject.value(QLatin1String("fields")).toArray().at(AField);
      if (LField.isString()) return LField.toString();  // MSH-1 and MSH-2
      return LField.toArray().at(0).toArray().at(AComponent - 1).toArray().at(0).toString();
    }
    return {};
  }

 private:
  QJsonArray Segments() const { return FObject.value(QLatin1String("segments")).toArray(); }
  QJsonObject FObject;
};

// The receiver process; it ends when the test closes its standard input.
class TReceiver {
 public:
  explicit TReceiver(const QStringList& AArguments)
      : FRecord(FDir.filePath(QStringLiteral("received.jsonl"))) {
    FProcess.setProgram(QStringLiteral(TAVRIX_HL7_PYTHON));
    FProcess.setArguments(
        QStringList{QStringLiteral(TAVRIX_HL7_SERVER), QStringLiteral("--record"), FRecord} + AArguments);
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start();
    if (!FProcess.waitForStarted(10000)) {
      FError = FProcess.errorString();
      return;
    }
    while (!FProcess.canReadLine() && FProcess.waitForReadyRead(10000)) {
    }
    const QString LLine = QString::fromUtf8(FProcess.readLine()).trimmed();
    if (LLine.startsWith(QLatin1String("PORT ")))
      FPort = static_cast<quint16>(LLine.mid(5).toUInt());
    else
      FError = QStringLiteral("The HL7 receiver did not start (python3-hl7 installed?): ") + LLine;
  }
  ~TReceiver() {
    FProcess.closeWriteChannel();
    if (!FProcess.waitForFinished(5000)) {
      FProcess.kill();
      FProcess.waitForFinished(5000);
    }
  }

  const QString& Error() const { return FError; }
  quint16 Port() const { return FPort; }

  QList<TReceived> Received() const {
    QList<TReceived> LResult;
    QFile LFile(FRecord);
    if (!LFile.open(QIODevice::ReadOnly)) return LResult;
    while (!LFile.atEnd()) {
      const QByteArray LLine = LFile.readLine().trimmed();
      if (!LLine.isEmpty()) LResult << TReceived(QJsonDocument::fromJson(LLine).object());
    }
    return LResult;
  }

 private:
  QTemporaryDir FDir;
  QString FRecord;
  QProcess FProcess;
  quint16 FPort = 0;
  QString FError;
};

}  // namespace lis_test

// Starts a receiver named AName with the server's arguments; the test stops
// when it does not start.
#define START_RECEIVER(AName, ...)        \
  lis_test::TReceiver AName(__VA_ARGS__); \
  ASSERT_TRUE(AName.Error().isEmpty()) << AName.Error().toStdString()
