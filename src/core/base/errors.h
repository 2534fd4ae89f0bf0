// Error classes of the program and the process-wide assertion handler.
//
// Every failure is an exception carrying an English message. A command that
// raises ends there and the message is shown to the user; broken internal
// rules go through AssertionHandler, which logs once and then raises.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

class EAbstractException : public std::exception {
 public:
  explicit EAbstractException(const QString& AMsg);

  // Builds the message from a QString::arg style format ("%1", "%2", ...).
  template <typename... Args>
  static QString Fmt(const QString& AFormat, const Args&... AArgs) {
    if constexpr (sizeof...(AArgs) == 0) {
      return AFormat;
    } else {
      return AFormat.arg(AArgs...);
    }
  }

  const QString& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FWhat.constData(); }

 private:
  QString FMessage;
  QByteArray FWhat;
};

// Data that break a structural rule ("The src columns not match").
class ELogical : public EAbstractException {
 public:
  using EAbstractException::EAbstractException;
};

// A failed assertion, raised by AssertionHandler.
class EAssertionFailed : public EAbstractException {
 public:
  using EAbstractException::EAbstractException;
};

// A text that does not convert to the number or enumeration asked for.
class EConvertError : public EAbstractException {
 public:
  using EAbstractException::EAbstractException;
};

// A well, key or index that does not exist, or a key that already does.
class EListError : public EAbstractException {
 public:
  using EAbstractException::EAbstractException;
};

// A file that cannot be read, written or understood.
class EFileError : public EAbstractException {
 public:
  using EAbstractException::EAbstractException;
};

// Numeric routines called outside their domain.
class EMathError : public EAbstractException {
 public:
  using EAbstractException::EAbstractException;
};

// A text quoted in a message: its first line, cut to a few dozen characters
// with "..." so that a message never quotes a whole file.
QString ShortQuote(const QString& AText);

// The message of any exception, for error boxes and logs.
QString ExceptionMessage(const std::exception& AError);

// Logs "AssertionFiled - File: ..., Line: ..., Addr: ..., Msg: ..." once to
// the default logger and raises EAssertionFailed with the same text.
[[noreturn]] void AssertionHandler(const QString& AMessage, const char* AFileName, int ALine,
                                   const void* AAddr);

// The text AssertionHandler logs and raises, exposed for tests.
QString AssertionText(const QString& AMessage, const char* AFileName, int ALine, const void* AAddr);

#if defined(_MSC_VER)
#include <intrin.h>
#define TAV_RETURN_ADDRESS() _ReturnAddress()
#else
#define TAV_RETURN_ADDRESS() __builtin_return_address(0)
#endif

#define TAV_ASSERT(ACond, AMsg)                                                  \
  do {                                                                           \
    if (!(ACond)) ::AssertionHandler((AMsg), __FILE__, __LINE__, TAV_RETURN_ADDRESS()); \
  } while (false)

#define TAV_FAIL(AMsg) ::AssertionHandler((AMsg), __FILE__, __LINE__, TAV_RETURN_ADDRESS())
