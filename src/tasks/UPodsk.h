// Hint window "Подсказка": the colour legend of the vector diagrams, six rows of square and text.
#pragma once

#include <QColor>
#include <QFrame>
#include <QWidget>
#include <array>

#include "canvas/Canvas.h"

class QLabel;
namespace elektr {
struct Lab;
}  // namespace elektr
using elektr::Lab;

// A square shape: black 1-pixel outline, filled with its colour.
class TKvadrat : public QFrame {
  Q_OBJECT

 public:
  explicit TKvadrat(QWidget* parent = nullptr);
  void UstanovitCvet(elektr::Colour c);
  QColor Cvet() const { return cvet_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor cvet_ = Qt::white;
};

class TFPodsk : public QWidget {
  Q_OBJECT

 public:
  explicit TFPodsk(const Lab* lab, QWidget* parent = nullptr);

  // The three "Подсказка" commands: nothing in POST; otherwise place at 510, 540, 500 × 200,
  // show, PodskTeksty.
  void Otkryt();
  // Writes the rows for lab->st.Tema; also run when the window is activated.
  void PodskTeksty();

  std::array<TKvadrat*, 6> Shapes{};  // Shape1..Shape6
  std::array<QLabel*, 6> Labs{};       // Lab1..Lab6

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Razlozhit();
  const Lab* lab_;
};
