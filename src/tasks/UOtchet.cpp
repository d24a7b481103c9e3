// Report window: answer fields and their check, the report pages (PDF, printer), the lab picture.
#include "tasks/UOtchet.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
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
#include <QSessionManager>
#include <QStandardPaths>
#include <QStyle>
#include <QSvgGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextObjectInterface>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "canvas/QtCanvas.h"
#include "model/Opredelit.h"
#include "state/Lab.h"
#include "report/ZapisOtcheta.h"
#include "tasks/PechatStranic.h"
#include "tasks/UTeoriya.h"
#include "tasks/UZadan.h"
#include "tasks/XmpOtcheta.h"
#include "widgets/FormWidgets.h"
#include "widgets/Nastroiki.h"
#include "widgets/ZapisFaila.h"

using namespace elektr;

namespace {

// Builds a lab's report and shows the window where its answers are typed and checked.
// SostavitOtchet collects the typed data, the readings and the task text into an Otchet;
// OtchetHtml turns that into rich text with two marks, DokumentOtcheta puts the picture and the
// task text in their places, and NapechatatOtchet paints the result on a PDF writer or a printer.
// The window's actions start from Obnovit, which brings the rows in line with the lab. Rows and
// quantities are paired by index, so ryady_ and velichiny_ have to change together. Typed answers
// stay in the settings until a report is saved or printed, or the user discards them.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString Html(std::string_view s) { return Q(s).toHtmlEscaped(); }

QColor CvetOtmetki(Verdikt v) {
  const auto c = CvetVerdikta(v);
  return {c[0], c[1], c[2]};
}

// The picture painted at (0, 0) of the painter: the window colour, then the drawing. A picture
// replayed on a device of another resolution scales itself to it; here the painter's scale rules.
void NarisovatRisunok(QPainter& p, const QPicture& risunok, const QRect& ramka) {
  p.save();
  // Moves the frame's corner to the origin, so the clip and the fill below can be given in the
  // picture's own coordinates. Both come before the scale, which concerns the replay alone.
  p.translate(-ramka.topLeft());
  p.setClipRect(ramka);
  p.fillRect(ramka, QtCanvas::WindowColour());
  // The factor is the inverse of the one the replay applies: a picture of 96 dpi on a device of
  // 600 would be enlarged 6.25 times, and 96 / 600 = 0.16 brings it back to 1.
  if (const QPaintDevice* d = p.device())
    p.scale(static_cast<double>(risunok.logicalDpiX()) / d->logicalDpiX(),
            static_cast<double>(risunok.logicalDpiY()) / d->logicalDpiY());
  p.drawPicture(0, 0, risunok);
  p.restore();
}

// The task text as the task window shows it.
TekstZadaniyaQt* ProchitatZadanie(const Lab& lab, const QStringList& papki, std::string& oshibka) {
  // The task window is created but not shown; it loads the text just as it would for the screen.
  // With no folders given it keeps its own.
  TFZadan okno(&lab);
  if (!papki.isEmpty()) okno.UstanovitPapki(papki);
  QString o;
  // Catches the window's message, so that a failed load ends as text in `oshibka` and a null
  // result.
  okno.Soobshchenie = [&o](const QString& t) { o = t; };
  okno.ZagruzkaZad();
  oshibka = o.toStdString();
  if (!o.isEmpty()) return nullptr;
  auto* t = new TekstZadaniyaQt;
  // A clone, because the window's document goes with `okno` at the return. The caller owns the
  // object returned; SostavitOtchet hands it to the report.
  t->dokument.reset(okno.ZadRE->document()->clone());
  return t;
}

// The lab's picture as an object in the report's text: it takes the page's width at most, a share
// of its height, and no more than 0.8 of its size on the screen.
constexpr int kRisunokTip = QTextFormat::UserObject + 1;

class RisunokVTekste : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  // `shirina` and `visota` are device pixels, `k` the device pixels to one pixel at 96 dpi. The
  // smallest of three scales wins: a frame of 1000 × 700 with 4000 × 2520 to fill and k = 6.25
  // gives 4.0, 3.6 and 5.0, so the picture becomes 3600 × 2520.
  RisunokVTekste(const Lab& lab, double shirina, double visota, double k) {
    ZapisatRisunok(lab, risunok_, ramka_);
    // An empty frame has no scale: the divisions below would be by zero. drawObject stops on the
    // same test.
    if (ramka_.isEmpty()) return;
    const double s = std::min({shirina / ramka_.width(), visota / ramka_.height(), 0.8 * k});
    razmer_ = QSizeF(ramka_.width() * s, ramka_.height() * s);
    k_ = k;
  }
  QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return razmer_; }
  void drawObject(QPainter* p, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override {
    if (ramka_.isEmpty()) return;
    p->save();
    p->translate(rect.topLeft());
    // Fits the frame to the rectangle the layout gave. NarisovatRisunok paints from the origin,
    // hence the translation before it.
    p->scale(rect.width() / ramka_.width(), rect.height() / ramka_.height());
    NarisovatRisunok(*p, risunok_, ramka_);
    p->restore();
    // The border is drawn after the scaling is undone, so its width depends on the device alone:
    // 0.75 of a 96 dpi pixel, about 4.7 pixels at 600 dpi.
    p->save();
    p->setPen(QPen(QColor(128, 128, 128), 0.75 * k_));
    p->setBrush(Qt::NoBrush);
    p->drawRect(rect);
    p->restore();
  }

 private:
  QPicture risunok_;
  QRect ramka_;
  QSizeF razmer_;
  double k_ = 1;
};

// Marks in the report's HTML where the picture and the task text go.
const QString kMestoRisunka = QStringLiteral("\u2063RISUNOK\u2063");
// The invisible U+2063 on both sides keeps a mark from matching the same word in a typed surname
// or a theme. DokumentOtcheta looks for exactly these strings after Qt has parsed the HTML.
const QString kMestoZadaniya = QStringLiteral("\u2063ZADANIE\u2063");

