// Two stacked arrow buttons that repeat while held.
#include "shell/UpDownWidget.h"

#include <QApplication>
#include <QResizeEvent>
#include <QToolButton>

namespace {
QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
  auto* b = new QToolButton(parent);
  b->setArrowType(arrow);
  b->setAutoRepeat(true);
  b->setAutoRepeatDelay(400);
  b->setAutoRepeatInterval(60);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}
}  // namespace

UpDownWidget::UpDownWidget(QWidget* parent, const std::function<void(bool up)>& onStep)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
  // The style's own arrow colours: the maroon the group box gives its caption is not inherited.
  QPalette p = palette();
  const QPalette app = QApplication::palette();
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      p.setColor(group, role, app.color(group, role));
  setPalette(p);
  connect(up_, &QToolButton::clicked, this, [onStep] { onStep(true); });
  connect(down_, &QToolButton::clicked, this, [onStep] { onStep(false); });
}

void UpDownWidget::resizeEvent(QResizeEvent* e) {
  const int w = e->size().width(), h = e->size().height();
  up_->setGeometry(0, 0, w, h / 2);
  down_->setGeometry(0, h / 2, w, h - h / 2);
}
