// The main window of the lab.
#include "shell/UElektr.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "shell/ClickLabel.h"
#include "shell/OknaPrilozheniya.h"
#include "shell/UWar.h"
#include "shell/UpDownWidget.h"
#include "state/Okrugl.h"
#include "tasks/UNZad.h"
#include "tasks/UOtchet.h"
#include "tasks/UPodsk.h"
#include "tasks/UTeoriya.h"
#include "tasks/UZadan.h"
#include "widgets/FormWidgets.h"

using namespace elektr;

namespace {

constexpr int kImageWidth = 1100;
constexpr int kImageHeight = 740;
// Past this device-pixel ratio the image stops growing (4400 x 2960, 52 MB) and Qt scales it up.
constexpr double kMaxImageRatio = 4;

double ImageRatio(const QWidget* w) { return std::min(w->devicePixelRatioF(), kMaxImageRatio); }

// The kept picture at a device-pixel ratio: 1100 x 740 logical pixels in the window colour. A
// fractional ratio is taken as it is, so that each pixel of the image is one of the screen.
QImage BlankPicture(double ratio) {
  QImage img(static_cast<int>(std::ceil(kImageWidth * ratio - 1e-9)),
             static_cast<int>(std::ceil(kImageHeight * ratio - 1e-9)), QImage::Format_RGB32);
  img.setDevicePixelRatio(ratio);
  img.fill(QtCanvas::WindowColour());
  return img;
}

// The client area: shows the kept picture and passes mouse events on the free area to the form.
class FormArea : public QWidget {
 public:
  FormArea(TFElektr* form, const QImage& image) : QWidget(form), form_(form), image_(image) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    // Scaled smoothly where the image has another ratio than the screen: past its largest, and
    // after a new scale of the same screen (no change of screen tells of it) until it follows.
    p.setRenderHint(QPainter::SmoothPixmapTransform, image_.devicePixelRatio() != devicePixelRatioF());
    // One copy per rectangle of what needs painting: under a clip that is no rectangle (the
    // picture around the parameter panel) the painter spreads one copy over worker threads and
    // waits for them, which costs more than the copy.
    for (const QRect& r : e->region()) {
      p.setClipRect(r);
      p.drawImage(0, 0, image_);
    }
    p.setClipping(false);
    // Past the picture (a window manager that maximises the window anyway) the window colour.
    const QRegion mimo = e->region() - QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize());
    for (const QRect& r : mimo) p.fillRect(r, QtCanvas::WindowColour());
    if (ImageRatio(this) != image_.devicePixelRatio()) QTimer::singleShot(0, form_, [f = form_] { f->FollowScreen(); });
    if (ramka_ && hasFocus()) RisovatRamku(p);
  }
  // The keys act when the picture itself has the focus, not a control on it.
  void keyPressEvent(QKeyEvent* e) override {
    const QWidget* fokus = QApplication::focusWidget();
    if ((fokus && fokus != this) || !form_->FormKeyPress(e->key(), e->modifiers())) {
      QWidget::keyPressEvent(e);
      return;
    }
    e->accept();
    if (!ramka_) {
      ramka_ = true;
      ObnovitRamku();
    }
  }
  // The focus frame shows unless a click gave the picture the focus (then from the first key on);
  // a popup menu or another window taking the focus for a while leaves it as it was.
  void focusInEvent(QFocusEvent* e) override {
    const Qt::FocusReason r = e->reason();
    if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) ramka_ = r != Qt::MouseFocusReason;
    ObnovitRamku();
    QWidget::focusInEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    ObnovitRamku();
    QWidget::focusOutEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (OnControl(e)) return;
    form_->FormMouseDown(e->button());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    form_->FormMouseMove(p.x(), p.y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (OnControl(e)) return;
    form_->FormMouseUp(e->button());
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (OnControl(e)) return;
    if (e->button() == Qt::LeftButton) form_->FormDblClick();
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    // From the keyboard the menu opens in the middle of the picture, not where the pointer is.
    form_->FormContextMenu(e->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(form_->OblastKartiny().center())
                                                                      : e->globalPos());
  }

 private:
  // Events that a control let through to us belong to that control, not to the form.
  bool OnControl(QMouseEvent* e) const { return childAt(e->position().toPoint()) != nullptr; }
  QRect Ramka() const { return form_->OblastKartiny().adjusted(2, 2, -3, -3); }
  void RisovatRamku(QPainter& p) const {
    p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(Ramka());
  }
  void ObnovitRamku() {
    const QRect r = Ramka();
    update(QRegion(r.adjusted(-1, -1, 2, 2)) - QRegion(r.adjusted(2, 2, -2, -2)));
  }
  TFElektr* form_;
  const QImage& image_;
  bool ramka_ = false;
};

// The captions pad with spaces for the subscripts: the design font's spaces are wider.
constexpr double kRazryadka = 2.5;
constexpr int kRazmerIndeksa = 11;  // the pixel size of the subscripts in the design font
void WidenSpaces(QWidget* w) {
  QFont f = w->font();
  f.setWordSpacing(kRazryadka);
  w->setFont(f);
}

// A label of the parameter panel as a screen reader meets it: the name the window gave it, and
// nothing for a part that its row's name says already (a subscript, a unit, the φ of "Cosφ") or
// for a label with no text.
constexpr const char* kMetkaPaneli = "elektrMetkaPaneli";
constexpr const char* kChastStroki = "elektrChastStroki";

class DostupMetka : public QAccessibleWidget {
 public:
  explicit DostupMetka(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Molchit()) s.invisible = true;
    return s;
  }
  QString text(QAccessible::Text t) const override { return Molchit() ? QString() : QAccessibleWidget::text(t); }

 private:
  bool Molchit() const {
    const auto* l = static_cast<const QLabel*>(widget());
    return l->property(kChastStroki).toBool() || l->text().trimmed().isEmpty();
  }
};

QAccessibleInterface* FabrikaMetok(const QString& klass, QObject* o) {
  if (klass == QLatin1String("QLabel") && o && o->property(kMetkaPaneli).toBool())
    return new DostupMetka(static_cast<QWidget*>(o));
  return nullptr;
}

// Menu captions with the letter marked that opens them with Alt (or picks them in an open menu);
// the view state and everything written from it keep the plain captions.
struct Metka {
  const char* caption;
  const char* marked;
};
constexpr Metka kMetki[] = {
    {"Программа", "&Программа"},
    {"Помощь", "По&мощь"},
    {"Возврат", "&Возврат"},
    {"Выход", "Вы&ход"},
    {"Вектор", "&Вектор"},
    {"Вид", "&Вид"},
    {"Линейные напряжения", "&Линейные напряжения"},
    {"Фазные напряжения", "&Фазные напряжения"},
    {"Фазные токи", "Фазные &токи"},
    {"Подсказка", "&Подсказка"},
    {"Восстановить", "Восс&тановить"},
    {"Перемещение", "П&еремещение"},
    {"Вверх/вниз", "&Вверх/вниз"},
    {"Влево/вправо", "В&лево/вправо"},
    {"Задание", "&Задание"},
    {"Отчёт", "&Отчёт"},
    {"Теория", "&Теория"},
    {"Кратко", "&Кратко"},
    {"Полнее", "&Полнее"},
    {"Переместить", "Пере&местить"},
    {"Изменить размеры", "&Изменить размеры"},
};

