// Fonts, labels and spin edits of the forms; where their windows go and how they come back.
#include "widgets/FormWidgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMargins>
#include <QPalette>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWindowStateChangeEvent>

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
  // No text cursor: the field is never typed into, the spin box itself holds the focus. The field
  // hands its focus policy on to the spin box, whose focus it stands for: the spin box takes its
  // own back, or Tab would pass it by.
  if (auto* edit = se->findChild<QLineEdit*>()) {
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
  }
  se->setFocusPolicy(Qt::StrongFocus);
  return se;
}

namespace {

constexpr const char* kRamka = "elektrRamka";            // the rectangle the frame should cover
constexpr const char* kPopravki = "elektrPopravki";      // corrections left for this placement
constexpr const char* kSrok = "elektrSrokPopravok";      // until when corrections are made
constexpr const char* kNormalnaya = "elektrNormalnaya";  // the frame when the window was last normal
constexpr const char* kSvernuto = "elektrSvernutoSGlavnym";  // minimised along with the main window
// The window manager frames a window and tells its extents within a moment of its showing; a
// move or resize after that is the student's.
constexpr qint64 kSrokPopravok = 1000;  // ms
constexpr Qt::WindowStates kRazvernuto = Qt::WindowMaximized | Qt::WindowFullScreen;

qint64 Seichas() {
  static const QElapsedTimer t = [] {
    QElapsedTimer e;
    e.start();
    return e;
  }();
  return t.elapsed();
}

// The offscreen platform draws no frames of its own: what it reports is a stand-in.
bool BezRamok() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

}  // namespace

QMargins OtstupyRamki(const QWidget* w) {
  if (BezRamok()) return {};
  const QRect f = w->frameGeometry(), g = w->geometry();
  const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  constexpr int kShire = 64;
  for (const int k : {m.left(), m.top(), m.right(), m.bottom()})
    if (k < 0 || k > kShire) return {};
  return m;
}

