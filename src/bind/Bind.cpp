// The lab of the page for JavaScript (embind): the handlers, the operations to paint, the view state.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "bind/WebLab.h"
#include "report/Otchet.h"

using namespace emscripten;
using elektr::WebLab;

namespace {

// The operations as a view into the module's memory: read before the next call into it.
val Operacii(const WebLab& l) {
  // typed_memory_view copies nothing: it wraps an address and a length. The numbers must therefore
  // live in the lab and not in a local of this function, or the view would point at freed memory.
  const std::vector<int32_t>& v = l.Operacii();
  return val(typed_memory_view(v.size(), v.data()));
}

// Unlike Operacii, this copies the numbers one by one into a JavaScript array, because the vector
// is a local that dies on return. The result stays valid after later calls into the module.
val Chisla(const WebLab& l) {
  const std::vector<int32_t> v = l.Chisla();
  val a = val::array();
  for (size_t i = 0; i < v.size(); ++i) a.set(i, v[i]);
  return a;
}

// The texts typed, joined by U+001F.
std::vector<std::string> Razdelit(const std::string& s) {
  std::vector<std::string> out;
  // An empty string means no texts at all, not one empty text. Otherwise n separators give n + 1
  // texts with the empty ones kept, so that positions hold: "5", U+001F, U+001F, "7" gives "5", ""
  // and "7".
  if (s.empty()) return out;
  size_t p = 0;
  for (;;) {
    const size_t q = s.find('\x1f', p);
    out.push_back(s.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) return out;
    p = q + 1;
  }
}

// No vector type is registered in the bindings below, so a list of texts crosses from JavaScript
// as one joined string and is split here.
std::string OtvetyTekst(const WebLab& l, const std::string& teksty) { return l.OtvetyTekst(Razdelit(teksty)); }
std::string Proverit(const WebLab& l, const std::string& teksty) { return l.Proverit(Razdelit(teksty)); }
std::string PrimenitAdres(WebLab& l, const std::string& adres) { return l.PrimenitAdres(adres); }
// The page measures texts in its own font: izmerit(points, text) gives [width, height].
elektr::RazmerTeksta Izmeritel(val izmerit) {
  // The JavaScript function is captured by value, so it stays referenced for as long as the
  // returned measurer lives. The text is copied to a std::string for the call, and the answer is
  // read by position: width first, then height.
  return [izmerit](int punkty, std::string_view t, int32_t& w, int32_t& h) {
    const val r = izmerit(punkty, std::string(t));
    w = r[0].as<int32_t>();
    h = r[1].as<int32_t>();
  };
}

// JavaScript gets the rectangle as a plain array, by position: x, y, width, height.
val Pryamougolnik(const elektr::Pryamougolnik& p) {
  val a = val::array();
  a.set(0, p.x);
  a.set(1, p.y);
  a.set(2, p.w);
  a.set(3, p.h);
  return a;
}

val RisunokTeorii(WebLab& l, const std::string& put, val izmerit) {
  return Pryamougolnik(l.RisunokTeorii(put, Izmeritel(izmerit)));
}
val RisunokDlyaFaila(WebLab& l, val izmerit) { return Pryamougolnik(l.RisunokDlyaFaila(Izmeritel(izmerit))); }

std::string OtchetTekst(const WebLab& l, const std::string& familiya, const std::string& gruppa,
                        const std::string& teksty, int god, int mesyac, int den, int chas, int minuta) {
  // The time comes from the caller as five numbers, and the braces fill Moment by position, so
  // their order must follow its fields.
  return l.OtchetTekst(familiya, gruppa, Razdelit(teksty), {god, mesyac, den, chas, minuta});
}

// A task file's bytes (a Uint8Array) copied into the module.
std::string ZadanieHtml(const WebLab&, val bayty) {
  // The room is allocated before the view is made, because an allocation can grow the module's
  // memory and detach views made earlier. The view's own "set" then copies all the bytes in one
  // call. The unused WebLab parameter lets the function be bound as a method of an object.
  std::string s(bayty["length"].as<size_t>(), '\0');
  val(typed_memory_view(s.size(), reinterpret_cast<uint8_t*>(s.data()))).call<void>("set", bayty);
  return WebLab::ZadanieHtml(s);
}

std::string KlyuchTekst(const std::string& adres) { return WebLab::KlyuchTekst(adres); }

bool OtkryvaetsyaZagolovkom(const std::string& tekst, int nomer) { return elektr::OtkryvaetsyaZagolovkom(tekst, nomer); }

}  // namespace