QString SMetkoi(const QString& caption) {
  for (const Metka& m : kMetki)
    if (caption == QString::fromUtf8(m.caption)) return QString::fromUtf8(m.marked);
  return caption;
}

void PostavitMetki(QAction* a) {
  a->setText(SMetkoi(a->text()));
  if (QMenu* m = a->menu())
    for (QAction* sub : m->actions()) PostavitMetki(sub);
}

void SetBlack(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  w->setPalette(p);
}

QGroupBox* MakeGroup(QWidget* parent, const char* title, int x, int y, int w, int h, bool maroon) {
  auto* g = new QGroupBox(QString::fromUtf8(title), parent);
  g->setGeometry(x, y, w, h);
  g->setFont(PanelFont(16, true));
  QPalette p = g->palette();
  p.setColor(QPalette::WindowText, maroon ? Maroon() : QColor(Qt::black));
  g->setPalette(p);
  return g;
}

}  // namespace

struct TFElektr::Binding {
  Label ViewState::*member;
  QWidget* widget;
  QAction* action;
};

// A panel row and its subscript labels: subscript k belongs to the k-th symbol of the row.
struct TFElektr::Stroka {
  QLabel* row;
  std::vector<QLabel*> subs;
  std::vector<QPoint> design;
  QString razlozheno;         // the texts the row was last laid out for
  int razmer = 16;            // the pixel size of the design font
  QLabel* edinica = nullptr;  // the unit beside a changeable row
};

namespace {
// Index of the first letter of the k-th symbol (a word starting with a letter) of the caption,
// or -1 when it has fewer symbols.
qsizetype Simvol(const QString& t, int k) {
  int seen = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const bool start = t[i].isLetter() && (i == 0 || t[i - 1] == ' ');
    if (start && ++seen == k) return i;
  }
  return -1;
}

// The font of a row: the narrowest word spacing, from the design's, at which every subscript fits
// between its letter and the next character of the row (a narrow font leaves the "=" under a wide
// subscript). A wide font may run the row past `predel` pixels: then the spaces narrow while the
// subscripts still fit, and failing that the letters and their subscripts shrink a pixel at a time
// (`subPx` is the subscripts' pixel size then; `razmer` and `subRazmer` the design sizes).
QFont Razryadka(const QLabel* row, const std::vector<QLabel*>& subs, int predel, int razmer, int subRazmer,
                int& subPx) {
  const QString t = row->text();
  QFont f = row->font();
  QFont sf = subs.empty() ? f : subs[0]->font();
  const auto subsFit = [&](const QFontMetrics& fm) {
    const QFontMetrics sfm(sf);
    for (size_t k = 0; k < subs.size(); ++k) {
      const qsizetype i = subs[k]->text().isEmpty() ? -1 : Simvol(t, static_cast<int>(k) + 1);
      if (i < 0) continue;
      qsizetype j = i + 1;
      while (j < t.size() && t[j] == u' ') ++j;
      if (j == i + 1 || j >= t.size()) continue;  // nothing to keep clear of
      const int end = fm.horizontalAdvance(t.left(i + 1)) + 1 + sfm.horizontalAdvance(subs[k]->text());
      if (end + 1 > fm.horizontalAdvance(t.left(j))) return false;
    }
    return true;
  };
  constexpr double kUzhe = -2;  // the narrowest spacing: a space keeps a few pixels
  for (int px = razmer; px >= razmer - 4; --px) {
    f.setPixelSize(px);
    subPx = (subRazmer * px + razmer / 2) / razmer;
    sf.setPixelSize(subPx);
    double sp = kRazryadka;
    for (f.setWordSpacing(sp); sp < 12 && !subsFit(QFontMetrics(f)); f.setWordSpacing(sp)) sp += 0.5;
    if (QFontMetrics(f).horizontalAdvance(t) <= predel) return f;
    for (double uzhe = sp - 0.5; uzhe >= kUzhe; uzhe -= 0.5) {
      QFont g = f;
      g.setWordSpacing(uzhe);
      const QFontMetrics fm(g);
      if (!subsFit(fm)) break;
      if (fm.horizontalAdvance(t) <= predel) return g;
    }
  }
  return f;
}

// Each "=" with the spaces around it as " = ".
QString RavnoSProbelami(const QString& s) {
  QString r;
  r.reserve(s.size() + 8);
  for (qsizetype i = 0, n = s.size(); i < n;) {
    qsizetype j = i;
    while (j < n && s[j].isSpace()) ++j;
    if (j < n && s[j] == u'=') {
      for (++j; j < n && s[j].isSpace();) ++j;
      r += QStringLiteral(" = ");
      i = j;
    } else {
      r += s[i++];
    }
  }
  return r;
}

// A panel row as a screen reader says it: each subscript joined to its letter, single spaces,
// the meters' dash as a dash, the quantities to determine one by one ("A1 — 0.733 А").
QString Ozvuchka(const QString& t, const std::vector<QLabel*>& subs) {
  QString out = t;
  for (size_t k = subs.size(); k-- > 0;) {  // from the last, so that earlier places stay put
    const QString sub = subs[k]->isHidden() ? QString() : subs[k]->text().trimmed();
    const qsizetype i = sub.isEmpty() ? -1 : Simvol(t, static_cast<int>(k) + 1);
    if (i >= 0) out.insert(i + 1, sub);
  }
  out = RavnoSProbelami(out.simplified());
  // The meter's name and its reading: "A1 - 0.733 А".
  if (const qsizetype p = out.indexOf(u' '); p > 0 && QStringView(out).mid(p, 3) == u" - ")
    out.replace(p, 3, QStringLiteral(" — "));
  // "R1 = ? R2 = ?": one by one.
  for (qsizetype i = out.indexOf(u'?'); i >= 0 && i + 1 < out.size(); i = out.indexOf(u'?', i + 1)) {
    qsizetype j = i + 1;
    while (j < out.size() && out[j].isSpace()) ++j;
    if (j > i + 1) out.replace(i + 1, j - i - 1, QStringLiteral(", "));
  }
  // A unit is said as a Russian word: the Latin look-alikes of А, В and Вт become Cyrillic.
  for (const QString& u : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Bт")})
    if (out.endsWith(u' ' + u)) {
      out[out.size() - u.size()] = u == QStringLiteral("A") ? QChar(0x0410) : QChar(0x0412);
      break;
    }
  return out;
}
}  // namespace