namespace {

void Podognat(QWidget* w) {
  const QRect outer = w->property(kRamka).toRect();
  const QSize inner = outer.size().shrunkBy(OtstupyRamki(w));
  if (w->minimumSize() == w->maximumSize())
    w->setFixedSize(inner);
  else
    w->resize(inner);
  if (!BezRamok()) w->move(outer.topLeft());
}

// Corrects the size once the frame's extents are known, a few times at most and only in the first
// moments after a show or a placement, then leaves the window to the student. The extents come
// with the window manager's reparenting, which may reach us after the last move or resize: a few
// checks after each show catch them too.
void Proverit(QWidget* w) {
  const int left = w->property(kPopravki).toInt();
  if (left <= 0 || !w->isVisible() || OtstupyRamki(w).isNull() ||
      (w->windowState() & (kRazvernuto | Qt::WindowMinimized)))
    return;
  if (RamkaOkna(w) == w->property(kRamka).toRect() || Seichas() > w->property(kSrok).toLongLong()) {
    w->setProperty(kPopravki, 0);
    return;
  }
  w->setProperty(kPopravki, left - 1);
  Podognat(w);
}

// The frame of a normal window, to come back to after a maximise. A frame over the whole free
// area is the maximise itself, told before its state.
void ZapomnitNormalnuyu(QWidget* w) {
  if (w->windowState() != Qt::WindowNoState || !w->isVisible() || OtstupyRamki(w).isNull()) return;
  const QRect r = RamkaOkna(w);
  if (r != SvobodnayaOblast(w)) w->setProperty(kNormalnaya, r);
}

class NadzorRamki : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
      case QEvent::Show:
        w->setProperty(kSrok, Seichas() + kSrokPopravok);
        for (const int ms : {50, 200, 600}) QTimer::singleShot(ms, w, [w] { Proverit(w); });
        break;
      case QEvent::Move:
      case QEvent::Resize:
        Proverit(w);
        ZapomnitNormalnuyu(w);
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

QWidget* GlavnoeOkno(const QWidget* w) {
  while (w && w->parentWidget()) w = w->parentWidget();
  return const_cast<QWidget*>(w);
}

QRect SvobodnayaOblast(const QWidget* w) {
  if (BezRamok()) return {};
  const QWidget* g = GlavnoeOkno(w);
  const QScreen* s = g && g->screen() ? g->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect();
}

QRect VOblasti(const QRect& r, const QRect& oblast) {
  if (oblast.isEmpty()) return r;
  QRect v(r.topLeft(), r.size().boundedTo(oblast.size()));
  if (v.right() > oblast.right()) v.moveRight(oblast.right());
  if (v.bottom() > oblast.bottom()) v.moveBottom(oblast.bottom());
  if (v.left() < oblast.left()) v.moveLeft(oblast.left());
  if (v.top() < oblast.top()) v.moveTop(oblast.top());
  return v;
}

QRect OtGlavnogo(const QWidget* w, const QRect& r) {
  const QWidget* g = GlavnoeOkno(w);
  // The frame's corner: offscreen too, where the inside of a shown window stands off a stand-in frame.
  const QRect v = g && g != w ? r.translated(g->frameGeometry().topLeft()) : r;
  return VOblasti(v, SvobodnayaOblast(w));
}

void PomestitOkno(QWidget* w, const QRect& outer, Pomeshchenie kak) {
  if (!w->property(kRamka).isValid()) w->installEventFilter(new NadzorRamki(w));
  w->setProperty(kRamka, outer);
  if (const Qt::WindowStates s = w->windowState(); s & (kRazvernuto | Qt::WindowMinimized)) {
    // A window the student maximised keeps the size the window manager gave it until it opens
    // anew; the place asked for is where it comes back to.
    if (kak == Pomeshchenie::Aktivaciya) {
      w->setProperty(kPopravki, 0);
      if (!(s & Qt::WindowMinimized)) w->setProperty(kNormalnaya, outer);
      return;
    }
    w->setProperty(kNormalnaya, outer);
    w->setWindowState(s & ~(kRazvernuto | Qt::WindowMinimized));
  }
  w->setProperty(kPopravki, 3);
  w->setProperty(kSrok, Seichas() + kSrokPopravok);
  if (BezRamok()) {
    if (w->minimumSize() == w->maximumSize()) w->setFixedSize(outer.size());
    w->setGeometry(outer);
    return;
  }
  Podognat(w);
}

QRect RamkaOkna(const QWidget* w) { return BezRamok() ? w->geometry() : w->frameGeometry(); }

QRect NormalnayaRamka(const QWidget* w) {
  if (w->windowState() & kRazvernuto)
    if (const QRect n = w->property(kNormalnaya).toRect(); n.isValid()) return n;
  return RamkaOkna(w);
}

namespace {

// What a window manager may do to a tool window although the window asks it not to.
class BezSvorachivaniya : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWidget*>(o);
    // Closed maximised, it opens again as a normal window where it was before.
    if (e->type() == QEvent::Hide && (w->windowState() & kRazvernuto)) {
      w->setWindowState(w->windowState() & ~kRazvernuto);
      if (const QRect n = w->property(kNormalnaya).toRect(); n.isValid()) PomestitOkno(w, n, Pomeshchenie::Aktivaciya);
      return false;
    }
    if (e->type() != QEvent::WindowStateChange) return false;
    const Qt::WindowStates bylo = static_cast<QWindowStateChangeEvent*>(e)->oldState();
    const Qt::WindowStates stalo = w->windowState();
    if (stalo & Qt::WindowMinimized) {
      // Whether the main window went too is known once the window manager has done the group.
      QTimer::singleShot(300, w, [w] {
        if (!(w->windowState() & Qt::WindowMinimized) || !w->isVisible()) return;
        const QWidget* glavnoe = GlavnoeOkno(w);
        if (glavnoe != w && (glavnoe->windowState() & Qt::WindowMinimized)) {
          w->setProperty(kSvernuto, true);
          return;
        }
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        if (w->isModal())
          w->showNormal();
        else
          w->hide();
      });
    } else if ((bylo & kRazvernuto) && !(stalo & kRazvernuto)) {
      // Back from maximised: the size and place it had before, whatever the window manager keeps,
      // unless the window has been placed anew since.
      const QRect normalnaya = w->property(kNormalnaya).toRect();
      if (!normalnaya.isValid() || !w->isVisible()) return false;
      const QRect mesto = w->property(kRamka).toRect();
      for (const int ms : {100, 400})
        QTimer::singleShot(ms, w, [w, normalnaya, mesto] {
          if (w->isVisible() && w->windowState() == Qt::WindowNoState && w->property(kRamka).toRect() == mesto &&
              RamkaOkna(w) != normalnaya)
            PomestitOkno(w, normalnaya, Pomeshchenie::Aktivaciya);
        });
    }
    return false;
  }
};

}  // namespace

void SdelatInstrumentom(QWidget* w) {
  w->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowCloseButtonHint);
  w->installEventFilter(new BezSvorachivaniya(w));
}

void VernutSvernutye(QWidget* glavnoe) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == glavnoe || !w->property(kSvernuto).toBool() || GlavnoeOkno(w) != glavnoe) continue;
    w->setProperty(kSvernuto, QVariant());
    if (w->isVisible() && (w->windowState() & Qt::WindowMinimized)) {
      w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
      w->show();
    }
  }
}