// The report as rich text, the picture and the task text left as marks.
QString OtchetHtml(const Otchet& o) {
  // Typed text is escaped here, so a "<" in a surname stays a letter. The text for an empty field
  // goes in as it is, without escaping.
  const auto ili = [](const std::string& s) { return s.empty() ? Q(slova::kPusto) : Html(s); };
  QString h = QStringLiteral(
                  "<p align=center style=\"font-size:16pt; font-weight:bold\">%1</p>"
                  "<p align=center style=\"font-size:13pt; font-weight:bold\">%2</p>")
                  .arg(Html(slova::kZagolovok), Html(o.tema));
  if (!o.rezhim.empty())
    h += QStringLiteral("<p align=center style=\"font-size:12pt; font-weight:bold; font-style:italic\">%1</p>")
             .arg(Html(o.rezhim));
  // Single calls of arg fill %1 to %4, and the last call fills %5 to %9 at once. So a "%8" typed
  // in the surname is not taken for a place still to be filled; splitting that call would change
  // this.
  h += QStringLiteral(
           "<table width=100% cellspacing=0 cellpadding=2>"
           "<tr><td>%1 %2</td><td>%3 %4</td><td align=right>%5</td></tr>"
           "<tr><td colspan=2>%6 %7</td><td align=right>%8 %9</td></tr></table>")
           .arg(Html(slova::kVariant))
           .arg(o.variant)
           .arg(Html(slova::kZadanie))
           .arg(o.zadanie.nomer)
           .arg(Html(TekstMomenta(o.vremya)), Html(slova::kStudent), ili(o.familiya), Html(slova::kGruppa),
                ili(o.gruppa));
  h += QStringLiteral("<p align=center style=\"margin-top:10px; margin-bottom:10px\">%1</p>").arg(kMestoRisunka);

  // The panels side by side.
  QString zagolovki, stolbcy;
  // Widths in per cent, 100 for three panels. A panel past the third takes the last width, as the
  // index stops at 2.
  const int shirina[] = {30, 30, 40};
  for (size_t i = 0; i < o.paneli.size(); ++i) {
    QStringList stroki;
    for (const Kuski& k : o.paneli[i].stroki) stroki << KuskiHtml(k);
    zagolovki += QStringLiteral("<th width=%1%>%2</th>").arg(shirina[std::min<size_t>(i, 2)]).arg(Html(o.paneli[i].zagolovok));
    stolbcy += QStringLiteral("<td valign=top>%1</td>").arg(stroki.join(QStringLiteral("<br>")));
  }
  h += QStringLiteral(
           "<table width=100% border=1 cellspacing=0 cellpadding=4 style=\"border-collapse:collapse; margin-top:10px\">"
           "<thead><tr>%1</tr></thead><tr>%2</tr></table>")
           .arg(zagolovki, stolbcy);

  h += QStringLiteral("<p style=\"margin-top:10px\">%1</p>").arg(kMestoZadaniya);
  if (!o.zadanie.dano.empty()) h += QStringLiteral("<p><b>%1</b></p>").arg(Html(o.zadanie.dano));

  // The answers and their marks; a long list in two halves side by side.
  const size_t n = o.otvety.size();
  // More than 10 answers make two halves, and the rows are rounded up: 10 answers give one list of
  // 10 rows, 11 give two halves of (11 + 1) / 2 = 6 rows.
  const size_t polovin = n > 10 ? 2 : 1, ryadov = (n + polovin - 1) / polovin;
  const QString zagolovok = QStringLiteral("<th>%1</th><th>%2</th><th>%3</th><th>%4</th>")
                                .arg(Html(slova::kVelichina), Html(slova::kOtvet), Html(slova::kEdinica),
                                     Html(slova::kOcenka));
  h += QStringLiteral(
           "<table width=100% border=1 cellspacing=0 cellpadding=3 style=\"border-collapse:collapse; margin-top:10px\">"
           "<thead><tr><th colspan=%1 align=left>%2</th></tr><tr>%3</tr></thead>")
           .arg(4 * polovin)
           .arg(Html(slova::kOtvety), polovin == 2 ? zagolovok + zagolovok : zagolovok);
  for (size_t r = 0; r < ryadov; ++r) {
    h += QStringLiteral("<tr>");
    // The halves are read downwards, so a row holds answers r and r + ryadov. With 11 answers row
    // 0 shows answers 0 and 6, and row 5 shows answer 5 alone.
    for (size_t i = r; i < n; i += ryadov) {
      const OtvetOtcheta& a = o.otvety[i];
      // All five texts go in with one call, so per cent signs in a typed answer are left alone. An
      // answer left empty shows kNetTeksta.
      h += QStringLiteral("<td>%1</td><td>%2</td><td>%3</td><td style=\"color:%4\">%5</td>")
               .arg(PodpisHtml(a.podpisOsn, a.podpisIndeks), a.vvedeno.empty() ? Html(slova::kNetTeksta) : Html(a.vvedeno),
                    Html(a.edinica), CvetOtmetki(a.verdikt).name(), Html(a.otmetka));
    }
    // Fills the right half of the last row when the number of answers is odd, so that the row has
    // its eight cells.
    if (polovin == 2 && r + ryadov >= n) h += QStringLiteral("<td></td><td></td><td></td><td></td>");
    h += QStringLiteral("</tr>");
  }
  h += QStringLiteral("</table><p><b>%1 %2</b></p>").arg(Html(slova::kItog), Html(o.itog));
  return h;
}

// The mark's paragraph selected, or a null cursor.
QTextCursor NaitiMesto(QTextDocument& d, const QString& mesto) {
  QTextCursor c = d.find(mesto);
  return c;
}

