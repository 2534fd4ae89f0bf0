/*
 * Checks the logging and error support: how one factory hands out named, coloured loggers, how an
 * object picks its logger, and how a failed assertion becomes both a log entry and an exception.
 * The factory is reached through static calls and remembers the names it has given out, so the
 * tests use names of their own. The assertion test captures the log around the raise and compares
 * the two texts.
 */
#include "core/base/diagnostics.h"
#include "core/base/errors.h"
#include "test_support.h"

#include <gtest/gtest.h>

TEST(Diagnostics, ColouredLoggersGetUniqueNames) {
  const TLogColor LBg{255, 160, 122};
  const TLogColor LFont{0, 0, 0};
  TCodeSiteLogger& a = TCodeSiteLoggerFactory::CreateCodeSiteLogger(QStringLiteral("DiagCat"), LBg, LFont);
  TCodeSiteLogger& b = TCodeSiteLoggerFactory::CreateCodeSiteLogger(QStringLiteral("DiagCat"), LBg, LFont);
  TCodeSiteLogger& c = TCodeSiteLoggerFactory::CreateCodeSiteLogger(QStringLiteral("DiagCat"), LBg, LFont);
  EXPECT_EQ(a.Category(), QStringLiteral("DiagCat"));
  EXPECT_EQ(b.Category(), QStringLiteral("DiagCat[1]"));
  EXPECT_EQ(c.Category(), QStringLiteral("DiagCat[2]"));
  EXPECT_EQ(b.BgColor(), LBg);
  EXPECT_EQ(QString::fromUtf8(b.QtCategory().categoryName()), QStringLiteral("DiagCat[1]"));

  // Selecting an existing name keeps the logger and its colours.
  TCodeSiteLogger& LSame =
      TCodeSiteLoggerFactory::CreateOrSelectLogger(QStringLiteral("DiagCat[1]"), TLogColor{1, 2, 3}, LFont);
  EXPECT_EQ(&LSame, &b);
  EXPECT_EQ(LSame.BgColor(), LBg);
  // Without colours, a name already taken is refused instead of numbered.
  EXPECT_THROW(TCodeSiteLoggerFactory::CreateCodeSiteLogger(QStringLiteral("DiagCat")), EListError);
}

TEST(Diagnostics, LogClassFallsBackToDefaultLogger) {
  TCodeSiteLogClass LObject;
  EXPECT_EQ(&LObject.Log(), &TCodeSiteLoggerFactory::DefaultLogger());
  TCodeSiteLogger& LOwn = TCodeSiteLoggerFactory::CreateOrSelectLogger(QStringLiteral("DiagOwn"), {}, {});
  // The object hands back this very logger, not a copy, which the address comparison proves.
  LObject.SetLog(&LOwn);
  EXPECT_EQ(&LObject.Log(), &LOwn);
}

TEST(Diagnostics, FailedAssertionLogsOnceThenRaisesTheSameText) {
  struct TCase {
    QString Message;
    QString Expected;
  };
  const TCase LCases[] = {{QStringLiteral("Invalid Parameter!!"), QStringLiteral("Invalid Parameter!!")},
                          {QString(), QStringLiteral("Assertion failed")}};
  for (const TCase& LCase : LCases) {
    // The capture is new for each case, so the count of 1 covers a single assertion.
    TLogCapture LLog;
    QString LRaised;
    try {
      TAV_ASSERT(false, LCase.Message);
    } catch (const EAssertionFailed& e) {
      LRaised = e.Message();
    }
    ASSERT_EQ(LLog.Count(QtCriticalMsg), 1) << LCase.Expected.toStdString();
    const TLogEntry LEntry = LLog.Entries().constFirst();
    EXPECT_EQ(LEntry.Message, LRaised);
    // The source file appears by its bare name, without a folder, so the text does not depend on
    // where the sources lie.
    EXPECT_TRUE(LRaised.startsWith(QStringLiteral("AssertionFiled - File: test_diagnostics.cpp, Line: ")))
        << LRaised.toStdString();
    EXPECT_TRUE(LRaised.endsWith(QStringLiteral(", Msg: ") + LCase.Expected)) << LRaised.toStdString();
  }
}

TEST(Diagnostics, ErrorClassesCarryTheirMessage) {
  try {
    throw ELogical(EAbstractException::Fmt(QStringLiteral("The %1 is alreay exists"), QStringLiteral("Std")));
  } catch (const EAbstractException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The Std is alreay exists"));
    EXPECT_STREQ(e.what(), "The Std is alreay exists");
    EXPECT_EQ(ExceptionMessage(e), e.Message());
  }
}
