// Report window: answer fields and their check, the report pages (PDF, printer), the lab picture.
#include "tasks/UOtchet.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "canvas/QtCanvas.h"
#include "lab/Roads.h"
#include "model/Opredelit.h"
#include "state/Lab.h"
#include "tasks/UZadan.h"
#include "widgets/Nastroiki.h"
#include "widgets/FormWidgets.h"
#include "widgets/ZapisFaila.h"

using namespace elektr;

namespace {


QString Html(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); }

// A quantity's caption as rich text: the subscript set low.
QString PodpisHtml(const Velichina& v) {
  QString s = Html(v.podpisOsn);
  if (!v.podpisIndeks.empty()) s += QStringLiteral("<sub>%1</sub>").arg(Html(v.podpisIndeks));
  return s;
}

// A panel row as rich text: its caption with the padding spaces closed up, the subscript after the
// first letter of the row's symbol (as the window puts it), the unit after.
QString StrokaPaneliHtml(const Label& osn, const Label* indeks, const Label* edinica) {
  const QString t = QString::fromStdString(osn.caption).simplified();
  QString s = t.toHtmlEscaped();
  if (indeks && indeks->visible && !indeks->caption.empty()) {
    for (qsizetype i = 0; i < t.size(); ++i) {
      if (!t[i].isLetter() || (i > 0 && t[i - 1] != u' ')) continue;
      s = t.left(i + 1).toHtmlEscaped() + QStringLiteral("<sub>%1</sub>").arg(Html(indeks->caption)) +
          t.mid(i + 1).toHtmlEscaped();
      break;
    }
  }
  if (edinica && edinica->visible && !edinica->caption.empty()) s += u' ' + Html(edinica->caption);
  return s;
}

struct StrokaPaneli {
  Label ViewState::*osn;
  Label ViewState::*indeks;
  Label ViewState::*edinica;
};
using V = ViewState;
const StrokaPaneli kPostoyannye[] = {{&V::PostLab1, &V::PostLab11, nullptr},
                                     {&V::PostLab2, &V::PostLab21, nullptr},
                                     {&V::PostLab3, &V::PostLab31, nullptr},
                                     {&V::PostLab4, &V::PostLab41, nullptr},
                                     {&V::PostLab5, &V::PostLab51, nullptr}};
const StrokaPaneli kIzmenyaemye[] = {{&V::IzmenLab1, &V::IzmenLab11, &V::IzmenLab12},
                                     {&V::IzmenLab2, &V::IzmenLab21, &V::IzmenLab22},
                                     {&V::IzmenLab3, &V::IzmenLab31, &V::IzmenLab32},
                                     {&V::IzmenLab4, nullptr, nullptr}};
const StrokaPaneli kIzmerennye[] = {{&V::IzmerLab1, &V::IzmerLab11, nullptr},
                                    {&V::IzmerLab2, &V::izmerLab21, nullptr},
                                    {&V::IzmerLab3, &V::IzmerLab31, nullptr},
                                    {&V::IzmerLab4, &V::IzmerLab41, nullptr},
                                    {&V::IzmerLab5, nullptr, nullptr}};

// The shown rows of a panel, one a line.
template <size_t N>
QString PanelHtml(const ViewState& v, const StrokaPaneli (&stroki)[N]) {
  QStringList out;
  for (const StrokaPaneli& s : stroki) {
    const Label& osn = v.*s.osn;
    if (!osn.visible || QString::fromStdString(osn.caption).trimmed().isEmpty()) continue;
    out << StrokaPaneliHtml(osn, s.indeks ? &(v.*s.indeks) : nullptr, s.edinica ? &(v.*s.edinica) : nullptr);
  }
  return out.join(QStringLiteral("<br>"));
}

// The part of the drawing area the main window shows during a lab: its client area ends at the
// right, the header covers the top and the parameter panels everything from 512 down.
const QRect kVidimo(0, 50, 1026, 462);

// Forwards every operation but the clearing fill, so that the picture keeps only what is drawn,
// and notes the rectangle the drawing covers.
class BezZalivki : public Canvas {
 public:
  explicit BezZalivki(Canvas& c) : c_(c) {}
  void MoveTo(int x, int y) override {
    c_.MoveTo(x, y);
    x_ = x, y_ = y;
  }
  void LineTo(int x, int y) override {
    c_.LineTo(x, y);
    Zanyato(QRect(QPoint(std::min(x_, x), std::min(y_, y)), QPoint(std::max(x_, x), std::max(y_, y))));
    x_ = x, y_ = y;
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    c_.Rectangle(x1, y1, x2, y2);
    Zanyato(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized());
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    c_.Ellipse(x1, y1, x2, y2);
    Zanyato(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized());
  }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    c_.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
    Zanyato(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized());
  }
  void TextOut(int x, int y, std::string_view t) override {
    c_.TextOut(x, y, t);
    auto it = metriki_.find(c_.FontSize());
    if (it == metriki_.end()) it = metriki_.emplace(c_.FontSize(), QFontMetrics(QtCanvas::SchematicFont(c_.FontSize()))).first;
    const QString s = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    Zanyato(QRect(x, y, it->second.horizontalAdvance(s), it->second.height()));
  }
  void FillRect(int, int, int, int) override {}
  void SetPenColour(Colour col) override { c_.SetPenColour(col); }
  Colour PenColour() const override { return c_.PenColour(); }
  void SetFontSize(int p) override { c_.SetFontSize(p); }
  int FontSize() const override { return c_.FontSize(); }

  QRect Granica() const { return granica_; }

 private:
  void Zanyato(const QRect& r) { granica_ |= r.adjusted(-1, -1, 1, 1); }  // the pen's half width
  Canvas& c_;
  int x_ = 0, y_ = 0;
  QRect granica_;
  std::map<int, QFontMetrics> metriki_;
};

