// Variant and theme dialog.
#include "shell/UWar.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <algorithm>
#include <iterator>

#include "lab/Roads.h"
#include "tasks/UTeoriya.h"
#include "widgets/FormWidgets.h"

using namespace elektr;

namespace {
// The prompt widens past its design 512 pixels when the font at hand needs it, up to the edge of
// the dialog (1020 wide), and shrinks its font only beyond that.
void Podskazka(QLabel* l, const QString& text) {
  l->setText(text);
  l->resize(std::max(512, VmestitShrift(l, text, 1020 - l->x() - 8) + 2), l->height());
}
}  // namespace

TFWar::TFWar(Lab& lab, QWidget* parent) : QDialog(parent), lab_(lab) {
  SdelatInstrumentom(this);
  setWindowTitle(QStringLiteral("Вариант"));
  setModal(true);
  setProperty(kRazdelPomoschi, QStringLiteral("dialog"));
  // F1 shows the help while the dialog waits (the main window's F1 is blocked under it).
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          [this] { PokazatPomosch(this); });

  WarLab = MakeLabel(this, "Вариант", 8, 24, 16, false, true);
  WarLab->resize(65, 20);
  InfLab = MakeLabel(this, "", 264, 24, 16, true, true);
  InfLab->resize(512, 20);

  WarSE = MakeSpinEdit(this, 88, 16, 49, 34, 1, 10, 5, 19);
  WarLab->resize(std::max(65, VmestitShrift(WarLab, WarLab->text(), WarSE->x() - WarLab->x() - 2)), 20);
  WarSE->setAccessibleName(QStringLiteral("Вариант"));
  WarSE->setAccessibleDescription(QStringLiteral("Номер варианта от 1 до 10: стрелки вверх и вниз"));

  WarBtn = new QPushButton(QStringLiteral("Дальше"), this);
  WarBtn->setGeometry(144, 24, 81, 20);
  WarBtn->setFont(PanelFont(16, false));
  connect(WarBtn, &QPushButton::clicked, this, &TFWar::WarBtnClick);
  WarBtn->setAccessibleDescription(QStringLiteral("Перейти к выбору темы"));

  // The six theme buttons in two rows, each where its theme stands in the dialog.
  struct Knopka {
    QPushButton** button;
    KodTemy tema;
    int x, y, w;
  } const knopki[] = {
      {&BtnPOST, KodTemy::POST, 8, 24, 233},     {&BtnPOSL, KodTemy::POSL, 248, 24, 353},
      {&BtnZWEZNn, KodTemy::ZWEZNn, 608, 24, 393}, {&BtnPARA, KodTemy::PARA, 8, 64, 329},
      {&BtnREZI, KodTemy::REZI, 344, 64, 257},   {&BtnZWEZNo, KodTemy::ZWEZNo, 608, 64, 393},
  };
  static_assert(std::size(knopki) == kChisloTem);
  for (const auto& k : knopki) {
    auto* b = new QPushButton(QString::fromUtf8(Svedeniya(k.tema).knopka), this);
    b->setGeometry(k.x, k.y, k.w, 33);
    b->setFont(PanelFont(16, true));
    VmestitShrift(b, b->text(), k.w - 10);  // the frame and margins of the button take the rest
    b->setVisible(k.y != 24);
    b->setAccessibleDescription(QStringLiteral("Начать работу по этой теме"));
    const KodTemy tema = k.tema;
    connect(b, &QPushButton::clicked, this, [this, tema] { ThemeClick(tema); });
    *k.button = b;
    knopkiTem_[Nomer(k.tema)] = b;
  }
}

QPushButton* TFWar::ThemeButton(KodTemy tema) const { return knopkiTem_[Nomer(tema)]; }

void TFWar::Razmestit() {
  PomestitOkno(this, OtGlavnogo(this, QRect(0, 520, 1020, 100)));
  setWindowTitle(QStringLiteral("Вариант"));
}

bool TFWar::event(QEvent* e) {
  if (e->type() == QEvent::Show) FormActivate();
  return QDialog::event(e);
}

void TFWar::FormActivate() {
  BtnPOSL->hide();
  BtnZWEZNn->hide();
  BtnPOST->hide();
  WarLab->show();
  WarBtn->show();
  WarSE->show();
  // Of the second row only a strip shows: the mouse may take it, Tab passes it by.
  for (QPushButton* b : {BtnPARA, BtnREZI, BtnZWEZNo}) b->setFocusPolicy(Qt::NoFocus);
  InfLab->move(InfLab->x(), 18);
  Podskazka(InfLab, QString::fromUtf8(kPodskazkaVarianta.data(), static_cast<qsizetype>(kPodskazkaVarianta.size())));
  // The arrow keys step the variant and Return means "Дальше".
  WarBtn->setDefault(true);
  WarSE->setFocus();
}

void TFWar::WarBtnClick() {
  QRect g = NormalnayaRamka(this);
  g.setHeight(150);
  PomestitOkno(this, VOblasti(g, SvobodnayaOblast(this)), Pomeshchenie::Aktivaciya);
  setWindowTitle(QString::fromUtf8(kZagolovokTemy.data(), static_cast<qsizetype>(kZagolovokTemy.size())));
  WarBtn->hide();
  WarSE->hide();
  WarLab->hide();
  BtnPOST->show();
  BtnPOSL->show();
  BtnZWEZNn->show();
  for (QPushButton* b : {BtnPARA, BtnREZI, BtnZWEZNo}) b->setFocusPolicy(Qt::StrongFocus);
  lab_.st.NomWar = WarSE->value();
  InfLab->move(InfLab->x(), 0);
  Podskazka(InfLab, QString::fromUtf8(kPodskazkaTemy.data(), static_cast<qsizetype>(kPodskazkaTemy.size())));
  WarBtn->setDefault(false);
  BtnPOST->setFocus();
}

void TFWar::ThemeClick(KodTemy tema) {
  VyborTemy(lab_, tema);
  accept();
}

void TFWar::done(int r) {
  ZakrytieWar(lab_, WarSE->value());
  QDialog::done(r);
}
