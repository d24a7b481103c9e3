// Two stacked arrow buttons that repeat while held; Up, Down and Space when focused.
#include "shell/UpDownWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <utility>


namespace {
// A held arrow emits clicked again after 400 ms and then every 60 ms, so a single connection to
// clicked serves both a tap and a hold.
QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name) {
  auto* b = new QToolButton(parent);
  b->setArrowType(arrow);
  b->setAutoRepeat(true);
  b->setAutoRepeatDelay(400);
  b->setAutoRepeatInterval(60);
  // The arrows refuse focus so that it stays with the row, whose keyPressEvent handles the keys.
  b->setFocusPolicy(Qt::NoFocus);
  b->setAccessibleName(name);
  return b;
}

// The frame a focused row shows around its arrows; it lets the mouse through to them.
class RamkaFokusa : public QWidget {
 public:
  explicit RamkaFokusa(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on its path, so the rectangle is inset by 1: the left line at x =
    // 1 covers 0 to 2 and is not clipped.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
};

// A screen reader hears a row as a spin box: its name and description are the row's own.
class DostupStroka : public QAccessibleWidget {
 public:
  explicit DostupStroka(QWidget* w) : QAccessibleWidget(w, QAccessible::SpinBox) {}
};

// Returning null for other classes lets Qt go on to its other accessibility factories.
QAccessibleInterface* FabrikaStroki(const QString& klass, QObject* o) {
  if (klass == QLatin1String("UpDownWidget") && o && o->isWidgetType())
    return new DostupStroka(static_cast<QWidget*>(o));
  return nullptr;
}
}  // namespace

// onStep is called without a check and must hold a callable; onToggle may be empty, which leaves
// Space unhandled here.
UpDownWidget::UpDownWidget(QWidget* parent, const std::function<void(bool up)>& onStep, std::function<void()> onToggle)
    : QWidget(parent),
      up_(MakeArrow(this, Qt::UpArrow, QStringLiteral("Больше"))),
      down_(MakeArrow(this, Qt::DownArrow, QStringLiteral("Меньше"))),
      ramka_(new RamkaFokusa(this)),
      onStep_(onStep),
      onToggle_(std::move(onToggle)) {
  // The static initialiser runs once per process, so building more rows does not install the
  // factory again.
  static const bool fabrika = [] {
    QAccessible::installFactory(FabrikaStroki);
    return true;
  }();
  (void)fabrika;
  setFocusPolicy(Qt::StrongFocus);
  // The style's own arrow colours: the maroon the group box gives its caption is not inherited.
  QPalette p = palette();
  const QPalette app = QApplication::palette();
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      p.setColor(group, role, app.color(group, role));
  setPalette(p);
  connect(up_, &QToolButton::clicked, this, [this] { onStep_(true); });
  connect(down_, &QToolButton::clicked, this, [this] { onStep_(false); });
}

void UpDownWidget::resizeEvent(QResizeEvent* e) {
  const int w = e->size().width(), h = e->size().height();
  up_->setGeometry(0, 0, w, h / 2);
  // The lower arrow takes the odd pixel: a height of 25 gives 12 and 13, with no gap.
  down_->setGeometry(0, h / 2, w, h - h / 2);
  ramka_->setGeometry(0, 0, w, h);
}

void UpDownWidget::keyPressEvent(QKeyEvent* e) {
  // Keypad arrows carry KeypadModifier and still step; with Shift, Ctrl or Alt the key goes to the
  // base class, which ignores it so the parent can have it.
  if (e->modifiers() & ~Qt::KeypadModifier) {
    QWidget::keyPressEvent(e);
    return;
  }
  switch (e->key()) {
    case Qt::Key_Up: onStep_(true); break;
    case Qt::Key_Down: onStep_(false); break;
    case Qt::Key_Space:
      if (!onToggle_) {
        QWidget::keyPressEvent(e);
        return;
      }
      // Holding Space toggles once; its repeats are swallowed, while repeated Up and Down keep
      // stepping.
      if (!e->isAutoRepeat()) onToggle_();
      break;
    default: QWidget::keyPressEvent(e); return;
  }
  e->accept();
}

void UpDownWidget::focusInEvent(QFocusEvent* e) {
  // Raised above its sibling arrows, or they could paint over the frame.
  ramka_->raise();
  ramka_->show();
  QWidget::focusInEvent(e);
}

void UpDownWidget::focusOutEvent(QFocusEvent* e) {
  ramka_->hide();
  QWidget::focusOutEvent(e);
}
