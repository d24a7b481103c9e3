// A JSON value and its text, indented as the program has always written its JSON outputs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace elektr {

class Json {
 public:
  Json() = default;  // null
  Json(std::nullptr_t) {}
  Json(bool b) : vid_(Vid::Bool), b_(b) {}
  Json(int v) : vid_(Vid::Celoe), i_(v) {}
  Json(int64_t v) : vid_(Vid::Celoe), i_(v) {}
  Json(double v) : vid_(Vid::Drob), d_(v) {}
  Json(std::string s) : vid_(Vid::Stroka), s_(std::move(s)) {}
  Json(std::string_view s) : vid_(Vid::Stroka), s_(s) {}
  Json(const char* s) : vid_(Vid::Stroka), s_(s) {}

  static Json Massiv() {
    Json j;
    j.vid_ = Vid::Massiv;
    return j;
  }
  static Json Obekt(std::vector<std::pair<std::string, Json>>&& polya = {}) {
    Json j;
    j.vid_ = Vid::Obekt;
    for (auto& [k, v] : polya) j[k] = std::move(v);
    return j;
  }
  // An array's new last element.
  void Dobavit(Json v) { elementy_.push_back(std::move(v)); }
  // An object's field, made (null) when missing.
  Json& operator[](const std::string& klyuch);

  // The text: fields in the order of their names, four spaces a level, a newline at the end.
  // An integral double within ±2^53 is written as an integer, any other finite double with its
  // shortest digits in the shorter of the plain and the exponent form ("0.001", "1e-04",
  // "1.5e+21"), infinities and NaN as null; strings as UTF-8 with the control characters escaped.
  std::string Tekst() const;

 private:
  enum class Vid : uint8_t { Null, Bool, Celoe, Drob, Stroka, Massiv, Obekt };
  void Zapisat(std::string& out, int uroven) const;

  Vid vid_ = Vid::Null;
  bool b_ = false;
  int64_t i_ = 0;
  double d_ = 0;
  std::string s_;
  std::vector<Json> elementy_;
  std::vector<std::pair<std::string, Json>> polya_;
};

// A double as the text writes it (exposed for tests).
std::string JsonChislo(double d);

}  // namespace elektr