TFElektr::TFElektr(bool recording) : image_(BlankPicture(ImageRatio(this))) {
  if (recording) record_ = std::make_unique<RecordingCanvas>();
  setWindowTitle(QStringLiteral("Учебная программа"));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QtCanvas::WindowColour());
  setPalette(pal);
  setFont(PanelFont(11, false));

  UstanovitPovedenieOkon();
  setProperty(kRazdelPomoschi, QStringLiteral("nachalo"));
  // One size, as the lab's places are drawn for it, and a close button only; the student may move
  // the window, and the dialogs and tool windows follow it.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(1026, 740);

  client_ = new FormArea(this, image_);
  setCentralWidget(client_);
  BuildHeader(client_);
  BuildPanels(client_);
  BuildMenus();
  PlaceLab();
  // Tab goes in reading order: the header, the start button, the picture, the rows, the bars.
  client_->setFocusPolicy(Qt::StrongFocus);
  client_->setAccessibleName(QStringLiteral("Схема и векторные диаграммы"));
  client_->setAccessibleDescription(
      QStringLiteral("Стрелки сдвигают картину, плюс и минус меняют размер диаграмм, Enter перерисовывает, "
                     "клавиша меню или Shift+F10 открывает меню"));
  XPeremSB->setFocusPolicy(Qt::StrongFocus);
  YPeremSB->setFocusPolicy(Qt::StrongFocus);
  QWidget* const poryadok[] = {BtnZad, BtnN, PuskBtn, client_, UpD[0], UpD[1], UpD[2], XPeremSB, YPeremSB};
  for (size_t i = 0; i + 1 < std::size(poryadok); ++i) setTabOrder(poryadok[i], poryadok[i + 1]);
  // What each control and panel is for, for a screen reader; the names follow the view state.
  NomWarLab->setAccessibleDescription(QStringLiteral("Номер варианта"));
  TemaLab->setAccessibleDescription(QStringLiteral("Тема работы"));
  BtnZad->setAccessibleDescription(QStringLiteral("Показать текст задания и вернуть величины к началу задания"));
  BtnN->setAccessibleDescription(QStringLiteral("Перейти к следующему заданию"));
  PuskBtn->setAccessibleDescription(QStringLiteral("Выбрать вариант и тему и начать работу"));
  XPeremSB->setAccessibleName(QStringLiteral("Влево/вправо"));
  XPeremSB->setAccessibleDescription(QStringLiteral("Сдвиг картины по горизонтали"));
  YPeremSB->setAccessibleName(QStringLiteral("Вверх/вниз"));
  YPeremSB->setAccessibleDescription(QStringLiteral("Сдвиг картины по вертикали"));
  static const bool fabrika = [] {
    QAccessible::installFactory(FabrikaMetok);
    return true;
  }();
  (void)fabrika;
  for (QGroupBox* g : {ParamGB, PostGB, IzmenGB, IzmerGB, OpredGB}) {
    g->setAccessibleName(g->title());
    for (QLabel* l : g->findChildren<QLabel*>()) l->setProperty(kMetkaPaneli, true);
  }
  OpredGB->findChild<QLabel*>(QStringLiteral("OpredLab6"))->setProperty(kChastStroki, true);
  for (const Stroka& s : stroki_) {
    for (QLabel* sub : s.subs) sub->setProperty(kChastStroki, true);
    if (s.edinica) s.edinica->setProperty(kChastStroki, true);
    const QWidget* box = s.row->parentWidget();
    s.row->setAccessibleDescription(box == PostGB    ? QStringLiteral("Постоянная величина")
                                    : box == IzmenGB ? QStringLiteral("Изменяемая величина")
                                    : box == IzmerGB ? QStringLiteral("Показание прибора")
                                                     : QStringLiteral("Величины, которые нужно определить"));
  }
  OpredGB->findChild<QLabel*>(QStringLiteral("OpredLab4"))
      ->setAccessibleDescription(QStringLiteral("Величина, которую нужно определить"));

  // The title figure: the kept image shows it at every repaint.
  Road([](Canvas&) {});
}

// The drawing area goes first, while the form it asks for its geometry is still whole: losing the
// focus as it goes repaints its frame.
TFElektr::~TFElektr() { delete takeCentralWidget(); }

TFPodsk* TFElektr::FPodsk() {
  if (!fpodsk_) {
    fpodsk_ = new TFPodsk(&lab_, this);
    if (lab_.st.Tema) fpodsk_->PodskTeksty();  // the legend of the lab on the screen
  }
  return fpodsk_;
}

TFZadan* TFElektr::FZadan() {
  if (!fzadan_) {
    fzadan_ = new TFZadan(&lab_, this);
    fzadan_->SinhrZagolovok();
    if (soobshchenieZadaniya_) fzadan_->Soobshchenie = soobshchenieZadaniya_;
  }
  return fzadan_;
}

TFWar* TFElektr::FWar() {
  if (!fwar_) fwar_ = new TFWar(lab_, this);
  return fwar_;
}

TFNZad* TFElektr::FNZad() {
  if (!fnzad_) fnzad_ = new TFNZad(this);
  return fnzad_;
}

TFTeoriya* TFElektr::FTeoriya() {
  if (!fteoriya_) {
    fteoriya_ = new TFTeoriya(&lab_, this);
    fteoriya_->UstanovitZapominanie(!bezEkrana_);
  }
  return fteoriya_;
}

TFOtchet* TFElektr::FOtchet() {
  if (!fotchet_) fotchet_ = new TFOtchet(&lab_, this);
  return fotchet_;
}

void TFElektr::BezEkrana(std::function<void(const QString&)> soobshchenie) {
  bezEkrana_ = true;
  soobshchenieZadaniya_ = std::move(soobshchenie);
  if (fzadan_) fzadan_->Soobshchenie = soobshchenieZadaniya_;
  if (fteoriya_) fteoriya_->UstanovitZapominanie(false);
}

void TFElektr::Bind(Label ViewState::*member, QWidget* widget) {
  // The widget carries the name of its label in the view state.
  for (const auto& nl : AllLabels())
    if (nl.member == member) widget->setObjectName(QString::fromUtf8(nl.name.data(), static_cast<qsizetype>(nl.name.size())));
  bindings_.push_back({member, widget, nullptr});
}
void TFElektr::Bind(Label ViewState::*member, QAction* action) { bindings_.push_back({member, nullptr, action}); }

