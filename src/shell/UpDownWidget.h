// An up-down arrow control: two auto-repeating arrow buttons bound to the core's UpDown.
#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

class UpDownWidget : public QWidget {
  Q_OBJECT
 public:
  // onStep(up) performs the step; it is called on every (auto-repeated) press.
  UpDownWidget(QWidget* parent, const std::function<void(bool up)>& onStep);
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};
