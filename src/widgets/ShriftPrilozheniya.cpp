// The application font: the design family for every widget that sets no font of its own.
#include "widgets/ShriftPrilozheniya.h"

#include <QApplication>
#include <QFont>

#include "canvas/QtCanvas.h"

void UstanovitShriftPrilozheniya() {
  QFont f = QApplication::font();
  f.setFamilies(elektr::QtCanvas::FontFamilies());
  f.setStyleHint(QFont::SansSerif);
  QApplication::setFont(f);
}