// The task text in the report's font, keeping its bold, italics and subscripts, with its heading
// "Задание N" once: its own first words, or put before a text that does not open with them.
void VstavitZadanie(QTextCursor c, const Otchet& o) {
  const QString zagolovok = QStringLiteral("%1 %2").arg(Html(slova::kZadanie)).arg(o.zadanie.nomer);
  const auto* t = dynamic_cast<const TekstZadaniyaQt*>(o.zadanie.tekst.get());
  // Without a loaded text the report still gets the heading, followed by the reason the loading
  // gave.
  if (!t || !t->dokument) {
    c.insertHtml(QStringLiteral("<b>%1.</b> <i>%2</i>").arg(zagolovok, Html(o.zadanie.oshibka)));
    return;
  }
  // The font is changed on a copy, since the report is const here and the same Otchet can be
  // printed again.
  std::unique_ptr<QTextDocument> kopiya(t->dokument->clone());
  {
    QTextCursor v(kopiya.get());
    v.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontFamilies(QtCanvas::FontFamilies());
    f.setFontPointSize(10);
    v.mergeCharFormat(f);
  }
  // Inserting moves the cursor past the new text, so the start is remembered for a heading that
  // may have to go before it.
  const int nachalo = c.position();
  c.insertFragment(QTextDocumentFragment(kopiya.get()));
  // The test needs the opening words alone, so the first 40 characters of the plain text are
  // enough.
  if (!OtkryvaetsyaZagolovkom(kopiya->toPlainText().left(40).toStdString(), o.zadanie.nomer)) {
    QTextCursor v(c.document());
    v.setPosition(nachalo);
    v.insertHtml(QStringLiteral("<b>%1.</b> ").arg(zagolovok));
  }
}

// The whole report as one document for the page width of the device, the picture and the task
// text in their places; the document paginates itself for a page of `visota`.
class DokumentOtcheta {
 public:
  // `shirina` and `visota` are in the device's pixels; k_ is 6.25 at 600 dpi. The picture may take
  // 0.42 of the page's height. The members' order matters: d_ is declared last and so destroyed
  // first, while the picture object its layout refers to still exists.
  DokumentOtcheta(QPagedPaintDevice& dev, const Lab& lab, const Otchet& o, double shirina, double visota)
      : k_(dev.logicalDpiY() / 96.0), risunok_(lab, shirina, visota * 0.42, dev.logicalDpiY() / 96.0) {
    // Set before any text, so that point sizes and line widths are measured at the device's
    // resolution and not the screen's.
    d_.documentLayout()->setPaintDevice(&dev);
    d_.setDefaultFont(ShriftPechati(10));
    d_.setDocumentMargin(0);
    d_.setTextWidth(shirina);
    // The layout asks this object for the size and the drawing of any character whose format
    // carries kRisunokTip. It has to be known before such a character is inserted.
    d_.documentLayout()->registerHandler(kRisunokTip, &risunok_);
    d_.setHtml(OtchetHtml(o));
    if (QTextCursor c = NaitiMesto(d_, kMestoRisunka); !c.isNull()) {
      QTextCharFormat f;
      f.setObjectType(kRisunokTip);
      // The cursor still has the mark selected, so this insertion replaces it with the one
      // character that stands for the picture.
      c.insertText(QString(QChar::ObjectReplacementCharacter), f);
    }
    if (QTextCursor c = NaitiMesto(d_, kMestoZadaniya); !c.isNull()) {
      c.removeSelectedText();
      VstavitZadanie(c, o);
    }
    // A page height makes the layout break the text into pages. By now the picture and the task
    // text are in, so the breaks take them into account.
    d_.setPageSize(QSizeF(shirina, visota));
  }
  QTextDocument& Dokument() { return d_; }
  double K() const { return k_; }

 private:
  double k_;
  RisunokVTekste risunok_;
  QTextDocument d_;
};

// Values compared as the same numbers (NaN equal to NaN).
bool TeZhe(const std::vector<double>& a, const std::vector<double>& b) {
  // The form with both ends makes lists of different lengths unequal. Without the NaN test a
  // reading that is NaN would count as changed at every Obnovit and wipe the marks.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
}

std::vector<double> Znacheniya(const std::vector<Velichina>& v) {
  std::vector<double> out;
  out.reserve(v.size());
  for (const Velichina& q : v) out.push_back(q.znachenie);
  return out;
}

// Seconds are dropped: the report's time and the time of restored answers are kept to the minute.
Moment MomentIz(const QDateTime& t) {
  const QDate d = t.date();
  const QTime v = t.time();
  return {d.year(), d.month(), d.day(), v.hour(), v.minute()};
}

const QString kNachnite = QString::fromUtf8(slova::kNachnite.data(), static_cast<qsizetype>(slova::kNachnite.size()));
const QString kVvedite = QString::fromUtf8(slova::kVvedite.data(), static_cast<qsizetype>(slova::kVvedite.size()));
const QString kIzmenilis = QString::fromUtf8(slova::kIzmenilis.data(), static_cast<qsizetype>(slova::kIzmenilis.size()));

}  // namespace

TekstZadaniyaQt::~TekstZadaniyaQt() = default;

// Records the lab's drawing once, to be replayed on any device, and finds the rectangle it takes.
// RamkaRisunka stands between NarisovatLab and the canvas and gives that rectangle when the
// drawing is done.
void ZapisatRisunok(const Lab& lab, QPicture& risunok, QRect& ramka) {
  risunok = QPicture();
  Pryamougolnik r;
  {
    QtCanvas qc(&risunok);
    // Font metrics by point size, made once for each size met. Declared before `c`, whose callback
    // holds a reference to the map.
    std::map<int, QFontMetrics> metriki;
    RamkaRisunka c(qc, [&metriki](int punkty, std::string_view t, int32_t& w, int32_t& h) {
      auto it = metriki.find(punkty);
      if (it == metriki.end()) it = metriki.emplace(punkty, QFontMetrics(QtCanvas::SchematicFont(punkty))).first;
      w = it->second.horizontalAdvance(Q(t));
      h = it->second.height();
    });
    NarisovatLab(lab, c);
    // Taken inside the block, since `c` ends with it. The canvas is gone too before anyone replays
    // the picture.
    r = c.Vidno();
  }
  ramka = QRect(r.x, r.y, r.w, r.h);
}

