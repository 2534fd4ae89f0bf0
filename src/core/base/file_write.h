// Writing files so that a failure never passes for success and never costs
// the user an earlier file.
//
// Every output is written completely beside its target first -- each write,
// the flush to the disk and the close checked -- and the targets are replaced
// only when all of them were written. On any failure the earlier files stay
// exactly as they were and the error names the operating system's reason
// ("No space left on device"). Where the file system allows, the new content
// has no name until it replaces its target, so a program ended at any moment
// leaves nothing behind.
//
// What a target names decides how it is written:
// - a symbolic link is followed to the file it names, also when that file
//   does not exist yet; the link stays;
// - a file with other names (hard links) is refused: replacing it would
//   leave the other names with the earlier content;
// - a device or a named pipe is written into directly. A pipe is opened
//   before anything else is written, and is refused when no program opens
//   it for reading within a few seconds.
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
  // (also through another spelling of the path or a link), when the target
  // is a folder, or when it has other names.
  void Add(const QString& APath, const QByteArray& ABytes);
  // Writes and replaces everything, or raises EFileError
  // "Cannot save "<path>": <reason>" and changes nothing.
  void Commit();
  int Count() const { return static_cast<int>(FItems.size()); }

  // How long Commit waits for a program to open a named pipe for reading.
  static constexpr int DefaultPipeWaitMs = 5000;
  void SetPipeWait(int AMilliseconds) { FPipeWaitMs = AMilliseconds; }

 private:
  struct TItem {
    QString Path;    // as given, for messages
    QString Target;  // the file replaced: links followed
    QByteArray Bytes;
    bool Direct = false;  // an existing device or pipe: written in place
    bool Pipe = false;    // a named pipe
    int Fd = -1;          // the open device or pipe, or the new content while it has no name
    QString Temp;         // the complete new content beside Target, once named
    QString Backup;       // a link to the earlier file while targets are replaced
    bool Existed = false;
    bool Replaced = false;
  };
  void Cleanup();
  QList<TItem> FItems;
  bool FCommitted = false;
  int FPipeWaitMs = DefaultPipeWaitMs;
};

// One file, the same way.
void SaveFileBytes(const QString& AFileName, const QByteArray& ABytes);
