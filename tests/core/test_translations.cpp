// Every shipped language translates every text of the program: a Linguist
// source with an unfinished or empty entry fails here.
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

TEST(Translations, EveryShippedLanguageIsComplete) {
  const QDir LDir(QStringLiteral(TAVRIX_SOURCE_DIR "/src/i18n"));
  const QStringList LFiles = LDir.entryList({QStringLiteral("tavrix_*.ts")}, QDir::Files);
  // Without this, a wrong folder would give an empty list and the test would pass unchecked.
  ASSERT_GE(LFiles.size(), 3);
  for (const QString& LName : LFiles) {
    QFile LFile(LDir.filePath(LName));
    ASSERT_TRUE(LFile.open(QIODevice::ReadOnly)) << LName.toStdString();
    QXmlStreamReader LXml(&LFile);
    int LMessages = 0;
    QString LSource;
    while (!LXml.atEnd()) {
      LXml.readNext();
      if (!LXml.isStartElement()) continue;
      if (LXml.name() == QLatin1String("source")) {
        // Kept until the translation that follows it, so that a failure can name the text.
        LSource = LXml.readElementText(QXmlStreamReader::IncludeChildElements);
      } else if (LXml.name() == QLatin1String("translation")) {
        ++LMessages;
        // The attributes are read first because readElementText moves the reader on to the end
        // tag.
        const QString LType = LXml.attributes().value(QStringLiteral("type")).toString();
        const bool LPlural = LXml.attributes().hasAttribute(QStringLiteral("numerus"));
        const QString LText = LPlural ? QStringLiteral("plural") : LXml.readElementText(QXmlStreamReader::IncludeChildElements);
        // A finished entry carries no type, so any value, such as "unfinished", fails.
        EXPECT_TRUE(LType.isEmpty()) << LName.toStdString() << ": \"" << LSource.toStdString() << "\" is " << LType.toStdString();
        EXPECT_FALSE(LText.isEmpty()) << LName.toStdString() << ": \"" << LSource.toStdString() << "\" has no translation";
      }
    }
    // Malformed XML also ends the loop, as atEnd() is true after an error; only this check tells
    // it from a complete file.
    EXPECT_FALSE(LXml.hasError()) << LName.toStdString() << ": " << LXml.errorString().toStdString();
    // A well-formed file without entries would otherwise pass.
    EXPECT_GT(LMessages, 0) << LName.toStdString();
  }
}
