// Writing files so that a failure never passes for success and never costs
// the user an earlier file.
//
// Every output is written completely beside its target first -- each write,
// the flush to the disk and the close checked -- and the targets are replaced
// only when all of them were written. On any failure the earlier files stay
// exactly as they were and the error names the operating system's reason
// ("No space left on device"). A target that exists and is not a regular
// file (a device, a named pipe) is written into directly.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TFileBatch {
 public:
  TFileBatch() = default;
  TFileBatch(const TFileBatch&) = delete;
  TFileBatch& operator=(const TFileBatch&) = delete;
  ~TFileBatch();

  // Raises EFileError when another output of the batch names the same file
  // (also through another spelling of the path or a link), or when the
  // target is a folder.
  void Add(const QString& APath, const QByteArray& ABytes);
  // Writes and replaces everything, or raises EFileError
  // "Cannot save "<path>": <reason>" and changes nothing.
  void Commit();
  int Count() const { return static_cast<int>(FItems.size()); }

 private:
  struct TItem {
    QString Path;    // as given, for messages
    QString Target;  // the file replaced: links followed
    QByteArray Bytes;
    bool Direct = false;  // an existing device or pipe: written in place
    QString Temp;         // the complete new content beside Target
    QString Backup;       // a link to the earlier file while targets are replaced
    bool Existed = false;
    bool Replaced = false;
  };
  void Cleanup();
  QList<TItem> FItems;
  bool FCommitted = false;
};

// One file, the same way.
void SaveFileBytes(const QString& AFileName, const QByteArray& ABytes);
