// The application as the desktop knows it, and the behaviour shared by all its windows.
#include "shell/OknaPrilozheniya.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

#include "tasks/AktivaciyaFormy.h"
#include "widgets/FormWidgets.h"

namespace {

// A file dialog large enough for long Russian file names, its detail columns as wide as what
// they hold and the name taking the rest.
void RasshiritStolbcy(QFileDialog* d) {
  const QSize udobno(900, 560);
  const QRect oblast = SvobodnayaOblast(d);
  const QSize razmer = oblast.isEmpty() ? udobno : udobno.boundedTo(oblast.size());
  if (d->width() < razmer.width() || d->height() < razmer.height()) d->resize(d->size().expandedTo(razmer));
  auto* vid = d->findChild<QTreeView*>();
  if (!vid || !vid->header()) return;
  QHeaderView* h = vid->header();
  h->setMinimumSectionSize(80);
  h->setStretchLastSection(false);
  h->setSectionResizeMode(QHeaderView::ResizeToContents);
  h->setSectionResizeMode(0, QHeaderView::Stretch);  // the name takes what the others leave
}

class PovedenieOkon : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: return NazhatKnopku(o, static_cast<QKeyEvent*>(e));
      case QEvent::Show: Pokazano(o); break;
      case QEvent::Hide: Skryto(o); break;
      default: break;
    }
    return false;
  }

 private:
  // Return and Enter press the focused button of a window that is not a dialog (a dialog presses
  // its focused or default button itself).
  static bool NazhatKnopku(QObject* o, const QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || e->isAutoRepeat()) return false;
    auto* b = qobject_cast<QAbstractButton*>(o);
    if (!b || (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))) return false;
    if (!b->hasFocus() || !b->isEnabled() || qobject_cast<QDialog*>(b->window())) return false;
    b->click();
    return true;
  }

  void Pokazano(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return;
    // The style marks the focused control once the keyboard has moved the focus in the window:
    // from the start, so that the student sees where the keys go.
    w->setAttribute(Qt::WA_KeyboardFocusChange, true);
    if (auto* d = qobject_cast<QDialog*>(w)) {
      if (QWidget* bylo = QApplication::activeWindow(); bylo && bylo != d) otkuda_.insert(d, bylo);
      if (auto* f = qobject_cast<QFileDialog*>(d)) RasshiritStolbcy(f);
    }
  }

  // A dialog closing gives the focus back to the window it was opened from. The window manager
  // may give it to the main window instead (a tool window is no candidate for it).
  void Skryto(QObject* o) {
    const auto it = otkuda_.find(o);
    if (it == otkuda_.end()) return;
    QWidget* okno = it.value();  // null when it is gone
    otkuda_.erase(it);
    if (!okno) return;
    // At once, and again when the window manager's own choice may have come in after it (unless
    // the student has pressed a key or a button since).
    QTimer::singleShot(0, okno, [okno] { Vernut(okno, true); });
    QTimer::singleShot(200, okno, [okno, vvod = NazhatiyaKlavishIKnopok()] {
      if (vvod == NazhatiyaKlavishIKnopok()) Vernut(okno, false);
    });
  }

  // Activates the window unless it is active, or the program or the student has gone on to another
  // window than the main one (or, later on, to another program).
  static void Vernut(QWidget* okno, bool srazu) {
    if (!okno->isVisible() || (okno->windowState() & Qt::WindowMinimized) || QApplication::activeModalWidget()) return;
    const QWidget* aktivnoe = QApplication::activeWindow();
    if (aktivnoe == okno || (aktivnoe ? aktivnoe != GlavnoeOkno(okno) : !srazu)) return;
    okno->activateWindow();
  }

  QHash<QObject*, QPointer<QWidget>> otkuda_;
};

}  // namespace

QIcon IkonkaPrilozheniya() {
  return QIcon::fromTheme(QString::fromLatin1(kIdPrilozheniya),
                          QIcon(QStringLiteral(":/ikonki/org.elektrlab.Elektr.svg")));
}

QTranslator* ZagruzitPerevodQt(QApplication& app) {
  auto* t = new QTranslator(&app);
  if (!t->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return nullptr;
  }
  QApplication::installTranslator(t);
  return t;
}

void NastroitPrilozhenie(QApplication& app) {
  const QString id = QString::fromLatin1(kIdPrilozheniya);
  QGuiApplication::setDesktopFileName(id);
  // Under X11 the application's name is the class of its windows, by which a dock finds the
  // desktop file; the instance stays the program's file name.
  QCoreApplication::setApplicationName(id);
  QApplication::setWindowIcon(IkonkaPrilozheniya());
  ZagruzitPerevodQt(app);
}

void UstanovitPovedenieOkon() {
  static PovedenieOkon* povedenie = nullptr;
  if (povedenie) return;
  povedenie = new PovedenieOkon(qApp);
  qApp->installEventFilter(povedenie);
}
