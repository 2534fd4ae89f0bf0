// Signing's password check, through the real PAM library: pam_wrapper
// points it at the tests' service, whose pam_matrix module knows the test
// accounts (tests/pam).
#include "core/accounts/account_check.h"
#include "pam/pam_test_env.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TCase {
  const char* Name;
  QString Account;
  QByteArray Password;
  TAccountVerdict Verdict;
  const char* Problem;  // a part of the problem's text
};

class AccountCheck : public ::testing::TestWithParam<TCase> {};

TEST_P(AccountCheck, ChecksTheAccountAndItsPassword) {
  const TCase& c = GetParam();
  QByteArray LPassword = c.Password;
  const TAccountCheck LCheck = CheckAccountPassword(c.Account, LPassword);
  EXPECT_EQ(LCheck.Verdict, c.Verdict) << LCheck.Problem.toStdString();
  EXPECT_TRUE(LCheck.Problem.contains(QString::fromUtf8(c.Problem))) << LCheck.Problem.toStdString();
  // The caller's copy of the password is gone, whatever the outcome, and
  // no problem repeats it.
  EXPECT_TRUE(LPassword.isEmpty());
  if (!c.Password.isEmpty()) {
    EXPECT_FALSE(LCheck.Problem.toUtf8().contains(c.Password));
  }
}

const QString LSigner = QString::fromLatin1(PamTest::Signer);
const QByteArray LRight = PamTest::SignerPassword;

INSTANTIATE_TEST_SUITE_P(
    Accounts, AccountCheck,
    ::testing::Values(
        TCase{"RightPassword", LSigner, LRight, TAccountVerdict::Passed, ""},
        TCase{"SpacesAroundTheAccount", QStringLiteral("  signer "), LRight, TAccountVerdict::Passed, ""},
        TCase{"NonAsciiPassword", QString::fromLatin1(PamTest::Reviewer),
              QByteArray(PamTest::ReviewerPassword), TAccountVerdict::Passed, ""},
        TCase{"WrongPassword", LSigner, "Correct horse 8", TAccountVerdict::Refused,
              "account name or the password is wrong"},
        TCase{"PasswordOfAnotherCase", LSigner, "correct horse 7", TAccountVerdict::Refused, "is wrong"},
        TCase{"PasswordWithItsLineEnd", LSigner, LRight + '\n', TAccountVerdict::Refused, "is wrong"},
        TCase{"EmbeddedNul", LSigner, LRight + QByteArray(1, '\0') + "x", TAccountVerdict::Refused,
              "is wrong"},
        TCase{"OtherAccountsPassword", LSigner, PamTest::ReviewerPassword, TAccountVerdict::Refused,
              "is wrong"},
        // An unknown account is told apart from a wrong password nowhere.
        TCase{"UnknownAccount", QStringLiteral("nobody-here"), LRight, TAccountVerdict::Refused,
              "account name or the password is wrong"},
        TCase{"EmptyPassword", LSigner, "", TAccountVerdict::Refused, "Enter the password"},
        TCase{"EmptyAccount", QStringLiteral("  "), LRight, TAccountVerdict::Refused,
              "Enter the account name"},
        // The right password of an account that may not use this program.
        TCase{"AccountNotForThisProgram", QString::fromLatin1(PamTest::Elsewhere), PamTest::ElsewherePassword,
              TAccountVerdict::Locked, "may not sign"}),
    [](const ::testing::TestParamInfo<TCase>& AInfo) { return std::string(AInfo.param.Name); });

// Where the system has no service for the program, nothing passes and the
// signer is told the check could not be made, not that the password is
// wrong. pam_wrapper reads its services when the program starts: this runs
// in a second process of this test, pointed at an empty folder.
TEST(AccountCheckSetUp, WithoutTheServiceNothingPasses) {
  QTemporaryDir LEmpty;
  QProcess LChild;
  QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
  LEnv.insert(QStringLiteral("PAM_WRAPPER_SERVICE_DIR"), LEmpty.path());
  LEnv.insert(QStringLiteral("TAVRIX_NO_PAM_SERVICE"), QStringLiteral("1"));
  LChild.setProcessEnvironment(LEnv);
  LChild.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=AccountCheckSetUp.NoServiceHere")});
  ASSERT_TRUE(LChild.waitForFinished(60000));
  const QByteArray LOut = LChild.readAllStandardOutput() + LChild.readAllStandardError();
  EXPECT_EQ(LChild.exitCode(), 0) << LOut.toStdString();
  EXPECT_TRUE(LOut.contains("[  PASSED  ] 1 test")) << LOut.toStdString();
}

TEST(AccountCheckSetUp, NoServiceHere) {
  if (!qEnvironmentVariableIsSet("TAVRIX_NO_PAM_SERVICE"))
    GTEST_SKIP() << "run by WithoutTheServiceNothingPasses";
  QByteArray LPassword = LRight;
  const TAccountCheck LCheck = CheckAccountPassword(LSigner, LPassword);
  EXPECT_EQ(LCheck.Verdict, TAccountVerdict::Unavailable) << LCheck.Problem.toStdString();
  EXPECT_TRUE(LCheck.Problem.contains(QStringLiteral("PAM service \"tavrix\"")))
      << LCheck.Problem.toStdString();
}

TEST(PrintedName, IsTheSystemsFullNameElseTheAccount) {
  EXPECT_EQ(PrintedNameOf(QStringLiteral("root")), QStringLiteral("root"));
  EXPECT_EQ(PrintedNameOf(QStringLiteral(" nobody-here ")), QStringLiteral("nobody-here"));
  EXPECT_EQ(PrintedNameOf(QString()), QString());
}

}  // namespace

int main(int argc, char** argv) {
  PamTest::RunUnderWrapper(argv);
  QCoreApplication LApp(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
