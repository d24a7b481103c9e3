// Activation of a window as the program's forms know it: a switch from another of its windows.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QWidget;
class QWindow;

// The presses of keys (those the shortcuts take too) and mouse buttons the application has had:
// whether the student did anything between two moments.
quint64 NazhatiyaKlavishIKnopok();

// Calls back when `forma` becomes the active window and the window active before it was another
// of the program's windows (or none yet). Message boxes, menus and other programs do not count,
// and neither does the focus a closing message box gives back, so closing an error box never
// activates the form again: nor when the window manager passes the focus through the main window
// first and the program gives it back a moment later (a moment with no key or button pressed).
class AktivaciyaFormy : public QObject {
  Q_OBJECT

 public:
  AktivaciyaFormy(QWidget* forma, std::function<void()> obrabotchik);

 private:
  void FokusSmenilsya(QWindow* okno);

  QWidget* forma_;
  std::function<void()> obrabotchik_;
  bool aktivna_ = false;
  bool posleSoobshcheniya_ = false;  // the last focus window was a message box
  QElapsedTimer soobshchenieUshlo_;   // since the focus last left a message box
  quint64 vvodTogda_ = 0;             // the presses of keys and buttons counted then
};
