// A real PostgreSQL server for the tests: made with Debian's initdb in a
// temporary folder and run with pg_ctl, listening on a Unix socket in that
// folder only (no TCP port at all). As root it runs as the postgres user,
// otherwise as the current user. The tests' database user is "tavrix",
// trusted over the socket, so no password is involved anywhere.
#pragma once

#include "core/history/store_config.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class TPgServer {
 public:
  TPgServer();
  ~TPgServer();  // stops the server

  // Makes the cluster (once) and starts the server; false with Error() set
  // when PostgreSQL is not installed or does not start.
  bool Start();
  void Stop();
  bool Running() const { return FRunning; }
  const QString& Error() const { return FError; }
  // A fresh, empty database on this server.
  TStoreConfig NewDatabase();
  // The settings of a database (which need not exist yet) on this server.
  TStoreConfig Config(const QString& ADatabase) const;

  // The server the whole test program shares, started on first use and
  // stopped when the program ends.
  static TPgServer& Shared();

 private:
  bool Run(const QString& AProgram, const QStringList& AArgs, QString* AOutput = nullptr);
  bool Init();
  std::unique_ptr<QTemporaryDir> FDir;
  QString FBin;
  bool FInitialised = false;
  bool FRunning = false;
  bool FAsPostgres = false;
  QString FError;
  int FDatabases = 0;
};
