// Fonts and labels of the forms.
#include "shell/FormWidgets.h"

#include <QLineEdit>
#include <QPalette>
#include <QString>

#include "canvas/QtCanvas.h"

// Makes the fonts, labels and spin boxes of the forms from sizes and positions in pixels.
// PanelFont gives both widget makers their font.
QFont PanelFont(int pixelSize, bool bold, bool italic) {
  QFont f;
  f.setFamilies(QtCanvas::FontFamilies());
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

QLabel* MakeLabel(QWidget* parent, const char* text, int x, int y, int pixelSize, bool bold, bool maroon,
                  bool italic) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setFont(PanelFont(pixelSize, bold, italic));
  l->setMargin(0);
  l->setContentsMargins(0, 0, 0, 0);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, maroon ? Maroon() : QColor(Qt::black));
  l->setPalette(p);
  l->move(x, y);
  // Sized last, because the font and the margins set above both count in the size.
  l->adjustSize();
  return l;
}

QSpinBox* MakeSpinEdit(QWidget* parent, int x, int y, int w, int h, int min, int max, int value, int pixelSize) {
  auto* se = new QSpinBox(parent);
  se->setGeometry(x, y, w, h);
  // The range goes before the value: a new QSpinBox holds 0..99, so a value of 150 set first would
  // be cut to 99.
  se->setRange(min, max);
  se->setValue(value);
  se->setFont(PanelFont(pixelSize, false));
  if (auto* edit = se->findChild<QLineEdit*>()) edit->setReadOnly(true);
  return se;
}
