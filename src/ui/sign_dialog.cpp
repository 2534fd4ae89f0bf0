/*
 * Takes an account and a password, has them checked, and yields a signature only when the check
 * passes. AskSignature is the way in: in test mode it works through queued entries, otherwise it
 * runs TvSign modally and TrySign handles each press of Sign. Both paths ask the account rule
 * first, then Check, and both record refused accounts until MaxAttempts is reached or the verdict
 * leaves no point in trying again. The reason for giving up is shown to the user, while a plain
 * cancel returns nothing without a message.
 */
#include "ui/sign_dialog.h"

#include "core/accounts/account_check.h"
#include "core/results/release.h"
#include "ui/dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The check every signature passes, typed or queued: the bytes handed to
// the check are wiped by it whatever the outcome.
TAccountCheck Check(const QString& AAccount, const QString& APassword) {
  QByteArray LPassword = APassword.toUtf8();
  return CheckAccountPassword(AAccount, LPassword);
}

}  // namespace

TvSign::TvSign(QWidget* AParent, const QString& AWhat, const QString& AMeaning)
    : TvDlg(AParent, staticMetaObject), FWhat(AWhat), FMeaning(AMeaning) {
  setObjectName(QStringLiteral("dlgSign"));
  auto* LLayout = new QVBoxLayout(this);
  FLabelWhat = new QLabel(this);
  FLabelWhat->setObjectName(QStringLiteral("LabelWhat"));
  FLabelWhat->setWordWrap(true);
  QFont LBold = FLabelWhat->font();
  LBold.setBold(true);
  FLabelWhat->setFont(LBold);
  FLabelStatement = new QLabel(this);
  FLabelStatement->setWordWrap(true);
  auto* LForm = new QFormLayout();
  FLabelAccount = new QLabel(this);
  FLabelPassword = new QLabel(this);
  FEditAccount = new QLineEdit(CurrentAccount(), this);
  FEditAccount->setObjectName(QStringLiteral("EditAccount"));
  FEditAccount->setMaxLength(256);
  FEditPassword = new QLineEdit(this);
  FEditPassword->setObjectName(QStringLiteral("EditPassword"));
  FEditPassword->setEchoMode(QLineEdit::Password);
  FEditPassword->setMaxLength(1024);
  // Never offered to an input method's dictionary or a clipboard.
  FEditPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  FLabelAccount->setBuddy(FEditAccount);
  FLabelPassword->setBuddy(FEditPassword);
  LForm->addRow(FLabelAccount, FEditAccount);
  LForm->addRow(FLabelPassword, FEditPassword);
  FLabelProblem = new QLabel(this);
  FLabelProblem->setObjectName(QStringLiteral("LabelProblem"));
  FLabelProblem->setWordWrap(true);
  FLabelProblem->setStyleSheet(QStringLiteral("color: #b00020;"));
  FLabelProblem->hide();
  auto* LButtons = new QDialogButtonBox(this);
  // Both buttons start without text; Retranslate fills it in, here and after a change of language.
  FButtonSign = LButtons->addButton(QString(), QDialogButtonBox::AcceptRole);
  FButtonSign->setObjectName(QStringLiteral("ButtonSign"));
  FButtonSign->setDefault(true);
  FButtonCancel = LButtons->addButton(QString(), QDialogButtonBox::RejectRole);
  FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  // Sign checks first; only a proven signature closes the dialog.
  connect(FButtonSign, &QPushButton::clicked, this, &TvSign::TrySign);
  connect(LButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FEditAccount, &QLineEdit::textChanged, this, &TvSign::UpdateButton);
  connect(FEditPassword, &QLineEdit::textChanged, this, &TvSign::UpdateButton);
  LLayout->addWidget(FLabelWhat);
  LLayout->addWidget(FLabelStatement);
  LLayout->addLayout(LForm);
  LLayout->addWidget(FLabelProblem);
  LLayout->addWidget(LButtons);
  // Retranslate writes to the labels, fields and buttons through their pointers, so it must come
  // after all of them are created.
  Retranslate();
  // The account was filled in before the signals were connected, so the button's state is worked
  // out once here. With the password still empty, Sign starts disabled.
  UpdateButton();
  // A release's signer is usually the one logged in: the password is what
  // is typed. A reviewer is someone else, who types both.
  if (AMeaning == QLatin1String("reviewed")) {
    FEditAccount->clear();
    FEditAccount->setFocus();
  } else {
    FEditPassword->setFocus();
  }
  setMinimumWidth(440);
}

void TvSign::Retranslate() {
  setWindowTitle(tr("Sign"));
  FLabelWhat->setText(FWhat);
  // FMeaning is a fixed key, not display text: "amended" and "reviewed" are recognised, and any
  // other value reads as released. A new meaning needs its own branch here, or the statement would
  // name the wrong one.
  FLabelStatement->setText(
      tr("Meaning of this signature: %1. Your account name and password are your signature; the report and "
         "the audit trail show your name, the date and time and this meaning.")
          .arg(FMeaning == QLatin1String("amended")    ? tr("amended")
               : FMeaning == QLatin1String("reviewed") ? tr("reviewed")
                                                       : tr("released")));
  FLabelAccount->setText(tr("&Account:"));
  FLabelPassword->setText(tr("&Password:"));
  FButtonSign->setText(tr("&Sign"));
  FButtonCancel->setText(tr("Cancel"));
  FEditAccount->setAccessibleName(tr("Account"));
  FEditPassword->setAccessibleName(tr("Password"));
  FLabelProblem->setAccessibleName(tr("Why the signature was refused"));
}

