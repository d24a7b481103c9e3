// The core's JSON text is Qt's indented JSON byte for byte: numbers, strings, nesting, field order.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "json/Json.h"

using namespace elektr;

namespace {

// Builds the same values twice, as a QJsonArray and as a Json array, and compares the two texts.
// QtTekst gives the expected side, so Qt itself settles the formatting and no reference text is
// stored. Both arrays must be filled in the same order.
std::string QtTekst(const QJsonArray& a) { return QJsonDocument(a).toJson(QJsonDocument::Indented).toStdString(); }

TEST(Json, NumbersAsQtWritesThem) {
  std::vector<double> v = {0.0, -0.0, 1, -1, 0.1, 1.5, 100, 1e5, 1e15, 9e15, 9.007e15, 9.008e15,
                           9007199254740992.0, 9007199254740994.0, -9e15, 1e16, 1e17, 1.8e16, 1e20, 1e21, 1e22,
                           123456789012345678.0, 1.8446744073709552e19, 1e-3, 1e-4, 2.5e-4, 0.00012345, 1.234e-5,
                           1.2345e-7, 5e-324, 1e-310, 1.7976931348623157e308, 0.30000000000000004, 1.2100000000000002,
                           66.66666666666667, 1e-17, -1.1102230246251565e-16, 1e100, 1.5e-100, 12345678901.5,
                           std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  // From the smallest subnormal, 2^-1074, in steps of 7 up to 2^1019.
  for (int e = -1074; e <= 1023; e += 7) v.push_back(std::ldexp(1.0, e));
  for (int e = -25; e <= 25; ++e) {
    v.push_back(std::pow(10.0, e));
    v.push_back(3 * std::pow(10.0, e));
    v.push_back(-1.25 * std::pow(10.0, e));
  }
  std::mt19937_64 g(7);
  std::uniform_real_distribution<double> d(-1000, 1000);
  for (int i = 0; i < 3000; ++i) {
    uint64_t b = g();
    double x;
    // Random bits read as a double reach extreme exponents and NaNs, which d(g) cannot give.
    std::memcpy(&x, &b, sizeof x);
    v.push_back(x);
    v.push_back(d(g));
    v.push_back(std::round(d(g) * 100) / 100);
  }
  QJsonArray qa;
  Json a = Json::Massiv();
  for (double x : v) {
    qa.append(x);
    a.Dobavit(x);
  }
  const std::string q = QtTekst(qa), nashe = a.Tekst();
  // Offsets found in q also cut nashe below, so the lengths must agree first.
  ASSERT_EQ(nashe.size(), q.size());
  // Line by line, so that a difference names its number.
  size_t p = 0, i = 0;
  while (p < q.size()) {
    // Relies on Qt's closing newline: with npos, p would wrap to 0 and the loop would never end.
    const size_t e = q.find('\n', p);
    ASSERT_EQ(nashe.substr(p, e - p), q.substr(p, e - p)) << "line " << i;
    p = e + 1;
    ++i;
  }
}

TEST(Json, StringsNestingAndOrderAsQt) {
  // The last four are not valid UTF-8, so both sides must substitute the same characters.
  const std::string stroki[] = {"", "a\"b\\c", "\n\t\r\b\f", std::string("\x01\x1f\x7f", 3), std::string(1, '\0'),
                                "Ж Ом А В·А φ", "\xF0\x9F\x98\x80", "\xff", "a\xd0", "\xc0\xaf", "\xed\xa0\x80x"};
  QJsonArray qa;
  Json a = Json::Massiv();
  for (const std::string& s : stroki) {
    qa.append(QString::fromStdString(s));
    a.Dobavit(s);
  }
  // QJsonObject sorts its keys, capitals first, so Json must write IzmerLab31, Z, b, big and so
  // on, not the order given here.
  QJsonObject qo{{"b", true}, {"n", QJsonValue()}, {"i", -7}, {"big", 2147483647}, {"empty", QJsonArray()},
                 {"eo", QJsonObject()}, {"Z", 1}, {"izmerLab21", 2}, {"IzmerLab31", 3}, {"s", qa}};
  Json o = Json::Obekt({{"b", true}, {"n", nullptr}, {"i", -7}, {"big", 2147483647}, {"empty", Json::Massiv()},
                        {"eo", Json::Obekt()}, {"Z", 1}, {"izmerLab21", 2}, {"IzmerLab31", 3}, {"s", a}});
  QJsonArray vneshnii{qo, QJsonArray{QJsonArray{}}, 1.5};
  Json nash = Json::Massiv();
  nash.Dobavit(o);
  Json vlozh = Json::Massiv();
  vlozh.Dobavit(Json::Massiv());
  nash.Dobavit(vlozh);
  nash.Dobavit(1.5);
  EXPECT_EQ(nash.Tekst(), QtTekst(vneshnii));
}

}  // namespace
