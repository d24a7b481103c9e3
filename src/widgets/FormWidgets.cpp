// Fonts and labels of the forms.
#include "widgets/FormWidgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMargins>
#include <QTimer>
#include <QPalette>
#include <QString>

#include "canvas/QtCanvas.h"

using namespace elektr;

QColor Maroon() { return QtCanvas::ToQColor(Colour::clMaroon); }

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
  l->adjustSize();
  return l;
}

int VmestitShrift(QWidget* w, const QString& text, int width) {
  static constexpr const char* kRazmer = "elektrRazmer";  // the pixel size the widget was made with
  if (!w->property(kRazmer).isValid()) w->setProperty(kRazmer, w->font().pixelSize());
  const int razmer = w->property(kRazmer).toInt();
  QFont f = w->font();
  int shirina = 0;
  for (int px = razmer; px >= razmer * 3 / 4 && px > 0; --px) {
    f.setPixelSize(px);
    shirina = QFontMetrics(f).horizontalAdvance(text);
    if (shirina <= width) break;
  }
  if (f != w->font()) w->setFont(f);
  return shirina;
}

QSpinBox* MakeSpinEdit(QWidget* parent, int x, int y, int w, int h, int min, int max, int value, int pixelSize) {
  auto* se = new QSpinBox(parent);
  se->setGeometry(x, y, w, h);
  se->setRange(min, max);
  se->setValue(value);
  se->setFont(PanelFont(pixelSize, false));
  // No text cursor: the field is never typed into, the spin box itself holds the focus.
  if (auto* edit = se->findChild<QLineEdit*>()) {
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
  }
  return se;
}

namespace {

constexpr const char* kRamka = "elektrRamka";        // the rectangle the frame should cover
constexpr const char* kPopravki = "elektrPopravki";  // corrections left for this placement

// The offscreen platform draws no frames of its own: what it reports is a stand-in.
bool BezRamok() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

QMargins Ramka(const QWidget* w) {
  if (BezRamok()) return {};
  const QRect f = w->frameGeometry(), g = w->geometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

void Podognat(QWidget* w) {
  const QRect outer = w->property(kRamka).toRect();
  const QSize inner = outer.size().shrunkBy(Ramka(w));
  if (w->minimumSize() == w->maximumSize())
    w->setFixedSize(inner);
  else
    w->resize(inner);
  if (!BezRamok()) w->move(outer.topLeft());
}

// Corrects the size once the frame's extents are known, a few times at most, then leaves the
// window to the student. The extents come with the window manager's reparenting, which may reach
// us after the last move or resize: a few checks after each show catch them too.
void Proverit(QWidget* w) {
  const int left = w->property(kPopravki).toInt();
  if (left <= 0 || !w->isVisible() || Ramka(w).isNull() ||
      (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  if (RamkaOkna(w) == w->property(kRamka).toRect()) {
    w->setProperty(kPopravki, 0);
    return;
  }
  w->setProperty(kPopravki, left - 1);
  Podognat(w);
}

class Razmeshchenie : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
      case QEvent::Show:
        for (const int ms : {50, 200, 600}) QTimer::singleShot(ms, w, [w] { Proverit(w); });
        break;
      case QEvent::Move:
      case QEvent::Resize:
        Proverit(w);
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

void PomestitOkno(QWidget* w, const QRect& outer) {
  if (!w->property(kRamka).isValid()) w->installEventFilter(new Razmeshchenie(w));
  w->setProperty(kRamka, outer);
  // A window the student maximised keeps the size the window manager gave it.
  if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    w->setProperty(kPopravki, 0);
    return;
  }
  w->setProperty(kPopravki, 3);
  if (BezRamok()) {
    if (w->minimumSize() == w->maximumSize()) w->setFixedSize(outer.size());
    w->setGeometry(outer);
    return;
  }
  Podognat(w);
}

QRect RamkaOkna(const QWidget* w) { return BezRamok() ? w->geometry() : w->frameGeometry(); }

namespace {

class BezSvorachivaniya : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::WindowStateChange) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!(w->windowState() & Qt::WindowMinimized)) return false;
    QTimer::singleShot(0, w, [w] {
      w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
      if (w->isModal())
        w->showNormal();
      else
        w->hide();
      if (QWidget* glavnoe = w->parentWidget() ? w->parentWidget()->window() : nullptr;
          glavnoe && (glavnoe->windowState() & Qt::WindowMinimized)) {
        glavnoe->showNormal();
        glavnoe->activateWindow();
      }
    });
    return false;
  }
};

}  // namespace

void SdelatInstrumentom(QWidget* w) {
  w->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowCloseButtonHint);
  w->installEventFilter(new BezSvorachivaniya(w));
}
