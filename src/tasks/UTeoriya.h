// Reader window "Теория" / "Помощь": the theory texts of the themes and the help, from Teoriya/.
#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "state/Tema.h"
#include "tasks/StranicaTeorii.h"

using namespace elektr;

class QPushButton;
namespace elektr {
struct Lab;
}  // namespace elektr
using elektr::Lab;

// The file "Teoriya/" + imya under the first of the folders that holds a "Teoriya" folder; under
// the current directory when none does.
QString PutTeorii(const QStringList& papki, const QString& imya);

// The widest a lab picture is shown.
inline constexpr int kShirinaRisunka = 700;

// The path "CODE/WAR/ZAD" of a "lab:" picture: a theme code, a variant 1..10 and a task of the
// theme, written with digits only (leading zeros allowed: "POSL/01/001" is "POSL/1/1").
struct AdresLaby {
  KodTemy tema = KodTemy::POST;
  int war = 0, zad = 0;
  // The address written the one way: "POSL/1/1".
  QString Tekst() const;
};
std::optional<AdresLaby> RazobratAdresLaby(const QString& put);

// The picture of "lab:CODE/WAR/ZAD" given its path "CODE/WAR/ZAD": the lab of that theme and variant
// started and task ZAD chosen, as the program draws it, cropped to what is drawn and scaled to at
// most `shirina` pixels wide (device pixels: `shirina` × `dpr`). Null for any other path.
QImage RisunokLab(const QString& put, int shirina, qreal dpr = 1);
// A page shows at most this many lab pictures (each is a lab started and drawn), and all its
// pictures take at most this many bytes as they are kept or, from files, decoded.
inline constexpr int kMaxRisunkovLaby = 16;
inline constexpr qint64 kBudzhetRisunkov = 64 * 1024 * 1024;

// Where the reader goes on a screen's free area `ekran`: to the right of the main window's frame
// `glavnoe` when there is room, over the right part of it otherwise.
QRect MestoChitatelya(const QRect& ekran, const QRect& glavnoe = QRect(0, 0, 1026, 740));

// The text browser of the reader: files through the bounded reader, "lab:" pictures drawn by the
// lab; a failed page shows why in its place.
class BrauzerTeorii : public QTextBrowser {
  Q_OBJECT

 public:
  explicit BrauzerTeorii(QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;
  // The last page could not be read; the page shows the message.
  bool Oshibka() const { return oshibka_; }
  // Follows a link: pages and anchors here, web and mail addresses to VneshnyayaSsylka.
  void Perekhod(const QUrl& ssylka);

  // Opens http, https and mailto links; the system's browser unless replaced (tests).
  std::function<void(const QUrl&)> VneshnyayaSsylka;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool oshibka_ = false;
  // The page shown: its lab pictures by address, the bytes its pictures take, its tags and style rules.
  QHash<QString, QImage> risunkiLaby_;
  qint64 bajtovRisunkov_ = 0;
  int elementov_ = 0, pravil_ = 0;
};

class TFTeoriya : public QWidget {
  Q_OBJECT

 public:
  enum class Tekst { Kratko, Polnee, Pomosch };
  // "<CODE>Kratko.html", "<CODE>Polnee.html", "Pomosch.html"; "Temy.html" for the theory before a lab.
  static QString ImyaFaila(Tekst t, std::optional<KodTemy> tema);

  explicit TFTeoriya(const Lab* lab, QWidget* parent = nullptr);
  ~TFTeoriya() override;

  // The menu items: the text for the lab's theme, in the window placed (once) beside the main
  // window, shown and activated, at the anchor `razdel` when one is given. Under a modal dialog
  // the window becomes the dialog's, so that it can be read and scrolled while the dialog waits.
  void Pokazat(Tekst t, const QString& razdel = QString());
  // Shows Teoriya/<imya>; the page already shown stays where it was read unless it had failed.
  void Otkryt(const QString& imya);

  // Where the texts are looked for (PapkiZadanii() unless set).
  void UstanovitPapki(const QStringList& papki) { papki_ = papki; }
  const QStringList& Papki() const { return papki_; }
  // Whether the size and place are read from and kept in the settings (headless runs: no).
  void UstanovitZapominanie(bool z) { zapominat_ = z; }

  BrauzerTeorii* Brauzer = nullptr;
  QPushButton* NazadBtn = nullptr;
  QPushButton* VperedBtn = nullptr;

 protected:
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Razmestit();
  void Zapomnit();
  // Parent: the active modal dialog while one is up, the owner otherwise.
  void PodRoditelya(QWidget* roditel);
  void ObnovitZagolovok();

  const Lab* lab_;
  QWidget* vladelec_;
  QStringList papki_;
  bool zapominat_ = true;
  bool razmeshcheno_ = false;
};

// The program's main window: it keeps the reader and builds it when first asked for.
class VladelecTeorii {
 public:
  virtual TFTeoriya* FTeoriya() = 0;

 protected:
  ~VladelecTeorii() = default;
};

// The property of a window naming the anchor of the help that its F1 opens.
inline constexpr const char* kRazdelPomoschi = "elektrRazdelPomoschi";
// Shows «Помощь» in the reader window of the program `otkuda` belongs to, at the section its
// window names (F1).
void PokazatPomosch(QWidget* otkuda);
