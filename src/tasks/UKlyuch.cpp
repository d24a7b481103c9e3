// The key's document: a title, a section a task, a table a variant; painted as the report's pages are.
#include "tasks/UKlyuch.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>
#include <memory>
#include <vector>

#include "tasks/PechatStranic.h"

using namespace elektr;

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString Html(std::string_view s) { return Q(s).toHtmlEscaped(); }

// The starting values of both panels in one line: "R1 = 10 Ом, R3 = 20 Ом; E = 100 В, R2 = 60 Ом".
QString NachalnyeHtml(const RazdelKlyucha& r) {
  QStringList paneli;
  for (const PanelOtcheta& p : r.paneli) {
    QStringList stroki;
    for (const Kuski& k : p.stroki) stroki << KuskiHtml(k);
    if (!stroki.isEmpty()) paneli << stroki.join(QStringLiteral(", "));
  }
  return paneli.join(QStringLiteral("; "));
}

QString RazdelHtml(const RazdelKlyucha& r) {
  // A long list in two halves side by side, as the report has it.
  const size_t n = r.otvety.size();
  const size_t polovin = n > 8 ? 2 : 1, ryadov = (n + polovin - 1) / polovin;
  QString shapka = QStringLiteral("%1 %2").arg(Html(slova::kVariant)).arg(r.variant);
  if (!r.rezhim.empty()) shapka += QStringLiteral(" · ") + Html(r.rezhim);
  if (!r.dano.empty()) shapka += QStringLiteral(" · %1 %2").arg(Html(slova::kDano), Html(r.dano));
  // Widths in per cent of a half (or of the whole, halved when there is one list).
  const int k = polovin == 2 ? 1 : 2;
  const QString stolbcy = QStringLiteral(
                              "<th width=%5% align=left>%1</th><th width=%6% align=right>%2</th>"
                              "<th width=%7% align=left>%3</th><th width=%8% align=left>%4</th>")
                              .arg(Html(slova::kVelichina), Html(slova::kOtvet), Html(slova::kEdinica), Html(slova::kDopusk))
                              .arg(11 * k)
                              .arg(13 * k)
                              .arg(7 * k)
                              .arg(19 * k);
  QString h = QStringLiteral(
                  "<table width=100% border=1 cellspacing=0 cellpadding=3 style=\"border-collapse:collapse; "
                  "margin-top:8px\"><thead><tr><th colspan=%1 align=left bgcolor=#e8e8e8>%2</th></tr><tr>%3</tr></thead>")
                  .arg(4 * polovin)
                  .arg(shapka, polovin == 2 ? stolbcy + stolbcy : stolbcy);
  h += QStringLiteral("<tr><td colspan=%1><i>%2:</i> %3</td></tr>")
           .arg(4 * polovin)
           .arg(Html(slova::kNachalnye), NachalnyeHtml(r));
  for (size_t i = 0; i < ryadov; ++i) {
    h += QStringLiteral("<tr>");
    for (size_t j = i; j < n; j += ryadov) {
      const OtvetKlyucha& a = r.otvety[j];
      h += QStringLiteral("<td>%1</td><td align=right>%2</td><td>%3</td><td style=\"white-space:nowrap\">%4</td>")
               .arg(PodpisHtml(a.podpisOsn, a.podpisIndeks), Html(a.tekst), Html(a.edinica), Html(a.tekstDopuska));
    }
    if (polovin == 2 && i + ryadov >= n) h += QStringLiteral("<td></td><td></td><td></td><td></td>");
    h += QStringLiteral("</tr>");
  }
  return h + QStringLiteral("</table>");
}

// The key's title, its theme and what its numbers mean.
QString Zagolovok(const Klyuch& k) {
  return QStringLiteral(
             "<p align=center style=\"font-size:16pt; font-weight:bold\">%1</p>"
             "<p align=center style=\"font-size:13pt; font-weight:bold\">%2</p><p>%3</p>")
      .arg(Html(slova::kKlyuch), Html(k.tema), Html(slova::kPoyasnenie));
}

QString Kolontitul(const Klyuch& k) { return QStringLiteral("%1 · %2").arg(Q(slova::kKlyuch), Q(k.tema)); }

}  // namespace

QStringList KlyuchHtml(const Klyuch& k) {
  QStringList teksty;
  int32_t zadanie = 0;
  for (const RazdelKlyucha& r : k.razdely) {
    // Each task a text of its own, printed from a new page, so that its key can be handed out alone.
    if (r.zadanie != zadanie) {
      zadanie = r.zadanie;
      const QString zagolovok = teksty.isEmpty() ? Zagolovok(k) : QString();
      teksty << zagolovok + QStringLiteral("<h2 style=\"font-size:13pt\">%1 %2</h2>").arg(Html(slova::kZadanie)).arg(r.zadanie);
    }
    teksty.back() += RazdelHtml(r);
  }
  return teksty;
}

bool NapechatatKlyuch(QPagedPaintDevice& device, const Klyuch& k) {
  QPainter p;
  if (!p.begin(&device)) return false;
  std::vector<std::unique_ptr<QTextDocument>> dokumenty;
  std::vector<QTextDocument*> stranicy;
  for (const QString& html : KlyuchHtml(k)) {
    auto d = std::make_unique<QTextDocument>();
    d->documentLayout()->setPaintDevice(&device);
    d->setDefaultFont(ShriftPechati(9));
    d->setDocumentMargin(0);
    d->setTextWidth(device.width());
    d->setHtml(html);
    d->setPageSize(QSizeF(device.width(), VisotaTeksta(device, true)));
    stranicy.push_back(d.get());
    dokumenty.push_back(std::move(d));
  }
  if (!NapechatatStranicy(device, p, stranicy, Kolontitul(k))) return false;
  return p.end();
}

QByteArray KlyuchPdf(const Klyuch& k) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  if (!buf.open(QIODevice::WriteOnly)) return {};
  {
    QPdfWriter pdf(&buf);
    UstanovitStranicu(pdf);
    pdf.setResolution(600);
    pdf.setTitle(Kolontitul(k));
    pdf.setCreator(QStringLiteral("elektr"));
    if (!NapechatatKlyuch(pdf, k)) return {};
  }
  return bytes;
}