// One image pixel to one unit of the picture. An empty frame gives a null image, whose saving
// fails, so the result is empty bytes.
QByteArray RisunokPng(const Lab& lab) {
  QPicture risunok;
  QRect ramka;
  ZapisatRisunok(lab, risunok, ramka);
  // The image starts with undefined pixels. NarisovatRisunok fills the whole frame with the window
  // colour, and the image has exactly the frame's size.
  QImage img(ramka.size(), QImage::Format_RGB32);
  {
    // The painter lives in a block of its own so that it has finished with the image before the
    // image is saved.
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
  // The same size as the drawing, so one SVG unit is one unit of the picture and nothing is scaled
  // by the viewer's box.
  svg.setViewBox(QRect(QPoint(0, 0), ramka.size()));
  svg.setResolution(96);
  svg.setTitle(lab.st.Tema ? Q(Svedeniya(*lab.st.Tema).zagolovok) : QString());
  {
    // QSvgGenerator writes its text out when painting ends, so the painter has to be gone before
    // `bytes` is returned.
    QPainter p;
    if (!p.begin(&svg)) return {};
    NarisovatRisunok(p, risunok, ramka);
  }
  return bytes;
}

// The texts and answers go through SobratOtchet; the task text is added afterwards. If it cannot
// be read, the report is still made, with a null text and the reason in `oshibka`, which
// VstavitZadanie prints.
Otchet SostavitOtchet(const Lab& lab, const DannyeOtcheta& d) {
  VvodOtcheta v;
  v.familiya = d.familiya.toStdString();
  v.gruppa = d.gruppa.toStdString();
  v.otvety = d.otvety;
  // A time not set means now, so a caller that needs the same report again has to give the time
  // itself.
  v.vremya = MomentIz(d.vremya.isValid() ? d.vremya : QDateTime::currentDateTime());
  Otchet o = SobratOtchet(lab, v);
  std::string oshibka;
  o.zadanie.tekst.reset(ProchitatZadanie(lab, d.papki, oshibka));
  o.zadanie.oshibka = oshibka;
  return o;
}

// The painter begins first: a device that cannot be painted on gives false before the document is
// laid out. The width, the height and the resolution are read from the device, so they have to be
// final when this is called.
bool NapechatatOtchet(QPagedPaintDevice& device, const Lab& lab, const Otchet& o) {
  QPainter p;
  if (!p.begin(&device)) return false;
  DokumentOtcheta dok(device, lab, o, device.width(), VisotaTeksta(device, false));
  QTextDocument* d = &dok.Dokument();
  if (!NapechatatStranicy(device, p, {&d, 1})) return false;
  return p.end();
}

bool NapechatatOtchet(QPagedPaintDevice& device, const Lab& lab, const DannyeOtcheta& d) {
  return NapechatatOtchet(device, lab, SostavitOtchet(lab, d));
}

QByteArray OtchetPdf(const Lab& lab, const Otchet& o, const QPageLayout* stranica) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  if (!buf.open(QIODevice::WriteOnly)) return {};
  {
    QPdfWriter pdf(&buf);
    // Printing to a file passes the layout chosen in the print dialog; with null the page is the
    // default of UstanovitStranicu.
    if (stranica)
      pdf.setPageLayout(*stranica);
    else
      UstanovitStranicu(pdf);
    // Has to stand before NapechatatOtchet, which takes the page's width in pixels and the
    // picture's scale from the resolution.
    pdf.setResolution(600);
    pdf.setTitle(Q(slova::kZagolovok));
    pdf.setCreator(QStringLiteral("elektr"));
    // The report for a machine too: what rebuilds the lab and the texts typed, for --grade.
    pdf.setDocumentXmpMetadata(XmpOtcheta(ZapisatOtchet(lab, o, ELEKTR_VERSION), o));
    if (!NapechatatOtchet(pdf, lab, o)) return {};
  }
  return bytes;
}

QByteArray OtchetPdf(const Lab& lab, const DannyeOtcheta& d, const QPageLayout* stranica) {
  return OtchetPdf(lab, SostavitOtchet(lab, d), stranica);
}

// Looks for a known system phrase anywhere in the reason, in either letter case; the first match
// wins. "Permission denied" gives "нет прав на запись", and a reason not in the table comes back
// unchanged.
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

namespace {

// A mark beside its field in one line: a text longer than the room it has is cut short with "…"
// and shows whole in its tooltip, so that a long message never pushes the rows apart.
class OtmetkaVStroku : public QLabel {
 public:
  using QLabel::QLabel;
  // Sets the palette and the text when they differ from the present ones, so repeated checks with
  // the same result cause no new painting or layout.
  void UstanovitTekst(const QString& t, const QColor& cvet) {
    if (palette().color(QPalette::WindowText) != cvet) {
      QPalette p = palette();
      p.setColor(QPalette::WindowText, cvet);
      setPalette(p);
    }
    if (t == text()) return;
    setText(t);
    Podskazka();
  }
  // One line high whatever the text, so a long message cannot make its row taller.
  QSize sizeHint() const override { return {std::min(QLabel::sizeHint().width(), 160), fontMetrics().height()}; }
  QSize minimumSizeHint() const override { return {90, fontMetrics().height()}; }

 protected:
  // Replaces the label's own painting: text() keeps the whole message, and the cut is made anew
  // for the width at hand each time it is painted.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = contentsRect();
    style()->drawItemText(&p, r, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, r.width()), foregroundRole());
  }
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    Podskazka();
  }

 private:
  // The tooltip is filled when the text is wider than the label and empty when it fits, hence the
  // call after a change of width as well.
  void Podskazka() {
    const QString t = fontMetrics().horizontalAdvance(text()) > contentsRect().width() ? text() : QString();
    if (t != toolTip()) setToolTip(t);
  }
};

// The lab a set of answers belongs to: theme, variant, task.
std::string KlyuchLaby(const Lab& lab) {
  // For variant 3 and task 2 this is the theme's name followed by "-3-2". It names the settings
  // group of the lab's answers, so another format would no longer find the answers kept under this
  // one.
  return std::string(ImyaTemy(lab.st.Tema)) + '-' + std::to_string(lab.st.NomWar) + '-' + std::to_string(lab.st.NomZad);
}

// The answers typed for a lab, kept in the settings as they are typed: a crash or a killed
// process loses nothing, and the next start of that lab brings them back.
QString GruppaOtvetov(const std::string& laba) { return QStringLiteral("otvety/") + QString::fromStdString(laba); }

