// Form activation: tracks the program's active window, ignoring message boxes and popups.
#include "tasks/AktivaciyaFormy.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>


namespace {

// The top-level widget of a window, or nullptr when it is not one of ours.
QWidget* WidzhetOkna(QWindow* okno) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == okno) return w;
  return nullptr;
}

}  // namespace

AktivaciyaFormy::AktivaciyaFormy(QWidget* forma, std::function<void()> obrabotchik)
    : QObject(forma), forma_(forma), obrabotchik_(std::move(obrabotchik)) {
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &AktivaciyaFormy::FokusSmenilsya);
}

void AktivaciyaFormy::FokusSmenilsya(QWindow* okno) {
  if (!okno) return;  // another program
  QWidget* w = WidzhetOkna(okno);
  if (!w || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return;
  const bool posleSoobshcheniya = posleSoobshcheniya_;
  posleSoobshcheniya_ = qobject_cast<QMessageBox*>(w) != nullptr;
  if (posleSoobshcheniya_) return;
  if (w != forma_) {
    aktivna_ = false;
    return;
  }
  if (aktivna_) return;
  aktivna_ = true;
  // Closing a message box gives the focus back: that is no activation by the student.
  if (posleSoobshcheniya) return;
  // Run after the activation has settled, so that a message box may open from the handler.
  QMetaObject::invokeMethod(this, [this] { obrabotchik_(); }, Qt::QueuedConnection);
}
