// A label that reports left clicks (the step toggles of the changeable rows).
#pragma once

#include <QLabel>
#include <QMouseEvent>
#include <functional>
#include <utility>

class ClickLabel : public QLabel {
 public:
  ClickLabel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), onClick_(std::move(onClick)) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onClick_();
    e->accept();
  }

 private:
  std::function<void()> onClick_;
};