void TFElektr::BuildHeader(QWidget* client) {
  InfPan = new QFrame(client);
  InfPan->setFrameShape(QFrame::Panel);
  InfPan->setFrameShadow(QFrame::Raised);
  InfPan->setGeometry(8, -8, 1025, 49);
  InfPan->setAutoFillBackground(true);  // panels are opaque over the picture
  InfPanCaption = new QLabel(InfPan);
  InfPanCaption->setAlignment(Qt::AlignCenter);
  InfPanCaption->setFont(PanelFont(32, true));
  InfPanCaption->setGeometry(0, 0, 1025, 49);
  SetBlack(InfPanCaption);
  Bind(&ViewState::InfPan, InfPanCaption);

  WarLab = MakeLabel(InfPan, "Вариант", 8, 16, 16, true, true);
  WarLab->resize(73, 20);
  NomWarLab = MakeLabel(InfPan, "16", 80, 8, 24, true);
  NomWarLab->resize(29, 29);
  VmestitShrift(WarLab, WarLab->text(), NomWarLab->x() - WarLab->x() - 2);  // clear of the number
  TemaLab = MakeLabel(InfPan, "", 344, 16, 16, true, true, true);
  BtnZad = new QPushButton(QStringLiteral("Задание"), InfPan);
  BtnZad->setGeometry(800, 16, 89, 25);
  BtnZad->setFont(PanelFont(16, true));
  {
    QPalette p = BtnZad->palette();
    p.setColor(QPalette::ButtonText, Maroon());
    BtnZad->setPalette(p);
  }
  BtnN = new QPushButton(QStringLiteral("1"), InfPan);
  BtnN->setGeometry(888, 16, 25, 25);
  BtnN->setFont(PanelFont(16, true));
  connect(BtnZad, &QPushButton::clicked, this, &TFElektr::BtnZadClick);
  connect(BtnN, &QPushButton::clicked, this, &TFElektr::BtnNClick);
  Bind(&ViewState::WarLab, WarLab);
  Bind(&ViewState::NomWarLab, NomWarLab);
  Bind(&ViewState::TemaLab, TemaLab);
  Bind(&ViewState::BtnZad, BtnZad);
  Bind(&ViewState::BtnN, BtnN);

  InfLab1 = MakeLabel(client, "Лабораторные работы", 408, 56, 16, true, false, true);
  Bind(&ViewState::InfLab1, InfLab1);

  PuskBtn = new QPushButton(QStringLiteral("Пуск"), client);
  PuskBtn->setGeometry(464, 488, 73, 33);
  PuskBtn->setFont(PanelFont(19, false));
  connect(PuskBtn, &QPushButton::clicked, this, &TFElektr::PuskBtnClick);
  Bind(&ViewState::PuskBtn, PuskBtn);

  XPeremSB = new QScrollBar(Qt::Horizontal, client);
  XPeremSB->setGeometry(352, 496, 305, 25);
  XPeremSB->setRange(0, 550);
  XPeremSB->setValue(550);
  XPeremSB->setPageStep(1);
  XPeremSB->setSingleStep(1);
  connect(XPeremSB, &QScrollBar::valueChanged, this, &TFElektr::XPeremSBChange);
  Bind(&ViewState::XPeremSB, XPeremSB);

  YPeremSB = new QScrollBar(Qt::Vertical, client);
  YPeremSB->setGeometry(1000, 88, 25, 337);
  YPeremSB->setRange(0, 440);
  YPeremSB->setValue(220);
  YPeremSB->setPageStep(1);
  YPeremSB->setSingleStep(1);
  connect(YPeremSB, &QScrollBar::valueChanged, this, &TFElektr::YPeremSBChange);
  Bind(&ViewState::YPeremSB, YPeremSB);
}