void ZapisatOtvety(const std::string& laba, const std::map<std::string, QString>& teksty) {
  SNastroikami([&](QSettings& s) {
    // The old group goes first, or a field emptied since would come back with its former text.
    // When nothing is typed the group stays removed.
    s.remove(GruppaOtvetov(laba));
    if (std::all_of(teksty.begin(), teksty.end(), [](const auto& t) { return t.second.isEmpty(); })) return;
    s.beginGroup(GruppaOtvetov(laba));
    s.setValue(QStringLiteral("vremya"), QDateTime::currentDateTime().toString(Qt::ISODate));
    for (const auto& [imya, tekst] : teksty)
      if (!tekst.isEmpty()) s.setValue(QStringLiteral("polya/") + QString::fromStdString(imya), tekst);
    s.endGroup();
  });
}

// What a lab's kept answers hold, and when they were typed; false when none are kept.
bool ProchitatOtvety(const std::string& laba, std::map<std::string, QString>& teksty, QDateTime& kogda) {
  // Adds to `teksty` without clearing it and answers by whether it holds anything, so it has to be
  // given an empty map. A missing or unreadable time leaves `kogda` invalid, which Vosstanovit
  // allows for.
  return SNastroikami([&](QSettings& s) {
    s.beginGroup(GruppaOtvetov(laba));
    kogda = QDateTime::fromString(s.value(QStringLiteral("vremya")).toString(), Qt::ISODate);
    s.beginGroup(QStringLiteral("polya"));
    for (const QString& k : s.childKeys())
      if (const QString t = s.value(k).toString(); !t.isEmpty()) teksty[k.toStdString()] = t;
    return !teksty.empty();
  });
}

void ZabytOtvety(const std::string& laba) {
  SNastroikami([&](QSettings& s) { s.remove(GruppaOtvetov(laba)); });
}

}  // namespace

// One answer's widgets. They are children of polya_, and Perestroit deletes them when the list of
// quantities changes. Row i belongs to velichiny_[i].
struct TFOtchet::Ryad {
  QLabel* podpis;
  QLineEdit* pole;
  QLabel* edinica;
  OtmetkaVStroku* otmetka;
};

// Keeps the pointer to the lab and reads the lab through it at every Obnovit, so the lab has to
// outlive the window.
TFOtchet::TFOtchet(const Lab* lab, QWidget* parent) : QWidget(parent), lab_(lab), papki_(PapkiZadanii()) {
  SdelatInstrumentom(this);
  setWindowTitle(QStringLiteral("Отчёт"));
  setProperty(kRazdelPomoschi, QStringLiteral("otchet"));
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
  oblast_->setFocusPolicy(Qt::NoFocus);  // the keys go from field to field, the area follows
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
  for (QPushButton* b : {ProveritBtn, PdfBtn, PechatBtn, RisunokBtn}) {
    b->setAutoDefault(true);  // Return presses the focused button
    niz->addWidget(b);
  }
  niz->addStretch(1);
  v->addLayout(niz);
  ProveritBtn->setDefault(true);
  connect(ProveritBtn, &QPushButton::clicked, this, &TFOtchet::ProveritClick);
  connect(PdfBtn, &QPushButton::clicked, this, &TFOtchet::SohranitPdfClick);
  connect(PechatBtn, &QPushButton::clicked, this, &TFOtchet::PechatClick);
  connect(RisunokBtn, &QPushButton::clicked, this, &TFOtchet::SohranitRisunokClick);

  // The surname and group stay for the next run.
  SNastroikami([this](QSettings& s) {
    FamiliyaED->setText(s.value(QStringLiteral("otchet/familiya")).toString());
    GruppaED->setText(s.value(QStringLiteral("otchet/gruppa")).toString());
  });
  // Makes a slot that stores a field's text under the given settings key. The slot keeps the bare
  // pointer and runs much later, so the key has to be a string literal.
  const auto zapomnit = [](const char* kluch) {
    return [kluch](const QString& t) { SNastroikami([&](QSettings& s) { s.setValue(QLatin1String(kluch), t); }); };
  };
  // Connected after the stored texts are set: setText emits textChanged too, and would write back
  // what was just read.
  connect(FamiliyaED, &QLineEdit::textChanged, this, zapomnit("otchet/familiya"));
  connect(GruppaED, &QLineEdit::textChanged, this, zapomnit("otchet/gruppa"));

  // The file choice and the messages go through replaceable members, so a caller can put its own
  // in place of the dialogs. The name comes last here, while getSaveFileName takes it before the
  // filter.
  VybratFail = [this](const QString& zagolovok, const QString& filtr, const QString& imya) {
    return QFileDialog::getSaveFileName(this, zagolovok, imya, filtr);
  };
  Soobshchenie = [this](const QString& tekst) { PokazatOshibku(tekst); };

  // Logging out of the desktop asks as closing the window does, where the session lets it ask;
  // where it does not, the answers are kept in the settings already.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& m) {
      if (!Nesohraneno() || !m.allowsInteraction()) return;
      const bool mozhno = MozhnoZakryt();
      // The turn to ask the user is given back once the question is answered. The logout is
      // cancelled only when the answer was not to close.
      m.release();
      if (!mozhno) m.cancel();
    });

  resize(Mesto().size());
  // Last, because it fills the rows and sets the line and the buttons made above.
  Obnovit();
}

TFOtchet::~TFOtchet() = default;

// Picks the first place that fits. With the lab at 0, 0 of 1026 × 740 on a screen of 1920 × 1080,
// 340 pixels are left below, so the window goes to 0, 740 with 1026 × 340.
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
  // With the same lab on a screen of 2560 × 960 the 220 pixels below are too few, but 2559 - 1025
  // - 900 = 634 are free on the right: the window starts at x = 1926 and is 634 wide.
  if (const int sprava = ekran.right() - laba.right() - kTeoriya; sprava >= kShirina)
    return QRect(laba.right() + 1 + kTeoriya, laba.top(), std::min(sprava, 640), std::min(laba.height(), ekran.height()));
  // Otherwise over the vector diagrams, under the header and above the panels: the schematic,
  // its readings and the panels stay in view.
  constexpr int w = 520, h = 460;
  // On a screen of 1366 × 768 this gives x = 1017 - 520 = 497 and y = 50. The outer max keeps the
  // left and top edges on the screen.
  const int x = std::max(ekran.left(), std::min(laba.left() + 1017, ekran.right() + 1) - w);
  return QRect(x, std::max(ekran.top(), laba.top() + 50), w, h);
}

