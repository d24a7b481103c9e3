// Theory pages: decoding by the byte-order mark, and one pass over the tags that counts what Qt's
// layout is slow on.
#include "tasks/StranicaTeorii.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <climits>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace {

bool Bukva(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool BukvaIliCifra(QChar c) { return Bukva(c) || (c >= u'0' && c <= u'9'); }
bool Probel(char32_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || (c >= 0x2000 && c <= 0x200B) ||
         c == 0x3000 || c == 0x1680 || c == 0x205F;
}

bool Odno(QStringView imya, std::span<const std::string_view> spisok) {
  for (const std::string_view s : spisok)
    if (imya.compare(QLatin1StringView(s.data(), static_cast<qsizetype>(s.size())), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}
bool Odno(QStringView imya, std::initializer_list<std::string_view> spisok) {
  return Odno(imya, std::span<const std::string_view>(spisok.begin(), spisok.size()));
}

// An element that HTML ends when one of `chto` starts inside it, unless one of `doKuda` stands
// between them: an item at the next item, a cell at the next cell or row, a paragraph at the next
// block.
struct Pravilo {
  std::span<const std::string_view> chto, doKuda, zakryvaet;
};
constexpr std::string_view kLi[] = {"li"}, kSpisok[] = {"ul", "ol"}, kDtDd[] = {"dt", "dd"}, kDl[] = {"dl"},
                           kTr[] = {"tr"}, kTable[] = {"table"}, kTdTh[] = {"td", "th"}, kTrTable[] = {"tr", "table"},
                           kChasti[] = {"thead", "tbody", "tfoot"}, kP[] = {"p"};
constexpr std::string_view kBlokiP[] = {"p",  "div", "ul", "ol", "dl",  "table",      "h1", "h2",    "h3",
                                        "h4", "h5",  "h6", "pre", "blockquote", "hr", "center", "address"};
constexpr std::string_view kVmestilishcha[] = {"td", "th", "li", "dd", "dt", "div", "blockquote", "body", "table", "center"};
constexpr Pravilo kPravila[] = {
    {kLi, kSpisok, kLi},         {kDtDd, kDl, kDtDd},       {kTr, kTable, kTr},
    {kTdTh, kTrTable, kTdTh},    {kChasti, kTable, kChasti}, {kBlokiP, kVmestilishcha, kP},
};

// Elements with no content and no end tag.
bool Pustoi(QStringView imya) {
  return Odno(imya, {"br", "hr", "img", "meta", "link", "input", "area", "base", "col", "param", "source", "wbr",
                     "embed", "track", "basefont", "frame", "isindex"});
}
// Elements that start a block of their own: a new line, a paragraph to lay out.
bool Blok(QStringView imya) {
  return Odno(imya, {"p", "div", "li", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "blockquote", "dt", "dd", "hr",
                     "br", "center", "address", "caption"});
}
// Elements that end a word, as a block does, without being counted as one.
bool Razryv(QStringView imya) {
  return Blok(imya) || Odno(imya, {"ul", "ol", "dl", "table", "tr", "td", "th", "thead", "tbody", "tfoot", "body",
                                   "html", "img"});
}
// Elements that start a new paragraph of Qt's layout (a line break or a picture does not).
bool Abzac(QStringView imya) { return Razryv(imya) && !Odno(imya, {"br", "img"}); }
// Elements whose content is raw text up to their end tag.
bool Syroi(QStringView imya) { return Odno(imya, {"style", "script", "textarea", "title"}); }

class Skaner {
 public:
  Skaner(QStringView t, const PredelyStranicy& p) : t_(t), p_(p) {}

  OcenkaStranicy Run() {
    while (i_ < t_.size() && r_.oshibka.isEmpty()) {
      if (t_[i_] == u'<' && i_ + 1 < t_.size()) {
        const QChar c = t_[i_ + 1];
        if (c == u'!' || c == u'?') {
          Kommentarii();
          continue;
        }
        if (Bukva(c) || (c == u'/' && i_ + 2 < t_.size() && Bukva(t_[i_ + 2]))) {
          Teg();
          continue;
        }
      }
      Znak();
    }
    while (!tablicy_.empty() && r_.oshibka.isEmpty()) ZakrytTablicu();
    r_.pravil = pravil_;
    if (r_.oshibka.isEmpty() && static_cast<qint64>(pravil_) * r_.elementov > p_.pravilNaElementy)
      r_.oshibka = QStringLiteral("слишком много правил стиля для такой страницы (%1 правил на %2 элементов, "
                                  "произведение можно не больше %3)")
                       .arg(pravil_)
                       .arg(r_.elementov)
                       .arg(p_.pravilNaElementy);
    return r_;
  }

 private:
  struct Element {
    QStringView imya;
    int punktov = 0;  // list items, for ul and ol
  };
  struct Tablica {
    int strok = 0, stolbcov = 0, vStroke = 0;
    qint64 ves = 0;  // of the text inside, inner tables weighed
  };

  void Oshibka(const QString& s) {
    if (r_.oshibka.isEmpty()) r_.oshibka = s;
  }

  void Kommentarii() {
    if (t_.sliced(i_).startsWith(u"<!--")) {
      const qsizetype e = t_.indexOf(u"-->", i_ + 4);
      i_ = e < 0 ? t_.size() : e + 3;
      return;
    }
    const qsizetype e = t_.indexOf(u'>', i_);
    i_ = e < 0 ? t_.size() : e + 1;
  }

  // A tag from its "<" past its ">", quoted attribute values kept whole.
  void Teg() {
    const bool konec = t_[i_ + 1] == u'/';
    qsizetype j = i_ + (konec ? 2 : 1);
    const qsizetype n0 = j;
    while (j < t_.size() && BukvaIliCifra(t_[j])) ++j;
    const QStringView imya = t_.sliced(n0, j - n0);
    int span = 1;
    while (j < t_.size() && t_[j] != u'>') {
      if (t_[j] == u'"' || t_[j] == u'\'') {
        const qsizetype e = t_.indexOf(t_[j], j + 1);
        j = e < 0 ? t_.size() : e + 1;
        continue;
      }
      if (Bukva(t_[j])) {
        const qsizetype a0 = j;
        while (j < t_.size() && (BukvaIliCifra(t_[j]) || t_[j] == u'-')) ++j;
        const QStringView atr = t_.sliced(a0, j - a0);
        while (j < t_.size() && t_[j].isSpace()) ++j;
        if (j < t_.size() && t_[j] == u'=') {
          ++j;
          while (j < t_.size() && t_[j].isSpace()) ++j;
          qsizetype v0 = j, v1 = 0;
          if (j < t_.size() && (t_[j] == u'"' || t_[j] == u'\'')) {
            const qsizetype e = t_.indexOf(t_[j], j + 1);
            v0 = j + 1;
            v1 = e < 0 ? t_.size() : e;
            j = e < 0 ? t_.size() : e + 1;
          } else {
            while (j < t_.size() && !t_[j].isSpace() && t_[j] != u'>') ++j;
            v1 = j;
          }
          if (Odno(atr, {"colspan", "rowspan"})) span = std::max(span, Chislo(t_.sliced(v0, v1 - v0)));
        }
        continue;
      }
      ++j;
    }
    i_ = std::min(j + 1, t_.size());
    if (konec) {
      Konec(imya);
      return;
    }
    Nachalo(imya, span);
    if (Syroi(imya) && r_.oshibka.isEmpty()) SyroiTekst(imya);
  }

  // A number of digits, saturated.
  static int Chislo(QStringView v) {
    v = v.trimmed();
    long long n = 0;
    for (const QChar c : v) {
      if (c < u'0' || c > u'9') break;
      n = std::min<long long>(n * 10 + (c.unicode() - u'0'), INT_MAX);
    }
    return static_cast<int>(n);
  }

  void Nachalo(QStringView imya, int span) {
    if (++r_.elementov > p_.elementov) return Oshibka(QStringLiteral("в странице больше %1 тегов").arg(p_.elementov));
    if (Razryv(imya)) slovo_ = 0;
    if (Abzac(imya)) {
      vAbzace_ = bukvVAbzace_ = 0;
    } else if (++vAbzace_ > p_.tegovVAbzace) {
      return Oshibka(QStringLiteral("в одном абзаце больше %1 тегов").arg(p_.tegovVAbzace));
    }
    ZakrytPodrazumevaemye(imya);
    if (Odno(imya, {"img"}) && ++risunkov_ > p_.risunkov)
      return Oshibka(QStringLiteral("в странице больше %1 рисунков").arg(p_.risunkov));
    if (Odno(imya, {"img"})) ++r_.vidimyh;
    if (Odno(imya, {"li"})) {
      int& punktov = Spisok();
      if (++punktov > p_.punktovSpiska)
        return Oshibka(QStringLiteral("в списке больше %1 пунктов").arg(p_.punktovSpiska));
    }
    if (span > p_.stolbcov)
      return Oshibka(QStringLiteral("ячейка таблицы занимает больше %1 столбцов или строк").arg(p_.stolbcov));
    if (!tablicy_.empty()) {
      Tablica& t = tablicy_.back();
      if (Odno(imya, {"tr"})) {
        ZakonchitStroku(t);
        ++t.strok;
      } else if (Odno(imya, {"td", "th"})) {
        t.strok = std::max(t.strok, 1);
        t.vStroke += span;
        if (t.vStroke > p_.stolbcov)
          return Oshibka(QStringLiteral("в таблице больше %1 столбцов").arg(p_.stolbcov));
      }
    }
    // A list item costs Qt about twice a paragraph.
    if (Blok(imya)) Bloki(Odno(imya, {"li"}) ? 2 : 1);
    if (Pustoi(imya)) return;
    stek_.push_back({imya});
    if (stek_.size() > static_cast<size_t>(p_.vlozhennost))
      return Oshibka(QStringLiteral("элементы вложены слишком глубоко (больше %1 открытых сразу)").arg(p_.vlozhennost));
    if (Odno(imya, {"ul", "ol"}) && ++spiskov_ > p_.vlozhennostSpiskov)
      return Oshibka(QStringLiteral("списки вложены слишком глубоко (больше %1 уровней)").arg(p_.vlozhennostSpiskov));
    if (Odno(imya, {"table"})) {
      tablicy_.push_back({});
      r_.glubinaTablic = std::max(r_.glubinaTablic, static_cast<int>(tablicy_.size()));
      if (static_cast<int>(tablicy_.size()) > p_.glubinaTablic)
        return Oshibka(QStringLiteral("таблицы вложены слишком глубоко (%1 уровней, можно не больше %2)")
                           .arg(tablicy_.size())
                           .arg(p_.glubinaTablic));
    }
    if (Odno(imya, {"pre"})) ++pre_;
  }

  void Konec(QStringView imya) {
    if (Razryv(imya)) slovo_ = 0;
    if (Abzac(imya)) vAbzace_ = bukvVAbzace_ = 0;
    for (size_t k = stek_.size(); k-- > 0;)
      if (stek_[k].imya.compare(imya, Qt::CaseInsensitive) == 0) {
        SnyatDo(k);
        return;
      }
  }

  // HTML ends some elements without their end tag: an item at the next item, a cell at the next
  // cell or row, a paragraph at the next block.
  void ZakrytPodrazumevaemye(QStringView imya) {
    for (const Pravilo& pr : kPravila) {
      if (!Odno(imya, pr.chto)) continue;
      for (size_t k = stek_.size(); k-- > 0;) {
        if (Odno(stek_[k].imya, pr.zakryvaet)) {
          SnyatDo(k);
          break;
        }
        if (Odno(stek_[k].imya, pr.doKuda)) break;
      }
    }
  }

  // Takes the elements from the top down to the k-th off the stack.
  void SnyatDo(size_t k) {
    while (stek_.size() > k && r_.oshibka.isEmpty()) {
      const QStringView imya = stek_.back().imya;
      if (Odno(imya, {"ul", "ol"})) --spiskov_;
      if (Odno(imya, {"pre"})) --pre_;
      if (Odno(imya, {"table"}) && !tablicy_.empty()) ZakrytTablicu();
      stek_.pop_back();
    }
  }

  // The count of the innermost list's items; outside any list, of the page's loose ones.
  int& Spisok() {
    for (size_t k = stek_.size(); k-- > 0;)
      if (Odno(stek_[k].imya, {"ul", "ol"})) return stek_[k].punktov;
    return vneSpiska_;
  }

  void ZakonchitStroku(Tablica& t) {
    t.stolbcov = std::max(t.stolbcov, t.vStroke);
    t.vStroke = 0;
  }

  // Qt makes every row as wide as the widest: rows times columns cells, each inside one more table
  // and costing some three paragraphs, more in a table wider than 8 columns.
  void ZakrytTablicu() {
    Tablica& t = tablicy_.back();
    ZakonchitStroku(t);
    const qint64 yacheek = static_cast<qint64>(std::max(t.strok, 1)) * std::max(t.stolbcov, 1);
    const int shire = std::max(1, t.stolbcov / 8);  // how much more a table wider than 8 columns costs
    Bloki(3 * yacheek * shire);
    const qint64 ves = std::min<qint64>(t.ves, LLONG_MAX / 1024) * 8 * shire;
    tablicy_.pop_back();
    if (tablicy_.empty()) {
      DobavitTekst(ves);
    } else {
      tablicy_.back().ves = std::min<qint64>(tablicy_.back().ves + ves, LLONG_MAX / 1024);
    }
  }

  void DobavitTekst(qint64 ves) {
    vesTeksta_ += ves;
    if (vesTeksta_ > p_.vesTeksta) MnogoTeksta();
  }

  void MnogoTeksta() {
    Oshibka(QStringLiteral("в странице больше %1 знаков (знак в таблице считается за 8, в таблице шире 8 столбцов "
                           "за столько больше, во вложенной таблице ещё во столько же раз)")
                .arg(p_.vesTeksta));
  }

  // Blocks inside the tables open now: each level of tables doubles what Qt's layout does.
  void Bloki(qint64 n) {
    const int uroven = static_cast<int>(tablicy_.size());
    bloki_ += uroven >= 40 ? LLONG_MAX / 4 : n << uroven;
    if (bloki_ > p_.blokov)
      Oshibka(QStringLiteral("в странице слишком много абзацев, строк и ячеек таблиц (можно %1 абзацев; пункт "
                             "списка считается за два, ячейка таблицы за три, в таблице шире 8 столбцов за столько "
                             "больше, а внутри каждой таблицы всё считается вдвое)")
                  .arg(p_.blokov));
  }

  // The text of a style, script, text area or title, to its end tag; style rules counted.
  void SyroiTekst(QStringView imya) {
    const QString konec = QStringLiteral("</") + imya.toString();
    const qsizetype e = t_.indexOf(konec, i_, Qt::CaseInsensitive);
    const QStringView tekst = t_.sliced(i_, (e < 0 ? t_.size() : e) - i_);
    if (Odno(imya, {"style"})) pravil_ += static_cast<int>(tekst.count(u'{'));
    i_ = e < 0 ? t_.size() : e;
  }

  // One character of text (a character reference counted as one).
  void Znak() {
    char32_t c = t_[i_].unicode();
    qsizetype dlina = 1;
    if (t_[i_].isHighSurrogate() && i_ + 1 < t_.size() && t_[i_ + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(t_[i_], t_[i_ + 1]);
      dlina = 2;
    } else if (c == u'&') {
      qsizetype j = i_ + 1;
      while (j < t_.size() && j - i_ < 32 && (BukvaIliCifra(t_[j]) || t_[j] == u'#')) ++j;
      if (j < t_.size() && t_[j] == u';') dlina = j + 1 - i_;
    }
    i_ += dlina;
    if (++bukvVAbzace_ > p_.znakovVAbzace)
      return Oshibka(QStringLiteral("абзац длиннее %1 знаков").arg(p_.znakovVAbzace));
    if (tablicy_.empty()) {
      DobavitTekst(1);
    } else {
      // Weighed when its table closes, with its width; until then at least 8 for each table.
      Tablica& t = tablicy_.back();
      ++t.ves;
      const size_t uroven = tablicy_.size();
      if (uroven >= 20 || vesTeksta_ + (t.ves << (3 * uroven)) > p_.vesTeksta) return MnogoTeksta();
    }
    if (Probel(c)) {
      slovo_ = 0;
      znakov_ = 0;
      if (c == u'\n' && pre_ > 0) {
        bukvVAbzace_ = 0;
        Bloki(1);
      }
      return;
    }
    ++r_.vidimyh;
    const QChar::Category kat = QChar::category(c);
    if (kat == QChar::Mark_NonSpacing || kat == QChar::Mark_SpacingCombining || kat == QChar::Mark_Enclosing) {
      if (++znakov_ > p_.znakovNaBukvu)
        return Oshibka(QStringLiteral("на одной букве больше %1 надстрочных знаков").arg(p_.znakovNaBukvu));
      if (++vsegoZnakov_ > p_.znakov)
        return Oshibka(QStringLiteral("в странице больше %1 надстрочных знаков").arg(p_.znakov));
    } else {
      znakov_ = 0;
    }
    if (++slovo_ > p_.dlinaSlova) {
      const qsizetype nachalo = std::max<qsizetype>(0, i_ - 20 * dlina);
      Oshibka(QStringLiteral("слово длиннее %1 знаков (…%2)").arg(p_.dlinaSlova).arg(t_.sliced(nachalo, i_ - nachalo)));
    }
  }

  QStringView t_;
  const PredelyStranicy& p_;
  OcenkaStranicy r_;
  qsizetype i_ = 0;
  std::vector<Element> stek_;
  std::vector<Tablica> tablicy_;
  int spiskov_ = 0, pre_ = 0, vneSpiska_ = 0, risunkov_ = 0, pravil_ = 0;
  int slovo_ = 0, znakov_ = 0, vsegoZnakov_ = 0, vAbzace_ = 0, bukvVAbzace_ = 0;
  qint64 bloki_ = 0, vesTeksta_ = 0;
};

}  // namespace

OcenkaStranicy OcenitStranicu(QStringView html, const PredelyStranicy& predely) {
  return Skaner(html, predely).Run();
}

int GlubinaTablic(QStringView html) {
  PredelyStranicy bez;
  bez.elementov = bez.tegovVAbzace = bez.znakovVAbzace = bez.vlozhennost = bez.vlozhennostSpiskov = bez.punktovSpiska = bez.blokov = bez.dlinaSlova =
      bez.znakovNaBukvu = bez.znakov = bez.glubinaTablic = bez.stolbcov = bez.risunkov = INT_MAX;
  bez.pravilNaElementy = bez.vesTeksta = LLONG_MAX;
  return OcenitStranicu(html, bez).glubinaTablic;
}

Stranica ProchitatStranicu(QByteArrayView bytes, const PredelyStranicy& predely) {
  Stranica s;
  // A byte-order mark, or a first "<" written in two or four bytes, tells UTF-16 and UTF-32.
  const QStringConverter::Encoding kodirovka =
      QStringConverter::encodingForData(bytes, u'<').value_or(QStringConverter::Utf8);
  if (kodirovka == QStringConverter::Utf8 && bytes.contains('\0')) {
    s.oshibka = QStringLiteral("это не текст: в файле есть нулевые байты (текст в UTF-16 нужен с меткой порядка байтов)");
    return s;
  }
  QStringDecoder dekoder(kodirovka);
  s.html = dekoder.decode(bytes);
  if (s.html.startsWith(QChar(0xFEFF))) s.html.remove(0, 1);
  if (s.html.trimmed().isEmpty()) {
    s.oshibka = QStringLiteral("файл пуст");
    return s;
  }
  const OcenkaStranicy o = OcenitStranicu(s.html, predely);
  s.elementov = o.elementov;
  s.pravil = o.pravil;
  s.oshibka = o.oshibka;
  if (s.oshibka.isEmpty() && o.vidimyh == 0) s.oshibka = QStringLiteral("в файле нет ни текста, ни рисунков");
  return s;
}
