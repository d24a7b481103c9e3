// Task window: layout by theme and task, the given-value line, the task file's text.
#include "tasks/UZadan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>
#include <algorithm>
#include <iterator>

#include "state/Lab.h"
#include "model/UParam.h"
#include "widgets/FormWidgets.h"
#include "tasks/AktivaciyaFormy.h"
#include "tasks/RtfReader.h"
#include "tasks/UTeoriya.h"

using namespace elektr;

#ifndef ELEKTR_DATA_DIR
#define ELEKTR_DATA_DIR ""
#endif

namespace {

constexpr int kLeft = 0, kTop = 445, kWidth = 1020;
constexpr int kShirinaRE = 1009;

// One row of the layout table; lab1Top 0 for a hidden given-value line.
struct Razmetka {
  int visota;
  int visotaRE;
  int lab1Top;
};

// The window layout of a theme: of its first task and of the others.
struct RazmetkaTemy {
  Razmetka pervoe, ostalnye;
  bool lyuboiNomer;  // the three-phase rows hold for any task number
};

constexpr RazmetkaTemy kRazmetki[] = {
    {{115, 105, 0}, {160, 105, 104}, false},  // POST
    {{210, 150, 0}, {210, 150, 150}, false},  // POSL
    {{210, 150, 0}, {210, 150, 150}, false},  // PARA
    {{280, 250, 0}, {280, 250, 0}, false},    // REZI
    {{200, 150, 150}, {200, 150, 150}, true}, // ZWEZNn
    {{200, 150, 150}, {200, 150, 150}, true}, // ZWEZNo
};
static_assert(std::size(kRazmetki) == kChisloTem);

// The layout of a theme and task; false where the table has no row.
bool NaitiRazmetku(std::optional<KodTemy> tema, int32_t nomZad, Razmetka& r) {
  if (!tema) return false;
  const RazmetkaTemy& t = kRazmetki[Nomer(*tema)];
  if (!t.lyuboiNomer && (nomZad < 1 || nomZad > Svedeniya(*tema).zadanii)) return false;
  r = nomZad == 1 ? t.pervoe : t.ostalnye;
  return true;
}

}  // namespace

QStringList PapkiZadanii() {
  // The current folder, the program's own, the data folder beside the program's bin/ (an install
  // under any prefix or a staging tree), then the folder compiled in.
  QStringList papki{QDir::currentPath()};
  if (QCoreApplication::instance()) {
    const QString bin = QCoreApplication::applicationDirPath();
    papki << bin << QDir::cleanPath(bin + QStringLiteral("/../share/elektr"));
  }
  if (const QString data = QStringLiteral(ELEKTR_DATA_DIR); !data.isEmpty()) papki << QDir::cleanPath(data);
  papki.removeDuplicates();
  return papki;
}

QString PutZadaniya(const QStringList& papki, std::optional<KodTemy> tema, int32_t nomZad) {
  const QString imya = QStringLiteral("Zadan/%1Zad%2.txt").arg(QString::fromUtf8(ImyaTemy(tema))).arg(nomZad);
  for (const QString& p : papki)
    if (QFileInfo(QDir(p).filePath(QStringLiteral("Zadan"))).isDir()) return QDir(p).filePath(imya);
  return QDir::current().absoluteFilePath(imya);
}

std::string StrokaMoschnosti(int32_t nomWar) {
  return "P = " + std::to_string(10 * static_cast<int64_t>(nomWar)) + " Вт";
}

std::string StrokaToka(int32_t nomWar) {
  return "I = " + FormChisla(nomWar / 10.0) + " \u0410";  // Cyrillic А
}