// The picture painted at (0, 0) of the painter: the window colour, then the drawing. A picture
// replayed on a device of another resolution scales itself to it; here the painter's scale rules.
void NarisovatRisunok(QPainter& p, const QPicture& risunok, const QRect& ramka) {
  p.save();
  p.translate(-ramka.topLeft());
  p.setClipRect(ramka);
  p.fillRect(ramka, QtCanvas::WindowColour());
  if (const QPaintDevice* d = p.device())
    p.scale(static_cast<double>(risunok.logicalDpiX()) / d->logicalDpiX(),
            static_cast<double>(risunok.logicalDpiY()) / d->logicalDpiY());
  p.drawPicture(0, 0, risunok);
  p.restore();
}

// The fonts of the report: the program's family at a size in points.
QFont ShriftOtcheta(double punkty, bool bold = false) {
  QFont f;
  f.setFamilies(QtCanvas::FontFamilies());
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(punkty);
  f.setBold(bold);
  return f;
}

// The task text and the given-value line, as the task window shows them.
struct Zadanie {
  std::unique_ptr<QTextDocument> tekst;
  QString stroka;
  QString oshibka;
};

Zadanie ProchitatZadanie(const Lab& lab, const QStringList& papki) {
  TFZadan okno(&lab);
  if (!papki.isEmpty()) okno.UstanovitPapki(papki);
  Zadanie z;
  okno.Soobshchenie = [&z](const QString& t) { z.oshibka = t; };
  okno.ZagruzkaZad();
  if (z.oshibka.isEmpty()) z.tekst.reset(okno.ZadRE->document()->clone());
  if (!okno.Lab1->isHidden()) z.stroka = okno.Lab1->text();
  return z;
}

// Lays blocks out down the pages of a paged device. Sizes are given in pixels of 96 dpi.
class Verstka {
 public:
  Verstka(QPainter& p, QPagedPaintDevice& dev)
      : p_(p), dev_(dev), k_(dev.logicalDpiY() / 96.0), shirina_(dev.width()), visota_(dev.height()) {}

  double Shirina() const { return shirina_; }
  void Otstup(double px) { y_ += px * k_; }

  // A document laid out for the page width on this device.
  std::unique_ptr<QTextDocument> Dokument(const QString& html) const {
    auto d = std::make_unique<QTextDocument>();
    Podgotovit(*d);
    d->setHtml(html);
    d->setTextWidth(shirina_);
    return d;
  }
  void Podgotovit(QTextDocument& d) const {
    d.documentLayout()->setPaintDevice(&dev_);
    d.setDefaultFont(ShriftOtcheta(10));
    d.setDocumentMargin(0);
    d.setTextWidth(shirina_);
  }

  // A block; `delimyi` lets it go on over the next pages, where the document's own pagination
  // breaks it between lines and table rows (repeating a table's header).
  bool Tekst(QTextDocument& d, bool delimyi) {
    const double h = d.size().height();
    if (!delimyi || h <= Ostalos()) return Celikom(d);
    // Laid out in pages of this height, the first of them already filled down to y_: an empty
    // line of that height goes first (the first block's top margin would not count). The layout
    // takes lengths of formats in pixels of 96 dpi.
    QTextCursor c(&d);
    const QTextBlockFormat bf = c.blockFormat();
    const QTextCharFormat cf = c.charFormat();
    c.insertBlock(bf, cf);
    c.movePosition(QTextCursor::Start);
    QTextBlockFormat zanyato;
    zanyato.setLineHeight(y_ / k_, QTextBlockFormat::FixedHeight);
    c.setBlockFormat(zanyato);
    d.setPageSize(QSizeF(shirina_, visota_));
    const double konec = d.documentLayout()->blockBoundingRect(d.lastBlock()).bottom();
    const int stranic = std::max(1, static_cast<int>(std::ceil(konec / visota_)));
    for (int i = 0; i < stranic; ++i) {
      if (i > 0 && !NovayaStranica()) return false;
      p_.save();
      p_.translate(0, -i * visota_);
      d.drawContents(&p_, QRectF(0, i * visota_, shirina_, visota_));
      p_.restore();
    }
    y_ = konec - (stranic - 1) * visota_;
    return true;
  }

