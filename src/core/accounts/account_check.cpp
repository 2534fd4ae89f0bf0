/*
 * Checks an account's password through PAM and looks up the name to print for an account.
 * CheckAccountPassword turns away unusable input, then authenticates and asks whether the account
 * may sign, while PAM calls Converse for the answers. Judge turns the last PAM code into a
 * verdict, leaving codes that say nothing about the user to Unavailable. The caller's password is
 * emptied on every return.
 */
#include "core/accounts/account_check.h"

#include <QCoreApplication>

#include <security/pam_appl.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Password is borrowed from the caller, so it must stay intact until pam_end.
struct TConversation {
  QByteArray Account;
  const QByteArray* Password = nullptr;
};

// Answers PAM's prompts: the password where it is asked without echo, the
// account name where a module asks for it aloud; messages need no answer.
int Converse(int ACount, const struct pam_message** AMessages, struct pam_response** AResponses,
             void* AData) {
  // The count is checked before it sizes the allocation.
  if (ACount <= 0 || ACount > PAM_MAX_NUM_MSG) return PAM_CONV_ERR;
  const auto* LConversation = static_cast<const TConversation*>(AData);
  // PAM releases the array and its strings with free, so they come from calloc and strdup. The
  // zeroing also leaves resp null for messages that are passed over without an answer.
  auto* LResponses =
      static_cast<pam_response*>(std::calloc(static_cast<size_t>(ACount), sizeof(pam_response)));
  if (!LResponses) return PAM_BUF_ERR;
  for (int i = 0; i < ACount; ++i) {
    const char* LAnswer = nullptr;
    switch (AMessages[i]->msg_style) {
      case PAM_PROMPT_ECHO_OFF: LAnswer = LConversation->Password->constData(); break;
      case PAM_PROMPT_ECHO_ON: LAnswer = LConversation->Account.constData(); break;
      case PAM_ERROR_MSG:
      case PAM_TEXT_INFO: continue;
      default: LAnswer = nullptr; break;
    }
    // On an error PAM takes nothing over, so the answers made so far are wiped and freed here: a
    // failure at i = 2 clears entries 0 and 1. A null LAnswer means an unknown prompt style;
    // otherwise strdup ran out of memory.
    if (!LAnswer || !(LResponses[i].resp = ::strdup(LAnswer))) {
      for (int j = 0; j < i; ++j) {
        if (!LResponses[j].resp) continue;
        ::explicit_bzero(LResponses[j].resp, std::strlen(LResponses[j].resp));
        std::free(LResponses[j].resp);
      }
      std::free(LResponses);
      return LAnswer ? PAM_BUF_ERR : PAM_CONV_ERR;
    }
  }
  *AResponses = LResponses;
  return PAM_SUCCESS;
}

TAccountCheck Unavailable(pam_handle_t* AHandle, int ACode) {
  return {TAccountVerdict::Unavailable,
          QCoreApplication::translate("TAccountCheck",
                                      "The password cannot be checked on this computer (%1). The system's "
                                      "administrator sets up signing for the program's PAM service \"%2\".")
              .arg(QString::fromLocal8Bit(::pam_strerror(AHandle, ACode)), QLatin1String(PamService))};
}

// An unknown account and a wrong password share one verdict and one text, so the reply doesn't
// tell which account names exist.
TAccountCheck Judge(pam_handle_t* AHandle, int ACode) {
  switch (ACode) {
    case PAM_SUCCESS: return {TAccountVerdict::Passed, QString()};
    case PAM_AUTH_ERR:
    case PAM_USER_UNKNOWN:
    case PAM_MAXTRIES:
      return {TAccountVerdict::Refused,
              QCoreApplication::translate("TAccountCheck", "The account name or the password is wrong.")};
    case PAM_PERM_DENIED:
      return {TAccountVerdict::Locked,
              QCoreApplication::translate("TAccountCheck", "This account may not sign on this computer.")};
    case PAM_ACCT_EXPIRED:
      return {TAccountVerdict::Locked,
              QCoreApplication::translate("TAccountCheck", "The account has expired: it cannot sign.")};
    case PAM_NEW_AUTHTOK_REQD:
    case PAM_AUTHTOK_EXPIRED:
      return {TAccountVerdict::Locked,
              QCoreApplication::translate("TAccountCheck",
                                          "The account's password has expired: change it, then sign.")};
    default: return Unavailable(AHandle, ACode);
  }
}

}  // namespace