void TFOtchet::Otkryt() {
  Obnovit();
  // A window already open stays where the user has moved it.
  if (!isVisible()) PomestitOkno(this, Mesto());
  show();
  raise();
  activateWindow();
  setAttribute(Qt::WA_KeyboardFocusChange);  // the focused control shows its mark from the start
}

// Compares the lab with what the window shows. The same quantities and values leave all as it is;
// changed values clear the marks but keep the texts; another list of quantities rebuilds the rows.
// It is called before every check, save and print, so these work on the lab as it is now.
void TFOtchet::Obnovit() {
  const bool idet = LabIdet(*lab_);
  std::vector<Velichina> nov = idet ? VelichinyOpredelit(*lab_) : std::vector<Velichina>{};
  // A running lab with quantities a and b gives "+ a b", an idle one "-". The sign keeps a running
  // lab without quantities apart from no lab at all.
  std::string klyuch = idet ? "+" : "-";
  for (const Velichina& q : nov) klyuch += ' ' + q.imya;
  const std::vector<double> znach = Znacheniya(nov);
  const std::string laba = idet ? KlyuchLaby(*lab_) : std::string();
  const bool drugayaLaba = laba != laba_;
  laba_ = laba;

  if (klyuch == klyuch_) {
    // The names and their order are the same, so the rows still match the new list by index.
    velichiny_ = std::move(nov);
    // Another lab with the same quantities, nothing typed yet: what an earlier run kept for it.
    if (drugayaLaba && !Vvedeno())
      if (const QString stroka = Vosstanovit(); !stroka.isEmpty()) {
        znacheniya_ = znach;
        // Marks from before would judge other texts than the restored ones.
        SbrositOtmetki();
        StrokaLab->setText(stroka);
        return;
      }
    if (TeZhe(znach, znacheniya_)) return;
    znacheniya_ = znach;
    SbrositOtmetki();
    // The old marks were given against other values. The line warns when there are answers typed
    // for those values, and otherwise just invites typing.
    StrokaLab->setText(Vvedeno() ? kIzmenilis : kVvedite);
    return;
  }

  // Another list of quantities: the texts typed for this one are kept for its return.
  if (!ryady_.empty()) vvedeno_[klyuch_] = {TekstyPolei(), znacheniya_, nesohraneno_};
  // The old list is replaced from here on. The texts had to be collected above, as TekstyPolei
  // pairs the fields with the old names by index.
  velichiny_ = std::move(nov);
  klyuch_ = klyuch;
  znacheniya_ = znach;
  Perestroit();
  // The new fields are empty. The flag comes back below, from the texts kept for this list or from
  // Vosstanovit.
  nesohraneno_ = false;

  QString stroka = idet ? kVvedite : kNachnite;
  if (auto it = vvedeno_.find(klyuch_); it != vvedeno_.end()) {
    for (size_t i = 0; i < ryady_.size(); ++i)
      if (const auto t = it->second.teksty.find(velichiny_[i].imya); t != it->second.teksty.end())
        ryady_[i].pole->setText(t->second);
    nesohraneno_ = it->second.nesohraneno;
    // The texts are back but the values have moved since they were typed, so the reader is told
    // so.
    if (Vvedeno() && !TeZhe(it->second.znacheniya, znacheniya_)) stroka = kIzmenilis;
  } else if (idet) {
    // The first time this run: what an earlier run kept for this lab and did not put in a report.
    if (const QString s = Vosstanovit(); !s.isEmpty()) stroka = s;
  }
  for (QPushButton* b : {ProveritBtn, PdfBtn, PechatBtn, RisunokBtn}) b->setEnabled(idet);
  oblast_->setVisible(idet);
  StrokaLab->setText(stroka);
}

// Fills the fields by quantity name from the settings and returns the line to show, or an empty
// string when no kept name fits the present rows.
QString TFOtchet::Vosstanovit() {
  std::map<std::string, QString> teksty;
  QDateTime kogda;
  if (laba_.empty() || !ProchitatOtvety(laba_, teksty, kogda)) return {};
  bool est = false;
  for (size_t i = 0; i < ryady_.size(); ++i)
    if (const auto t = teksty.find(velichiny_[i].imya); t != teksty.end()) {
      // setText does not emit textEdited, so restoring neither writes to the settings nor changes
      // the time stored there.
      ryady_[i].pole->setText(t->second);
      est = true;
    }
  if (!est) return {};
  // Restored answers are in no report yet, so closing has to ask about them too.
  nesohraneno_ = true;
  return kogda.isValid() ? Q(std::string(slova::kVosstanovleny) + ' ' + TekstMomenta(MomentIz(kogda)) + '.')
                         : Q(std::string(slova::kVosstanovlenyRanshe));
}

std::map<std::string, QString> TFOtchet::TekstyPolei() const {
  std::map<std::string, QString> t;
  for (size_t i = 0; i < ryady_.size() && i < velichiny_.size(); ++i) t[velichiny_[i].imya] = ryady_[i].pole->text();
  return t;
}

bool TFOtchet::Vvedeno() const {
  return std::any_of(ryady_.begin(), ryady_.end(), [](const Ryad& r) { return !r.pole->text().isEmpty(); });
}

