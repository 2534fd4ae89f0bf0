// The text of a plate reader's export, whatever encoding the reader or the
// spreadsheet wrote it in.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct TDecodedText {
  QString Text;      // without a byte-order mark
  QString Encoding;  // "UTF-8", "UTF-16LE", "UTF-16BE" or "Windows-1252"
  // Not text at all: NUL bytes, or control bytes where a text has letters.
  // Problem says what gave it away.
  bool Binary = false;
  QString Problem;
};

// UTF-8 with or without a byte-order mark; UTF-16 LE/BE with a byte-order
// mark, or without one when every other byte is zero as in plain text; and
// otherwise Windows-1252, which is what German and French Windows systems
// write. Bytes that are not valid UTF-8 and not UTF-16 are read as
// Windows-1252.
TDecodedText DecodeExportText(QByteArrayView AData);

// Windows-1252 to text. The five byte values the code page leaves unassigned
// become U+FFFD.
QString DecodeWindows1252(QByteArrayView AData);