void TFElektr::BuildPanels(QWidget* client) {
  ParamGB = MakeGroup(client, "Параметры схемы", 0, 528, 1025, 161, false);
  ParamGB->setAutoFillBackground(true);
  Bind(&ViewState::ParamGB, ParamGB);
  PostGB = MakeGroup(ParamGB, "Постоянные", 0, 18, 169, 151, true);
  IzmenGB = MakeGroup(ParamGB, "Изменяемые", 168, 16, 170, 153, true);
  IzmerGB = MakeGroup(ParamGB, "Измеренные", 337, 16, 170, 153, true);
  OpredGB = MakeGroup(ParamGB, "Определить", 506, 16, 510, 153, true);
  Bind(&ViewState::PostGB, PostGB);
  Bind(&ViewState::IzmenGB, IzmenGB);
  Bind(&ViewState::IzmerGB, IzmerGB);
  Bind(&ViewState::OpredGB, OpredGB);

  struct Mesto {
    Label ViewState::*member;
    QGroupBox* box;
    int x, y, size;
  };
  const Mesto mesta[] = {
      {&ViewState::PostLab1, PostGB, 8, 24, 16},     {&ViewState::PostLab2, PostGB, 8, 48, 16},
      {&ViewState::PostLab3, PostGB, 8, 72, 16},     {&ViewState::PostLab4, PostGB, 8, 96, 16},
      {&ViewState::PostLab5, PostGB, 8, 120, 16},    {&ViewState::PostLab11, PostGB, 22, 32, 11},
      {&ViewState::PostLab21, PostGB, 22, 56, 11},   {&ViewState::PostLab31, PostGB, 22, 80, 11},
      {&ViewState::PostLab41, PostGB, 24, 104, 11},  {&ViewState::PostLab51, PostGB, 24, 128, 11},
      {&ViewState::IzmenLab11, IzmenGB, 24, 40, 11}, {&ViewState::IzmenLab21, IzmenGB, 26, 68, 11},
      {&ViewState::IzmenLab31, IzmenGB, 26, 100, 11}, {&ViewState::IzmenLab12, IzmenGB, 136, 28, 16},
      {&ViewState::IzmenLab22, IzmenGB, 136, 60, 16}, {&ViewState::IzmenLab32, IzmenGB, 136, 92, 16},
      {&ViewState::IzmenLab4, IzmenGB, 8, 124, 16},
      {&ViewState::IzmerLab1, IzmerGB, 8, 24, 16},   {&ViewState::IzmerLab2, IzmerGB, 8, 48, 16},
      {&ViewState::IzmerLab3, IzmerGB, 8, 72, 16},   {&ViewState::IzmerLab4, IzmerGB, 8, 96, 16},
      {&ViewState::IzmerLab5, IzmerGB, 8, 120, 16},  {&ViewState::IzmerLab11, IzmerGB, 24, 32, 11},
      {&ViewState::izmerLab21, IzmerGB, 24, 56, 11}, {&ViewState::IzmerLab31, IzmerGB, 24, 80, 11},
      {&ViewState::IzmerLab41, IzmerGB, 24, 104, 11},
      {&ViewState::OpredLab1, OpredGB, 16, 24, 16},  {&ViewState::OpredLab2, OpredGB, 16, 48, 16},
      {&ViewState::OpredLab3, OpredGB, 16, 72, 16},  {&ViewState::OpredLab4, OpredGB, 16, 96, 16},
      {&ViewState::OpredLab5, OpredGB, 16, 120, 16}, {&ViewState::OpredLab6, OpredGB, 48, 96, 16},
  };
  // Member pointers have no order: a short list searched by equality.
  std::vector<std::pair<Label ViewState::*, QLabel*>> labels;
  const auto label = [&labels](Label ViewState::*m) {
    for (const auto& [member, l] : labels)
      if (member == m) return l;
    return static_cast<QLabel*>(nullptr);
  };
  for (const auto& m : mesta) {
    QLabel* l = MakeLabel(m.box, "", m.x, m.y, m.size, true);
    if (m.size == 16) WidenSpaces(l);
    labels.emplace_back(m.member, l);
    Bind(m.member, l);
  }

  Label ViewState::*const setka[3][6] = {
      {&ViewState::OpredLab11, &ViewState::OpredLab12, &ViewState::OpredLab13, &ViewState::OpredLab14,
       &ViewState::OpredLab15, &ViewState::OpredLab16},
      {&ViewState::OpredLab21, &ViewState::OpredLab22, &ViewState::OpredLab23, &ViewState::OpredLab24,
       &ViewState::OpredLab25, &ViewState::OpredLab26},
      {&ViewState::OpredLab31, &ViewState::OpredLab32, &ViewState::OpredLab33, &ViewState::OpredLab34,
       &ViewState::OpredLab35, &ViewState::OpredLab36}};
  const int stolbcy[6] = {29, 102, 174, 247, 320, 393};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 6; ++k) {
      QLabel* l = MakeLabel(OpredGB, "", stolbcy[k], 32 + 24 * r, 11, true);
      labels.emplace_back(setka[r][k], l);
      Bind(setka[r][k], l);
    }

  Label ViewState::*const stroki[3] = {&ViewState::IzmenLab1, &ViewState::IzmenLab2, &ViewState::IzmenLab3};
  for (int r = 0; r < 3; ++r) {
    auto* l = new ClickLabel(IzmenGB, [this, r] { IzmenLabClick(r + 1); });
    l->setFont(PanelFont(16, true));
    WidenSpaces(l);
    SetBlack(l);
    l->move(8, 28 + 32 * r);
    IzmenLab[r] = l;
    labels.emplace_back(stroki[r], l);
    Bind(stroki[r], l);
    UpD[r] = new UpDownWidget(
        IzmenGB, [this, r](bool up) { StepRow(r + 1, up); }, [this, r] { IzmenLabClick(r + 1); });
    UpD[r]->setGeometry(112, 24 + 32 * r, 17, 25);
  }
  auto* se4 = MakeSpinEdit(IzmenGB, 112, 120, 40, 25, 0, 100, 0, 16);
  Bind(&ViewState::IzmenSE4, se4);

  using V = ViewState;
  const std::vector<std::vector<Label ViewState::*>> ryady = {
      {&V::PostLab1, &V::PostLab11},   {&V::PostLab2, &V::PostLab21},   {&V::PostLab3, &V::PostLab31},
      {&V::PostLab4, &V::PostLab41},   {&V::PostLab5, &V::PostLab51},   {&V::IzmenLab1, &V::IzmenLab11},
      {&V::IzmenLab2, &V::IzmenLab21}, {&V::IzmenLab3, &V::IzmenLab31}, {&V::IzmerLab1, &V::IzmerLab11},
      {&V::IzmerLab2, &V::izmerLab21}, {&V::IzmerLab3, &V::IzmerLab31}, {&V::IzmerLab4, &V::IzmerLab41},
      {&V::OpredLab1, &V::OpredLab11, &V::OpredLab12, &V::OpredLab13, &V::OpredLab14, &V::OpredLab15, &V::OpredLab16},
      {&V::OpredLab2, &V::OpredLab21, &V::OpredLab22, &V::OpredLab23, &V::OpredLab24, &V::OpredLab25, &V::OpredLab26},
      {&V::OpredLab3, &V::OpredLab31, &V::OpredLab32, &V::OpredLab33, &V::OpredLab34, &V::OpredLab35, &V::OpredLab36},
  };
  for (const auto& ryad : ryady) {
    Stroka s{label(ryad[0]), {}, {}, {}};
    for (size_t k = 1; k < ryad.size(); ++k) {
      s.subs.push_back(label(ryad[k]));
      s.design.push_back(label(ryad[k])->pos());
    }
    const std::pair<Label ViewState::*, Label ViewState::*> edinicy[] = {
        {&V::IzmenLab1, &V::IzmenLab12}, {&V::IzmenLab2, &V::IzmenLab22}, {&V::IzmenLab3, &V::IzmenLab32}};
    for (const auto& [row, unit] : edinicy)
      if (ryad[0] == row) s.edinica = label(unit);
    stroki_.push_back(std::move(s));
  }

  Bev = new QFrame(IzmenGB);
  Bev->setFrameShape(QFrame::Panel);
  Bev->setFrameShadow(QFrame::Sunken);
  Bev->setLineWidth(1);
  Bev->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFElektr::BuildMenus() {
  QMenuBar* mb = menuBar();
  mb->setFont(PanelFont(11, false));
  QMenu* prog = mb->addMenu(QStringLiteral("Программа"));
  PomoschMM = prog->addAction(QStringLiteral("Помощь"));
  PrWozwrMM = prog->addAction(QStringLiteral("Возврат"));
  PrWichMM = prog->addAction(QStringLiteral("Выход"));
  connect(PrWozwrMM, &QAction::triggered, this, &TFElektr::PrWozwrMMClick);
  connect(PrWichMM, &QAction::triggered, this, &TFElektr::PrWichMMClick);

  QMenu* diagr = mb->addMenu(QStringLiteral("Вектор"));
  DiagrMM = diagr->menuAction();
  QMenu* wid = diagr->addMenu(QStringLiteral("Вид"));
  WidDiagrMM = wid->menuAction();
  LinUWidDiagrMM = wid->addAction(QStringLiteral("Линейные напряжения"));
  FazUWidDiagrMM = wid->addAction(QStringLiteral("Фазные напряжения"));
  FazIWidDiagrMM = wid->addAction(QStringLiteral("Фазные токи"));
  PodskMM = diagr->addAction(QStringLiteral("Подсказка"));
  WosstanDiagrMM = diagr->addAction(QStringLiteral("Восстановить"));
  connect(LinUWidDiagrMM, &QAction::triggered, this, &TFElektr::LinUWidDiagrMMClick);
  connect(FazUWidDiagrMM, &QAction::triggered, this, &TFElektr::FazUWidDiagrMMClick);
  connect(FazIWidDiagrMM, &QAction::triggered, this, &TFElektr::FazIWidDiagrMMClick);
  connect(PodskMM, &QAction::triggered, this, &TFElektr::PodskMMClick);
  connect(WosstanDiagrMM, &QAction::triggered, this, &TFElektr::WosstanDiagrMMClick);
  Bind(&ViewState::DiagrMM, DiagrMM);

  QMenu* perem = mb->addMenu(QStringLiteral("Перемещение"));
  PeremMM = perem->menuAction();
  YPeremMM = perem->addAction(QStringLiteral("Вверх/вниз"));
  XPeremMM = perem->addAction(QStringLiteral("Влево/вправо"));
  connect(YPeremMM, &QAction::triggered, this, &TFElektr::YPeremMMClick);
  connect(XPeremMM, &QAction::triggered, this, &TFElektr::XPeremMMClick);

  ZadMM = mb->addAction(QStringLiteral("Задание"));
  connect(ZadMM, &QAction::triggered, this, &TFElektr::ZadMMClick);
  Bind(&ViewState::ZadMM, ZadMM);

  QMenu* pom = mb->addMenu(QStringLiteral("Помощь"));
  PomMM = pom->menuAction();
  PodskPomMM = pom->addAction(QStringLiteral("Подсказка"));
  OtchetMM = pom->addAction(QStringLiteral("Отчёт"));
  QMenu* teoria = pom->addMenu(QStringLiteral("Теория"));
  TeoriaMM = teoria->menuAction();
  KratkoMM = teoria->addAction(QStringLiteral("Кратко"));
  PolneeMM = teoria->addAction(QStringLiteral("Полнее"));
  connect(PodskPomMM, &QAction::triggered, this, &TFElektr::PodskMMClick);
  // The reader window; F1 from this window and from the tool windows (a modal dialog has its own).
  PomoschMM->setShortcut(QKeySequence(Qt::Key_F1));
  PomoschMM->setShortcutContext(Qt::ApplicationShortcut);
  // At the section of the window the key was pressed in.
  connect(PomoschMM, &QAction::triggered, this, [this] {
    QWidget* aktivnoe = QApplication::activeWindow();
    PokazatPomosch(aktivnoe && GlavnoeOkno(aktivnoe) == this ? aktivnoe : this);
  });
  connect(KratkoMM, &QAction::triggered, this, [this] { FTeoriya()->Pokazat(TFTeoriya::Tekst::Kratko); });
  connect(PolneeMM, &QAction::triggered, this, [this] { FTeoriya()->Pokazat(TFTeoriya::Tekst::Polnee); });
  connect(OtchetMM, &QAction::triggered, this, [this] { FOtchet()->Otkryt(); });

  PMenu = new QMenu(this);
  PMPerem = PMenu->addAction(QStringLiteral("Переместить"));
  PMRazm = PMenu->addAction(QStringLiteral("Изменить размеры"));
  PMPodsk = PMenu->addAction(QStringLiteral("Подсказка"));
  connect(PMPerem, &QAction::triggered, this, &TFElektr::PMPeremClick);
  connect(PMRazm, &QAction::triggered, this, &TFElektr::PMRazmClick);
  connect(PMPodsk, &QAction::triggered, this, &TFElektr::PodskMMClick);

  // Alt and the marked letter open a menu; the commands have keys of their own.
  for (QAction* a : mb->actions()) PostavitMetki(a);
  for (QAction* a : PMenu->actions()) PostavitMetki(a);
  const std::pair<QAction*, QKeySequence> klavishi[] = {
      {KratkoMM, QKeySequence(Qt::SHIFT | Qt::Key_F1)},
      {PolneeMM, QKeySequence(Qt::CTRL | Qt::Key_F1)},
      {PrWozwrMM, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {PrWichMM, QKeySequence(Qt::CTRL | Qt::Key_W)},
      {LinUWidDiagrMM, QKeySequence(Qt::CTRL | Qt::Key_1)},
      {FazUWidDiagrMM, QKeySequence(Qt::CTRL | Qt::Key_2)},
      {FazIWidDiagrMM, QKeySequence(Qt::CTRL | Qt::Key_3)},
      {WosstanDiagrMM, QKeySequence(Qt::CTRL | Qt::Key_0)},
      {PodskPomMM, QKeySequence(Qt::CTRL | Qt::Key_H)},
      {YPeremMM, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y)},
      {XPeremMM, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X)},
      {ZadMM, QKeySequence(Qt::CTRL | Qt::Key_T)},
      {OtchetMM, QKeySequence(Qt::CTRL | Qt::Key_R)},
  };
  for (const auto& [action, keys] : klavishi) action->setShortcut(keys);
  // Esc closes the task and hint windows, which never take the focus themselves. It belongs to the
  // controls of this window: a tool window of ours that has the focus takes its Esc for itself.
  // F6 and Shift+F6 go from window to window of the program: the window manager's switching may
  // not offer the tool windows.
  for (const bool vpered : {true, false}) {
    auto* f6 = new QShortcut(vpered ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    f6->setContext(Qt::ApplicationShortcut);
    connect(f6, &QShortcut::activated, this, [this, vpered] { SleduyusheeOkno(vpered); });
  }
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), client_);
  esc->setContext(Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, this, [this] {
    if (fzadan_) fzadan_->close();
    if (fpodsk_) fpodsk_->close();
  });
}