void TFOtchet::Perestroit() {
  for (Ryad& r : ryady_) {
    delete r.podpis;
    delete r.pole;
    delete r.edinica;
    delete r.otmetka;
  }
  ryady_.clear();
  for (size_t i = 0; i < velichiny_.size(); ++i) {
    const Velichina& q = velichiny_[i];
    Ryad r{};
    r.podpis = new QLabel(PodpisHtml(q.podpisOsn, q.podpisIndeks) + QStringLiteral(" ="), polya_);
    r.podpis->setTextFormat(Qt::RichText);
    r.podpis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r.pole = new QLineEdit(polya_);
    r.pole->setObjectName(QStringLiteral("Otvet_") + QString::fromStdString(q.imya));
    r.pole->setFixedWidth(96);
    r.podpis->setBuddy(r.pole);
    r.edinica = new QLabel(QString::fromStdString(q.edinica), polya_);
    r.edinica->setMinimumWidth(28);
    r.otmetka = new OtmetkaVStroku(polya_);
    r.otmetka->setObjectName(QStringLiteral("Otmetka_") + QString::fromStdString(q.imya));
    // The message's width has no say in the layout: the mark takes what its column is given and
    // cuts its text to that.
    r.otmetka->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A corrected answer loses the mark of the old one, and is kept as it is typed.
    QLabel* otmetka = r.otmetka;
    // textEdited comes from the user's typing and not from setText. The lambda copies the label's
    // pointer and the index, since `r` is a local; the connection ends with the field.
    connect(r.pole, &QLineEdit::textEdited, this, [this, otmetka, i] {
      otmetka->clear();
      PoleIzmeneno(i);
    });
    connect(r.pole, &QLineEdit::returnPressed, this, &TFOtchet::ProveritClick);
    ryady_.push_back(r);
  }
  // Razlozhit never arrives at 0 columns, so this gets past its early return and the new rows are
  // laid out.
  kolonok_ = 0;
  Razlozhit();
  PoryadokTab();
}

// Has to run after every rebuild: new fields join at the end of the focus chain, behind the
// buttons.
void TFOtchet::PoryadokTab() {
  // Surname, group, the answers in the panel's order, the check, the saving buttons.
  QWidget* pred = GruppaED;
  setTabOrder(FamiliyaED, GruppaED);
  for (const Ryad& r : ryady_) {
    setTabOrder(pred, r.pole);
    pred = r.pole;
  }
  for (QPushButton* b : {ProveritBtn, PdfBtn, PechatBtn, RisunokBtn}) {
    setTabOrder(pred, b);
    pred = b;
  }
}

void TFOtchet::Razlozhit() {
  // One to three columns of 320 pixels, with 24 left for the margins: a width of 1026 gives 1002 /
  // 320 = 3, a width of 520 gives 1.
  const int kolonok = std::max(1, std::min(3, (width() - 24) / 320));
  if (kolonok == kolonok_ && setka_->count() == static_cast<int>(ryady_.size() * 4)) return;
  kolonok_ = kolonok;
  while (setka_->count() > 0) delete setka_->takeAt(0);
  // Rounded up, and filled downwards: 7 rows in 3 columns give 3 to a column, so row 5 lands in
  // column 5 / 3 = 1 at place 5 % 3 = 2.
  const int vRyadu = static_cast<int>((ryady_.size() + static_cast<size_t>(kolonok) - 1) / static_cast<size_t>(kolonok));
  for (size_t i = 0; i < ryady_.size(); ++i) {
    const int k = vRyadu > 0 ? static_cast<int>(i) / vRyadu : 0, r = vRyadu > 0 ? static_cast<int>(i) % vRyadu : 0;
    const Ryad& ry = ryady_[i];
    // Each block takes five grid columns: four widgets and a gap. Block 1 starts at column 5, and
    // column 4 before it is the 16 pixels between the blocks.
    setka_->addWidget(ry.podpis, r, 5 * k);
    setka_->addWidget(ry.pole, r, 5 * k + 1);
    setka_->addWidget(ry.edinica, r, 5 * k + 2);
    setka_->addWidget(ry.otmetka, r, 5 * k + 3);
    setka_->setColumnStretch(5 * k + 3, 1);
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

void TFOtchet::PokazatOcenki(const Otchet& o) {
  for (size_t i = 0; i < ryady_.size() && i < o.otvety.size(); ++i) {
    const OtvetOtcheta& a = o.otvety[i];
    // A text that is not a number shows what is wrong with it in place of a mark.
    ryady_[i].otmetka->UstanovitTekst(Q(a.verdikt == Verdikt::neChislo ? a.soobshenie : a.otmetka),
                                      CvetOtmetki(a.verdikt));
  }
}

// Checks against the lab's present values, as Obnovit comes first; an empty laba_ after it means
// no lab is running. The report is assembled without the names and the task text, which the marks
// do not need, so no task file is read.
void TFOtchet::ProveritClick() {
  Obnovit();
  if (laba_.empty()) return;
  const DannyeOtcheta d = Dannye();
  VvodOtcheta v;
  v.otvety = d.otvety;
  const Otchet o = SobratOtchet(*lab_, v);
  PokazatOcenki(o);
  StrokaLab->setText(Q(o.itog));
}

void TFOtchet::PoleIzmeneno(size_t ryad) {
  if (laba_.empty() || ryad >= ryady_.size()) return;
  nesohraneno_ = true;
  // All the fields are written again, not just the edited one, because ZapisatOtvety replaces the
  // lab's whole group.
  ZapisatOtvety(laba_, TekstyPolei());
}

// Called when a report is written or printed, or the answers are discarded. The copy in the
// settings goes as well, or the next start would offer the same answers again.
void TFOtchet::Sohraneno() {
  nesohraneno_ = false;
  if (!laba_.empty()) ZabytOtvety(laba_);
}

// The flag stays set when the user empties every field again, so the fields are looked at as well.
bool TFOtchet::Nesohraneno() const { return nesohraneno_ && Vvedeno(); }

bool TFOtchet::MozhnoZakryt() {
  // About the lab on the screen, whose report can be saved; what was typed for others is kept
  // in the settings and comes back with them.
  Obnovit();
  if (!Nesohraneno()) return true;
  // With the report window hidden the question is shown over the main window.
  QWidget* nad = isVisible() || !parentWidget() ? static_cast<QWidget*>(this) : parentWidget()->window();
  QMessageBox vopros(QMessageBox::Question, QStringLiteral("Отчёт"),
                     QStringLiteral("Введённые ответы не сохранены в отчёте."),
                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, nad);
  vopros.setInformativeText(QStringLiteral("Сохранить отчёт перед выходом?"));
  vopros.setDefaultButton(QMessageBox::Save);
  vopros.setEscapeButton(QMessageBox::Cancel);
  switch (vopros.exec()) {
    case QMessageBox::Save:
      // A cancelled file dialog or a failed write gives false, and then the closing stops.
      return SohranitPdfSDialogom();
    case QMessageBox::Discard:
      Sohraneno();
      return true;
    default:
      return false;
  }
}

// The answers go in the order of the rows and as typed, with empty ones included, since
// PokazatOcenki matches the results by position.
DannyeOtcheta TFOtchet::Dannye() const {
  DannyeOtcheta d;
  d.familiya = FamiliyaED->text().trimmed();
  d.gruppa = GruppaED->text().trimmed();
  for (const Ryad& r : ryady_) d.otvety.push_back(r.pole->text().toStdString());
  d.vremya = QDateTime::currentDateTime();
  d.papki = papki_;
  return d;
}

// Null for a name not in the present list. The pointer holds until Perestroit next deletes the
// rows.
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
  // The remembered folder may have been removed since, so it is checked; the documents folder and
  // then the home folder take its place.
  QString papka = SNastroikami([](QSettings& s) { return s.value(QStringLiteral("otchet/papka")).toString(); });
  if (papka.isEmpty() || !QFileInfo(papka).isDir())
    papka = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (papka.isEmpty() || !QFileInfo(papka).isDir()) papka = QDir::homePath();
  const QString imya = QStringLiteral("%1 %2 вариант %3.%4")
                           .arg(chto, Q(ImyaTemy(lab.st.Tema)))
                           .arg(lab.st.NomWar)
                           .arg(rasshirenie);
  return QDir(papka).filePath(imya);
}

void ZapomnitPapku(const QString& path) {
  SNastroikami([&](QSettings& s) { s.setValue(QStringLiteral("otchet/papka"), QFileInfo(path).absolutePath()); });
}

}  // namespace

