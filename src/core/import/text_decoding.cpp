#include "core/import/text_decoding.h"

#include <QStringDecoder>

#include <array>

namespace {

// How much of the input is looked at to tell UTF-16 and binary data apart
// from text; a reader's export shows its nature in its first lines.
constexpr qsizetype SniffBytes = 64 * 1024;

enum class TUtf16Guess { None, LittleEndian, BigEndian };

// Plain text in UTF-16 without a byte-order mark has a zero in every other
// byte (the high byte of ASCII characters); binary data has zeros anywhere.
TUtf16Guess GuessUtf16(QByteArrayView AData) {
  const qsizetype LPairs = std::min(AData.size(), SniffBytes) / 2;
  if (LPairs < 2) return TUtf16Guess::None;
  qsizetype LZeroEven = 0;
  qsizetype LZeroOdd = 0;
  for (qsizetype i = 0; i < LPairs; ++i) {
    if (AData[2 * i] == 0) ++LZeroEven;
    if (AData[2 * i + 1] == 0) ++LZeroOdd;
  }
  if (LZeroOdd * 10 >= LPairs * 3 && LZeroEven * 20 <= LPairs) return TUtf16Guess::LittleEndian;
  if (LZeroEven * 10 >= LPairs * 3 && LZeroOdd * 20 <= LPairs) return TUtf16Guess::BigEndian;
  return TUtf16Guess::None;
}

QString DecodeUtf16(QByteArrayView AData, QStringConverter::Encoding AEncoding) {
  QStringDecoder LDecoder(AEncoding, QStringConverter::Flag::Stateless);
  return LDecoder.decode(AData);
}

// A text export has letters, digits and separators; NUL characters or many
// control characters mean the file is something else (a picture, a
// database, a reader's native format).
void CheckText(TDecodedText& AResult) {
  const qsizetype LSample = std::min(AResult.Text.size(), SniffBytes);
  qsizetype LControls = 0;
  for (qsizetype i = 0; i < LSample; ++i) {
    const char16_t LChar = AResult.Text[i].unicode();
    if (LChar == 0) {
      AResult.Binary = true;
      AResult.Problem = QStringLiteral("a NUL character at position %1").arg(i + 1);
      return;
    }
    const bool LLayout = LChar == '\t' || LChar == '\n' || LChar == '\r' || LChar == '\f' || LChar == '\v';
    if (!LLayout && (LChar < 0x20 || LChar == 0x7F || (LChar >= 0x80 && LChar < 0xA0))) ++LControls;
  }
  if (LControls > 8 && LControls * 32 > LSample) {
    AResult.Binary = true;
    AResult.Problem =
        QStringLiteral("%1 control characters in its first %2 characters").arg(LControls).arg(LSample);
  }
}

}  // namespace

QString DecodeWindows1252(QByteArrayView AData) {
  static constexpr std::array<char16_t, 32> LHigh{
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  QString LText(AData.size(), Qt::Uninitialized);
  QChar* LOut = LText.data();
  for (qsizetype i = 0; i < AData.size(); ++i) {
    const auto LByte = static_cast<unsigned char>(AData[i]);
    LOut[i] = QChar(LByte >= 0x80 && LByte < 0xA0 ? LHigh[LByte - 0x80] : char16_t(LByte));
  }
  return LText;
}

TDecodedText DecodeExportText(QByteArrayView AData) {
  TDecodedText LResult;
  if (AData.startsWith("\xEF\xBB\xBF")) {
    LResult.Encoding = QStringLiteral("UTF-8");
    LResult.Text = QString::fromUtf8(AData.sliced(3));
  } else if (AData.startsWith("\xFF\xFE")) {
    LResult.Encoding = QStringLiteral("UTF-16LE");
    LResult.Text = DecodeUtf16(AData.sliced(2), QStringConverter::Utf16LE);
  } else if (AData.startsWith("\xFE\xFF")) {
    LResult.Encoding = QStringLiteral("UTF-16BE");
    LResult.Text = DecodeUtf16(AData.sliced(2), QStringConverter::Utf16BE);
  } else if (const TUtf16Guess LGuess = GuessUtf16(AData); LGuess != TUtf16Guess::None) {
    const bool LLittle = LGuess == TUtf16Guess::LittleEndian;
    LResult.Encoding = LLittle ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
    LResult.Text = DecodeUtf16(AData, LLittle ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
  } else {
    QStringDecoder LUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString LText = LUtf8.decode(AData);
    if (!LUtf8.hasError()) {
      LResult.Encoding = QStringLiteral("UTF-8");
      LResult.Text = std::move(LText);
    } else {
      LResult.Encoding = QStringLiteral("Windows-1252");
      LResult.Text = DecodeWindows1252(AData);
    }
  }
  // A byte-order mark written twice, or one left by a decoder, is no content.
  if (LResult.Text.startsWith(QChar(0xFEFF))) LResult.Text.remove(0, 1);
  CheckText(LResult);
  return LResult;
}