  // The lab picture across the page, at most `dolya` of the page high.
  bool Risunok(const QPicture& risunok, const QRect& ramka, double dolya) {
    if (ramka.isEmpty()) return true;
    // No larger than 0.8 of the screen's size: a small schematic is not blown up.
    const double s = std::min({shirina_ / ramka.width(), visota_ * dolya / ramka.height(), 0.8 * k_});
    const double w = ramka.width() * s, h = ramka.height() * s;
    if (h > Ostalos() && y_ > 0 && !NovayaStranica()) return false;
    p_.save();
    p_.translate((shirina_ - w) / 2, y_);
    p_.scale(s, s);
    NarisovatRisunok(p_, risunok, ramka);
    p_.restore();
    p_.save();
    p_.setPen(QPen(QColor(128, 128, 128), 0.75 * k_));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRectF((shirina_ - w) / 2, y_, w, h));
    p_.restore();
    y_ += h;
    return true;
  }

 private:
  double Ostalos() const { return visota_ - y_; }

  bool NovayaStranica() {
    y_ = 0;
    return dev_.newPage();
  }

  // The whole document at the current place; on a new page when it does not fit.
  bool Celikom(QTextDocument& d) {
    const double h = d.size().height();
    if (h > Ostalos() && y_ > 0 && !NovayaStranica()) return false;
    p_.save();
    p_.translate(0, y_);
    d.drawContents(&p_, QRectF(0, 0, shirina_, h));
    p_.restore();
    y_ += h;
    return true;
  }

  QPainter& p_;
  QPagedPaintDevice& dev_;
  double k_;
  double shirina_, visota_;
  double y_ = 0;
};

QString StilOtmetki(Verdikt v) {
  switch (v) {
    case Verdikt::verno:
      return QStringLiteral("color:#006400");
    case Verdikt::neverno:
      return QStringLiteral("color:#b00000");
    case Verdikt::neChislo:
      return QStringLiteral("color:#800000");
    case Verdikt::netOtveta:
      break;
  }
  return QStringLiteral("color:#606060");
}

QString SchetVernyh(int k, size_t n) { return QStringLiteral("верно %1 из %2").arg(k).arg(n); }

void UstanovitStranicu(QPagedPaintDevice& d) {
  d.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                              QPageLayout::Millimeter));
}

// Values compared as the same numbers (NaN equal to NaN).
bool TeZhe(const std::vector<double>& a, const std::vector<double>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
}

std::vector<double> Znacheniya(const std::vector<Velichina>& v) {
  std::vector<double> out;
  out.reserve(v.size());
  for (const Velichina& q : v) out.push_back(q.znachenie);
  return out;
}

const QString kNachnite = QStringLiteral("Сначала начните лабораторную работу: «Пуск».");
const QString kVvedite = QStringLiteral("Введите найденные значения и нажмите «Проверить».");
const QString kIzmenilis = QStringLiteral("Значения изменились — проверьте ещё раз");

}  // namespace

bool LabIdet(const Lab& lab) { return lab.st.Tema.has_value() && lab.st.NomWar > 0 && lab.view.ParamGB.visible; }

void NarisovatLab(const Lab& lab, Canvas& c) {
  Lab kopiya = lab;
  PeremRedraw(kopiya, c);
}

void ZapisatRisunok(const Lab& lab, QPicture& risunok, QRect& ramka) {
  risunok = QPicture();
  QRect b;
  {
    QtCanvas qc(&risunok);
    BezZalivki c(qc);
    NarisovatLab(lab, c);
    b = c.Granica();
  }
  ramka = b.isValid() ? b.adjusted(-8, -8, 8, 8) & kVidimo : kVidimo;
}

QByteArray RisunokPng(const Lab& lab) {
  QPicture risunok;
  QRect ramka;
  ZapisatRisunok(lab, risunok, ramka);
  QImage img(ramka.size(), QImage::Format_RGB32);
  {
    QPainter p(&img);
    NarisovatRisunok(p, risunok, ramka);
  }
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  if (!img.save(&buf, "PNG")) return {};
  return bytes;
}

QByteArray RisunokSvg(const Lab& lab) {
  QPicture risunok;
  QRect ramka;
  ZapisatRisunok(lab, risunok, ramka);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buf);
  svg.setSize(ramka.size());
  svg.setViewBox(QRect(QPoint(0, 0), ramka.size()));
  svg.setResolution(96);
  svg.setTitle(lab.st.Tema ? QString::fromUtf8(Svedeniya(*lab.st.Tema).zagolovok) : QString());
  {
    QPainter p;
    if (!p.begin(&svg)) return {};
    NarisovatRisunok(p, risunok, ramka);
  }
  return bytes;
}

