// Reader window: theory and help pages from Teoriya/, lab pictures, placement remembered.
#include "tasks/UTeoriya.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>

#include "canvas/QtCanvas.h"
#include "lab/Roads.h"
#include "state/Lab.h"
#include "tasks/ChtenieFaila.h"
#include "tasks/UZadan.h"
#include "widgets/Nastroiki.h"
#include "widgets/FormWidgets.h"

using namespace elektr;

namespace {

const QString kPapka = QStringLiteral("Teoriya");
constexpr int kGlavnoeShirina = 1026, kGlavnoeVysota = 740;  // the main window at 0, 0
constexpr int kShirina = 760;                                // the reader's width, a picture and margins
constexpr int kShirinaMax = 900;

// The key of the reader's size and place in the program's settings.
const QString kKlyuchMesta = QStringLiteral("Teoriya/geometriya");

QString Prichina(const ChtenieFaila& f) {
  using O = ChtenieFaila::Oshibka;
  switch (f.oshibka) {
    case O::Net: return {};
    case O::Otkrytie:
      switch (f.kod) {
        case ENOENT: return QStringLiteral("такого файла нет");
        case EACCES:
        case EPERM: return QStringLiteral("нет прав на чтение");
        case ELOOP: return QStringLiteral("символические ссылки замкнуты в петлю");
        case ENOTDIR: return QStringLiteral("часть пути — не папка");
        default: return f.soobshchenie;
      }
    case O::Papka: return QStringLiteral("это папка, а не файл");
    case O::NeObychnyi: return QStringLiteral("это не обычный файл (канал, устройство или сокет)");
    case O::Bolshoi: return QStringLiteral("файл больше %1 КиБ (%2 байт)").arg(kMaxTekstTeorii / 1024).arg(f.razmer);
    case O::Chtenie: return QStringLiteral("ошибка чтения: ") + f.soobshchenie;
  }
  return {};
}

// The page shown in place of a file that cannot be read.
QString StranicaOshibki(const QString& put, const QString& prichina) {
  const bool pomosch = QFileInfo(put).fileName() == QStringLiteral("Pomosch.html");
  const QString zagolovok = pomosch ? QStringLiteral("Помощь") : QStringLiteral("Теория");
  return QStringLiteral(
             "<html><head><title>%1</title></head><body><h2>%1</h2>"
             "<p>Не удаётся открыть файл «%2»: %3.</p>"
             "<p>Тексты теории и помощи лежат в папке Teoriya; программа ищет её в текущей папке, "
             "в папке программы, в ../share/elektr рядом с ней и в папке данных программы. "
             "Работа в лаборатории продолжается.</p></body></html>")
      .arg(zagolovok, put.toHtmlEscaped(), prichina.toHtmlEscaped());
}

// The rectangle of what is drawn in the drawing area as far as the main window shows it (its
// width; the picture beyond is off its right edge), background left out, with a small margin.
QRect Narisovannoe(const QImage& img) {
  const QRgb fon = QtCanvas::WindowColour().rgb();
  const int xMax = std::min({img.width(), kRisX2, kGlavnoeShirina});
  int x1 = xMax, y1 = kRisY2, x2 = kRisX1 - 1, y2 = kRisY1 - 1;
  for (int y = kRisY1; y < kRisY2 && y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = kRisX1; x < xMax; ++x) {
      if ((row[x] & 0xFFFFFFu) == (fon & 0xFFFFFFu)) continue;
      x1 = std::min(x1, x);
      x2 = std::max(x2, x);
      y1 = std::min(y1, y);
      y2 = std::max(y2, y);
    }
  }
  if (x2 < x1) return {};
  constexpr int kPole = 8;
  return QRect(QPoint(x1, y1), QPoint(x2, y2))
      .adjusted(-kPole, -kPole, kPole, kPole)
      .intersected(QRect(0, 0, xMax, img.height()));
}

// A number written with digits only, within min..max.
bool Celoe(const QString& s, int min, int max, int& n) {
  if (s.isEmpty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return false;
  n = s.toInt();
  return n >= min && n <= max;
}

}  // namespace