// The bytes are overwritten before clear, which only lets go of the buffer; a plain memset could
// be optimised away.
void WipeSecret(QByteArray& ASecret) {
  if (ASecret.isEmpty()) return;
  ::explicit_bzero(ASecret.data(), static_cast<size_t>(ASecret.size()));
  ASecret.clear();
}

TAccountCheck CheckAccountPassword(const QString& AAccount, QByteArray& APassword) {
  // Declared ahead of the first return, so its destructor empties the password on the early
  // refusals too, and after pam_end on the full path.
  struct TWipe {
    QByteArray& Secret;
    ~TWipe() { WipeSecret(Secret); }
  } LWipe{APassword};
  const QString LAccount = AAccount.trimmed();
  if (LAccount.isEmpty())
    return {TAccountVerdict::Refused,
            QCoreApplication::translate("TAccountCheck", "Enter the account name.")};
  if (APassword.isEmpty())
    return {TAccountVerdict::Refused, QCoreApplication::translate("TAccountCheck", "Enter the password.")};
  // PAM takes C strings, which end at the first NUL: "abc", NUL, "xyz" would be tried as "abc".
  if (APassword.contains('\0') || LAccount.contains(QChar(0)))
    return {TAccountVerdict::Refused,
            QCoreApplication::translate("TAccountCheck", "The account name or the password is wrong.")};

  TConversation LConversation{LAccount.toLocal8Bit(), &APassword};
  const pam_conv LConv{&Converse, &LConversation};
  pam_handle_t* LHandle = nullptr;
  int LCode = ::pam_start(PamService, LConversation.Account.constData(), &LConv, &LHandle);
  if (LCode != PAM_SUCCESS) {
    TAccountCheck LCheck = Unavailable(LHandle, LCode);
    if (LHandle) ::pam_end(LHandle, LCode);
    return LCheck;
  }
  // The flag refuses an account that has no password set.
  LCode = ::pam_authenticate(LHandle, PAM_DISALLOW_NULL_AUTHTOK);
  // Only a proven account is asked whether it may sign now.
  if (LCode == PAM_SUCCESS) LCode = ::pam_acct_mgmt(LHandle, PAM_DISALLOW_NULL_AUTHTOK);
  // Judged before pam_end, since the text for an unavailable service is asked for with the handle
  // that pam_end releases.
  TAccountCheck LCheck = Judge(LHandle, LCode);
  ::pam_end(LHandle, LCode);
  return LCheck;
}

// Takes the first comma-separated field of the account's GECOS entry: "Lab Desk,Room 4" gives "Lab
// Desk". A failed lookup or an empty field falls back to the trimmed account name.
QString PrintedNameOf(const QString& AAccount) {
  const QByteArray LAccount = AAccount.trimmed().toLocal8Bit();
  if (LAccount.isEmpty()) return AAccount.trimmed();
  long LSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no figure, and 16384 bytes are used then. The found entry's
  // strings point into this buffer, so it must live until the name is copied out.
  std::vector<char> LBuffer(static_cast<size_t>(LSize > 0 ? LSize : 16384));
  passwd LEntry{};
  passwd* LFound = nullptr;
  if (::getpwnam_r(LAccount.constData(), &LEntry, LBuffer.data(), LBuffer.size(), &LFound) == 0 && LFound &&
      LFound->pw_gecos) {
    const QString LName =
        QString::fromLocal8Bit(LFound->pw_gecos).section(QLatin1Char(','), 0, 0).simplified();
    if (!LName.isEmpty()) return LName;
  }
  return AAccount.trimmed();
}