bool NapechatatOtchet(QPagedPaintDevice& device, const Lab& lab, const DannyeOtcheta& d) {
  QPainter p;
  if (!p.begin(&device)) return false;
  Verstka v(p, device);

  const std::vector<Velichina> velichiny = VelichinyOpredelit(lab);
  const std::vector<Ocenka> ocenki = ProveritOtvety(velichiny, MasshtabLaby(lab), d.otvety);
  const QDateTime vremya = d.vremya.isValid() ? d.vremya : QDateTime::currentDateTime();
  const QString tema = lab.st.Tema ? QString::fromUtf8(Svedeniya(*lab.st.Tema).zagolovok) : QString();
  const auto ili = [](const QString& s) {
    return s.trimmed().isEmpty() ? QStringLiteral("____________________") : s.trimmed().toHtmlEscaped();
  };

  // Title, theme, variant, task, time, student.
  const QString shapka =
      QStringLiteral(
          "<p align=center style=\"font-size:16pt; font-weight:bold\">Отчёт по лабораторной работе</p>"
          "<p align=center style=\"font-size:13pt; font-weight:bold\">%1</p>"
          "<table width=100% cellspacing=0 cellpadding=2>"
          "<tr><td>Вариант %2</td><td>Задание %3</td><td align=right>%4</td></tr>"
          "<tr><td colspan=2>Студент: %5</td><td align=right>Группа: %6</td></tr></table>")
          .arg(tema.toHtmlEscaped())
          .arg(lab.st.NomWar)
          .arg(lab.st.NomZad)
          .arg(vremya.toString(QStringLiteral("dd.MM.yyyy hh:mm")), ili(d.familiya), ili(d.gruppa));
  if (!v.Tekst(*v.Dokument(shapka), false)) return false;
  v.Otstup(10);

  QPicture risunok;
  QRect ramka;
  ZapisatRisunok(lab, risunok, ramka);
  if (!v.Risunok(risunok, ramka, 0.42)) return false;
  v.Otstup(10);

  const QString paneli =
      QStringLiteral(
          "<table width=100% border=1 cellspacing=0 cellpadding=4 style=\"border-collapse:collapse\">"
          "<tr><th width=30%>Постоянные</th><th width=30%>Изменяемые</th>"
          "<th width=40%>Измеренные (показания приборов)</th></tr>"
          "<tr><td valign=top>%1</td><td valign=top>%2</td><td valign=top>%3</td></tr></table>")
          .arg(PanelHtml(lab.view, kPostoyannye), PanelHtml(lab.view, kIzmenyaemye), PanelHtml(lab.view, kIzmerennye));
  if (!v.Tekst(*v.Dokument(paneli), false)) return false;
  v.Otstup(10);

  // The task text in the report's font, keeping its bold, italics and subscripts.
  Zadanie z = ProchitatZadanie(lab, d.papki);
  if (!v.Tekst(*v.Dokument(QStringLiteral("<p><b>Задание %1</b></p>").arg(lab.st.NomZad)), false)) return false;
  if (z.tekst) {
    QTextDocument& t = *z.tekst;
    v.Podgotovit(t);
    QTextCursor c(&t);
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontFamilies(QtCanvas::FontFamilies());
    f.setFontPointSize(10);
    c.mergeCharFormat(f);
    t.setTextWidth(v.Shirina());
    if (!v.Tekst(t, true)) return false;
  } else {
    if (!v.Tekst(*v.Dokument(QStringLiteral("<p><i>%1</i></p>").arg(z.oshibka.toHtmlEscaped())), true)) return false;
  }
  if (!z.stroka.isEmpty() && !v.Tekst(*v.Dokument(QStringLiteral("<p><b>%1</b></p>").arg(z.stroka.toHtmlEscaped())), false))
    return false;
  v.Otstup(10);

  // The answers and their marks; a long list in two halves side by side.
  const size_t n = velichiny.size();
  const size_t polovin = n > 10 ? 2 : 1, ryadov = (n + polovin - 1) / polovin;
  const QString zagolovok = QStringLiteral("<th>Величина</th><th>Ответ</th><th>Ед.</th><th>Оценка</th>");
  QString otvety = QStringLiteral(
                       "<p><b>Ответы</b></p>"
                       "<table width=100% border=1 cellspacing=0 cellpadding=3 style=\"border-collapse:collapse\">"
                       "<thead><tr>%1</tr></thead>")
                       .arg(polovin == 2 ? zagolovok + zagolovok : zagolovok);
  for (size_t r = 0; r < ryadov; ++r) {
    otvety += QStringLiteral("<tr>");
    for (size_t i = r; i < n; i += ryadov) {
      const Verdikt vd = ocenki[i].verdikt;
      const QString tekst = i < d.otvety.size() ? QString::fromStdString(d.otvety[i]).trimmed() : QString();
      const std::string_view slovo = SlovoVerdikta(vd);
      otvety += QStringLiteral("<td>%1</td><td>%2</td><td>%3</td><td style=\"%4\">%5</td>")
                    .arg(PodpisHtml(velichiny[i]), tekst.isEmpty() ? QStringLiteral("—") : tekst.toHtmlEscaped(),
                         Html(velichiny[i].edinica), StilOtmetki(vd),
                         QString::fromUtf8(slovo.data(), static_cast<qsizetype>(slovo.size())));
    }
    if (polovin == 2 && r + ryadov >= n) otvety += QStringLiteral("<td></td><td></td><td></td><td></td>");
    otvety += QStringLiteral("</tr>");
  }
  otvety += QStringLiteral("</table><p><b>Итог: %1</b></p>").arg(SchetVernyh(ChisloVernyh(ocenki), velichiny.size()));
  if (!v.Tekst(*v.Dokument(otvety), true)) return false;
  return p.end();
}

