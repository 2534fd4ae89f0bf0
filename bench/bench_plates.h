// A full 12-column plate with standards on a sound curve in columns 6 and 7.
#pragma once

#include <QStringList>

inline QStringList FullPlate() {
  QStringList LLines;
  for (int r = 0; r < 8; ++r) {
    QStringList LFields;
    for (int c = 0; c < 12; ++c) {
      QString LValue = QStringLiteral("0.%1%2").arg(c + 10).arg(r + 1);
      if ((c == 5 || c == 6) && r < 4)
        LValue = QStringList{QStringLiteral("2.80"), QStringLiteral("1.10"), QStringLiteral("0.40"), QStringLiteral("0.04")}[r];
      LFields << LValue;
    }
    LLines << LFields.join(QLatin1Char('\t'));
  }
  return LLines;
}