void TFElektr::SyncView() {
  ViewState& v = lab_.view;
  for (const Binding& b : bindings_) {
    const Label& l = v.*(b.member);
    QString text = QString::fromStdString(l.caption);
    if (b.member == &ViewState::OpredLab6 && text == QStringLiteral("j")) text = QStringLiteral("φ");  // Symbol font
    if (b.action) {
      b.action->setText(SMetkoi(text));
      b.action->setVisible(l.visible);
      continue;
    }
    if (auto* label = qobject_cast<QLabel*>(b.widget)) {
      if (label->text() != text) {
        label->setText(text);
        if (label != InfPanCaption) label->adjustSize();
      }
    } else if (auto* button = qobject_cast<QAbstractButton*>(b.widget)) {
      button->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(b.widget)) {
      box->setTitle(text);
    }
    b.widget->setVisible(l.visible);
  }
  PlaceSubscripts();
  SyncDostup();
  XPeremSB->raise();  // its lower half lies over the top edge of the parameter panel
  UpDown* const ud[3] = {&v.UpD1, &v.UpD2, &v.UpD3};
  for (int r = 0; r < 3; ++r) UpD[r]->setVisible(ud[r]->visible);
  Bev->setGeometry(v.Bev.left, v.Bev.top, 11, 23);
  Bev->raise();
  // Repaint the picture where no opaque panel covers it; changed labels repaint themselves.
  QRegion picture(kRisX1, kRisY1, kRisX2 - kRisX1, kRisY2 - kRisY1);
  if (ParamGB->isVisible()) picture -= ParamGB->geometry();
  client_->update(picture);
  if (fotchet_ && fotchet_->isVisible()) fotchet_->Obnovit();
}