void TFOtchet::SohranitPdfClick() { SohranitPdfSDialogom(); }

// True when the file has been written, which is what MozhnoZakryt needs to know; a cancelled
// choice, no running lab or a failure gives false.
bool TFOtchet::SohranitPdfSDialogom() {
  Obnovit();
  if (laba_.empty() || !VybratFail) return false;
  QString imya = VybratFail(QStringLiteral("Сохранить отчёт"), QStringLiteral("PDF (*.pdf)"),
                            PredlozhitImya(*lab_, QStringLiteral("Отчёт"), QStringLiteral("pdf")));
  if (imya.isEmpty()) return false;
  if (QFileInfo(imya).suffix().isEmpty()) imya += QStringLiteral(".pdf");
  ZapomnitPapku(imya);
  return SohranitPdf(imya);
}

void TFOtchet::SohranitRisunokClick() {
  Obnovit();
  if (laba_.empty() || !VybratFail) return;
  QString imya = VybratFail(QStringLiteral("Сохранить рисунок"), QStringLiteral("PNG (*.png);;SVG (*.svg)"),
                            PredlozhitImya(*lab_, QStringLiteral("Рисунок"), QStringLiteral("png")));
  if (imya.isEmpty()) return;
  if (QFileInfo(imya).suffix().isEmpty()) imya += QStringLiteral(".png");
  ZapomnitPapku(imya);
  SohranitRisunok(imya);
}

bool TFOtchet::SohranitPdf(const QString& path) {
  ProveritClick();  // the report carries the marks the window shows
  if (laba_.empty()) return false;
  const QByteArray pdf = OtchetPdf(*lab_, Dannye());
  if (pdf.isEmpty()) {
    Soobshchenie(QStringLiteral("Не удалось построить отчёт для файла «%1».").arg(QDir::toNativeSeparators(path)));
    return false;
  }
  if (!Zapisat(path, pdf)) return false;
  // Comes after the write has succeeded, so after a failure the answers remain in the settings and
  // still count as unsaved.
  Sohraneno();
  return true;
}

bool TFOtchet::SohranitRisunok(const QString& path) {
  Obnovit();
  if (laba_.empty()) return false;
  // The format follows the name's ending, compared in lower case, so "A.SVG" is accepted. Any
  // other ending is refused with a message before anything is drawn.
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
  if (laba_.empty()) return;
  QPrinter printer(QPrinter::HighResolution);
  // The page is set before the dialog opens, so the dialog starts from it and the user's choice
  // there has the last word.
  UstanovitStranicu(printer);
  printer.setDocName(Q(slova::kZagolovok));
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Печать отчёта"));
  if (dialog.exec() != QDialog::Accepted) return;
  // Napechatat reads the lab and checks the answers again, so a change made while the dialog was
  // open is in the report.
  Napechatat(printer);
}

bool TFOtchet::Napechatat(QPagedPaintDevice& printer) {
  ProveritClick();
  if (laba_.empty()) return false;
  // Printing to a file goes through the safe writer like any other file.
  if (auto* p = dynamic_cast<QPrinter*>(&printer); p && !p->outputFileName().isEmpty()) {
    // The page size and margins chosen for the printer are carried over to the PDF, which
    // OtchetPdf builds with a writer of its own.
    const QPageLayout stranica = p->pageLayout();
    const QByteArray pdf = OtchetPdf(*lab_, Dannye(), &stranica);
    if (pdf.isEmpty()) {
      Soobshchenie(QStringLiteral("Не удалось построить отчёт для файла «%1».").arg(p->outputFileName()));
      return false;
    }
    if (!Zapisat(p->outputFileName(), pdf)) return false;
  } else if (!NapechatatOtchet(printer, *lab_, Dannye())) {
    Soobshchenie(QStringLiteral("Не удалось напечатать отчёт: принтер недоступен."));
    return false;
  }
  // A printed report counts as saved: the answers leave the settings, and closing no longer asks
  // about them.
  Sohraneno();
  return true;
}

void TFOtchet::PokazatOshibku(const QString& tekst) {
  // One box at a time, shown without a nested event loop.
  if (!oshibka_) {
    // Made at the first message and used again afterwards; the window is its parent and deletes
    // it. A message that comes while the box is open replaces the text in it.
    oshibka_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("Отчёт"), QString(), QMessageBox::Ok, this);
    oshibka_->setWindowModality(Qt::WindowModal);
  }
  oshibka_->setText(tekst);
  if (!oshibka_->isVisible()) oshibka_->show();
}

#include "UOtchet.moc"