// The quoted names are what JavaScript calls, so renaming one breaks its callers. A free function
// given to .function() becomes a method and takes the object as its first parameter; one given to
// .class_function() is called on the class, without an object. An object made by the constructor
// lives in the module's memory until JavaScript calls delete() on it.
EMSCRIPTEN_BINDINGS(elektr) {
  class_<WebLab>("WebLab")
      .constructor<>()
      .function("PuskBtnClick", &WebLab::PuskBtnClick)
      .function("WarBtnClick", &WebLab::WarBtnClick)
      .function("ThemeClick", &WebLab::ThemeClick)
      .function("WarZakryt", &WebLab::WarZakryt)
      .function("PrWozwrMMClick", &WebLab::PrWozwrMMClick)
      .function("PrWichMMClick", &WebLab::PrWichMMClick)
      .function("WidKomanda", &WebLab::WidKomanda)
      .function("XPeremMMClick", &WebLab::XPeremMMClick)
      .function("YPeremMMClick", &WebLab::YPeremMMClick)
      .function("XPeremSBChange", &WebLab::XPeremSBChange)
      .function("YPeremSBChange", &WebLab::YPeremSBChange)
      .function("ZadMMClick", &WebLab::ZadMMClick)
      .function("BtnZadClick", &WebLab::BtnZadClick)
      .function("BtnNClick", &WebLab::BtnNClick)
      .function("ShagStroki", &WebLab::ShagStroki)
      .function("IzmenLabClick", &WebLab::IzmenLabClick)
      .function("FormMouseDown", &WebLab::FormMouseDown)
      .function("FormMouseMove", &WebLab::FormMouseMove)
      .function("FormMouseUp", &WebLab::FormMouseUp)
      .function("FormDblClick", &WebLab::FormDblClick)
      .function("PMPeremClick", &WebLab::PMPeremClick)
      .function("PMRazmClick", &WebLab::PMRazmClick)
      .function("SdvigKartiny", &WebLab::SdvigKartiny)
      .function("Pererisovka", &WebLab::Pererisovka)
      .function("PrimenitAdres", &PrimenitAdres)
      .function("RisunokTeorii", &RisunokTeorii)
      .function("RisunokDlyaFaila", &RisunokDlyaFaila)
      .function("OtchetTekst", &OtchetTekst)
      .function("OknoZadaniya", &WebLab::OknoZadaniya)
      .function("NastroikaNZad", &WebLab::NastroikaNZad)
      .function("ZadanieHtml", &ZadanieHtml)
      .class_function("OtkryvaetsyaZagolovkom", &OtkryvaetsyaZagolovkom)
      .class_function("KlyuchTekst", &KlyuchTekst)
      .function("Operacii", &Operacii)
      .function("Teksty", &WebLab::Teksty)
      .function("ZabytOperacii", &WebLab::ZabytOperacii)
      .class_function("ImenaMetok", &WebLab::ImenaMetok)
      .class_function("Temy", &WebLab::Temy)
      .class_function("Cveta", &WebLab::Cveta)
      .class_function("Legendy", &WebLab::Legendy)
      .class_function("Slova", &WebLab::Slova)
      .function("Podpisi", &WebLab::Podpisi)
      .function("Vidimost", &WebLab::Vidimost)
      .function("Chisla", &Chisla)
      .function("Masht", &WebLab::Masht)
      .function("FZadanCaption", &WebLab::FZadanCaption)
      .function("Zapis", &WebLab::Zapis)
      .function("JsonTekst", &WebLab::JsonTekst)
      .function("OtvetyTekst", &OtvetyTekst)
      .function("Velichiny", &WebLab::Velichiny)
      .function("Proverit", &Proverit);
}
