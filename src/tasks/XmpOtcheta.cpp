// The report's XMP packet: written with the record as JSON, found again by its markers and read back.
#include "tasks/XmpOtcheta.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

using namespace elektr;

namespace {

// Readers compare namespace URIs character for character, so these must stay exactly as they are,
// down to the last slash or hash.
constexpr char kRdf[] = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr char kDc[] = "http://purl.org/dc/elements/1.1/";
constexpr char kXmp[] = "http://ns.adobe.com/xap/1.0/";
constexpr char kImya[] = "zapis";  // the property that holds the record

// The length is passed on, so the view needs no terminating zero; bytes that are not valid UTF-8
// become U+FFFD.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

// A text as XML may hold it: the characters XML cannot carry (control characters, U+FFFE, U+FFFF)
// written as U+FFFD. Only the record's JSON, which escapes them itself, keeps every character.
QString DlyaXml(QString s) {
  for (QChar& c : s)
    if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xfffe || c.unicode() == 0xffff)
      c = QChar::ReplacementCharacter;
  return s;
}

}  // namespace

// The field names here are the ones ZapisIzJson looks up, so the two functions must change
// together. QJsonObject sorts its keys, so the order of these assignments does not show in the
// output.
QByteArray ZapisJson(const ZapisOtcheta& z) {
  QJsonObject o;
  o[QStringLiteral("format")] = static_cast<qint64>(z.format);
  o[QStringLiteral("version")] = Q(z.versiya);
  o[QStringLiteral("theme")] = Q(z.tema);
  o[QStringLiteral("variant")] = static_cast<qint64>(z.variant);
  o[QStringLiteral("task")] = static_cast<qint64>(z.zadanie);
  QJsonArray shagi;
  for (const std::string& s : z.shagi) shagi.append(Q(s));
  o[QStringLiteral("set")] = shagi;
  QJsonArray otvety;
  // An array of pairs keeps the order of the answers and allows a name to occur twice; an object
  // keyed by name would do neither.
  for (const auto& [imya, tekst] : z.otvety)
    otvety.append(QJsonObject{{QStringLiteral("name"), Q(imya)}, {QStringLiteral("text"), Q(tekst)}});
  o[QStringLiteral("answers")] = otvety;
  o[QStringLiteral("student")] = Q(z.familiya);
  o[QStringLiteral("group")] = Q(z.gruppa);
  o[QStringLiteral("date")] = Q(z.vremya);
  // The two noncharacters XML cannot carry, escaped as JSON may escape any character.
  QString t = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
  // Done on the finished JSON, where these characters can stand only inside strings: six ASCII
  // characters replace one, and a JSON parser turns them back into it.
  t.replace(QChar(0xfffe), QStringLiteral("\\ufffe")).replace(QChar(0xffff), QStringLiteral("\\uffff"));
  return t.toUtf8();
}

// Fields are gathered in a local record and handed over at the end, so on false z is untouched and
// prichina holds the reason. On success prichina is left as it was, which lets NaitiZapis pass in
// a variable that already holds an earlier error.
bool ZapisIzJson(QByteArrayView json, ZapisOtcheta& z, std::string& prichina) {
  QJsonParseError e{};
  // fromRawData copies nothing: the caller's bytes must stay alive during the parse.
  const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), json.size()), &e);
  if (e.error != QJsonParseError::NoError || !d.isObject()) {
    prichina = "запись повреждена (JSON)";
    return false;
  }
  const QJsonObject o = d.object();
  // Returns false so that a caller can set the reason and leave in one statement.
  auto net = [&prichina](const char* pole, const char* kak) {
    prichina = std::string("запись повреждена: поле «") + pole + "» " + kak;
    return false;
  };
  auto stroka = [&](const char* pole, std::string& v) {
    const QJsonValue j = o.value(QLatin1String(pole));
    if (!j.isString()) return net(pole, "не текст");
    v = S(j.toString());
    return true;
  };
  // Accepts 3 and 3.0, refuses 2.5, text and an absent field. The bound is 2 to the power 53, up
  // to which a double holds whole numbers without gaps, and it also keeps the cast to int64_t in
  // range.
  auto celoe = [&](const char* pole, int64_t& v) {
    const QJsonValue j = o.value(QLatin1String(pole));
    // Whole numbers exactly as a double holds them.
    const double x = j.toDouble(0.5);
    if (!j.isDouble() || std::trunc(x) != x || std::fabs(x) > 9007199254740992.0) return net(pole, "не целое число");
    v = static_cast<int64_t>(x);
    return true;
  };
  ZapisOtcheta r;
  // Read first, because the format decides whether the other fields are looked at.
  if (!celoe("format", r.format)) return false;
  // A later layout may name its fields otherwise: its number is all that is read of it.
  if (r.format != kFormatZapisi) {
    // The remaining fields keep their defaults, so a caller that gets true must still look at the
    // format before using them.
    z = r;
    return true;
  }
  // The chain stops at the first bad field, whose name then stands in the reason.
  if (!stroka("version", r.versiya) || !stroka("theme", r.tema) || !celoe("variant", r.variant) ||
      !celoe("task", r.zadanie) || !stroka("student", r.familiya) || !stroka("group", r.gruppa) ||
      !stroka("date", r.vremya))
    return false;
  const QJsonValue shagi = o.value(QLatin1String("set"));
  if (!shagi.isArray()) return net("set", "не список");
  for (const QJsonValue s : shagi.toArray()) {
    if (!s.isString()) return net("set", "не список текстов");
    r.shagi.push_back(S(s.toString()));
  }
  const QJsonValue otvety = o.value(QLatin1String("answers"));
  if (!otvety.isArray()) return net("answers", "не список");
  for (const QJsonValue a : otvety.toArray()) {
    // toObject of something that is not an object gives an empty object, so a bare number in the
    // list ends up refused by the isString test below.
    const QJsonValue imya = a.toObject().value(QLatin1String("name")), tekst = a.toObject().value(QLatin1String("text"));
    if (!imya.isString() || !tekst.isString()) return net("answers", "не список пар name, text");
    r.otvety.emplace_back(S(imya.toString()), S(tekst.toString()));
  }
  z = std::move(r);
  return true;
}

