// An up-down arrow control: two auto-repeating arrow buttons bound to the core's UpDown.
#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

class UpDownWidget : public QWidget {
  Q_OBJECT
 public:
  // onStep(up) performs the step; it is called on every (auto-repeated) press and on the Up and
  // Down keys. onToggle switches the row between the coarse and the fine step (the Space key).
  UpDownWidget(QWidget* parent, const std::function<void(bool up)>& onStep, std::function<void()> onToggle = {});
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
  QWidget* ramka_;  // the focus frame, over the buttons
  std::function<void(bool up)> onStep_;
  std::function<void()> onToggle_;
};
