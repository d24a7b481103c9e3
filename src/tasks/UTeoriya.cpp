// Reader window: theory and help pages from Teoriya/, lab pictures, placement remembered.
#include "tasks/UTeoriya.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QImageReader>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>

#include "canvas/QtCanvas.h"
#include "lab/Roads.h"
#include "lab/ZapuskLaby.h"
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

// The key of the reader's size and place in the program's settings, and the least size taken
// back from there.
const QString kKlyuchMesta = QStringLiteral("Teoriya/geometriya");
constexpr QSize kMinimum(320, 240);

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

// A number written with digits only (leading zeros as many as there are), within min..max.
bool Celoe(const QString& s, int min, int max, int& n) {
  if (s.isEmpty() || !std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return false;
  const std::optional<int64_t> v = CeloeChislo(s.toStdString());
  if (!v || *v < min || *v > max) return false;
  n = static_cast<int>(*v);
  return true;
}

// The most a lab picture can take: cropped to the drawing area with its margins, no wider than
// `shirina`.
qint64 NaibolsheRisunkaLaby(int shirina, qreal dpr) {
  return static_cast<qint64>(std::ceil(shirina * dpr)) * static_cast<qint64>(std::ceil((kRisY2 - kRisY1 + 16) * dpr)) * 4;
}

}  // namespace

QString PutTeorii(const QStringList& papki, const QString& imya) {
  const QString put = kPapka + u'/' + imya;
  for (const QString& p : papki)
    if (QFileInfo(QDir(p).filePath(kPapka)).isDir()) return QDir(p).filePath(put);
  return QDir::current().absoluteFilePath(put);
}

std::optional<AdresLaby> RazobratAdresLaby(const QString& put) {
  const QStringList chasti = put.split(u'/');
  if (chasti.size() != 3) return std::nullopt;
  AdresLaby a;
  a.tema = TemaPoImeni(chasti[0].toStdString()).value_or(KodTemy::POST);
  if (!TemaPoImeni(chasti[0].toStdString()) || !Celoe(chasti[1], 1, 10, a.war) ||
      !Celoe(chasti[2], 1, ChisloZadanii(a.tema), a.zad))
    return std::nullopt;
  return a;
}

QString AdresLaby::Tekst() const {
  return QStringLiteral("%1/%2/%3").arg(QString::fromUtf8(ImyaTemy(tema))).arg(war).arg(zad);
}

QImage RisunokLab(const QString& put, int shirina, qreal dpr) {
  const std::optional<AdresLaby> adres = RazobratAdresLaby(put);
  if (!adres || shirina < 1 || !(dpr >= 1 && dpr <= 8)) return {};
  const KodTemy tema = adres->tema;
  const int war = adres->war, zad = adres->zad;

  // The start of the lab as the student makes it: the theme button, the dialog closed with the
  // variant, "Пуск", then the task chosen with OK.
  QImage img(kRisX2, kGlavnoeVysota, QImage::Format_RGB32);
  img.fill(QtCanvas::WindowColour());
  Lab lab;
  lab.Zastavka = false;
  {
    QtCanvas c(&img);
    VyborTemy(lab, tema);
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
    // One picture for every way of writing its address, and no more of them than the page's bounds.
    const std::optional<AdresLaby> adres = RazobratAdresLaby(name.path());
    if (!adres) return nichego;
    const QString klyuch = adres->Tekst();
    if (const auto it = risunkiLaby_.constFind(klyuch); it != risunkiLaby_.cend()) return *it;
    if (risunkiLaby_.size() >= kMaxRisunkovLaby ||
        bajtovRisunkov_ + NaibolsheRisunkaLaby(shirina, devicePixelRatioF()) > kBudzhetRisunkov)
      return nichego;
    const QImage img = RisunokLab(klyuch, shirina, devicePixelRatioF());
    bajtovRisunkov_ += img.sizeInBytes();
    risunkiLaby_.insert(klyuch, img);
    return img;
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
    // A new page: its pictures and style rules are counted afresh.
    risunkiLaby_.clear();
    bajtovRisunkov_ = 0;
    elementov_ = pravil_ = 0;
    oshibka_ = !f.Ok();
    if (!f.Ok()) return StranicaOshibki(put, Prichina(f));
    const Stranica stranica = ProchitatStranicu(f.dannye);
    oshibka_ = !stranica.oshibka.isEmpty();
    if (oshibka_) return StranicaOshibki(put, stranica.oshibka);
    elementov_ = stranica.elementov;
    pravil_ = stranica.pravil;
    return stranica.html;
  }
  if (!f.Ok()) return nichego;
  if (type == QTextDocument::ImageResource) {
    // Decoded only when the whole picture fits what the page's pictures may still take.
    QBuffer buf;
    buf.setData(f.dannye);
    QImageReader chtenie(&buf);
    const QSize razmer = chtenie.size();
    const qint64 bajtov = qint64{razmer.width()} * razmer.height() * 4;
    if (!razmer.isValid() || bajtovRisunkov_ + bajtov > kBudzhetRisunkov) return nichego;
    bajtovRisunkov_ += bajtov;
    QImage img = chtenie.read();
    if (img.width() > shirina) img = img.scaledToWidth(shirina, Qt::SmoothTransformation);
    return img;
  }
  // A style sheet the page links to: its rules count with the page's own.
  const QString tekst = QString::fromUtf8(f.dannye);
  const int pravil = static_cast<int>(std::min<qsizetype>(tekst.count(u'{'), INT_MAX / 2));
  if (type == QTextDocument::StyleSheetResource &&
      static_cast<qint64>(pravil_ + pravil) * elementov_ > PredelyStranicy{}.pravilNaElementy)
    return nichego;
  pravil_ += pravil;
  return tekst;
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
  if (zapominat_ && VosstanovitMesto(this, kKlyuchMesta, kMinimum)) return;
  const QScreen* s = vladelec_ ? vladelec_->screen() : screen();
  const QWidget* glavnoe = GlavnoeOkno(this);
  PomestitOkno(this, MestoChitatelya(s ? s->availableGeometry() : QRect(0, 0, 1280, 1024),
                                     glavnoe && glavnoe != this ? RamkaOkna(glavnoe) : QRect(0, 0, 1026, 740)));
}

void TFTeoriya::Zapomnit() {
  if (!zapominat_ || !razmeshcheno_) return;
  ZapomnitMesto(this, kKlyuchMesta);
}

void TFTeoriya::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  Zapomnit();
}

void PokazatPomosch(QWidget* otkuda) {
  QWidget* w = otkuda;
  while (w && w->parentWidget()) w = w->parentWidget();
  if (!w) return;
  if (auto* v = dynamic_cast<VladelecTeorii*>(w))
    v->FTeoriya()->Pokazat(TFTeoriya::Tekst::Pomosch, otkuda->window()->property(kRazdelPomoschi).toString());
}