int GlubinaTablic(const QString& html) {
  static const QRegularExpression kTeg(
      QStringLiteral("<!--.*?-->|<(/?)table[\\s>/]"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  int glubina = 0, max = 0;
  for (auto it = kTeg.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.capturedView(0).startsWith(QLatin1String("<!--"))) continue;
    glubina = m.capturedLength(1) > 0 ? std::max(0, glubina - 1) : glubina + 1;
    max = std::max(max, glubina);
  }
  return max;
}

QString PutTeorii(const QStringList& papki, const QString& imya) {
  const QString put = kPapka + u'/' + imya;
  for (const QString& p : papki)
    if (QFileInfo(QDir(p).filePath(kPapka)).isDir()) return QDir(p).filePath(put);
  return QDir::current().absoluteFilePath(put);
}

QImage RisunokLab(const QString& put, int shirina, qreal dpr) {
  const QStringList chasti = put.split(u'/');
  if (chasti.size() != 3 || shirina < 1 || !(dpr >= 1 && dpr <= 8)) return {};
  const std::optional<KodTemy> tema = TemaPoImeni(chasti[0].toStdString());
  int war = 0, zad = 0;
  if (!tema || !Celoe(chasti[1], 1, 10, war) || !Celoe(chasti[2], 1, ChisloZadanii(tema), zad)) return {};

  // The start of the lab as the student makes it: the theme button, the dialog closed with the
  // variant, "Пуск", then the task chosen with OK.
  QImage img(kRisX2, kGlavnoeVysota, QImage::Format_RGB32);
  img.fill(QtCanvas::WindowColour());
  Lab lab;
  lab.Zastavka = false;
  {
    QtCanvas c(&img);
    VyborTemy(lab, *tema);
    ZakrytieWar(lab, war);
    PuskLab(lab, c);
    ZadMMPosleDialoga(lab, c, true, zad);
  }
  const QRect r = Narisovannoe(img);
  if (r.isEmpty()) return {};
  QImage out = img.copy(r);
  const int w = static_cast<int>(std::min<qreal>(r.width(), shirina) * dpr);
  if (w != out.width()) out = out.scaledToWidth(w, Qt::SmoothTransformation);
  out.setDevicePixelRatio(dpr);
  return out;
}

QRect MestoChitatelya(const QRect& ekran, const QRect& glavnoe) {
  const int vysota = std::min(kGlavnoeVysota, ekran.height());
  const int verh = std::clamp(glavnoe.top(), ekran.top(), std::max(ekran.top(), ekran.bottom() + 1 - vysota));
  const int sprava = ekran.right() - glavnoe.right();  // room right of the main window
  if (sprava >= kShirina) return QRect(glavnoe.right() + 1, verh, std::min(sprava, kShirinaMax), vysota);
  // At the screen's right edge, over the right part of the main window.
  const int shirina = std::min(kShirina, ekran.width());
  return QRect(ekran.right() + 1 - shirina, verh, shirina, vysota);
}

BrauzerTeorii::BrauzerTeorii(QWidget* parent) : QTextBrowser(parent) {
  setLineWrapMode(QTextEdit::FixedPixelWidth);
  setOpenLinks(false);
  setOpenExternalLinks(false);
  VneshnyayaSsylka = [](const QUrl& u) { QDesktopServices::openUrl(u); };
  connect(this, &QTextBrowser::anchorClicked, this, &BrauzerTeorii::Perekhod);
}

void BrauzerTeorii::resizeEvent(QResizeEvent* e) {
  QTextBrowser::resizeEvent(e);
  // Lines a few pixels short of the page: a table as wide as the page lays its right border
  // a pixel or two past it, and a horizontal scroll bar would come up for that.
  setLineWrapColumnOrWidth(std::max(100, viewport()->width() - 4));
}

void BrauzerTeorii::Perekhod(const QUrl& ssylka) {
  const QUrl u = ssylka.isRelative() ? source().resolved(ssylka) : ssylka;
  const QString sxema = u.scheme();
  if (sxema == QLatin1String("http") || sxema == QLatin1String("https") || sxema == QLatin1String("mailto")) {
    if (VneshnyayaSsylka) VneshnyayaSsylka(u);
    return;
  }
  if (u.isLocalFile()) setSource(u, QTextDocument::HtmlResource);
}

QVariant BrauzerTeorii::loadResource(int type, const QUrl& name) {
  // What is not there is an empty value, never an invalid one: the document would then open a
  // local file itself, and wait on a FIFO.
  const QVariant nichego = type == QTextDocument::ImageResource ? QVariant(QImage()) : QVariant(QString());
  // Pictures as wide as the page leaves, with room for a scroll bar, and no wider than 700 pixels.
  const int shirina =
      std::clamp(viewport()->width() - 2 * static_cast<int>(document()->documentMargin()) - 24, 200, kShirinaRisunka);
  if (name.scheme() == QLatin1String("lab")) {
    if (type != QTextDocument::ImageResource) return nichego;
    return RisunokLab(name.path(), shirina, devicePixelRatioF());
  }
  const QUrl u = name.isRelative() ? source().resolved(name) : name;
  if (!u.isLocalFile()) {
    if (type != QTextDocument::HtmlResource) return nichego;
    oshibka_ = true;
    return StranicaOshibki(u.toDisplayString(), QStringLiteral("такие адреса здесь не открываются"));
  }
  const QString put = QFileInfo(u.toLocalFile()).absoluteFilePath();
  const ChtenieFaila f = ProchitatFail(put, kMaxTekstTeorii);
  if (type == QTextDocument::HtmlResource) {
    oshibka_ = !f.Ok();
    if (!f.Ok()) return StranicaOshibki(put, Prichina(f));
    QString tekst = QString::fromUtf8(f.dannye);
    if (tekst.startsWith(QChar(0xFEFF))) tekst.remove(0, 1);
    if (const int g = GlubinaTablic(tekst); g > kMaxGlubinaTablic) {
      oshibka_ = true;
      return StranicaOshibki(put, QStringLiteral("таблицы вложены слишком глубоко (%1 уровней, можно не больше %2)")
                                      .arg(g)
                                      .arg(kMaxGlubinaTablic));
    }
    return tekst;
  }
  if (!f.Ok()) return nichego;
  if (type == QTextDocument::ImageResource) {
    QImage img = QImage::fromData(f.dannye);
    if (img.width() > shirina) img = img.scaledToWidth(shirina, Qt::SmoothTransformation);
    return img;
  }
  return QString::fromUtf8(f.dannye);
}

QString TFTeoriya::ImyaFaila(Tekst t, std::optional<KodTemy> tema) {
  if (t == Tekst::Pomosch) return QStringLiteral("Pomosch.html");
  if (!tema) return QStringLiteral("Temy.html");
  return QString::fromUtf8(ImyaTemy(tema)) +
         (t == Tekst::Kratko ? QStringLiteral("Kratko.html") : QStringLiteral("Polnee.html"));
}

TFTeoriya::TFTeoriya(const Lab* lab, QWidget* parent)
    : QWidget(parent), lab_(lab), vladelec_(parent), papki_(PapkiZadanii()) {
  SdelatInstrumentom(this);
  setObjectName(QStringLiteral("FTeoriya"));
  setWindowTitle(QStringLiteral("Теория"));

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(4);
  auto* ryad = new QHBoxLayout;
  NazadBtn = new QPushButton(QStringLiteral("◀ Назад"), this);
  VperedBtn = new QPushButton(QStringLiteral("Вперёд ▶"), this);
  for (QPushButton* b : {NazadBtn, VperedBtn}) {
    b->setFont(PanelFont(13, false));
    b->setEnabled(false);
    b->setFocusPolicy(Qt::TabFocus);
    ryad->addWidget(b);
  }
  ryad->addStretch();
  v->addLayout(ryad);

  Brauzer = new BrauzerTeorii(this);
  Brauzer->setObjectName(QStringLiteral("Brauzer"));
  QFont f;
  f.setFamilies(QtCanvas::FontFamilies());
  f.setStyleHint(QFont::SansSerif);
  f.setPointSize(12);
  Brauzer->setFont(f);
  // A long formula or option in a table cell breaks instead of widening the page past the window.
  Brauzer->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  v->addWidget(Brauzer);

  connect(NazadBtn, &QPushButton::clicked, Brauzer, &QTextBrowser::backward);
  connect(VperedBtn, &QPushButton::clicked, Brauzer, &QTextBrowser::forward);
  connect(Brauzer, &QTextBrowser::backwardAvailable, NazadBtn, &QPushButton::setEnabled);
  connect(Brauzer, &QTextBrowser::forwardAvailable, VperedBtn, &QPushButton::setEnabled);
  connect(Brauzer, &QTextBrowser::sourceChanged, this, &TFTeoriya::ObnovitZagolovok);

  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

TFTeoriya::~TFTeoriya() {
  if (isVisible()) Zapomnit();
}

void TFTeoriya::ObnovitZagolovok() {
  const QString t = Brauzer->documentTitle().isEmpty() ? QStringLiteral("Теория") : Brauzer->documentTitle();
  setWindowTitle(t);
  Brauzer->setAccessibleName(t);
}

void TFTeoriya::Pokazat(Tekst t, const QString& razdel) {
  QWidget* modal = QApplication::activeModalWidget();
  PodRoditelya(modal && modal != this ? modal : vladelec_);
  Razmestit();
  show();
  raise();
  activateWindow();
  Brauzer->setFocus();
  // Loaded once shown: the pictures take the width the page has.
  Otkryt(ImyaFaila(t, lab_->st.Tema));
  if (!razdel.isEmpty()) Brauzer->scrollToAnchor(razdel);
}

void TFTeoriya::Otkryt(const QString& imya) {
  const QUrl url = QUrl::fromLocalFile(QFileInfo(PutTeorii(papki_, imya)).absoluteFilePath());
  if (Brauzer->source().adjusted(QUrl::RemoveFragment) == url) {
    if (Brauzer->Oshibka()) Brauzer->reload();
    return;
  }
  Brauzer->setSource(url, QTextDocument::HtmlResource);
}

void TFTeoriya::PodRoditelya(QWidget* roditel) {
  if (parentWidget() == roditel) return;
  if (parentWidget() && parentWidget() != vladelec_) parentWidget()->removeEventFilter(this);
  const bool vidno = isVisible();
  const QRect g = geometry();
  setParent(roditel, windowFlags());
  setGeometry(g);
  if (roditel != vladelec_) roditel->installEventFilter(this);
  if (vidno) show();
}

bool TFTeoriya::eventFilter(QObject* o, QEvent* e) {
  // The dialog that took the window closes: back to the owner, still open.
  if (o == parentWidget() && o != vladelec_ && e->type() == QEvent::Hide) PodRoditelya(vladelec_);
  return QWidget::eventFilter(o, e);
}

void TFTeoriya::Razmestit() {
  if (razmeshcheno_) return;
  razmeshcheno_ = true;
  if (zapominat_) {
    const QByteArray g = QSettings(NastroikiOrganizaciya(), NastroikiPrilozhenie()).value(kKlyuchMesta).toByteArray();
    if (!g.isEmpty() && restoreGeometry(g)) return;
  }
  const QScreen* s = vladelec_ ? vladelec_->screen() : screen();
  const QWidget* glavnoe = GlavnoeOkno(this);
  PomestitOkno(this, MestoChitatelya(s ? s->availableGeometry() : QRect(0, 0, 1280, 1024),
                                     glavnoe && glavnoe != this ? RamkaOkna(glavnoe) : QRect(0, 0, 1026, 740)));
}

void TFTeoriya::Zapomnit() {
  if (!zapominat_ || !razmeshcheno_) return;
  QSettings s(NastroikiOrganizaciya(), NastroikiPrilozhenie());
  s.setValue(kKlyuchMesta, saveGeometry());
}

void TFTeoriya::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  Zapomnit();
}

void PokazatPomosch(QWidget* otkuda) {
  QWidget* w = otkuda;
  while (w && w->parentWidget()) w = w->parentWidget();
  if (!w) return;
  if (auto* t = w->findChild<TFTeoriya*>())
    t->Pokazat(TFTeoriya::Tekst::Pomosch, otkuda->window()->property(kRazdelPomoschi).toString());
}
