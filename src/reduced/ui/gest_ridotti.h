// The ready-made reduced systems window "Ridotti Immediati:" (`GestRidotti`):
// a prediction of its own, the catalogue tables that fit it, and three
// things to do with the chosen one: adopt it as the current system, print
// its slips and record the play, or look at it in the listing and analysis
// windows. Printing and viewing borrow the column set, so the current system
// is never lost at the counter.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reduced/ready_made.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace kvt {

class FlexGrid;

// What the window asks of the main window.
struct GestRidottiLinks {
  std::function<bool(std::string_view)> windowAvailable;
  // Opens a window by its name, modally ("ImpostaStampa", "Comfronto2",
  // "Comfronto", "Confrontiamo", "Tortaa").
  std::function<bool(std::string_view)> openWindow;
  // The listing with "Stampa Colonne" ticked, printing the columns at once.
  std::function<void()> openListingColumnsOnly;
  // The scrutiny without its buttons 4, 7 and 9.
  std::function<void()> openReducedScrutiny;
  // The prediction board after an adoption: "Pronostico:", the recompute
  // label hidden, grid and whole-prediction buttons enabled, and for an
  // orthogonal table its represented-column counters at "0".
  std::function<void(bool orthogonal)> adoptedOnBoard;
  std::function<void()> showHelp;
};

class GestRidotti : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 39;
  static constexpr int kTopSlot = 40;
  static constexpr int kWidthTwips = 12855;
  static constexpr int kMinHeightTwips = 8130;

  GestRidotti(ProgramState& state, GestRidottiLinks links, QWidget* parent = nullptr);
  ~GestRidotti() override;

  // --- the commands, as their buttons run them ---
  void CommApri_Click(int index);      // 0 adopt, 1 slip print, 2 "&Chiudi"
  void ComTabulato_Click(int index);   // the six views
  void CommCanc_Click();               // "Cancella:"
  void DrawRandomPrediction();         // "Pronostico casuale"
  // A click on a number cell with the left (1), right (2) or middle (4) button.
  void NumberGridClick(int row, int col, int button);
  // A key typed on the number grid (its character code).
  void NumberGridKey(int ascii);
  // A click on the heading of list column `col`.
  void HeadingClick(int col);

  // --- controls, for the tests and the main window ---
  FlexGrid* MSFGestioneS() const { return list_; }
  FlexGrid* MSFlexGrid3() const { return numbers_; }
  FlexGrid* MSFlexGrid2() const { return distribution_; }
  QPushButton* CommApri(int i) const { return commApri_[static_cast<std::size_t>(i)]; }
  QPushButton* ComTabulato(int i) const { return comTabulato_[static_cast<std::size_t>(i)]; }
  QPushButton* CommCanc() const { return commCanc_; }
  QPushButton* CommComputer() const { return commComputer_; }
  QLineEdit* TexNumComp() const { return texNumComp_; }
  QScrollBar* HScrQuoteS() const { return hScrQuoteS_; }
  QScrollBar* HScrNome() const { return hScrNome_; }
  QLabel* LabNome() const { return labNome_; }
  QLabel* Quotes() const { return quotes_; }
  QLabel* LabPrezzo() const { return labPrezzo_; }
  QLabel* LabNumCol() const { return labNumCol_; }
  QGroupBox* Frame1() const { return frame1_; }

  const PredictionStates& WindowPrediction() const { return prediction_; }
  const std::string& PlayName() const { return playName_; }
  bool MatchFound() const { return matchFound_; }
  int RandomCount() const { return randomCount_; }
  int ListedRows() const { return static_cast<int>(listed_.size()); }

 public slots:
  void done(int result) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void CopyPredictionToWindow();
  void RefreshCatalogueList();
  void FillCatalogueList();
  void WriteListRow(int row, const CatalogueRecord& r);
  void OnListRowColChange();
  void UpdateSelectedRow();
  void ShowTableWinDistribution();
  void ApplyCellEdit(int mode);
  void PaintNumber(int n);
  void SetListCellHighlighted(bool on);
  void OnCountKey(int ascii);
  void OnCountChange();
  void OnCountLostFocus();
  void UpdateCommands();
  // The chosen row's entry and kind (empty when no row is listed).
  std::string ChosenEntry() const;
  std::string ChosenKind() const;
  // Loads the chosen table onto the window's prediction; false after a
  // refusal (its box already shown).
  bool LoadChosen(ReadyTable& table, std::string& entry, std::string& kind);
  void PrintSlips();
  void LayOut(int heightTwips);

  ProgramState& s_;
  GestRidottiLinks links_;
  PredictionStates prediction_{};
  std::vector<CatalogueRecord> records_;
  std::vector<int> listed_;
  std::array<int, 8> sortDescending_{};
  bool matchFound_ = false;
  bool fillingList_ = false;
  int selectedRow_ = 1;
  int highlightRow_ = -1, highlightCol_ = -1;
  int randomCount_ = 0;
  bool countKeyTyped_ = false;
  bool countGuard_ = false;
  std::string playName_;

  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  QGroupBox* frame5_ = nullptr;
  FlexGrid* list_ = nullptr;
  FlexGrid* numbers_ = nullptr;
  FlexGrid* distribution_ = nullptr;
  std::array<QPushButton*, 3> commApri_{};
  std::array<QPushButton*, 6> comTabulato_{};
  QPushButton* commCanc_ = nullptr;
  QPushButton* commComputer_ = nullptr;
  QLineEdit* texNumComp_ = nullptr;
  QScrollBar* hScrQuoteS_ = nullptr;
  QScrollBar* hScrNome_ = nullptr;
  QLabel* quotes_ = nullptr;
  QLabel* labNome_ = nullptr;
  QLabel* labPrezzo_ = nullptr;
  QLabel* labNumCol_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
};

// Shows the window modally; the caller reads SystemOriginTag afterwards
// ("1x": a table was adopted).
void ShowGestRidotti(ProgramState& state, QWidget* parent, GestRidottiLinks links);

}  // namespace kvt
