// Task window "Задание": the task file's text and the line with the given value.
#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "lab/OknoZadaniya.h"
#include "tasks/PapkiDannyh.h"
#include "state/Tema.h"

using namespace elektr;

class QLabel;
class QMessageBox;
class QTextEdit;
namespace elektr {
struct Lab;
}  // namespace elektr
using elektr::Lab;

// The task file of a theme and task: "Zadan/" + tema + "Zad" + nomZad + ".txt" under the first of
// the folders that holds a "Zadan" folder; under the current directory when none does.
QString PutZadaniya(const QStringList& papki, std::optional<KodTemy> tema, int32_t nomZad);

class TFZadan : public QWidget {
  Q_OBJECT

 public:
  explicit TFZadan(const Lab* lab, QWidget* parent = nullptr);

  // The menu item "Задание": caption from the lab, place at kOknoZadaniya, show, ZagruzkaZad.
  // The header button "Задание" passes razmestit false: caption, show, ZagruzkaZad.
  void PokazatZadanie(bool razmestit = true);
  // The caption from lab->view.FZadanCaption.
  void SinhrZagolovok();
  // Set-up and load: layout by theme and task, the given-value line, the task file.
  void ZagruzkaZad();

  // Where the task files are looked for (PapkiZadanii() unless set).
  void UstanovitPapki(const QStringList& papki) { papki_ = papki; }
  const QStringList& Papki() const { return papki_; }

  // Shows an error message; the window's one message box unless replaced (headless runs write it
  // to standard error, tests capture it).
  std::function<void(const QString&)> Soobshchenie;
  // The message box of a failed load (nullptr before the first).
  QMessageBox* OshibkaBox() const { return oshibka_; }

  QTextEdit* ZadRE = nullptr;
  QLabel* Lab1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void PokazatOshibku(const QString& tekst);
  // Text box and given-value line for the window's present size.
  void Razlozhit();

  const Lab* lab_;
  QMessageBox* oshibka_ = nullptr;
  // The layout in force: window height, text box height, top of the given-value line (0 hidden).
  int visota_ = kOknoZadaniya.h, visotaRE_ = kZadRE.h, lab1Top_ = kLab1.y;
  QStringList papki_;
};