// The account is judged without surrounding spaces, as TrySign uses it, but the password as typed:
// an account of two spaces keeps Sign disabled, a password of two spaces does not.
void TvSign::UpdateButton() {
  FButtonSign->setEnabled(!FEditAccount->text().trimmed().isEmpty() && !FEditPassword->text().isEmpty());
}

void TvSign::TrySign() {
  if (!FButtonSign->isEnabled()) return;
  const QString LAccount = FEditAccount->text().trimmed();
  const QString LPassword = FEditPassword->text();
  // The password is copied first, then the field is emptied whatever the outcome. Clearing it also
  // runs UpdateButton, so Sign stays disabled until a password is typed again.
  FEditPassword->clear();
  // The rule is tested before it is called, since calling an empty std::function throws. A refusal
  // by the rule is not added to FRefused, so it uses up no attempt.
  if (const QString LNot = FAccountRule ? FAccountRule(LAccount) : QString(); !LNot.isEmpty()) {
    // Not this account: nothing is checked, the right one may sign.
    FLabelProblem->setText(LNot);
    FLabelProblem->show();
    FEditAccount->setFocus();
    FEditAccount->selectAll();
    return;
  }
  const TAccountCheck LCheck = Check(LAccount, LPassword);
  if (LCheck.Passed()) {
    // Set before the dialog closes, because AskSignature reads it as soon as exec returns.
    FSignature = {LAccount, PrintedNameOf(LAccount)};
    accept();
    return;
  }
  // Unavailable means that no password was judged, so nothing is recorded against the account; the
  // other failing verdicts are recorded.
  if (LCheck.Verdict != TAccountVerdict::Unavailable) FRefused << LAccount;
  // A wrong password three times, an account that cannot sign at all, or
  // no check possible, ends the attempt.
  if (Refusals() >= MaxAttempts || LCheck.Verdict != TAccountVerdict::Refused) {
    // Not made visible here: the dialog closes, and AskSignature takes the text from this label
    // for its own message.
    FLabelProblem->setText(LCheck.Problem);
    FGaveUp = true;
    reject();
    return;
  }
  // This refusal is already counted, so after the first one Refusals() is 1 and the text says
  // attempt 2 of 3. The third never gets here.
  FLabelProblem->setText(
      tr("%1 Try again (attempt %2 of %3).").arg(LCheck.Problem).arg(Refusals() + 1).arg(MaxAttempts));
  FLabelProblem->show();
  FEditPassword->setFocus();
}

std::optional<TSignature> AskSignature(QWidget* AParent, const QString& AWhat, const QString& AMeaning,
                                       QStringList* ARefused,
                                       const std::function<QString(const QString&)>& AAccountRule) {
  // Emptied at the start, so that accounts from an earlier request cannot pass for refusals of
  // this one.
  if (ARefused) ARefused->clear();
  if (TMessages::TestMode()) {
    QStringList LRefused;
    while (const std::optional<TMessages::TQueuedSignature> LNext = TMessages::NextQueuedSignature()) {
      if (const QString LNot = AAccountRule ? AAccountRule(LNext->Account.trimmed()) : QString();
          !LNot.isEmpty()) {
        TMessages::Error(AParent, LNot);
        // The queued entry is used up, but it does not count towards MaxAttempts.
        continue;
      }
      const TAccountCheck LCheck = Check(LNext->Account, LNext->Password);
      if (LCheck.Passed()) return TSignature{LNext->Account.trimmed(), PrintedNameOf(LNext->Account)};
      if (LCheck.Verdict != TAccountVerdict::Unavailable) LRefused << LNext->Account.trimmed();
      // Copied after each failed check, so the list is also complete when a later entry passes and
      // the function returns from inside the loop.
      if (ARefused) *ARefused = LRefused;
      TMessages::Error(AParent, LCheck.Problem);
      if (LRefused.size() >= TvSign::MaxAttempts || LCheck.Verdict != TAccountVerdict::Refused) break;
    }
    return std::nullopt;
  }
  TvSign LDialog(AParent, AWhat, AMeaning);
  LDialog.SetAccountRule(AAccountRule);
  const bool LSigned = LDialog.exec() == QDialog::Accepted;
  // Handed over whether or not the signing succeeded: a signature given after two wrong passwords
  // still reports those two.
  if (ARefused) *ARefused = LDialog.RefusedAccounts();
  if (LSigned) return LDialog.Signature();
  // GaveUp tells an attempt ended by the check from one the signer cancelled; only the first needs
  // explaining.
  if (LDialog.GaveUp())
    TMessages::Error(AParent, TvSign::tr("%1\nNothing was signed.").arg(LDialog.LabelProblem()->text()));
  return std::nullopt;
}