// Builds the packet that NaitiZapis later finds by its bytes: the opening instruction, one
// description with the usual properties and the record, the closing instruction. The order of the
// start and end calls is the nesting of the XML.
QByteArray XmpOtcheta(const ZapisOtcheta& z, const Otchet& o) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  // NaitiZapis searches for this instruction's beginning byte for byte, so its name and first
  // attribute must not change on one side alone.
  w.writeProcessingInstruction(QStringLiteral("xpacket"),
                               QStringLiteral("begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\""));
  // Prefixes registered before the first start element are declared on that element, the root, and
  // hold for everything inside it.
  w.writeNamespace(QLatin1String("adobe:ns:meta/"), QStringLiteral("x"));
  w.writeNamespace(QLatin1String(kRdf), QStringLiteral("rdf"));
  w.writeNamespace(QLatin1String(kDc), QStringLiteral("dc"));
  w.writeNamespace(QLatin1String(kXmp), QStringLiteral("xmp"));
  // This puts the namespace into the packet word for word, and by it NaitiZapis tells its own
  // packets from others.
  w.writeNamespace(QLatin1String(kXmpProstranstvo), QStringLiteral("elektr"));
  w.writeStartElement(QLatin1String("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
  w.writeStartElement(QLatin1String(kRdf), QStringLiteral("RDF"));
  w.writeStartElement(QLatin1String(kRdf), QStringLiteral("Description"));
  w.writeAttribute(QLatin1String(kRdf), QStringLiteral("about"), QString());

  // The title is a list of language alternatives with a single default entry.
  w.writeStartElement(QLatin1String(kDc), QStringLiteral("title"));
  w.writeStartElement(QLatin1String(kRdf), QStringLiteral("Alt"));
  w.writeStartElement(QLatin1String(kRdf), QStringLiteral("li"));
  w.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
  w.writeCharacters(DlyaXml(Q(slova::kZagolovok) + QStringLiteral(": ") + Q(o.tema)));
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndElement();
  if (!o.familiya.empty()) {
    w.writeStartElement(QLatin1String(kDc), QStringLiteral("creator"));
    w.writeStartElement(QLatin1String(kRdf), QStringLiteral("Seq"));
    w.writeTextElement(QLatin1String(kRdf), QStringLiteral("li"), DlyaXml(Q(o.familiya)));
    w.writeEndElement();
    w.writeEndElement();
  }
  // A date or time out of range, such as month 0, makes t invalid, and the property is then left
  // out.
  const QDateTime t(QDate(o.vremya.god, o.vremya.mesyac, o.vremya.den), QTime(o.vremya.chas, o.vremya.minuta));
  // Local time alone would be written without a zone; converting to a fixed offset adds it, as in
  // 14:30:00+03:00.
  if (t.isValid())
    w.writeTextElement(QLatin1String(kXmp), QStringLiteral("CreateDate"),
                       t.toOffsetFromUtc(t.offsetFromUtc()).toString(Qt::ISODate));
  w.writeTextElement(QLatin1String(kXmp), QStringLiteral("CreatorTool"), QStringLiteral("elektr ") + Q(z.versiya));
  // The JSON bypasses DlyaXml, which would alter the record; the writer escapes its markup
  // characters and the XML reader restores them.
  w.writeTextElement(QLatin1String(kXmpProstranstvo), QLatin1String(kImya), QString::fromUtf8(ZapisJson(z)));
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndElement();
  w.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end=\"r\""));
  return out;
}

