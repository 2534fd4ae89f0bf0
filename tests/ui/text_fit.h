// The check that no text of a window is cut. Every label, button, tool
// button, check box, tab, combo box, read-only field, table header and table
// cell among a window's visible widgets is measured: the width its text
// needs in its font, plus the margins its style puts around it, against the
// width it got; wrapped labels by height too. Whatever a parent or the
// window hides of it counts as cut, unless it lies in a scroll area; the
// window itself must lie on its screen.
#pragma once

#include <QRect>
#include <QStringList>

class QWidget;

// One line per text that does not fit: where it is, the text, what it needs
// and what it has.
QStringList CutTexts(QWidget* AWindow, const QRect& AScreen);
