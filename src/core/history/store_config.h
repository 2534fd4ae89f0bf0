// Where the run history is kept: an SQLite file of this user's, or a
// PostgreSQL database that the lab's workstations share.
#pragma once

#include <QString>

struct TStoreConfig {
  enum TKind { skSqlite = 0, skPostgres = 1 };
  TKind Kind = skSqlite;
  QString SqlitePath;  // empty: DefaultSqlitePath()
  // PostgreSQL. No password: the server's own means supply it (a .pgpass
  // file, a service file, a certificate). A host that begins with "/" is the
  // folder of a Unix socket.
  QString Host;
  int Port = 5432;
  QString Database;
  QString User;
  // Further connection settings passed through as "key=value" pairs
  // separated by blanks: TLS (sslmode, sslrootcert, sslcert, sslkey, ...),
  // service, passfile, connect_timeout.
  QString Options;

  // <user's data folder>/Corvane/Tavrin/history.sqlite, shared by the window
  // and the command.
  static QString DefaultSqlitePath();
  QString EffectiveSqlitePath() const { return SqlitePath.isEmpty() ? DefaultSqlitePath() : SqlitePath; }
  // Why these settings cannot be used (translated), or empty.
  QString Problem() const;
  // "PostgreSQL tavrin on db.lab:5432 as lab" or the SQLite file: for
  // messages, without secrets.
  QString Describe() const;
  // Which store this is, whatever the spelling of its settings: the kind
  // and the file's absolute path, or the server, port, database and user.
  QString Identity() const;
  // The pass-through settings as the driver takes them (";"-separated).
  QString DriverOptions() const;
  friend bool operator==(const TStoreConfig&, const TStoreConfig&) = default;
};