QByteArray OtchetPdf(const Lab& lab, const DannyeOtcheta& d, const QPageLayout* stranica) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  if (!buf.open(QIODevice::WriteOnly)) return {};
  {
    QPdfWriter pdf(&buf);
    if (stranica)
      pdf.setPageLayout(*stranica);
    else
      UstanovitStranicu(pdf);
    pdf.setResolution(600);
    pdf.setTitle(QStringLiteral("Отчёт по лабораторной работе"));
    pdf.setCreator(QStringLiteral("elektr"));
    if (!NapechatatOtchet(pdf, lab, d)) return {};
  }
  return bytes;
}

QString PrichinaPoRusski(const QString& reason) {
  struct Perevod {
    const char* sistema;
    const char* nashe;
  };
  static const Perevod kPerevody[] = {
      {"Permission denied", "нет прав на запись"},
      {"No such file or directory", "такой папки нет"},
      {"No space left on device", "на диске нет места"},
      {"Is a directory", "это имя папки, а не файла"},
      {"Read-only file system", "диск открыт только для чтения"},
      {"Not a directory", "в пути к файлу стоит файл, а не папка"},
      {"Disk quota exceeded", "превышена квота диска"},
      {"File too large", "файл не помещается на диск"},
  };
  for (const Perevod& p : kPerevody)
    if (reason.contains(QLatin1String(p.sistema), Qt::CaseInsensitive)) return QString::fromUtf8(p.nashe);
  return reason;
}

// ---- The window.

struct TFOtchet::Ryad {
  QLabel* podpis;
  QLineEdit* pole;
  QLabel* edinica;
  QLabel* otmetka;
};

TFOtchet::TFOtchet(const Lab* lab, QWidget* parent) : QWidget(parent), lab_(lab), papki_(PapkiZadanii()) {
  SdelatInstrumentom(this);
  setWindowTitle(QStringLiteral("Отчёт"));
  setFont(PanelFont(14, false));

  auto* v = new QVBoxLayout(this);
  auto* verh = new QHBoxLayout;
  auto* famLab = new QLabel(QStringLiteral("Фамилия"), this);
  FamiliyaED = new QLineEdit(this);
  FamiliyaED->setObjectName(QStringLiteral("FamiliyaED"));
  famLab->setBuddy(FamiliyaED);
  auto* grLab = new QLabel(QStringLiteral("Группа"), this);
  GruppaED = new QLineEdit(this);
  GruppaED->setObjectName(QStringLiteral("GruppaED"));
  grLab->setBuddy(GruppaED);
  verh->addWidget(famLab);
  verh->addWidget(FamiliyaED, 3);
  verh->addSpacing(12);
  verh->addWidget(grLab);
  verh->addWidget(GruppaED, 1);
  v->addLayout(verh);

  StrokaLab = new QLabel(this);
  StrokaLab->setObjectName(QStringLiteral("StrokaLab"));
  StrokaLab->setFont(PanelFont(14, true));
  v->addWidget(StrokaLab);

  oblast_ = new QScrollArea(this);
  oblast_->setWidgetResizable(true);
  oblast_->setFrameShape(QFrame::NoFrame);
  polya_ = new QWidget;
  setka_ = new QGridLayout(polya_);
  setka_->setHorizontalSpacing(6);
  setka_->setVerticalSpacing(4);
  oblast_->setWidget(polya_);
  v->addWidget(oblast_, 1);

  auto* niz = new QHBoxLayout;
  ProveritBtn = new QPushButton(QStringLiteral("Проверить"), this);
  PdfBtn = new QPushButton(QStringLiteral("Сохранить PDF…"), this);
  PechatBtn = new QPushButton(QStringLiteral("Печать…"), this);
  RisunokBtn = new QPushButton(QStringLiteral("Сохранить рисунок…"), this);
  for (QPushButton* b : {ProveritBtn, PdfBtn, PechatBtn, RisunokBtn}) niz->addWidget(b);
  niz->addStretch(1);
  v->addLayout(niz);
  ProveritBtn->setDefault(true);
  connect(ProveritBtn, &QPushButton::clicked, this, &TFOtchet::ProveritClick);
  connect(PdfBtn, &QPushButton::clicked, this, &TFOtchet::SohranitPdfClick);
  connect(PechatBtn, &QPushButton::clicked, this, &TFOtchet::PechatClick);
  connect(RisunokBtn, &QPushButton::clicked, this, &TFOtchet::SohranitRisunokClick);

  // The surname and group stay for the next run.
  {
    QSettings s(NastroikiOrganizaciya(), NastroikiPrilozhenie());
    FamiliyaED->setText(s.value(QStringLiteral("otchet/familiya")).toString());
    GruppaED->setText(s.value(QStringLiteral("otchet/gruppa")).toString());
  }
  const auto zapomnit = [](const char* kluch) {
    return [kluch](const QString& t) {
      QSettings s(NastroikiOrganizaciya(), NastroikiPrilozhenie());
      s.setValue(QLatin1String(kluch), t);
    };
  };
  connect(FamiliyaED, &QLineEdit::textChanged, this, zapomnit("otchet/familiya"));
  connect(GruppaED, &QLineEdit::textChanged, this, zapomnit("otchet/gruppa"));

  VybratFail = [this](const QString& zagolovok, const QString& filtr, const QString& imya) {
    return QFileDialog::getSaveFileName(this, zagolovok, imya, filtr);
  };
  Soobshchenie = [this](const QString& tekst) { PokazatOshibku(tekst); };

  resize(Mesto().size());
  Obnovit();
}

