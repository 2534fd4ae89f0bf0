/*
 * Prints a report to a PDF held in memory to learn where each text and picture lands, then checks
 * those rectangles against each other. The log that PrintLog returns is what PrintFaults reads,
 * and an empty list means no fault was found.
 */
#include "report_support.h"

#include <QBuffer>
#include <QMap>
#include <QPdfWriter>

TPrintLog PrintLog(const TReportDocument& ADocument, const QList<int>& APages) {
  QBuffer LBuffer;
  LBuffer.open(QIODevice::WriteOnly);
  QPdfWriter LWriter(&LBuffer);
  LWriter.setPageLayout(TReportDocument::PageLayout());
  LWriter.setResolution(600);
  TPrintLog LLog;
  // Set before Print so that it is filled, and cleared after it: the log is local, and the
  // document would otherwise keep a pointer to it.
  ADocument.SetPrintLog(&LLog);
  ADocument.Print(LWriter, APages);
  ADocument.SetPrintLog(nullptr);
  return LLog;
}

QStringList PrintFaults(const TPrintLog& ALog) {
  // Half a design unit is below anything a reader can see.
  constexpr qreal LSlack = 0.5;
  const auto Inside = [](const QRectF& AOuter, const QRectF& AInner) {
    return AOuter.adjusted(-LSlack, -LSlack, LSlack, LSlack).contains(AInner);
  };
  // The shared area must exceed the slack both ways: a strip 100 wide and 0.3 high is no overlap.
  const auto Over = [](const QRectF& a, const QRectF& b) {
    const QRectF LBoth = a.intersected(b);
    return LBoth.width() > LSlack && LBoth.height() > LSlack;
  };
  const auto Name = [](const TPrintedText& AText) {
    return QStringLiteral("page %1: \"%2\"").arg(AText.Page + 1).arg(AText.Text.simplified().left(60));
  };
  const QRectF LPage(0, 0, TReportDocument::ContentWidth, TReportDocument::ContentHeight);
  QMap<int, QList<const TPrintedText*>> LByPage;
  for (const TPrintedText& LText : ALog.Texts) LByPage[LText.Page] << &LText;
  QStringList LFaults;
  for (const QList<const TPrintedText*>& LTexts : LByPage) {
    for (int i = 0; i < LTexts.size(); ++i) {
      const TPrintedText& a = *LTexts[i];
      for (const QRectF& LLine : a.Lines) {
        if (!Inside(a.Box, LLine)) LFaults << Name(a) + QStringLiteral(" leaves its box");
        if (!Inside(LPage, LLine)) LFaults << Name(a) + QStringLiteral(" leaves the page");
        for (const auto& [LPicturePage, LPicture] : ALog.Pictures)
          if (LPicturePage == a.Page && Over(LLine, LPicture))
            LFaults << Name(a) + QStringLiteral(" lies on a picture");
      }
      // Starting at i + 1 compares each pair once, and never a text's own lines with each other.
      for (int j = i + 1; j < LTexts.size(); ++j)
        for (const QRectF& LLine : a.Lines)
          for (const QRectF& LOther : LTexts[j]->Lines)
            if (Over(LLine, LOther))
              LFaults << Name(a) +
                             QStringLiteral(" lies over \"%1\"").arg(LTexts[j]->Text.simplified().left(60));
    }
  }
  // A text with three lines outside its box adds the same message three times; one is kept.
  LFaults.removeDuplicates();
  return LFaults;
}
