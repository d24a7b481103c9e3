// The lab of the web page: the core's roads as the page's handlers call them, its picture and view state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bind/WebCanvas.h"
#include "canvas/RecordingCanvas.h"
#include "report/Otchet.h"
#include "report/RamkaRisunka.h"
#include "state/Lab.h"

namespace elektr {

class WebLab {
 public:
  // The title screen drawn, as the window opens.
  WebLab();

  Lab& lab() { return lab_; }
  const Lab& lab() const { return lab_; }

  // The handlers, in the order and with the effects of the desktop window's.
  void PuskBtnClick();                 // "Пуск", before the variant dialog opens
  void WarBtnClick(int32_t spin);      // "Дальше"
  void ThemeClick(int32_t tema);       // a theme button (index of kTemy)
  void WarZakryt(int32_t spin);        // the dialog closes (a theme chosen or its close box): the lab starts
  void PrWozwrMMClick();               // "Возврат", before the dialog opens again
  void PrWichMMClick();                // "Выход"
  void WidKomanda(bool fazUWid, bool fazIWid);
  void XPeremMMClick();
  void YPeremMMClick();
  void XPeremSBChange(int32_t position);
  void YPeremSBChange(int32_t position);
  void ZadMMClick(bool ok, int32_t value);  // after the task number dialog
  void BtnZadClick();
  void BtnNClick();
  bool ShagStroki(int32_t row, bool up);  // false when the row stood at its end
  void IzmenLabClick(int32_t row);
  void FormMouseDown(bool left);
  void FormMouseMove(int32_t x, int32_t y);
  void FormMouseUp(bool left);
  void FormDblClick();
  void PMPeremClick();
  void PMRazmClick();
  // The keys of the picture: a move by (dx, dy) and the scale times `masht`; Enter.
  void SdvigKartiny(int32_t dx, int32_t dy, double masht);
  void Pererisovka();

  // A lab as the address asks for it, as the headless options run it. The JSON text of
  // {"oshibka": message or "", "preduprezhdenie": message or "", "zadanie": whether a task was
  // chosen, "otvety": the answers given, in the order of the quantities}. On an error the lab is
  // left on the title screen.
  std::string PrimenitAdres(std::string_view adres);

  // The picture of a theory text's "lab:CODE/WAR/ZAD": that lab started and its task chosen,
  // drawn without the clear; the part of it to show, empty (nothing drawn) for any other path.
  Pryamougolnik RisunokTeorii(std::string_view put, const RazmerTeksta& razmer);
  // The picture as a saved file or the report shows it: schematic and diagrams redrawn without
  // the clear, the lab left as it is; the part of it to show. Its operations come as the next to
  // paint, on a canvas of their own.
  Pryamougolnik RisunokDlyaFaila(const RazmerTeksta& razmer);

  // What the last handler drew, for the page to paint; then forgotten.
  const std::vector<int32_t>& Operacii() const { return ekran_.Chisla(); }
  const std::string& Teksty() const { return ekran_.Teksty(); }
  void ZabytOperacii() { ekran_.Sbros(); }

  // The themes as JSON, in the order of kTemy: [{"imya", "zagolovok", "knopka", "zadanii",
  // "zadanieDialoga", "trehfaz"}]; the canvas colours: [{"imya", "nazvanie", "rgb": "#rrggbb"}].
  static std::string Temy();
  static std::string Cveta();
  // The hint window's legend of each theme, in the order of kTemy: [[{"cvet": index of the
  // colour, "tekst"}]] (none for "POST").
  static std::string Legendy();
  // The words of the dialogs and the report window the core holds: {"podskazkaVarianta",
  // "podskazkaTemy", "zagolovokTemy", "nachnite", "vvedite", "izmenilis", "cvetaVerdiktov": {word:
  // "#rrggbb"}}.
  static std::string Slova();

  // The view state: every label's caption joined by U+001F and their visibility as '0'/'1', in
  // the order of ImenaMetok(); the numbers of Chisla() by the indices below.
  static std::string ImenaMetok();
  std::string Podpisi() const;
  std::string Vidimost() const;
  enum Chislo : int32_t {
    kUpD1 = 0,  // position, min, max, increment, visible; then UpD2 and UpD3 the same
    kBevLeft = 15, kBevTop, kPMenu, kZastavka, kPeremRej, kRazmRej, kMyshNagat, kNomWar, kNomZad,
    kTema,  // -1 before the first theme
    kXPerem, kYPerem, kFazUWid, kFazIWid, kZadanii, kChisel
  };
  std::vector<int32_t> Chisla() const;
  double Masht() const { return lab_.kadr.Masht; }
  std::string FZadanCaption() const { return lab_.view.FZadanCaption; }

  // The desktop's --canvas, --json and --answers texts of the lab as it stands.
  std::string Zapis() const { return zapis_.PictureText(); }
  std::string JsonTekst() const;
  std::string OtvetyTekst(const std::vector<std::string>& teksty) const;
  // The quantities to determine as JSON: [{"imya", "podpis", "osn", "indeks", "edinica", "znachenie"}].
  std::string Velichiny() const;
  // The report's content as JSON (see report/Otchet.h), its fixed words under "slova"; `moment`
  // is local time, {god, mesyac, den, chas, minuta}.
  std::string OtchetTekst(const std::string& familiya, const std::string& gruppa, const std::vector<std::string>& teksty,
                          const Moment& moment) const;
  // The task number dialog's caption and preset for the lab's theme: {"caption", "maksimum",
  // "znachenie"}, or "" before a theme is chosen.
  std::string NastroikaNZad() const;
  // A task file's bytes as HTML, as the task window shows them: the core's reader and writer;
  // "\0" and the reason when the text is refused.
  static std::string ZadanieHtml(std::string_view bayty);
  // The task window of the lab's theme and task: {"okno", "zadRE", "lab1": the design places
  // [x, y, w, h], "razmetka": {"visota", "visotaRE", "lab1Top": 0 without a given-value line} or
  // null where the window keeps its layout, "dano": the given-value line or ""}.
  std::string OknoZadaniya() const;
  // The teacher's key of an address "key&theme=T[&task=K]": {"klyuch": false} for an address
  // of a lab; {"klyuch": true, "oshibka"} for one refused; else the key (see report/Klyuch.h),
  // its fixed words under "slova".
  static std::string KlyuchTekst(std::string_view adres);
  // The answers checked: {"ocenki": [{"verdikt": word, "verno": bool, "tekst": what the mark
  // says}], "verno": count, "iz": quantities}.
  std::string Proverit(const std::vector<std::string>& teksty) const;

 private:
  template <class F>
  void Road(F&& f);

  Lab lab_;
  WebCanvas ekran_;
  RecordingCanvas zapis_;
};

}  // namespace elektr
