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

#include "state/Lab.h"
#include "widgets/FormWidgets.h"
#include "tasks/AktivaciyaFormy.h"
#include "tasks/RtfReader.h"
#include "tasks/UTeoriya.h"

using namespace elektr;

#ifndef ELEKTR_DATA_DIR
#define ELEKTR_DATA_DIR ""
#endif

namespace {

// The window where the menu item first shows it.
QRect Mesto(int visota) {
  return QRect(kOknoZadaniya.x, kOknoZadaniya.y, kOknoZadaniya.w, visota);
}

}  // namespace

QString PutZadaniya(const QStringList& papki, std::optional<KodTemy> tema, int32_t nomZad) {
  const QString imya = QStringLiteral("Zadan/%1Zad%2.txt").arg(QString::fromUtf8(ImyaTemy(tema))).arg(nomZad);
  for (const QString& p : papki)
    if (QFileInfo(QDir(p).filePath(QStringLiteral("Zadan"))).isDir()) return QDir(p).filePath(imya);
  return QDir::current().absoluteFilePath(imya);
}

TFZadan::TFZadan(const Lab* lab, QWidget* parent)
    : QWidget(parent), lab_(lab), papki_(PapkiZadanii()) {
  SdelatInstrumentom(this);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("Задание"));
  setProperty(kRazdelPomoschi, QStringLiteral("okno-zadaniya"));
  PomestitOkno(this, Mesto(kOknoZadaniya.h));

  ZadRE = new QTextEdit(this);
  ZadRE->setAccessibleName(QStringLiteral("Текст задания"));
  ZadRE->setObjectName(QStringLiteral("ZadRE"));
  ZadRE->setAcceptRichText(true);
  ZadRE->setFont(PanelFont(11, false));
  ZadRE->setGeometry(kZadRE.x, kZadRE.y, kZadRE.w, kZadRE.h);

  Lab1 = new QLabel(this);
  Lab1->setObjectName(QStringLiteral("Lab1"));
  Lab1->setFont(PanelFont(16, true));
  Lab1->setGeometry(kLab1.x, kLab1.y, kLab1.w, kLab1.h);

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
  const int dw = ramka.width() - kOknoZadaniya.w, dh = ramka.height() - visota_;
  ZadRE->setGeometry(0, 0, std::min(std::max(100, kZadRE.w + dw), width()),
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
  if (razmestit) PomestitOkno(this, OtGlavnogo(this, Mesto(kOknoZadaniya.h)));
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
  // The line is set before the load, so that it shows even when the file is missing.
  Lab1->setText(QString::fromStdString(StrokaDano(*lab_)));
  Lab1->adjustSize();

  if (const std::optional<RazmetkaZadaniya> r = NaitiRazmetkuZadaniya(st.Tema, st.NomZad)) {
    visota_ = r->visota;
    visotaRE_ = r->visotaRE;
    lab1Top_ = r->dano == Dano::net ? 0 : r->lab1Top;
    PomestitOkno(this, OtGlavnogo(this, Mesto(r->visota)), Pomeshchenie::Aktivaciya);
    Razlozhit();
    if (lab1Top_ > 0) Lab1->show();
  }

  const TextReadResult res = LoadTaskFile(PutZadaniya(papki_, st.Tema, st.NomZad), *ZadRE->document());
  if (!res.ok) {
    if (Soobshchenie) Soobshchenie(res.error);
    return;
  }
  ZadRE->moveCursor(QTextCursor::Start);
  ZadRE->verticalScrollBar()->setValue(0);
}