TFZadan::TFZadan(const Lab* lab, QWidget* parent)
    : QWidget(parent), lab_(lab), papki_(PapkiZadanii()) {
  SdelatInstrumentom(this);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("Задание"));
  setProperty(kRazdelPomoschi, QStringLiteral("okno-zadaniya"));
  PomestitOkno(this, QRect(kLeft, kTop, kWidth, 120));

  ZadRE = new QTextEdit(this);
  ZadRE->setAccessibleName(QStringLiteral("Текст задания"));
  ZadRE->setObjectName(QStringLiteral("ZadRE"));
  ZadRE->setAcceptRichText(true);
  ZadRE->setFont(PanelFont(11, false));
  ZadRE->setGeometry(0, 0, kShirinaRE, 105);

  Lab1 = new QLabel(this);
  Lab1->setObjectName(QStringLiteral("Lab1"));
  Lab1->setFont(PanelFont(16, true));
  Lab1->setGeometry(40, 104, 41, 20);

  Soobshchenie = [this](const QString& tekst) { PokazatOshibku(tekst); };
  // Esc closes the window when the student has gone into it; it never takes the focus itself.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  new AktivaciyaFormy(this, [this] { ZagruzkaZad(); });
}

void TFZadan::PokazatOshibku(const QString& tekst) {
  // One box at a time, shown without a nested event loop: a second failure while it is up only
  // replaces its text.
  if (!oshibka_) {
    oshibka_ = new QMessageBox(QMessageBox::Critical, QStringLiteral("Задание"), QString(), QMessageBox::Ok,
                               this);
    oshibka_->setWindowModality(Qt::ApplicationModal);
  }
  oshibka_->setText(tekst);
  if (!oshibka_->isVisible()) oshibka_->show();
}

void TFZadan::Razlozhit() {
  // The layout's sizes are those of the frame: the window manager's frame takes its room from
  // below the given-value line, the text box keeps its height. The student resizing the window
  // takes from or adds to the text box, and the given-value line follows; neither leaves the inside.
  if (!ZadRE || !Lab1) return;  // still being built
  const QRect ramka = rect() + OtstupyRamki(this);
  const int dw = ramka.width() - kWidth, dh = ramka.height() - visota_;
  ZadRE->setGeometry(0, 0, std::min(std::max(100, kShirinaRE + dw), width()),
                     std::min(std::max(40, visotaRE_ + dh), height()));
  if (lab1Top_ > 0) Lab1->move(Lab1->x(), std::clamp(lab1Top_ + dh, 0, std::max(0, height() - Lab1->height())));
}

void TFZadan::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Razlozhit();
}

void TFZadan::SinhrZagolovok() { setWindowTitle(QString::fromStdString(lab_->view.FZadanCaption)); }

void TFZadan::PokazatZadanie(bool razmestit) {
  SinhrZagolovok();
  if (razmestit) PomestitOkno(this, OtGlavnogo(this, QRect(kLeft, kTop, kWidth, 120)));
  show();
  raise();
  ZagruzkaZad();
}

void TFZadan::ZagruzkaZad() {
  const LabState& st = lab_->st;

  QFont f = ZadRE->font();
  f.setPointSize(16);
  ZadRE->setFont(f);
  Lab1->hide();
  Lab1->setText(QString::fromStdString(StrokaMoschnosti(st.NomWar)));

  Razmetka r;
  if (NaitiRazmetku(st.Tema, st.NomZad, r)) {
    visota_ = r.visota;
    visotaRE_ = r.visotaRE;
    lab1Top_ = r.lab1Top;
    PomestitOkno(this, OtGlavnogo(this, QRect(kLeft, kTop, kWidth, r.visota)), Pomeshchenie::Aktivaciya);
    Razlozhit();
    if (r.lab1Top > 0) Lab1->show();
  }
  // The current line is set before the load, so that it shows even when the file is missing.
  if (Trehfaz(st.Tema) && st.NomZad % 2 == 0) Lab1->setText(QString::fromStdString(StrokaToka(st.NomWar)));
  Lab1->adjustSize();

  const TextReadResult res = LoadTaskFile(PutZadaniya(papki_, st.Tema, st.NomZad), *ZadRE->document());
  if (!res.ok) {
    if (Soobshchenie) Soobshchenie(res.error);
    return;
  }
  ZadRE->moveCursor(QTextCursor::Start);
  ZadRE->verticalScrollBar()->setValue(0);
}
