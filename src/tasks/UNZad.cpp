// Task number dialog: caption and preset by theme, placement, modal choice.
#include "tasks/UNZad.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "tasks/UTeoriya.h"
#include "widgets/FormWidgets.h"

using namespace elektr;

TFNZad::TFNZad(QWidget* parent) : QDialog(parent) {
  SdelatInstrumentom(this);
  setWindowTitle(QStringLiteral("Номер задания"));
  setModal(true);
  setProperty(kRazdelPomoschi, QStringLiteral("vybor-zadaniya"));
  resize(420, 100);
  // F1 shows the help while the dialog waits (the main window's F1 is blocked under it).
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          [this] { PokazatPomosch(this); });

  NZadLab = MakeLabel(this, "Выберите номер задания", 24, 24, 16, false);
  NZadLab->setObjectName(QStringLiteral("NZadLab"));

  NZadSE = MakeSpinEdit(this, 240, 16, 49, 39, 1, 2, 2, 24);
  VmestitShrift(NZadLab, NZadLab->text(), NZadSE->x() - NZadLab->x() - 4);
  NZadLab->adjustSize();
  NZadSE->setObjectName(QStringLiteral("NZadSE"));
  NZadSE->setAccessibleName(QStringLiteral("Номер задания"));
  NZadSE->setAccessibleDescription(QStringLiteral("Стрелки вверх и вниз выбирают задание, Enter — OK"));

  OKBBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBBtn->setObjectName(QStringLiteral("OKBBtn"));
  OKBBtn->setFont(PanelFont(13, false));
  OKBBtn->setDefault(true);
  OKBBtn->setAccessibleDescription(QStringLiteral("Выбрать это задание"));
  OKBBtn->setGeometry(304, 24, 65, 25);
  connect(OKBBtn, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFNZad::Vybrat(std::optional<KodTemy> tema, int32_t& value) {
  NZadNastroika n;
  if (NastroikaNZad(tema, n)) {
    setWindowTitle(QString::fromStdString(n.caption));
    NZadSE->setMaximum(n.maksimum);
    NZadSE->setValue(n.znachenie);
  }
  PomestitOkno(this, OtGlavnogo(this, QRect(0, 450, 420, 100)));
  NZadSE->setFocus();  // the arrows choose, Enter is OK, Esc closes without a choice
  if (exec() != QDialog::Accepted) return false;
  value = NZadSE->value();
  return true;
}
