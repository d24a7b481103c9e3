// The main window: header, drawing area on a kept image, parameter panels, menus, mouse.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "canvas/QtCanvas.h"
#include "canvas/RecordingCanvas.h"
#include "canvas/TeeCanvas.h"
#include "state/Lab.h"
#include "tasks/UTeoriya.h"

using namespace elektr;

class ClickLabel;
class QAction;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QWidget;
class TFNZad;
class TFOtchet;
class TFPodsk;
class TFWar;
class TFZadan;
class UpDownWidget;

class TFElektr : public QMainWindow, public VladelecTeorii {
  Q_OBJECT
 public:
  explicit TFElektr(bool recording = false);
  ~TFElektr() override;

  Lab& lab() { return lab_; }
  // The kept picture: 1100 x 740 logical pixels at the device-pixel ratio of the window's screen.
  const QImage& Image() const { return image_; }
  // Makes the image again when the window's ratio differs from it, with the picture shown; on
  // the first show and at every change of screen.
  void FollowScreen();
  const RecordingCanvas* Record() const { return record_.get(); }

  // Runs a core road on the window's image (and the record), then shows the view state.
  template <class F>
  void Road(F&& f);
  // Copies the view state into the widgets.
  void SyncView();

  // Handlers.
  void FormActivate();
  void PuskBtnClick();
  void PrWozwrMMClick();
  void PrWichMMClick();
  void LinUWidDiagrMMClick();
  void FazUWidDiagrMMClick();
  void FazIWidDiagrMMClick();
  void WosstanDiagrMMClick();
  void XPeremMMClick();
  void YPeremMMClick();
  void XPeremSBChange(int position);
  void YPeremSBChange(int position);
  void ZadMMClick();
  // The task menu with the number dialog answered by OK with `value`.
  void ZadMMVybor(int32_t value);
  void BtnZadClick();
  void BtnNClick();
  void PodskMMClick();
  void PMPeremClick();
  void PMRazmClick();
  void StepRow(int row, bool up);
  void IzmenLabClick(int row);
  // Mouse on the free client area.
  void FormMouseDown(Qt::MouseButton b);
  void FormMouseMove(int x, int y);
  void FormMouseUp(Qt::MouseButton b);
  void FormDblClick();
  void FormContextMenu(const QPoint& globalPos);
  // Keys of the picture area: arrows move the picture, + and - scale the diagrams, Enter redraws,
  // Shift+F10 and the menu key open the popup menu. False for any other key.
  bool FormKeyPress(int key, Qt::KeyboardModifiers modifiers);
  // Where the picture shows between the header and the parameter panel (client coordinates).
  QRect OblastKartiny() const;

  // The central widget: the client area of the form.
  QWidget* Client() const { return client_; }

  // Controls, public for the window tests and the headless options.
  QFrame* InfPan = nullptr;
  QLabel* InfPanCaption = nullptr;
  QLabel* WarLab = nullptr;
  QLabel* NomWarLab = nullptr;
  QLabel* TemaLab = nullptr;
  QPushButton* BtnZad = nullptr;
  QPushButton* BtnN = nullptr;
  QLabel* InfLab1 = nullptr;
  QPushButton* PuskBtn = nullptr;
  QGroupBox* ParamGB = nullptr;
  QGroupBox* PostGB = nullptr;
  QGroupBox* IzmenGB = nullptr;
  QGroupBox* IzmerGB = nullptr;
  QGroupBox* OpredGB = nullptr;
  QScrollBar* XPeremSB = nullptr;
  QScrollBar* YPeremSB = nullptr;
  UpDownWidget* UpD[3] = {nullptr, nullptr, nullptr};
  ClickLabel* IzmenLab[3] = {nullptr, nullptr, nullptr};
  QFrame* Bev = nullptr;

  QAction* PomoschMM = nullptr;
  QAction* PrWozwrMM = nullptr;
  QAction* PrWichMM = nullptr;
  QAction* DiagrMM = nullptr;
  QAction* WidDiagrMM = nullptr;
  QAction* LinUWidDiagrMM = nullptr;
  QAction* FazUWidDiagrMM = nullptr;
  QAction* FazIWidDiagrMM = nullptr;
  QAction* PodskMM = nullptr;
  QAction* WosstanDiagrMM = nullptr;
  QAction* PeremMM = nullptr;
  QAction* YPeremMM = nullptr;
  QAction* XPeremMM = nullptr;
  QAction* ZadMM = nullptr;
  QAction* PomMM = nullptr;
  QAction* PodskPomMM = nullptr;
  QAction* OtchetMM = nullptr;
  QAction* TeoriaMM = nullptr;
  QAction* KratkoMM = nullptr;
  QAction* PolneeMM = nullptr;
  QMenu* PMenu = nullptr;
  QAction* PMPerem = nullptr;
  QAction* PMRazm = nullptr;
  QAction* PMPodsk = nullptr;

  // The windows and dialogs beside this one, each built the first time it is asked for: a start
  // builds and draws this window alone.
  TFPodsk* FPodsk();
  TFZadan* FZadan();
  TFWar* FWar();
  TFNZad* FNZad();
  TFTeoriya* FTeoriya() override;
  TFOtchet* FOtchet();
  // Headless runs: a task file that cannot be read is told through `soobshchenie` instead of a
  // message box, and the reader keeps no place in the settings, for windows built before and after.
  void BezEkrana(std::function<void(const QString&)> soobshchenie);

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  struct Binding;
  struct Stroka;
  void PlaceSubscripts();
  void BuildHeader(QWidget* client);
  void BuildPanels(QWidget* client);
  void BuildMenus();
  void Bind(Label ViewState::*member, QWidget* widget);
  void Bind(Label ViewState::*member, QAction* action);
  void PlaceLab();
  void ZakrytZadanie();
  // Activates the next (or the previous) open window of the program: F6, Shift+F6.
  void SleduyusheeOkno(bool vpered);
  // Gives the focus to the start button or the picture when the focused control went away.
  void FokusNaVidimom();
  // Moves the picture (as a drag in the move mode does) or scales the diagrams, then redraws.
  void SdvigKartiny(int dx, int dy, double masht);
  // Screen-reader names of the header, the rows and the panels, from the view state.
  void SyncDostup();
  // While the title screen is up, the picture always shows the title figure.
  void TitulnyiRisunok(Canvas& c);

  Lab lab_;
  QImage image_;
  QWidget* client_ = nullptr;
  std::unique_ptr<RecordingCanvas> record_;
  Colour pen_ = Colour::clBlack;
  int font_ = 12;
  std::vector<Binding> bindings_;
  std::vector<Stroka> stroki_;
  QPointer<TFPodsk> fpodsk_;
  QPointer<TFZadan> fzadan_;
  QPointer<TFWar> fwar_;
  QPointer<TFNZad> fnzad_;
  QPointer<TFTeoriya> fteoriya_;
  QPointer<TFOtchet> fotchet_;
  bool bezEkrana_ = false;
  std::function<void(const QString&)> soobshchenieZadaniya_;
};

template <class F>
void TFElektr::Road(F&& f) {
  {
    QtCanvas qc(&image_);
    qc.SetPenColour(pen_);
    qc.SetFontSize(font_);
    if (record_) {
      TeeCanvas tee(qc, *record_);
      f(static_cast<Canvas&>(tee));
      TitulnyiRisunok(tee);
    } else {
      f(static_cast<Canvas&>(qc));
      TitulnyiRisunok(qc);
    }
    pen_ = qc.PenColour();
    font_ = qc.FontSize();
  }
  SyncView();
}
