// The tests' accounts: PAM under pam_wrapper, with pam_matrix checking the
// passwords of tests/pam/passdb, so that signing is checked by the real
// PAM library without an account of the machine.
//
//   signer     "Correct horse 7"   may sign
//   reviewer   "Ärztin-Kennwort"   may sign
//   elsewhere  "Sesame 42"         a right password, but not for this program
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

#include <unistd.h>
#include <cstdlib>

namespace PamTest {

inline const char* const Signer = "signer";
inline const char* const SignerPassword = "Correct horse 7";
inline const char* const Reviewer = "reviewer";
inline const char* const ReviewerPassword = "Ärztin-Kennwort";
inline const char* const Elsewhere = "elsewhere";
inline const char* const ElsewherePassword = "Sesame 42";

// What a process needs to sign through the test's PAM service. The wrapper
// is not the first library of a sanitized program, which the address
// sanitizer is told to accept.
inline QProcessEnvironment Environment(QProcessEnvironment AEnv = QProcessEnvironment::systemEnvironment()) {
  AEnv.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TAVRIX_PAM_WRAPPER));
  AEnv.insert(QStringLiteral("PAM_WRAPPER"), QStringLiteral("1"));
  AEnv.insert(QStringLiteral("PAM_WRAPPER_SERVICE_DIR"), QStringLiteral(TAVRIX_PAM_SERVICE_DIR));
  // No deep binding of PAM's library, which the address sanitizer cannot
  // follow: Debian's pam_wrapper 1.1.4 reads the second name.
  AEnv.insert(QStringLiteral("PAM_WRAPPER_DISABLE_DEEPBIND"), QStringLiteral("1"));
  AEnv.insert(QStringLiteral("UID_WRAPPER_DISABLE_DEEPBIND"), QStringLiteral("1"));
  const QString LAsan = AEnv.value(QStringLiteral("ASAN_OPTIONS"));
  AEnv.insert(QStringLiteral("ASAN_OPTIONS"), (LAsan.isEmpty() ? QString() : LAsan + QLatin1Char(':')) +
                                                  QStringLiteral("verify_asan_link_order=0"));
  return AEnv;
}

// Starts this test program again under pam_wrapper when it is not already:
// the wrapper is preloaded, which only a new process can have. Returns
// only when it runs under the wrapper (or cannot be started again).
inline void RunUnderWrapper(char** argv) {
  if (qEnvironmentVariableIsSet("PAM_WRAPPER")) return;
  const QProcessEnvironment LEnv = Environment();
  for (const QString& LName :
       {QStringLiteral("LD_PRELOAD"), QStringLiteral("PAM_WRAPPER"),
        QStringLiteral("PAM_WRAPPER_SERVICE_DIR"), QStringLiteral("PAM_WRAPPER_DISABLE_DEEPBIND"),
        QStringLiteral("UID_WRAPPER_DISABLE_DEEPBIND"), QStringLiteral("ASAN_OPTIONS")})
    ::setenv(LName.toLocal8Bit().constData(), LEnv.value(LName).toLocal8Bit().constData(), 1);
  ::execv("/proc/self/exe", argv);
}

}  // namespace PamTest