// The subscripts stand at their design places in the design font; with the fonts at hand
// each is put right after the letter it belongs to, at its design height.
void TFElektr::PlaceSubscripts() {
  for (Stroka& s : stroki_) {
    QString texts = s.row->text() + u'\n' + (s.edinica ? s.edinica->text() : QString());
    for (const QLabel* sub : s.subs) texts += u'\n' + sub->text();
    if (texts == s.razlozheno) continue;
    s.razlozheno = texts;
    // A row of the changeable quantities ends short of its arrows, the others inside their box.
    const QWidget* box = s.row->parentWidget();
    const int predel = (box == IzmenGB ? UpD[0]->x() - 6 : box->width() - 4) - s.row->x();
    int subPx = 0;
    if (const QFont f = Razryadka(s.row, s.subs, predel, s.razmer, kRazmerIndeksa, subPx); f != s.row->font()) {
      s.row->setFont(f);
      s.row->adjustSize();
    }
    for (QLabel* sub : s.subs)
      if (sub->font().pixelSize() != subPx) {
        QFont sf = sub->font();
        sf.setPixelSize(subPx);
        sub->setFont(sf);
        sub->adjustSize();
      }
    const QString t = s.row->text();
    for (size_t k = 0; k < s.subs.size(); ++k) {
      QLabel* sub = s.subs[k];
      const qsizetype i = sub->text().isEmpty() ? -1 : Simvol(t, static_cast<int>(k) + 1);
      const int x = i < 0 ? s.design[k].x() : s.row->x() + s.row->fontMetrics().horizontalAdvance(t.left(i + 1)) + 1;
      sub->move(x, s.design[k].y());
    }
    QString name = Ozvuchka(t, s.subs);
    if (s.edinica && !s.edinica->text().isEmpty() && !name.endsWith(s.edinica->text()))
      name += u' ' + s.edinica->text();
    s.row->setAccessibleName(name);
  }
}

void TFElektr::SyncDostup() {
  const ViewState& v = lab_.view;
  const auto nazvat = [](QWidget* w, const QString& name, const QString& description = {}) {
    if (w->accessibleName() != name) w->setAccessibleName(name);
    if (!description.isEmpty() && w->accessibleDescription() != description) w->setAccessibleDescription(description);
  };
  nazvat(WarLab, QStringLiteral("Вариант ") + NomWarLab->text());
  nazvat(Bev, QStringLiteral("Шаг %1").arg(v.Bev.left <= 85 ? 10 : 1));  // the step marker
  nazvat(BtnN, QStringLiteral("Номер задания ") + BtnN->text());
  // "Cos" and the φ of the symbol font beside it are one quantity.
  QLabel* cos = OpredGB->findChild<QLabel*>(QStringLiteral("OpredLab4"));
  QLabel* fi = OpredGB->findChild<QLabel*>(QStringLiteral("OpredLab6"));
  QString cosFi = cos->text();
  if (!fi->isHidden() && cosFi.startsWith(QStringLiteral("Cos"))) cosFi.insert(3, fi->text());
  nazvat(cos, Ozvuchka(cosFi, {}));
  const UpDown* const ud[3] = {&v.UpD1, &v.UpD2, &v.UpD3};
  for (int r = 0; r < 3; ++r) {
    nazvat(UpD[r], IzmenLab[r]->accessibleName(),
           QStringLiteral("Изменяемая величина, шаг %1: стрелки вверх и вниз меняют её, пробел переключает шаг "
                          "между 10 и 1")
               .arg(ud[r]->increment));
  }
}

void TFElektr::TitulnyiRisunok(Canvas& c) {
  if (lab_.Zastavka) RisTitul(lab_, c);
}

void TFElektr::FollowScreen() {
  const double r = ImageRatio(this);
  if (r == image_.devicePixelRatio()) return;
  image_ = BlankPicture(r);
  // The picture shown, drawn again on the image alone: nothing new is drawn, so the record and the
  // canvas state the next road starts from stay as they were. The lab's picture is redrawn as a
  // move of the diagrams redraws it; before the lab and between labs it is the title figure.
  {
    QtCanvas qc(&image_);
    qc.SetPenColour(pen_);
    qc.SetFontSize(font_);
    if (lab_.view.ParamGB.visible) {
      PeremRedraw(lab_, qc);
    } else {
      ClearDrawingArea(qc);
      RisTitul(lab_, qc);
    }
  }
  SyncView();
  client_->update();
}

void TFElektr::PlaceLab() { PomestitOkno(this, VOblasti(QRect(0, 0, 1026, 740), SvobodnayaOblast(this))); }

bool TFElektr::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  if (e->type() == QEvent::WindowStateChange) {
    const Qt::WindowStates bylo = static_cast<QWindowStateChangeEvent*>(e)->oldState();
    if ((bylo & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) VernutSvernutye(this);
    // The lab has one size: a window manager that maximises the window anyway is undone.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
      QTimer::singleShot(0, this, [this] { FormActivate(); });
  }
  if (e->type() == QEvent::Show && windowHandle()) {  // on its screen now, and from here on
    connect(windowHandle(), &QWindow::screenChanged, this, &TFElektr::FollowScreen, Qt::UniqueConnection);
    FollowScreen();
  }
  return QMainWindow::event(e);
}

// Answers typed in the report and not in a saved report: the student is asked first.
void TFElektr::closeEvent(QCloseEvent* e) {
  if (fotchet_ && !fotchet_->MozhnoZakryt()) return e->ignore();
  QMainWindow::closeEvent(e);
}

void TFElektr::FormActivate() {
  // The window keeps its size; its place is where the student put it.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
}

void TFElektr::PuskBtnClick() {
  lab_.Zastavka = false;
  lab_.view.PuskBtn.visible = false;
  SyncView();
  FWar()->Razmestit();
  FWar()->exec();
  Road([this](Canvas& c) { PuskLab(lab_, c); });
  if (fzadan_) fzadan_->SinhrZagolovok();
  InfPan->setGeometry(0, 0, 1017, 50);
  InfPanCaption->setGeometry(0, 0, 1017, 50);
  ParamGB->setGeometry(0, 512, 1017, 174);
  FokusNaVidimom();
}

void TFElektr::ZakrytZadanie() {
  if (fzadan_) fzadan_->close();
}

void TFElektr::SleduyusheeOkno(bool vpered) {
  std::vector<QWidget*> okna;
  for (QWidget* w : std::initializer_list<QWidget*>{this, fzadan_, fpodsk_, fotchet_, fteoriya_})
    if (w && w->isVisible() && w->isWindow()) okna.push_back(w);
  if (okna.size() < 2) return;
  const auto it = std::find(okna.begin(), okna.end(), QApplication::activeWindow());
  const auto i = static_cast<std::ptrdiff_t>(it == okna.end() ? 0 : it - okna.begin());
  const auto n = static_cast<std::ptrdiff_t>(okna.size());
  QWidget* w = okna[static_cast<size_t>((i + (vpered ? 1 : n - 1)) % n)];
  if (w->windowState() & Qt::WindowMinimized) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
  w->raise();
  w->activateWindow();
}