TFOtchet::~TFOtchet() = default;

QRect TFOtchet::Mesto() const {
  const QWidget* glavnoe = parentWidget() ? parentWidget()->window() : nullptr;
  const QScreen* s = glavnoe && glavnoe->screen() ? glavnoe->screen() : QGuiApplication::primaryScreen();
  const QRect ekran = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
  const QRect laba = glavnoe ? RamkaOkna(glavnoe) : QRect(0, 0, 1026, 740);
  // Below the lab, as wide as it, when the screen leaves room there: nothing of the lab is covered,
  // nor of the theory window, which stands beside the lab at its height.
  if (const int niz = ekran.bottom() - laba.bottom(); niz >= 260)
    return QRect(laba.left(), laba.bottom() + 1, laba.width(), std::min(niz, 420));
  // Right of the theory window's place when the screen is wide enough for both.
  constexpr int kTeoriya = 900, kShirina = 480;
  if (const int sprava = ekran.right() - laba.right() - kTeoriya; sprava >= kShirina)
    return QRect(laba.right() + 1 + kTeoriya, laba.top(), std::min(sprava, 640), std::min(laba.height(), ekran.height()));
  // Otherwise over the vector diagrams, under the header and above the panels: the schematic,
  // its readings and the panels stay in view.
  constexpr int w = 520, h = 460;
  const int x = std::max(ekran.left(), std::min(laba.left() + 1017, ekran.right() + 1) - w);
  return QRect(x, std::max(ekran.top(), laba.top() + 50), w, h);
}

void TFOtchet::Otkryt() {
  Obnovit();
  if (!isVisible()) PomestitOkno(this, Mesto());
  show();
  raise();
  activateWindow();
}

void TFOtchet::Obnovit() {
  const bool laba = LabIdet(*lab_);
  std::vector<Velichina> nov = laba ? VelichinyOpredelit(*lab_) : std::vector<Velichina>{};
  std::string klyuch = laba ? "+" : "-";
  for (const Velichina& q : nov) klyuch += ' ' + q.imya;
  const std::vector<double> znach = Znacheniya(nov);

  if (klyuch == klyuch_) {
    velichiny_ = std::move(nov);
    if (TeZhe(znach, znacheniya_)) return;
    znacheniya_ = znach;
    SbrositOtmetki();
    const bool vvedeno = std::any_of(ryady_.begin(), ryady_.end(), [](const Ryad& r) { return !r.pole->text().isEmpty(); });
    StrokaLab->setText(vvedeno ? kIzmenilis : kVvedite);
    return;
  }

  // Another list of quantities: the texts typed for this one are kept for its return.
  if (!ryady_.empty()) {
    Vvedennoe& t = teksty_[klyuch_];
    t.teksty.clear();
    for (const Ryad& r : ryady_) t.teksty.push_back(r.pole->text());
    t.znacheniya = znacheniya_;
  }
  velichiny_ = std::move(nov);
  klyuch_ = klyuch;
  laba_ = laba;
  znacheniya_ = znach;
  Perestroit();

  bool izmenilis = false;
  if (auto it = teksty_.find(klyuch_); it != teksty_.end()) {
    const Vvedennoe& t = it->second;
    bool vvedeno = false;
    for (size_t i = 0; i < ryady_.size() && i < t.teksty.size(); ++i) {
      ryady_[i].pole->setText(t.teksty[i]);
      vvedeno = vvedeno || !t.teksty[i].isEmpty();
    }
    izmenilis = vvedeno && !TeZhe(t.znacheniya, znacheniya_);
  }
  for (QPushButton* b : {ProveritBtn, PdfBtn, PechatBtn, RisunokBtn}) b->setEnabled(laba);
  oblast_->setVisible(laba);
  StrokaLab->setText(!laba ? kNachnite : izmenilis ? kIzmenilis : kVvedite);
}

