// Hint window: legends of the single-phase and three-phase diagrams.
#include "tasks/UPodsk.h"

#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <algorithm>
#include <iterator>

#include "canvas/QtCanvas.h"
#include "diagrams/Legenda.h"
#include "state/Lab.h"
#include "widgets/FormWidgets.h"
#include "tasks/AktivaciyaFormy.h"
#include "tasks/UTeoriya.h"

using namespace elektr;

namespace {

constexpr int kTop[6] = {8, 40, 72, 104, 136, 168};

}  // namespace

TKvadrat::TKvadrat(QWidget* parent) : QFrame(parent) {}

void TKvadrat::UstanovitCvet(Colour c) {
  cvet_ = QtCanvas::ToQColor(c);
  // The colour is said, not only shown: the legend's meaning survives colour blindness.
  setAccessibleName(QStringLiteral("Цвет: ") + QString::fromUtf8(elektr::Cvet(c).nazvanie));
  update();
}

void TKvadrat::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(cvet_);
  p.drawRect(0, 0, width() - 1, height() - 1);
}

TFPodsk::TFPodsk(const Lab* lab, QWidget* parent)
    : QWidget(parent), lab_(lab) {
  SdelatInstrumentom(this);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("Подсказка"));
  setProperty(kRazdelPomoschi, QStringLiteral("podskazka"));
  PomestitOkno(this, QRect(416, 457, 500, 232));
  for (int i = 0; i < 6; ++i) {
    Shapes[i] = new TKvadrat(this);
    Shapes[i]->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
    Shapes[i]->setGeometry(8, kTop[i], 25, 25);
    Labs[i] = new QLabel(this);
    Labs[i]->setObjectName(QStringLiteral("Lab%1").arg(i + 1));
    Labs[i]->setFont(PanelFont(16, false));
    Labs[i]->setWordWrap(true);  // a long row takes a second line instead of running off the edge
    Labs[i]->move(40, kTop[i]);
  }
  // The design content: the three-phase rows, and a hidden sixth row.
  for (int i = 0; i < 5; ++i) {
    Shapes[i]->UstanovitCvet(kLegendaTrehfaz[i].cvet);
    Labs[i]->setText(QString::fromUtf8(kLegendaTrehfaz[i].tekst));
  }
  Shapes[5]->UstanovitCvet(Colour::clMaroon);
  Labs[5]->setText(QString::fromUtf8(kLegendaPara[5].tekst));
  Razlozhit();
  Shapes[5]->hide();
  Labs[5]->hide();

  new AktivaciyaFormy(this, [this] { PodskTeksty(); });
  // Esc closes the window when the student has gone into it; it never takes the focus itself.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void TFPodsk::Otkryt() {
  if (lab_->st.Tema == KodTemy::POST) return;
  PomestitOkno(this, OtGlavnogo(this, QRect(510, 540, 500, 200)));
  show();
  raise();
  PodskTeksty();
}

void TFPodsk::PodskTeksty() {
  const std::optional<KodTemy> tema = lab_->st.Tema;
  auto zapisat = [this](const StrokaLegendy* s, int n) {
    for (int i = 0; i < n; ++i) {
      if (i < 5) Shapes[i]->UstanovitCvet(s[i].cvet);
      Labs[i]->setText(QString::fromUtf8(s[i].tekst));
    }
    Razlozhit();
  };
  if (tema) {
    const Legenda& l = kLegendy[Nomer(*tema)];
    if (l.stroki) zapisat(l.stroki, l.n);
  }
  if (Trehfaz(tema)) {
    zapisat(kLegendaTrehfaz, 5);
    Shapes[5]->hide();
    Labs[5]->hide();
    return;
  }
  Shapes[5]->show();
  Labs[5]->show();
  // Only the top and the height: the student may have moved the window sideways.
  const QRect r = NormalnayaRamka(this);
  const QRect mesto = OtGlavnogo(this, QRect(510, 510, 500, 232));
  PomestitOkno(this, VOblasti(QRect(r.x(), mesto.y(), r.width(), mesto.height()), SvobodnayaOblast(this)),
               Pomeshchenie::Aktivaciya);
}

void TFPodsk::Razlozhit() {
  // Each text as wide as the window leaves beside its square, as high as its lines need.
  for (QLabel* l : Labs) {
    if (!l) return;  // still being built
    const int w = std::max(100, width() - 48);
    l->resize(w, l->heightForWidth(w));
  }
}

void TFPodsk::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Razlozhit();
}
