// Signing with the operating system's account: a signature is an account
// name and its password, checked through PAM, the same way the computer's
// own log-in checks them. The program never keeps the password: it is
// handed to PAM and the caller's copy is wiped.
#pragma once

#include <QByteArray>
#include <QString>

// The PAM service the program signs through (/etc/pam.d/tavrix).
inline constexpr const char* PamService = "tavrix";

enum class TAccountVerdict {
  Passed,       // the account and its password are right, and the account may sign now
  Refused,      // the account or its password is wrong (which of the two is not told)
  Locked,       // the account has expired, may not sign here, or must change its password first
  Unavailable,  // the check itself could not be made (no PAM service, no backend)
};

struct TAccountCheck {
  TAccountVerdict Verdict = TAccountVerdict::Unavailable;
  QString Problem;  // for the signer, in English; empty when passed
  bool Passed() const { return Verdict == TAccountVerdict::Passed; }
};

// Checks that APassword is the password of AAccount and that the account
// may sign now. APassword is overwritten with zeros before this returns.
TAccountCheck CheckAccountPassword(const QString& AAccount, QByteArray& APassword);

// The account's full name as the system knows it (the first part of its
// description), or the account name itself when it has none.
QString PrintedNameOf(const QString& AAccount);

// Overwrites a secret's bytes in place, in a way the compiler keeps.
void WipeSecret(QByteArray& ASecret);
