// The options of a lab run: parsed by the table, checked into a plan, numbers read as written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "lab/ZapuskLaby.h"
#include "state/Kadr.h"

using namespace elektr;

namespace {

// A run's options pass through two stages: the table parser turns arguments into options, and
// ProveritZapusk turns those into a plan or a one-line reason. Proverit joins the two, Plan is the
// shortcut for arguments that must succeed, and SLaboi puts a valid theme and variant in front of
// the options under test. Most tests stop at the plan or the message, or call the number readers
// directly; the last one carries plans out on labs it has started and looks at the rows, the scale
// and the drawing.
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();

// The arguments parsed and checked as the headless run and the web page's address do it.
ProverkaZapuska Proverit(const std::vector<std::string>& args) {
  Opcii o;
  std::string oshibka;
  // A refusal by the parser comes back in the same form as one by the checker, no plan and a
  // message, so the tests need not know which stage refused.
  if (!RazobratOpcii(args, kOpciiLaby, o, oshibka)) return {std::nullopt, oshibka};
  return ProveritZapusk(o);
}

PlanLaby Plan(const std::vector<std::string>& args) {
  ProverkaZapuska r = Proverit(args);
  // ASSERT cannot be used in a function that returns a value, so a refusal is noted here and the
  // test goes on with an empty plan. Tests that index into the plan or read an optional need their
  // own assertion.
  EXPECT_TRUE(r.plan) << r.oshibka;
  return r.plan.value_or(PlanLaby{});
}

// The extra options come after the theme and variant, so passing --variant again tests the refusal
// of a repeated option.
std::vector<std::string> SLaboi(std::vector<std::string> more) {
  std::vector<std::string> a{"--theme", "POSL", "--variant", "1"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

}  // namespace

TEST(ZapuskLaby, AWholeRunIsPlannedInTheOrderGiven) {
  // Both spellings are used, --theme=REZI and --variant 3. The joined form also carries a negative
  // value, as in --yperem=-7.
  const PlanLaby p = Plan({"--theme=REZI", "--variant", "3", "--task", "3", "--set", "UpD3=400", "--set", "UpD1=2000",
                           "--masht", "0.5", "--xperem", "100", "--yperem=-7", "--view", "fazu", "--given",
                           " cos = 0.5e0", "--given", "I=1,5"});
  EXPECT_FALSE(p.titul);
  EXPECT_EQ(p.tema, KodTemy::REZI);
  EXPECT_EQ(p.nomWar, 3);
  EXPECT_EQ(p.nomZad, 3);
  ASSERT_EQ(p.shagi.size(), 2u);
  EXPECT_EQ(p.shagi[0].row, 3);
  EXPECT_EQ(p.shagi[0].position, 400);
  EXPECT_EQ(p.shagi[1].row, 1);
  // The plan keeps the position as asked, even beyond the row's range; the limit is applied when
  // the steps are carried out on a lab.
  EXPECT_EQ(p.shagi[1].position, 2000);
  EXPECT_EQ(p.masht, 0.5);
  EXPECT_EQ(p.xperem, 100);
  EXPECT_EQ(p.yperem, -7);
  ASSERT_TRUE(p.wid);
  EXPECT_TRUE(p.wid->fazU);
  EXPECT_FALSE(p.wid->fazI);
  ASSERT_EQ(p.otvety.size(), 2u);
  EXPECT_EQ(p.otvety[0].first, "cos");
  // The name loses its spaces but the value keeps its own, and "1,5" with a comma is accepted: an
  // answer is still text here, not yet read as a number.
  EXPECT_EQ(p.otvety[0].second, " 0.5e0");
  EXPECT_EQ(p.otvety[1].first, "I");
  EXPECT_TRUE(p.zamechaniya.empty());

  // The title screen takes a scale and a view but has no theme, and "all" stands for both flags at
  // once.
  const PlanLaby t = Plan({"--title", "--masht", "2", "--view", "all"});
  EXPECT_TRUE(t.titul);
  EXPECT_FALSE(t.tema);
  EXPECT_TRUE(t.wid->fazU && t.wid->fazI);
}

// Numbers are read as written. Whole numbers of any size clamp to their range; a decimal too large
// to hold is beyond the scale's range and clamped with a note, one too small to hold is 0.
TEST(ZapuskLaby, NumbersAsWritten) {
  // The fields are filled in order, so {args, 0, 0, 2} expects a scale of 2 and no note. The large
  // numbers catch wrapping: 18446744073709551616 is 2^64, which would turn to 0 in 64-bit
  // arithmetic but must end at kMax32.
  struct Case {
    std::vector<std::string> args;
    int32_t row1 = 0, xperem = 0;
    double masht = 1;
    const char* note = "";
  } const cases[] = {
      {SLaboi({"--set", "UpD1=18446744073709551616"}), kMax32},
      {SLaboi({"--set", "UpD1=-99999999999999999999999999999999"}), kMin32},
      {SLaboi({"--set", "UpD1= +0007 "}), 7},
      {SLaboi({"--xperem", "2147483648"}), 0, kMax32},
      {SLaboi({"--xperem", "-2147483649"}), 0, kMin32},
      {SLaboi({"--xperem", "-9223372036854775808"}), 0, kMin32},
      {SLaboi({"--masht", " 2 "}), 0, 0, 2},
      {SLaboi({"--masht", "+.5e+1"}), 0, 0, 5},
      {SLaboi({"--masht", "5."}), 0, 0, 5},
      {SLaboi({"--masht", "0.000000000000000000000000000000000000000000000000000000000000001e60"}), 0, 0, 0.001},
      {SLaboi({"--masht", "600"}), 0, 0, kMashtMax, "--masht 600 is outside 1.52588e-05..512; using 512"},
      {SLaboi({"--masht", "1e400"}), 0, 0, kMashtMax, "--masht 1e400 is outside 1.52588e-05..512; using 512"},
      {SLaboi({"--masht", "1" + std::string(500, '0')}), 0, 0, kMashtMax, "using 512"},
      {SLaboi({"--masht", "1e-10"}), 0, 0, kMashtMin, "--masht 1e-10 is outside 1.52588e-05..512; using 1.52588e-05"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.back());
    const PlanLaby p = Plan(k.args);
    // A case compares only what its own options set; a default such as row1 = 0 in a --masht case
    // is not an expectation.
    if (!p.shagi.empty()) {
      EXPECT_EQ(p.shagi[0].position, k.row1);
    }
    if (p.xperem) {
      EXPECT_EQ(*p.xperem, k.xperem);
    }
    if (p.masht) {
      // The equality is exact, so the long fraction with e60 must give the very double that 0.001
      // gives.
      EXPECT_EQ(*p.masht, k.masht);
    }
    if (*k.note) {
      ASSERT_EQ(p.zamechaniya.size(), 1u);
      EXPECT_NE(p.zamechaniya[0].find(k.note), std::string::npos) << p.zamechaniya[0];
    } else {
      // Rows and offsets brought into 32 bits leave no note; in these cases only a scale out of
      // range does.
      EXPECT_TRUE(p.zamechaniya.empty());
    }
  }
  // Leading zeros do not make the number octal: 0010 is 10, not 8.
  EXPECT_EQ(Plan({"--theme", "POST", "--variant", "0010"}).nomWar, 10);
}

TEST(ZapuskLaby, NumberReaders) {
  EXPECT_EQ(CeloeChislo("9223372036854775807"), std::numeric_limits<int64_t>::max());
  // One past the largest value stays at the largest, and the same holds at the lower end.
  // ProveritZapusk can then limit the result to its own range without meeting a wrapped number.
  EXPECT_EQ(CeloeChislo("9223372036854775808"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(CeloeChislo("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(CeloeChislo("-9223372036854775809"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(CeloeChislo("-0"), 0);
  // Refusal is an empty result, distinct from a number read as 0. A fraction, an exponent or a hex
  // prefix makes the text no whole number, even where the value would be whole, as in 1.0.
  for (const char* s : {"", " ", "+", "-", "1.0", "1e3", "0x10", "1 2", "--1", "\xef\xbc\x93"})
    EXPECT_FALSE(CeloeChislo(s)) << s;

  // Too large a decimal becomes an infinity with its sign, which is how --masht 1e400 can be
  // limited to 512 with a note and not be refused.
  EXPECT_EQ(DesyatichnoeChislo("1e400"), HUGE_VAL);
  EXPECT_EQ(DesyatichnoeChislo("-1e400"), -HUGE_VAL);
  EXPECT_EQ(DesyatichnoeChislo("1.8e308"), HUGE_VAL);
  EXPECT_EQ(DesyatichnoeChislo("1e99999999999999999999999"), HUGE_VAL);
  EXPECT_EQ(DesyatichnoeChislo("1e-400"), 0.0);
  // The sign needs signbit, because -0.0 == 0.0 and a plain comparison would miss it.
  EXPECT_TRUE(std::signbit(*DesyatichnoeChislo("-1e-400")));
  EXPECT_EQ(DesyatichnoeChislo("0e999999"), 0.0);
  EXPECT_EQ(DesyatichnoeChislo("1.7976931348623157e308"), std::numeric_limits<double>::max());
  EXPECT_EQ(DesyatichnoeChislo("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
  // The digits and the exponent must be weighed together: 400 zeros and a 1 make 1e-401, and times
  // 1e401 that is 1. Either part alone looks out of range.
  EXPECT_EQ(DesyatichnoeChislo("0." + std::string(400, '0') + "1e401"), 1.0);
  // Words such as inf and nan are refused although 1e400 reads as infinity, so an infinity here
  // means a number that was too large. A decimal comma is refused too.
  for (const char* s : {"", ".", "e5", "1e", "1e+", "inf", "-inf", "infinity", "nan", "NaN", "0x10", "0x1p3", "1,5",
                        "1.5.", "1..5", "--1", "1 e3"})
    EXPECT_FALSE(DesyatichnoeChislo(s)) << s;
}

TEST(ZapuskLaby, WrongOptionsGetOneLineAsHeadlessPrintsIt) {
  // Two scales lie close together but part ways: 1e-400 reads as 0 and is refused as not positive,
  // while 1e-10 above is positive and only limited. Control characters are shown as escapes, such
  // as \x01, which keeps the message on one line.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } const cases[] = {
      {{}, "--theme CODE is needed (POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo), or --title"},
      {{"--theme", "XYZ", "--variant", "1"}, "unknown theme code: XYZ"},
      {{"--theme", "POSL"}, "--variant N (1..10) is needed"},
      {{"--theme", "POSL", "--variant", "0"}, "variant must be 1..10: 0"},
      {{"--theme", "POSL", "--variant", "99999999999999999999"}, "variant must be 1..10: 99999999999999999999"},
      {{"--theme", "POSL", "--variant", "1.0"}, "variant must be 1..10: 1.0"},
      {{"--title", "--theme", "POSL"}, "--title cannot be combined with --theme, --variant, --task or --set"},
      {{"--title", "--set", "UpD1=1"}, "--title cannot be combined with --theme, --variant, --task or --set"},
      {{"--title", "--given", "I=1"}, "--given needs a lab (--theme, --variant)"},
      {SLaboi({"--task", "3"}), "task of POSL must be 1..2: 3"},
      {SLaboi({"--task", "0x1"}), "task of POSL must be 1..2: 0x1"},
      {SLaboi({"--set", "UpD4=1"}), "--set needs UpD1=P, UpD2=P or UpD3=P with a whole number P: UpD4=1"},
      {SLaboi({"--set", "UpD1=1.5"}), "--set needs UpD1=P, UpD2=P or UpD3=P with a whole number P: UpD1=1.5"},
      {SLaboi({"--set", "UpD1"}), "--set needs UpD1=P, UpD2=P or UpD3=P with a whole number P: UpD1"},
      {SLaboi({"--set", "=5"}), "--set needs UpD1=P, UpD2=P or UpD3=P with a whole number P: =5"},
      {SLaboi({"--masht", "0"}), "--masht needs a positive number: 0"},
      {SLaboi({"--masht", "-2"}), "--masht needs a positive number: -2"},
      {SLaboi({"--masht", "1e-400"}), "--masht needs a positive number: 1e-400"},
      {SLaboi({"--masht", "-1e400"}), "--masht needs a positive number: -1e400"},
      {SLaboi({"--masht", "inf"}), "--masht needs a positive number: inf"},
      {SLaboi({"--masht", "nan"}), "--masht needs a positive number: nan"},
      {SLaboi({"--masht", "0x10"}), "--masht needs a positive number: 0x10"},
      {SLaboi({"--xperem", "1e3"}), "--xperem needs a whole number: 1e3"},
      {SLaboi({"--yperem", "inf"}), "--yperem needs a whole number: inf"},
      {SLaboi({"--view", "side"}), "--view must be lin, fazu, fazi or all: side"},
      {SLaboi({"--given", "I"}), "--given needs NAME=VALUE: I"},
      {SLaboi({"--given", "=1"}), "--given needs NAME=VALUE: =1"},
      {SLaboi({"--given", "I=  "}), "--given needs NAME=VALUE: I=  "},
      // What the table parser refuses, named as typed.
      {{"--bogus"}, "unknown option --bogus"},
      {{"--thme=POST"}, "unknown option --thme"},
      {{"-theme", "POST"}, "unknown option -theme"},
      {{"stray"}, "unexpected argument: stray"},
      {{"--"}, "unknown option --"},
      {SLaboi({"--variant", "2"}), "--variant is given more than once"},
      {SLaboi({"--set"}), "--set needs a value: --set UpDk=P"},
      {SLaboi({"--task="}), "--task needs a value: --task K"},
      {{"--title=yes"}, "--title takes no value: --title=yes"},
      {SLaboi({"--view", "a\nb"}), "--view: the value has a line break: a\\nb"},
      {{"--theme", "PO\x01ST", "--variant", "1"}, "unknown theme code: PO\\x01ST"},
  };
  for (const Case& k : cases) {
    std::string args;
    for (const std::string& a : k.args) args += a + ' ';
    SCOPED_TRACE(args);
    const ProverkaZapuska r = Proverit(k.args);
    EXPECT_FALSE(r.plan);
    // The whole message is compared, so a change in wording must be made here too.
    EXPECT_EQ(r.oshibka, k.message);
  }
}

// A huge value is cut to a readable length around a "…"; its start and its end stay.
TEST(ZapuskLaby, AHugeValueIsCutInTheMessage) {
  const std::string value = "START" + std::string(130000, 'x') + "\tEND";
  const ProverkaZapuska r = Proverit({"--theme", value, "--variant", "1"});
  ASSERT_FALSE(r.plan);
  // The bound covers the message with its fixed words, against a value of over 130000 characters.
  EXPECT_LT(r.oshibka.size(), 140u) << r.oshibka;
  EXPECT_EQ(r.oshibka.rfind("unknown theme code: START", 0), 0u) << r.oshibka;
  EXPECT_NE(r.oshibka.find("\u2026"), std::string::npos);
  // The tab is shown as an escape, and the escape survives whole at the kept end.
  EXPECT_TRUE(r.oshibka.ends_with("xxx\\tEND")) << r.oshibka;
  // Whole characters: a cut never splits one.
  const std::string cyr = OdnaStrokaUtf8(std::string(300, 'a') + std::string(200, 'b') + "\u0436\u0436\u0436");
  // The 503 characters come down to 100: 69 from the start, the ellipsis, and 30 from the end,
  // which are 27 b and the three two-byte letters. The count is in characters, not bytes.
  EXPECT_EQ(cyr, std::string(69, 'a') + "\u2026" + std::string(27, 'b') + "\u0436\u0436\u0436");
  // Exactly 100 characters still pass uncut.
  EXPECT_EQ(OdnaStrokaUtf8(std::string(100, 'a')), std::string(100, 'a'));
}

// After the start: the steps, then scale and offsets, then the view; a hidden row stops the run.
TEST(ZapuskLaby, StepsAfterTheStart) {
  // Choosing the theme, setting the variant and starting follow in this order. The canvas of the
  // start is dropped, so the canvases below hold only what the steps draw.
  auto start = [](KodTemy tema) {
    Lab lab;
    RecordingCanvas c;
    VyborTemy(lab, tema);
    ZakrytieWar(lab, 2);
    PuskLab(lab, c);
    return lab;
  };
  {
    Lab lab = start(KodTemy::ZWEZNn);
    RecordingCanvas c;
    std::string oshibka;
    // The steps run in the order given: UpD1 is set and held at its maximum, UpD3 is hidden in
    // this theme and ends the run, and so the scale of 2 is not reached and Masht stays 1.
    EXPECT_FALSE(VypolnitShagi(lab, c, Plan({"--theme", "ZWEZNn", "--variant", "2", "--set", "UpD1=1000000", "--set",
                                             "UpD3=50", "--masht", "2"}),
                               oshibka));
    EXPECT_EQ(oshibka, "UpD3 is not shown in this theme");
    EXPECT_EQ(lab.view.UpD1.position, lab.view.UpD1.max);  // the step before it is done
    EXPECT_EQ(lab.kadr.Masht, 1.0);
  }
  {
    Lab lab = start(KodTemy::POSL);
    RecordingCanvas c;
    std::string oshibka;
    ASSERT_TRUE(VypolnitShagi(lab, c, Plan(SLaboi({"--set", "UpD1=-5", "--masht", "3", "--xperem", "10"})), oshibka));
    EXPECT_EQ(lab.view.UpD1.position, lab.view.UpD1.min);
    EXPECT_EQ(lab.kadr.Masht, 3.0);
    EXPECT_EQ(lab.kadr.XPerem, 10);
    // The canvas was empty before the steps, so its first line shows that the redraw begins by
    // filling the background.
    EXPECT_EQ(c.Lines().front(), "fill 0 40 1100 700");
  }
  // The title screen is redrawn only when the picture is moved.
  Lab lab;
  RecordingCanvas c;
  std::string oshibka;
  // This plan has no scale, offsets or view, so the run succeeds and draws nothing.
  ASSERT_TRUE(VypolnitShagi(lab, c, Plan({"--title"}), oshibka));
  EXPECT_TRUE(c.Lines().empty());
}
