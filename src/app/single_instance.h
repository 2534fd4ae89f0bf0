// One running copy per user, the newest winning without losing anything.
//
// The running copy holds a lock file with its process id and listens on a
// local socket. A new copy asks it to quit; it saves what is unsaved and
// quits. Only a copy that does not answer in time is terminated, by the
// process id it recorded and only if that process is this program.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

class TSingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit TSingleInstance(const QString& AName = QStringLiteral("tavrix_mutex"), QObject* AParent = nullptr);
  ~TSingleInstance() override;

  // Takes over from an earlier copy. Returns what happened, for the log:
  // "alone", "asked", "terminated" or "failed".
  QString Acquire(int ATimeoutMs = 5000);
  // What the earlier copy answered when it was asked to quit: "saved PATH",
  // "failed REASON" or "nothing"; empty when there was no answer.
  const QString& Answer() const { return FAnswer; }
  // Answers a later copy: AOnQuit saves what is unsaved and closes without a
  // question, returning the answer line; then the program quits. Call it
  // right after Acquire: a request that comes before the event loop runs is
  // answered as soon as it does, so a later copy never has to wait for this
  // one's start-up.
  void Listen(const std::function<QString()>& AOnQuit);

  QString LockPath() const;
  QString ServerName() const;

 private:
  QString FName;
  std::unique_ptr<QLockFile> FLock;
  bool FLocked = false;
  QString FAnswer;
  std::unique_ptr<QLocalServer> FServer;
};

// True when process APid runs the program file AProgram.
bool IsProcessOfProgram(qint64 APid, const QString& AProgram);
