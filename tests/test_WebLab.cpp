// The web page's lab: the address read as the headless options, its refusals, and what the page paints.
#include <gtest/gtest.h>

#include <string>

#include "bind/Adres.h"
#include "bind/WebLab.h"
#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "report/Klyuch.h"

namespace {

using namespace elektr;

// The "oshibka" of PrimenitAdres's answer (the messages hold no quotes or escapes).
std::string Pole(const std::string& json, const std::string& imya) {
  // A missing field gives "?", so it cannot pass for an empty one, which stands for no error.
  const std::string klyuch = "\"" + imya + "\": \"";
  const size_t a = json.find(klyuch);
  if (a == std::string::npos) return "?";
  const size_t b = json.find('"', a + klyuch.size());
  return json.substr(a + klyuch.size(), b - a - klyuch.size());
}

TEST(WebLab, AnAddressIsRefusedInTheWordsOfTheOptions) {
  // The address uses bare names, but the answers name the options with their dashes, as on the
  // command line.
  struct Case {
    const char* adres;
    const char* oshibka;
  } const cases[] = {
      {"colour=red", "unknown option --colour"},
      {"theme=PARA&variant=3&theme=POSL", "--theme is given more than once"},
      {"theme=PARA&variant", "--variant needs a value: --variant N"},
      {"variant=3", "--theme CODE is needed (POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo), or --title"},
      {"theme=PARAX&variant=3", "unknown theme code: PARAX"},
      {"theme=PARA", "--variant N (1..10) is needed"},
      {"theme=PARA&variant=11", "variant must be 1..10: 11"},
      {"theme=PARA&variant=3&task=3", "task of PARA must be 1..2: 3"},
      {"theme=PARA&variant=3&set=UpD4=1", "--set needs UpD1=P, UpD2=P or UpD3=P with a whole number P: UpD4=1"},
      {"theme=PARA&variant=3&set=UpD1=1.5", "--set needs UpD1=P, UpD2=P or UpD3=P with a whole number P: UpD1=1.5"},
      {"theme=ZWEZNn&variant=3&set=UpD3=100", "UpD3 is not shown in this theme"},
      {"theme=PARA&variant=3&masht=-1", "--masht needs a positive number: -1"},
      {"theme=PARA&variant=3&xperem=a", "--xperem needs a whole number: a"},
      {"theme=PARA&variant=3&view=side", "--view must be lin, fazu, fazi or all: side"},
      {"theme=PARA&variant=3&given=I9=1", "--given: no quantity I9 in this lab (I1 I2 I3 I4 I5 I6 I g bC bL b y P QC QL Q S cos)"},
      {"theme=PARA&variant=3&given=I1=1&given=I1=2", "--given I1 is given more than once"},
      {"theme=PARA&variant=3&given=I1=abc", "--given I1: not a number: abc"},
      {"theme=PARA&variant=3&given=I1", "--given needs NAME=VALUE: I1"},
      {"theme=PARA&variant=%3", "malformed %-escape in the address: variant=%3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adres);
    WebLab l;
    // The title picture is recorded before the address is applied, to be compared after the
    // refusal.
    const std::string titul = l.Zapis();
    const std::string otvet = l.PrimenitAdres(c.adres);
    EXPECT_EQ(Pole(otvet, "oshibka"), c.oshibka);
    // Nothing of the refused lab is left: the title screen as it was.
    EXPECT_TRUE(l.lab().Zastavka);
    EXPECT_EQ(l.Zapis(), titul);
  }
}

TEST(WebLab, AnAddressRunsTheLabAsTheOptionsDo) {
  WebLab l;
  // The leading # is dropped and %3D is decoded, so the set option reads UpD2=150. A scale that is
  // too large is not refused but held at 512 with a warning, and the given value keeps its comma.
  const std::string otvet = l.PrimenitAdres("#theme=PARA&variant=3&task=2&set=UpD2%3D150&view=fazu&masht=1e10&given=I1=0,5");
  EXPECT_EQ(Pole(otvet, "oshibka"), "");
  EXPECT_EQ(Pole(otvet, "preduprezhdenie"), "--masht 1e10 is outside 1.52588e-05..512; using 512");
  EXPECT_NE(otvet.find("\"zadanie\": true"), std::string::npos);
  EXPECT_NE(otvet.find("\"0,5\""), std::string::npos);

  // The same roads in the desktop's order.
  Lab lab;
  RecordingCanvas c;
  RisTitul(lab, c);
  lab.Zastavka = false;
  lab.view.PuskBtn.visible = false;
  lab.st.NomWar = 3;
  VyborTemy(lab, KodTemy::PARA);
  ZakrytieWar(lab, 3);
  PuskLab(lab, c);
  ZadMMPosleDialoga(lab, c, true, 2);
  UstanovitStroku(lab, c, 2, 150);
  // The scale is set straight to 512, the value named in the warning. It comes before the view
  // command, so that the picture compared below is drawn with it.
  lab.kadr.Masht = 512;
  WidKomanda(lab, c, true, false);
  EXPECT_EQ(l.Zapis(), c.PictureText());
  EXPECT_EQ(l.lab().view.UpD2.position, 150);
  EXPECT_EQ(l.lab().kadr.Masht, 512);
}

TEST(WebLab, TheRecordKeepsOnlyThePictureShown) {
  WebLab l;
  l.PrimenitAdres("theme=POSL&variant=1");
  // Steps up and down alternate, so the row stays near its start and each of them redraws the
  // picture.
  for (int i = 0; i < 50; ++i) l.ShagStroki(1, i % 2 == 0);
  const std::string z = l.Zapis();
  EXPECT_EQ(z.rfind("fill 0 40 1100 700\n", 0), 0u);
  // The search starts at 1 to pass the fill at the very beginning; a second one would mean that an
  // older picture was kept.
  EXPECT_EQ(z.find("fill 0 40 1100 700", 1), std::string::npos);
}

TEST(WebLab, AStepAtItsEndDrawsNothing) {
  WebLab l;
  l.PrimenitAdres("theme=POSL&variant=1&set=UpD1=1000");
  // The operations so far are dropped, so whatever is found below was drawn by the steps alone.
  l.ZabytOperacii();
  EXPECT_FALSE(l.ShagStroki(1, true));
  EXPECT_TRUE(l.Operacii().empty());
  EXPECT_TRUE(l.ShagStroki(1, false));
  EXPECT_FALSE(l.Operacii().empty());
  // There is no fourth row to step.
  EXPECT_FALSE(l.ShagStroki(4, false));
}

TEST(WebLab, TheoryPicturesOnlyForALabThatExists) {
  // A simple measure replaces real fonts: four characters at 12 points are 48 wide and 12 + 4 = 16
  // high.
  const RazmerTeksta razmer = [](int punkty, std::string_view t, int32_t& w, int32_t& h) {
    w = static_cast<int32_t>(t.size()) * punkty;
    h = punkty + punkty / 3;
  };
  for (const char* put : {"PARA/1/1", "ZWEZNo/10/6"}) {
    WebLab l;
    l.ZabytOperacii();
    const Pryamougolnik r = l.RisunokTeorii(put, razmer);
    EXPECT_GT(r.w, 100) << put;
    EXPECT_GT(r.h, 100) << put;
    EXPECT_FALSE(l.Operacii().empty()) << put;
    // The clear is not part of the picture.
    EXPECT_NE(l.Operacii()[0], WebCanvas::kFill) << put;
  }
  // A path needs exactly theme, variant and task, all in range: task 3 of PARA, variants 0 and 11,
  // too few or too many parts, an unknown theme, a plus sign and an empty part are all refused.
  for (const char* put : {"PARA/1/3", "PARA/0/1", "PARA/11/1", "PARA/1", "PARA/1/1/1", "XXXX/1/1", "PARA/+1/1", "PARA//1"}) {
    WebLab l;
    l.ZabytOperacii();
    // A refusal is the default rectangle, with no operation recorded, not even the clear.
    EXPECT_EQ(l.RisunokTeorii(put, razmer), Pryamougolnik{}) << put;
    EXPECT_TRUE(l.Operacii().empty()) << put;
  }
}

}  // namespace

namespace {

TEST(WebLab, TaskTextsAsTheTaskWindowShowsThem) {
  // The \' codes are bytes of code page 1251 and must come out as UTF-8 letters, while the bold
  // and subscript groups become tags.
  const std::string html = elektr::WebLab::ZadanieHtml(R"({\rtf1\ansi\ansicpg1251 {\b \'c7\'e0\'e4\'e0\'ed\'e8\'e5} I{\sub 1}})");
  EXPECT_NE(html.find("<b>Задание</b>"), std::string::npos) << html;
  EXPECT_NE(html.find("<sub>1</sub>"), std::string::npos) << html;
  // Five MiB of text is refused. A zero byte marks the refusal and the reason follows it, so the
  // size must be above 1.
  const std::string otkaz = elektr::WebLab::ZadanieHtml(std::string(5 * 1024 * 1024, 'x'));
  ASSERT_FALSE(otkaz.empty());
  EXPECT_EQ(otkaz[0], '\0');
  EXPECT_GT(otkaz.size(), 1u);
}

// The task window's places and layout come from the core's table, as the desktop window takes them.
TEST(WebLab, TheTaskWindowAsTheCoresTableHasIt) {
  WebLab l;
  // On the title screen there is no task: the layout is null and the given value is empty.
  const std::string titul = l.OknoZadaniya();
  EXPECT_NE(titul.find("\"razmetka\": null"), std::string::npos) << titul;
  EXPECT_NE(titul.find("\"dano\": \"\""), std::string::npos) << titul;
  l.PrimenitAdres("theme=POST&variant=7&task=2");
  // The whole text is compared, so the order of the keys and the indentation count as well.
  EXPECT_EQ(l.OknoZadaniya(), R"({
    "dano": "P = 70 Вт",
    "lab1": [
        40,
        104,
        41,
        20
    ],
    "okno": [
        0,
        445,
        1020,
        120
    ],
    "razmetka": {
        "lab1Top": 104,
        "visota": 160,
        "visotaRE": 105
    },
    "zadRE": [
        0,
        0,
        1009,
        105
    ]
}
)");
  // A new address on the same object must replace the layout: the top goes from 104 to 0.
  l.PrimenitAdres("theme=POST&variant=7&task=1");
  EXPECT_NE(l.OknoZadaniya().find("\"lab1Top\": 0,"), std::string::npos);
}

// The teacher's address: a lab's address is none, a key's options are checked as --key's are, and
// the key is the core's.
TEST(WebLab, AKeysAddressGivesTheKeyOrTheReason) {
  // The last address contains the word key only inside a given value, so it is still a lab's
  // address.
  for (const char* adres : {"#theme=PARA&variant=3", "", "title", "theme=PARA&variant=3&given=key=1"})
    EXPECT_NE(WebLab::KlyuchTekst(adres).find("\"klyuch\": false"), std::string::npos) << adres;
  struct Case {
    const char* adres;
    const char* oshibka;
  } const cases[] = {
      {"key", "--key needs --theme CODE (POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo)"},
      {"key&theme=PARA&task=3", "task of PARA must be 1..2: 3"},
      {"key&theme=PARA&variant=3", "--key covers every variant and its starting values; it takes no --variant"},
      {"key&theme=XX", "unknown theme code: XX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adres);
    const std::string otvet = WebLab::KlyuchTekst(c.adres);
    // The flag stays true in a refusal, so the page can tell a faulty key address from one that
    // asks for no key.
    EXPECT_NE(otvet.find("\"klyuch\": true"), std::string::npos);
    EXPECT_EQ(Pole(otvet, "oshibka"), c.oshibka);
  }
  const std::string otvet = WebLab::KlyuchTekst("#key&theme=PARA&task=2");
  EXPECT_EQ(Pole(otvet, "oshibka"), "");
  EXPECT_EQ(Pole(otvet, "kodTemy"), "PARA");
  // Every variant of the one task, each with the core's exact value and tolerance texts.
  const Klyuch k = SobratKlyuch(KodTemy::PARA, 2);
  ASSERT_EQ(k.razdely.size(), 10u);
  // The search only moves forward, so equal texts in a later answer cannot be matched by an
  // earlier one, and the order is checked too.
  size_t pos = 0;
  for (const RazdelKlyucha& r : k.razdely)
    for (const OtvetKlyucha& a : r.otvety) {
      // Each answer's tolerance and exact value (keys in alphabetical order), in the core's order.
      pos = otvet.find("\"dopusk\": \"" + a.tekstDopuska + "\"", pos);
      ASSERT_NE(pos, std::string::npos) << r.variant << " " << a.imya;
      const size_t t = otvet.find("\"tekst\": \"", pos);
      // The 10 skips the field's name, colon, space and opening quote. The closing quote is
      // compared as well, so a longer text with the same beginning fails.
      EXPECT_EQ(otvet.substr(t + 10, a.tekst.size() + 1), a.tekst + "\"") << r.variant << " " << a.imya;
      ++pos;
    }
  EXPECT_EQ(otvet.find("\"zadanie\": 1"), std::string::npos);  // only the task asked for
}

}  // namespace