void TFOtchet::Perestroit() {
  for (Ryad& r : ryady_) {
    delete r.podpis;
    delete r.pole;
    delete r.edinica;
    delete r.otmetka;
  }
  ryady_.clear();
  for (const Velichina& q : velichiny_) {
    Ryad r{};
    r.podpis = new QLabel(PodpisHtml(q) + QStringLiteral(" ="), polya_);
    r.podpis->setTextFormat(Qt::RichText);
    r.podpis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r.pole = new QLineEdit(polya_);
    r.pole->setObjectName(QStringLiteral("Otvet_") + QString::fromStdString(q.imya));
    r.pole->setFixedWidth(96);
    r.edinica = new QLabel(QString::fromStdString(q.edinica), polya_);
    r.edinica->setMinimumWidth(28);
    r.otmetka = new QLabel(polya_);
    r.otmetka->setObjectName(QStringLiteral("Otmetka_") + QString::fromStdString(q.imya));
    r.otmetka->setWordWrap(true);
    r.otmetka->setMinimumWidth(90);
    // A corrected answer loses the mark of the old one.
    QLabel* otmetka = r.otmetka;
    connect(r.pole, &QLineEdit::textEdited, otmetka, [otmetka] { otmetka->clear(); });
    connect(r.pole, &QLineEdit::returnPressed, this, &TFOtchet::ProveritClick);
    ryady_.push_back(r);
  }
  kolonok_ = 0;
  Razlozhit();
}

void TFOtchet::Razlozhit() {
  const int kolonok = std::max(1, std::min(3, (width() - 24) / 320));
  if (kolonok == kolonok_ && setka_->count() == static_cast<int>(ryady_.size() * 4)) return;
  kolonok_ = kolonok;
  while (setka_->count() > 0) delete setka_->takeAt(0);
  const int vRyadu = static_cast<int>((ryady_.size() + static_cast<size_t>(kolonok) - 1) / static_cast<size_t>(kolonok));
  for (size_t i = 0; i < ryady_.size(); ++i) {
    const int k = vRyadu > 0 ? static_cast<int>(i) / vRyadu : 0, r = vRyadu > 0 ? static_cast<int>(i) % vRyadu : 0;
    const Ryad& ry = ryady_[i];
    setka_->addWidget(ry.podpis, r, 5 * k);
    setka_->addWidget(ry.pole, r, 5 * k + 1);
    setka_->addWidget(ry.edinica, r, 5 * k + 2);
    setka_->addWidget(ry.otmetka, r, 5 * k + 3);
    if (k > 0) setka_->setColumnMinimumWidth(5 * k - 1, 16);
  }
  setka_->setRowStretch(vRyadu, 1);
}

void TFOtchet::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Razlozhit();
}

void TFOtchet::SbrositOtmetki() {
  for (Ryad& r : ryady_) r.otmetka->clear();
}

void TFOtchet::PokazatOcenki(const std::vector<Ocenka>& ocenki) {
  for (size_t i = 0; i < ryady_.size() && i < ocenki.size(); ++i) {
    const Ocenka& o = ocenki[i];
    const std::string_view slovo = SlovoVerdikta(o.verdikt);
    const QString tekst = o.verdikt == Verdikt::neChislo
                              ? QString::fromStdString(o.otvet.soobshenie)
                              : QString::fromUtf8(slovo.data(), static_cast<qsizetype>(slovo.size()));
    ryady_[i].otmetka->setText(tekst);
    ryady_[i].otmetka->setStyleSheet(StilOtmetki(o.verdikt));
  }
}

void TFOtchet::ProveritClick() {
  Obnovit();
  if (!laba_) return;
  const DannyeOtcheta d = Dannye();
  const std::vector<Ocenka> ocenki = ProveritOtvety(velichiny_, MasshtabLaby(*lab_), d.otvety);
  PokazatOcenki(ocenki);
  StrokaLab->setText(SchetVernyh(ChisloVernyh(ocenki), velichiny_.size()));
}

DannyeOtcheta TFOtchet::Dannye() const {
  DannyeOtcheta d;
  d.familiya = FamiliyaED->text().trimmed();
  d.gruppa = GruppaED->text().trimmed();
  for (const Ryad& r : ryady_) d.otvety.push_back(r.pole->text().toStdString());
  d.vremya = QDateTime::currentDateTime();
  d.papki = papki_;
  return d;
}

QLineEdit* TFOtchet::Pole(const std::string& imya) const {
  for (size_t i = 0; i < ryady_.size() && i < velichiny_.size(); ++i)
    if (velichiny_[i].imya == imya) return ryady_[i].pole;
  return nullptr;
}

QLabel* TFOtchet::Otmetka(const std::string& imya) const {
  for (size_t i = 0; i < ryady_.size() && i < velichiny_.size(); ++i)
    if (velichiny_[i].imya == imya) return ryady_[i].otmetka;
  return nullptr;
}

