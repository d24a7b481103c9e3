// Form activation: tracks the program's active window, ignoring message boxes and popups.
#include "tasks/AktivaciyaFormy.h"

#include <QApplication>
#include <QEvent>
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

class SchetchikVvoda : public QObject {
 public:
  using QObject::QObject;
  quint64 n_ = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // A key the shortcuts take is told as its override only.
    const QEvent::Type t = e->type();
    if (t == QEvent::KeyPress || t == QEvent::ShortcutOverride || t == QEvent::MouseButtonPress) ++n_;
    return false;
  }
};

}  // namespace

quint64 NazhatiyaKlavishIKnopok() {
  static auto* schetchik = [] {
    auto* s = new SchetchikVvoda(qApp);
    qApp->installEventFilter(s);
    return s;
  }();
  return schetchik->n_;
}

AktivaciyaFormy::AktivaciyaFormy(QWidget* forma, std::function<void()> obrabotchik)
    : QObject(forma), forma_(forma), obrabotchik_(std::move(obrabotchik)) {
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &AktivaciyaFormy::FokusSmenilsya);
  NazhatiyaKlavishIKnopok();  // counting from now on
}

void AktivaciyaFormy::FokusSmenilsya(QWindow* okno) {
  if (!okno) return;  // another program
  QWidget* w = WidzhetOkna(okno);
  if (!w || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return;
  const bool posleSoobshcheniya = posleSoobshcheniya_;
  posleSoobshcheniya_ = qobject_cast<QMessageBox*>(w) != nullptr;
  if (posleSoobshcheniya_) return;
  if (posleSoobshcheniya) {
    soobshchenieUshlo_.start();
    vvodTogda_ = NazhatiyaKlavishIKnopok();
  }
  if (w != forma_) {
    aktivna_ = false;
    return;
  }
  if (aktivna_) return;
  aktivna_ = true;
  // Closing a message box gives the focus back: that is no activation by the student.
  constexpr qint64 kMigFokusa = 600;  // ms in which the focus comes back through other windows
  const bool vernulsya = soobshchenieUshlo_.isValid() && soobshchenieUshlo_.elapsed() < kMigFokusa &&
                         NazhatiyaKlavishIKnopok() == vvodTogda_;
  if (posleSoobshcheniya || vernulsya) return;
  // Run after the activation has settled, so that a message box may open from the handler.
  QMetaObject::invokeMethod(this, [this] { obrabotchik_(); }, Qt::QueuedConnection);
}
