// The systems manager "Gestione sistemi:": lists the systems saved in kvt,
// opens one as the current system (as saved, or for re-elaboration without
// conditions, with its own or with those of another system) and deletes
// saved systems. The column load runs on a worker thread; "Annulla" stops it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/state/basic_types.h"
#include "system/columns_file.h"
#include "system/saved_systems.h"
#include "system/ui/saved_files_list.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kvt {

struct ProgramState;
class FlexGrid;
class Pronostico;
class SavedSystemCounts;

// What the manager asks of the main window; every member may be left empty.
struct SystemsManagerLinks {
  // After each read of a system: the captions follow the name (the main
  // window's CapitoloNome). Empty: no caption changes.
  std::function<void()> afterOpen;
  // The prediction board's look: true for re-elaboration (prediction locked),
  // false for the normal one. Empty: the board found among the parent's
  // children, if any, is set directly.
  std::function<void(bool)> setBoardLook;
  // When the window closes: the pointer to the board's develop button.
  // Empty: the board found among the parent's children, if any.
  std::function<void()> pointCursorAtDevelopButton;
  // F1 and the help image. Empty: the shell's help.
  std::function<void()> openHelp;
};

// The prediction board's two looks.
inline constexpr const char* kReelaborationFrameCaption =
    "Nella Rielaborazione non e possibile modificare il pronostico:";
inline constexpr const char* kNormalFrameCaption = "pronostico:";
void SetPredictionBoardLook(Pronostico& board, bool reelaboration);

class GestioneSistemi : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 95;
  static constexpr int kTopSlot = 96;
  static constexpr int kCloseOnOpenSlot = 21;
  static constexpr int kNarrowTwips = 4875;
  static constexpr int kUntickedTwips = 4890;
  static constexpr int kWideTwips = 8550;

  GestioneSistemi(ProgramState& state, SystemsManagerLinks links, QWidget* parent = nullptr);
  ~GestioneSistemi() override;

  // The actions as the user starts them.
  void Open();    // CommApri
  void Delete();  // CommGestione, Delete key

  // Read-backs for the main window and tests.
  FlexGrid* List() const { return grid_; }
  bool Loading() const { return loading_; }
  bool SecondStepPending() const { return pendingSecondStep_; }
  int WidthTwips() const { return widthTwips_; }
  // Some listed system is still being checked.
  bool Checking() const;

 public slots:
  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void FillList();
  SystemFileLayout ListLayout() const;
  // The column total of `row`: its count, or its system file's for a row
  // still being checked; 0 for a row with none.
  Long RowTotal(int row) const;
  void OnSelection();
  void OnListKey(int key, Qt::KeyboardModifiers modifiers);
  void OnCheckRical(bool ticked);
  void OnOption();
  void SetWidthTwips(int twips);
  void SetBusy(bool busy);
  void ApplyBoardLook(bool reelaboration);
  void CaptionsFollowName();
  void ShowHelp();
  // Runs `read` on a worker thread while the window shows its progress.
  void RunRead(const std::function<void(const ColumnsProgressFn&)>& read);
  void SetProgressTwips(long long twips);
  Pronostico* Board() const;

  ProgramState& s_;
  SystemsManagerLinks links_;

  QGroupBox* listFrame_ = nullptr;
  FlexGrid* grid_ = nullptr;  // MSFGestioneS
  QLineEdit* text1_ = nullptr;
  SavedFilesList list_;
  std::unique_ptr<SavedSystemCounts> counts_;
  QGroupBox* buttonsFrame_ = nullptr;
  QPushButton* commApri_ = nullptr;
  QPushButton* commGestione_ = nullptr;
  QPushButton* commApriEsci_ = nullptr;
  QPushButton* commAnnCaric_ = nullptr;
  QCheckBox* checkRical_ = nullptr;
  QCheckBox* checkAprChiudi_ = nullptr;
  QGroupBox* optionsFrame_ = nullptr;
  std::array<QRadioButton*, 3> options_{};
  std::array<QLabel*, 3> optionTexts_{};
  QLabel* label1_ = nullptr;
  QLabel* labelCarica_ = nullptr;
  QWidget* pictCalcolo_ = nullptr;
  QToolButton* imageHelp_ = nullptr;

  // The pending second step of a re-elaboration with another system's
  // conditions: the columnar system kept from the first step.
  bool pendingSecondStep_ = false;
  std::string keptName_;
  Long keptStored_ = 0;
  Long keptTotal_ = 0;

  bool loading_ = false;
  // The control that had the focus when a load began, which gets it back.
  QPointer<QWidget> focusBeforeLoad_;
  bool pointed_ = false;  // the pointer was put on CommApri
  int widthTwips_ = kUntickedTwips;
};

// Shows the manager modally over `parent`.
void ShowGestioneSistemi(ProgramState& state, QWidget* parent, const SystemsManagerLinks& links = {});

}  // namespace kvt
