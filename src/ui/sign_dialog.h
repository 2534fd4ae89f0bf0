// A signature: the signer's account and its password, checked by the
// operating system before anything is signed. The dialog says what is
// signed and what the signature means; the password field is emptied after
// every attempt and the password goes nowhere but to the check.
#pragma once

#include "ui/view_base.h"

#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

struct TSignature {
  QString Account;
  QString PrintedName;
};

class TvSign : public TvDlg {
  Q_OBJECT
 public:
  // Three wrong passwords end the attempt.
  static constexpr int MaxAttempts = 3;

  // AWhat: what is signed ("Release of run R-2612"); AMeaning: what the
  // signature means ("released", "amended", "reviewed": a reviewer types
  // their own account).
  TvSign(QWidget* AParent, const QString& AWhat, const QString& AMeaning);

  // The signer, once the dialog is accepted.
  const TSignature& Signature() const { return FSignature; }
  // The passwords refused so far, and the account of each.
  int Refusals() const { return static_cast<int>(FRefused.size()); }
  const QStringList& RefusedAccounts() const { return FRefused; }
  // Closed by the check (too many refusals, an account that cannot sign, no
  // check possible), not by the signer; LabelProblem says why.
  bool GaveUp() const { return FGaveUp; }

  QLineEdit* EditAccount() const { return FEditAccount; }
  QLineEdit* EditPassword() const { return FEditPassword; }
  QPushButton* ButtonSign() const { return FButtonSign; }
  QLabel* LabelProblem() const { return FLabelProblem; }
  // Why an account may not sign this (empty: it may), asked before its
  // password is checked: the dialog says so and stays open.
  void SetAccountRule(std::function<QString(const QString&)> ARule) { FAccountRule = std::move(ARule); }

 private:
  void Retranslate() override;
  void TrySign();
  void UpdateButton();

  QString FWhat;
  QString FMeaning;
  std::function<QString(const QString&)> FAccountRule;
  TSignature FSignature;
  QStringList FRefused;
  bool FGaveUp = false;
  QLabel* FLabelWhat;
  QLabel* FLabelStatement;
  QLabel* FLabelAccount;
  QLabel* FLabelPassword;
  QLineEdit* FEditAccount;
  QLineEdit* FEditPassword;
  QLabel* FLabelProblem;
  QPushButton* FButtonSign;
  QPushButton* FButtonCancel;
};

// Asks for a signature. Empty when cancelled, or when the check ended the
// attempt. ARefused gets the account of each refused password, which the
// caller keeps in the audit trail. In the message test mode the queued
// account and password stand for the typing, and are checked the same way.
// AAccountRule: see TvSign::SetAccountRule.
std::optional<TSignature> AskSignature(QWidget* AParent, const QString& AWhat, const QString& AMeaning,
                                       QStringList* ARefused = nullptr,
                                       const std::function<QString(const QString&)>& AAccountRule = {});