namespace {

// The record's text in one packet: none, one, or the reason it cannot be read.
struct VPakete {
  // True when exactly one record was found; json may be filled even when this is false.
  bool est = false;
  QString json;
  std::string prichina;
};

// Walks the whole packet instead of stopping at the first record, so that a second one or broken
// XML further on is noticed.
VPakete ProchitatPaket(QByteArrayView paket) {
  VPakete r;
  QXmlStreamReader x(QByteArray::fromRawData(paket.data(), paket.size()));
  const QLatin1String ns(kXmpProstranstvo), imya(kImya);
  int naideno = 0;
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    // The property as an element, or in the short form as an attribute of its description.
    for (const QXmlStreamAttribute& a : x.attributes())
      if (a.namespaceUri() == ns && a.name() == imya) {
        r.json = a.value().toString();
        ++naideno;
      }
    if (x.namespaceUri() == ns && x.name() == imya) {
      // Reads on to the element's end tag; a child element inside it raises an error, which the
      // check after the loop reports.
      r.json = x.readElementText();
      ++naideno;
    }
  }
  // Tested before the count, so a record read ahead of the broken place is not used.
  if (x.hasError()) {
    r.prichina = "запись повреждена (XML, строка " + std::to_string(x.lineNumber()) + ")";
    return r;
  }
  if (naideno > 1) {
    r.prichina = "запись повреждена: в ней два поля записи";
    return r;
  }
  // With no record found, est stays false and the reason empty: the packet is passed over without
  // an error.
  r.est = naideno == 1;
  return r;
}

}  // namespace

// Checks the file's two ends, collects the records of its packets, then decides. An error in one
// packet does not end the search at once, but it refuses the file even if another packet is good.
NaidennayaZapis NaitiZapis(QByteArrayView fail) {
  NaidennayaZapis r;
  auto otkaz = [&r](std::string s) {
    r.prichina = std::move(s);
    return r;
  };
  if (fail.isEmpty()) return otkaz("пустой файл");
  // A PDF begins with its header and ends with its end mark (readers allow 1024 bytes around either).
  const qsizetype kOkolo = 1024;
  // The min keeps first and last within a file shorter than 1024 bytes.
  if (!fail.first(std::min(fail.size(), kOkolo)).contains("%PDF-")) return otkaz("не PDF-файл");
  if (!fail.last(std::min(fail.size(), kOkolo)).contains("%%EOF")) return otkaz("PDF-файл обрезан: нет его конца");

  const QByteArrayView kNachalo("<?xpacket begin="), kKonec("<?xpacket end=");
  std::vector<ZapisOtcheta> zapisi;
  std::string oshibka;
  for (qsizetype p = 0;;) {
    const qsizetype b = fail.indexOf(kNachalo, p);
    if (b < 0) break;
    const qsizetype e = fail.indexOf(kKonec, b);
    // Stays -1 when either the closing instruction or its own end is absent.
    const qsizetype z = e < 0 ? -1 : fail.indexOf("?>", e);
    // The packet includes the closing two characters: with b = 100 and z = 900 it has 802 bytes,
    // and the search goes on at 902.
    const QByteArrayView paket = z < 0 ? fail.sliced(b) : fail.sliced(b, z + 2 - b);
    p = b + paket.size();
    // Comes before the namespace test, so a packet without an end refuses the file whatever it
    // holds.
    if (z < 0) {
      oshibka = "запись обрезана: у XMP-пакета нет конца";
      break;
    }
    // A plain byte search spares the XML parser the packets of others, for instance those of
    // embedded images.
    if (!paket.contains(QByteArrayView(kXmpProstranstvo))) continue;
    if (paket.size() > kMaxPaketa) {
      oshibka = "запись больше " + std::to_string(kMaxPaketa >> 20) + " МБ";
      continue;
    }
    const VPakete v = ProchitatPaket(paket);
    if (!v.prichina.empty()) oshibka = v.prichina;
    if (!v.est) continue;
    ZapisOtcheta zapis;
    // Kept in a variable because ZapisIzJson takes a view of these bytes.
    const QByteArray json = v.json.toUtf8();
    if (!ZapisIzJson(json, zapis, oshibka)) continue;
    // The seventeenth record ends the search at once, whatever error was noted before.
    if (zapisi.size() >= static_cast<size_t>(kMaxZapisei)) return otkaz("в файле больше " + std::to_string(kMaxZapisei) + " записей");
    zapisi.push_back(std::move(zapis));
  }
  // Checked before the empty list, so that a damaged report is named as damaged and not as a
  // foreign PDF.
  if (!oshibka.empty()) return otkaz(oshibka);
  if (zapisi.empty()) return otkaz("в PDF нет записи лабораторной работы: это не отчёт программы");
  // A file saved again by another program may hold the packet twice; it must say the same.
  for (const ZapisOtcheta& z : zapisi)
    if (!(z == zapisi.front())) return otkaz("в файле две разные записи: он изменён после сохранения");
  r.zapis = std::move(zapisi.front());
  return r;
}
