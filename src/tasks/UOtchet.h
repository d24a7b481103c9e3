// Report window "Отчёт": the student's answers checked, the report as PDF or on paper, the picture.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/ProverkaOtvetov.h"
#include "report/Otchet.h"
#include "report/RamkaRisunka.h"

using namespace elektr;

namespace elektr {
class Canvas;
}  // namespace elektr
using elektr::Canvas;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPageLayout;
class QPagedPaintDevice;
class QPicture;
class QPushButton;
class QScrollArea;
class QTextDocument;
namespace elektr {
struct Lab;
}  // namespace elektr
using elektr::Lab;

// The picture of the lab recorded for painting at any scale, without the clearing of the drawing
// area; `ramka` is what it covers of the part the window shows (with a little margin).
void ZapisatRisunok(const Lab& lab, QPicture& risunok, QRect& ramka);
// The picture on the window colour, as PNG and as SVG.
QByteArray RisunokPng(const Lab& lab);
QByteArray RisunokSvg(const Lab& lab);

// What a report holds beside the lab.
struct DannyeOtcheta {
  QString familiya, gruppa;
  std::vector<std::string> otvety;  // the texts typed, in the order of VelichinyOpredelit
  QDateTime vremya;                 // when it was made
  QStringList papki;                // where the task files are; PapkiZadanii() when empty
};

// The task text as the task window reads it, in the report's slot for it.
struct TekstZadaniyaQt : TekstZadaniya {
  std::unique_ptr<QTextDocument> dokument;
  ~TekstZadaniyaQt() override;
};

// The report's content for the lab and the data, with the task text read as the task window reads it.
Otchet SostavitOtchet(const Lab& lab, const DannyeOtcheta& d);

// The report pages painted on a PDF writer or a printer (one layout for both): title, theme, load
// mode, variant, task, date, student; the picture; the panels' values; the task text; the answers
// with their marks and the count. Pages break between lines and table rows, a table's header
// repeats on the next page, and each page carries its number. False when the device cannot be
// painted on.
bool NapechatatOtchet(QPagedPaintDevice& device, const Lab& lab, const Otchet& o);
bool NapechatatOtchet(QPagedPaintDevice& device, const Lab& lab, const DannyeOtcheta& d);
// The report as a PDF file's bytes, A4 unless a page is given; empty when it cannot be made.
QByteArray OtchetPdf(const Lab& lab, const Otchet& o, const QPageLayout* stranica = nullptr);
QByteArray OtchetPdf(const Lab& lab, const DannyeOtcheta& d, const QPageLayout* stranica = nullptr);

// A failed write's reason in the words of the interface (the system's own when unknown).
QString PrichinaPoRusski(const QString& reason);

class TFOtchet : public QWidget {
  Q_OBJECT

 public:
  explicit TFOtchet(const Lab* lab, QWidget* parent = nullptr);
  ~TFOtchet() override;

  // "Отчёт": place, show and fill for the lab on the screen.
  void Otkryt();
  // Follows the lab: a new theme or task gives new fields (with what was typed for that list of
  // quantities earlier in this run, or what an earlier run kept for the lab), changed values
  // clear the marks.
  void Obnovit();

  // The buttons.
  void ProveritClick();
  void SohranitPdfClick();
  void PechatClick();
  void SohranitRisunokClick();
  // What the buttons do once a file is chosen; false (and the message shown) on failure.
  bool SohranitPdf(const QString& path);
  bool SohranitRisunok(const QString& path);
  bool Napechatat(QPagedPaintDevice& printer);

  // Whether the fields hold answers typed since the last report saved or printed.
  bool Nesohraneno() const;
  // Before the program closes: with unsaved answers, asks whether to save the report, close
  // without saving or go back. False when the student goes back (or the save did not happen).
  bool MozhnoZakryt();

  // Asks for a file name to save under ("" to cancel); a save dialog unless replaced (tests).
  std::function<QString(const QString& zagolovok, const QString& filtr, const QString& imya)> VybratFail;
  // Shows a failure; the window's one message box unless replaced.
  std::function<void(const QString&)> Soobshchenie;
  QMessageBox* OshibkaBox() const { return oshibka_; }

  // Where the task files are looked for (PapkiZadanii() unless set).
  void UstanovitPapki(const QStringList& papki) { papki_ = papki; }

  // The report's data as typed now.
  DannyeOtcheta Dannye() const;
  const std::vector<Velichina>& Velichiny() const { return velichiny_; }
  // The answer field and the mark beside it of a quantity (by Velichina::imya), nullptr if none.
  QLineEdit* Pole(const std::string& imya) const;
  QLabel* Otmetka(const std::string& imya) const;

  QLineEdit* FamiliyaED = nullptr;
  QLineEdit* GruppaED = nullptr;
  QLabel* StrokaLab = nullptr;  // one line: start a lab first, the count, values changed, answers brought back
  QPushButton* ProveritBtn = nullptr;
  QPushButton* PdfBtn = nullptr;
  QPushButton* PechatBtn = nullptr;
  QPushButton* RisunokBtn = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct Ryad;
  // The texts typed for a list of quantities, kept while another list is shown.
  struct Vvedennoe {
    std::map<std::string, QString> teksty;  // by the quantity's name
    std::vector<double> znacheniya;          // the values they were typed or last checked for
    bool nesohraneno = false;                // typed since the last report saved or printed
  };
  void Perestroit();
  void Razlozhit();
  void PoryadokTab();
  void SbrositOtmetki();
  void PokazatOcenki(const Otchet& o);
  void PokazatOshibku(const QString& tekst);
  QRect Mesto() const;
  bool Zapisat(const QString& path, const QByteArray& data);
  bool SohranitPdfSDialogom();
  std::map<std::string, QString> TekstyPolei() const;
  bool Vvedeno() const;  // some field holds text
  // The answers an earlier run kept for this lab into the empty fields; the line that says so,
  // "" when none were kept.
  QString Vosstanovit();
  // A field edited: what the fields hold is kept for this lab in the settings.
  void PoleIzmeneno(size_t ryad);
  // The answers are in a saved or printed report (or let go): no longer kept.
  void Sohraneno();

  const Lab* lab_;
  std::vector<Velichina> velichiny_;
  std::vector<Ryad> ryady_;
  std::string klyuch_;              // the names of the quantities shown
  std::string laba_;                // the lab shown (theme, variant, task), "POSL-2-1"; "" when none
  std::vector<double> znacheniya_;  // their values when the fields were made or last checked
  bool nesohraneno_ = false;        // the fields were typed in since the last report saved or printed
  std::map<std::string, Vvedennoe> vvedeno_;  // by list of quantities
  int kolonok_ = 0;
  QScrollArea* oblast_ = nullptr;
  QWidget* polya_ = nullptr;
  QGridLayout* setka_ = nullptr;
  QMessageBox* oshibka_ = nullptr;
  QStringList papki_;
};
