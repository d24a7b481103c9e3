// Task number dialog: theme table, placement, modal choice.
#include "tasks/UNZad.h"

#include <QLabel>
#include <QPushButton>

#include "shell/FormWidgets.h"

bool NastroikaNZad(const std::string& tema, NZadNastroika& n) {
  struct Stroka {
    const char* tema;
    NZadNastroika n;
  };
  static constexpr Stroka kTablica[] = {
      {"POST", {"Выбор задания (1-2)", 2, 2}},   {"POSL", {"Выбор задания (1-2)", 2, 2}},
      {"PARA", {"Выбор задания (1-2)", 2, 2}},   {"REZI", {"Выбор задания (1-4)", 4, 3}},
      {"ZWEZNn", {"Выбор задания (1-4)", 4, 3}}, {"ZWEZNo", {"Выбор задания (1-6)", 6, 4}},
  };
  for (const Stroka& s : kTablica) {
    if (tema == s.tema) {
      n = s.n;
      return true;
    }
  }
  return false;
}

TFNZad::TFNZad(QWidget* parent) : QDialog(parent) {
  SdelatInstrumentom(this);
  setWindowTitle(QStringLiteral("Номер задания"));
  setModal(true);
  resize(420, 100);

  NZadLab = MakeLabel(this, "Выберите номер задания", 24, 24, 16, false);
  NZadLab->setObjectName(QStringLiteral("NZadLab"));

  NZadSE = MakeSpinEdit(this, 240, 16, 49, 39, 1, 2, 2, 24);
  NZadSE->setObjectName(QStringLiteral("NZadSE"));

  OKBBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBBtn->setObjectName(QStringLiteral("OKBBtn"));
  OKBBtn->setFont(PanelFont(13, false));
  OKBBtn->setDefault(true);
  OKBBtn->setGeometry(304, 24, 65, 25);
  connect(OKBBtn, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFNZad::Vybrat(const std::string& tema, int32_t& value) {
  NZadNastroika n;
  if (NastroikaNZad(tema, n)) {
    setWindowTitle(QString::fromUtf8(n.caption));
    NZadSE->setMaximum(n.maksimum);
    NZadSE->setValue(n.znachenie);
  }
  PomestitOkno(this, QRect(0, 450, 420, 100));
  if (exec() != QDialog::Accepted) return false;
  value = NZadSE->value();
  return true;
}