namespace {

// A file name to offer: the folder used last, the theme and the variant.
QString PredlozhitImya(const Lab& lab, const QString& chto, const QString& rasshirenie) {
  QSettings s(NastroikiOrganizaciya(), NastroikiPrilozhenie());
  QString papka = s.value(QStringLiteral("otchet/papka")).toString();
  if (papka.isEmpty() || !QFileInfo(papka).isDir())
    papka = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (papka.isEmpty() || !QFileInfo(papka).isDir()) papka = QDir::homePath();
  const QString imya = QStringLiteral("%1 %2 вариант %3.%4")
                           .arg(chto, QString::fromUtf8(ImyaTemy(lab.st.Tema)))
                           .arg(lab.st.NomWar)
                           .arg(rasshirenie);
  return QDir(papka).filePath(imya);
}

void ZapomnitPapku(const QString& path) {
  QSettings s(NastroikiOrganizaciya(), NastroikiPrilozhenie());
  s.setValue(QStringLiteral("otchet/papka"), QFileInfo(path).absolutePath());
}

}  // namespace

void TFOtchet::SohranitPdfClick() {
  Obnovit();
  if (!laba_ || !VybratFail) return;
  QString imya = VybratFail(QStringLiteral("Сохранить отчёт"), QStringLiteral("PDF (*.pdf)"),
                            PredlozhitImya(*lab_, QStringLiteral("Отчёт"), QStringLiteral("pdf")));
  if (imya.isEmpty()) return;
  if (QFileInfo(imya).suffix().isEmpty()) imya += QStringLiteral(".pdf");
  ZapomnitPapku(imya);
  SohranitPdf(imya);
}

void TFOtchet::SohranitRisunokClick() {
  Obnovit();
  if (!laba_ || !VybratFail) return;
  QString imya = VybratFail(QStringLiteral("Сохранить рисунок"), QStringLiteral("PNG (*.png);;SVG (*.svg)"),
                            PredlozhitImya(*lab_, QStringLiteral("Рисунок"), QStringLiteral("png")));
  if (imya.isEmpty()) return;
  if (QFileInfo(imya).suffix().isEmpty()) imya += QStringLiteral(".png");
  ZapomnitPapku(imya);
  SohranitRisunok(imya);
}

bool TFOtchet::SohranitPdf(const QString& path) {
  ProveritClick();  // the report carries the marks the window shows
  if (!laba_) return false;
  const QByteArray pdf = OtchetPdf(*lab_, Dannye());
  if (pdf.isEmpty()) {
    Soobshchenie(QStringLiteral("Не удалось построить отчёт для файла «%1».").arg(QDir::toNativeSeparators(path)));
    return false;
  }
  return Zapisat(path, pdf);
}

bool TFOtchet::SohranitRisunok(const QString& path) {
  Obnovit();
  if (!laba_) return false;
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("png") && suffix != QLatin1String("svg")) {
    Soobshchenie(QStringLiteral("Рисунок сохраняется в PNG или SVG: имя файла «%1» должно кончаться на .png или .svg.")
                     .arg(QDir::toNativeSeparators(path)));
    return false;
  }
  const QByteArray data = suffix == QLatin1String("svg") ? RisunokSvg(*lab_) : RisunokPng(*lab_);
  if (data.isEmpty()) {
    Soobshchenie(QStringLiteral("Не удалось построить рисунок для файла «%1».").arg(QDir::toNativeSeparators(path)));
    return false;
  }
  return Zapisat(path, data);
}

bool TFOtchet::Zapisat(const QString& path, const QByteArray& data) {
  QString reason;
  if (ZapisatFail(path, data, reason)) return true;
  Soobshchenie(QStringLiteral("Не удалось сохранить файл «%1»: %2.")
                   .arg(QDir::toNativeSeparators(path), PrichinaPoRusski(reason)));
  return false;
}

void TFOtchet::PechatClick() {
  Obnovit();
  if (!laba_) return;
  QPrinter printer(QPrinter::HighResolution);
  UstanovitStranicu(printer);
  printer.setDocName(QStringLiteral("Отчёт по лабораторной работе"));
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Печать отчёта"));
  if (dialog.exec() != QDialog::Accepted) return;
  Napechatat(printer);
}

bool TFOtchet::Napechatat(QPagedPaintDevice& printer) {
  ProveritClick();
  if (!laba_) return false;
  // Printing to a file goes through the safe writer like any other file.
  if (auto* p = dynamic_cast<QPrinter*>(&printer); p && !p->outputFileName().isEmpty()) {
    const QPageLayout stranica = p->pageLayout();
    const QByteArray pdf = OtchetPdf(*lab_, Dannye(), &stranica);
    if (pdf.isEmpty()) {
      Soobshchenie(QStringLiteral("Не удалось построить отчёт для файла «%1».").arg(p->outputFileName()));
      return false;
    }
    return Zapisat(p->outputFileName(), pdf);
  }
  if (NapechatatOtchet(printer, *lab_, Dannye())) return true;
  Soobshchenie(QStringLiteral("Не удалось напечатать отчёт: принтер недоступен."));
  return false;
}

void TFOtchet::PokazatOshibku(const QString& tekst) {
  // One box at a time, shown without a nested event loop.
  if (!oshibka_) {
    oshibka_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("Отчёт"), QString(), QMessageBox::Ok, this);
    oshibka_->setWindowModality(Qt::WindowModal);
  }
  oshibka_->setText(tekst);
  if (!oshibka_->isVisible()) oshibka_->show();
}