void TFElektr::FokusNaVidimom() {
  if (const QWidget* f = focusWidget(); f && f->isVisible()) return;
  QWidget* w = PuskBtn->isVisible() ? static_cast<QWidget*>(PuskBtn) : client_;
  w->setFocus(Qt::OtherFocusReason);
}

void TFElektr::PrWozwrMMClick() {
  Road([this](Canvas& c) { PrWozwrDoDialoga(lab_, c); });
  ZakrytZadanie();
  FWar()->Razmestit();
  FWar()->exec();
  Road([this](Canvas& c) { PuskLab(lab_, c); });
  if (fzadan_) fzadan_->SinhrZagolovok();
  lab_.view.PuskBtn.visible = false;
  SyncView();
  FokusNaVidimom();
}

void TFElektr::PrWichMMClick() {
  Road([this](Canvas& c) { ::PrWichMMClick(lab_, c); });
  ZakrytZadanie();
  PuskBtn->setFocus(Qt::OtherFocusReason);  // the title screen again: Space starts anew
}

void TFElektr::LinUWidDiagrMMClick() {
  Road([this](Canvas& c) { WidKomanda(lab_, c, false, false); });
}
void TFElektr::FazUWidDiagrMMClick() {
  Road([this](Canvas& c) { WidKomanda(lab_, c, true, false); });
}
void TFElektr::FazIWidDiagrMMClick() {
  Road([this](Canvas& c) { WidKomanda(lab_, c, false, true); });
}
void TFElektr::WosstanDiagrMMClick() {
  Road([this](Canvas& c) { WidKomanda(lab_, c, true, true); });
}

void TFElektr::XPeremMMClick() {
  lab_.view.XPeremSB.visible = !lab_.view.XPeremSB.visible;
  SyncView();
}
void TFElektr::YPeremMMClick() {
  lab_.view.YPeremSB.visible = !lab_.view.YPeremSB.visible;
  SyncView();
}

void TFElektr::XPeremSBChange(int position) {
  Road([this, position](Canvas& c) { ::XPeremSBChange(lab_, c, position); });
}
void TFElektr::YPeremSBChange(int position) {
  Road([this, position](Canvas& c) { ::YPeremSBChange(lab_, c, position); });
}

void TFElektr::ZadMMClick() {
  int32_t value = 0;
  const bool ok = FNZad()->Vybrat(lab_.st.Tema, value);
  Road([this, ok, value](Canvas& c) { ZadMMPosleDialoga(lab_, c, ok, value); });
  FZadan()->PokazatZadanie(true);
}

void TFElektr::ZadMMVybor(int32_t value) {
  QTimer::singleShot(0, FNZad(), [this, value] {
    FNZad()->NZadSE->setValue(value);
    FNZad()->OKBBtn->click();
  });
  ZadMMClick();
}

void TFElektr::BtnZadClick() {
  Road([this](Canvas& c) { ::BtnZadClick(lab_, c); });
  FZadan()->PokazatZadanie(false);
}

void TFElektr::BtnNClick() {
  Road([this](Canvas& c) { ::BtnNClick(lab_, c); });
  ZakrytZadanie();
  if (fpodsk_) fpodsk_->PodskTeksty();  // a hint window built later writes its rows then
}

void TFElektr::PodskMMClick() { FPodsk()->Otkryt(); }

void TFElektr::PMPeremClick() { ::PMPeremClick(lab_); }
void TFElektr::PMRazmClick() { ::PMRazmClick(lab_); }

void TFElektr::StepRow(int row, bool up) {
  Road([this, row, up](Canvas& c) { ShagStroki(lab_, c, row, up); });
}

void TFElektr::IzmenLabClick(int row) {
  if (row == 1) IzmenLab1Click(lab_);
  if (row == 2) IzmenLab2Click(lab_);
  if (row == 3) IzmenLab3Click(lab_);
  SyncView();
}

void TFElektr::FormMouseDown(Qt::MouseButton b) { ::FormMouseDown(lab_, b == Qt::LeftButton); }

void TFElektr::FormMouseMove(int x, int y) {
  if (!lab_.mysh.MyshNagat) return;
  Road([this, x, y](Canvas& c) { ::FormMouseMove(lab_, c, x, y); });
}

void TFElektr::FormMouseUp(Qt::MouseButton b) {
  ::FormMouseUp(lab_);
  if (b == Qt::LeftButton) Road([this](Canvas& c) { FormClick(lab_, c); });
}

void TFElektr::FormDblClick() {
  ::FormDblClick(lab_);
  ::FormMouseDown(lab_, true);
}

void TFElektr::FormContextMenu(const QPoint& globalPos) {
  if (lab_.view.PMenuAttached) PMenu->popup(globalPos);
}

QRect TFElektr::OblastKartiny() const {
  const int top = InfPan->geometry().bottom() + 1;
  const int bottom = ParamGB->isVisible() ? ParamGB->y() : client_->height();
  return {0, top, client_->width(), std::max(0, bottom - top)};
}

void TFElektr::SdvigKartiny(int dx, int dy, double masht) {
  Road([this, dx, dy, masht](Canvas& c) { elektr::SdvigKartiny(lab_, c, dx, dy, masht); });
}

bool TFElektr::FormKeyPress(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
  if ((key == Qt::Key_F10 && m == Qt::ShiftModifier) || (key == Qt::Key_Menu && m == Qt::NoModifier)) {
    // The window system may have opened the menu for the menu key already.
    if (!PMenu->isVisible()) FormContextMenu(client_->mapToGlobal(OblastKartiny().center()));
    return true;
  }
  // "+" takes Shift on most layouts; "=" shares its key.
  if (m != Qt::NoModifier && !(m == Qt::ShiftModifier && key == Qt::Key_Plus)) return false;
  if (!lab_.view.PMenuAttached) return false;  // no lab started yet
  switch (key) {
    case Qt::Key_Left: SdvigKartiny(-2, 0, 1); return true;
    case Qt::Key_Right: SdvigKartiny(2, 0, 1); return true;
    case Qt::Key_Up: SdvigKartiny(0, -2, 1); return true;
    case Qt::Key_Down: SdvigKartiny(0, 2, 1); return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal: SdvigKartiny(0, 0, 1.1); return true;
    case Qt::Key_Minus: SdvigKartiny(0, 0, 0.9); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: Road([this](Canvas& c) { Pererisovka(lab_, c); }); return true;
    default: return false;
  }
}
