// The pyramid systems window "Ridotti a Piramide" (`CedolinaConDisegno`):
// a drawn receipt laid out in millimetres whose 81 number cells the user
// turns into a shape, the numbers marked for it, one ready-made table that
// covers them, its cost and shares, the receipt colours, the printer, and a
// toolbar whose analyses and prints work on the table's columns. The window
// borrows the current system while it is open and gives it back on closing.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reduced/pyramid/pyramid_scheme.h"
#include "reduced/pyramid/pyramid_system.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolBar;
class QToolButton;

namespace kvt {

class BorrowedColumnSet;
class PictureChoice;
class PrintUi;
class FlexGrid;
class PrinterSurface;
class ReceiptColourFrame;

// What the window asks of the main window.
struct CedolinaConDisegnoLinks {
  std::function<bool(std::string_view)> windowAvailable;
  // Opens a window by name, modally ("Tortaa", "Confrontiamo", "Comfronto",
  // "Comfronto2", "ImpostaStampa").
  std::function<bool(std::string_view)> openWindow;
  // The listing with "Stampa Colonne" ticked, printing the columns at once.
  std::function<void()> openListingColumnsOnly;
  // The scrutiny without its buttons 4, 7 and 9.
  std::function<void()> openReducedScrutiny;
  std::function<void()> showHelp;
  // The scheme to open (empty: none); the open dialog when not set.
  std::function<std::string()> chooseScheme;
  // The name prompt of "SalvaColNome", handing the name back in
  // FormArgument; the save prompt when not set.
  std::function<void()> askSchemeName;
};

class CedolinaConDisegno : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 103;
  static constexpr int kTopSlot = 104;
  static constexpr int kToolbarButtons = 19;

  // Without a printer the window uses the program's printer; without a
  // print interface, the program's preview and message boxes.
  CedolinaConDisegno(ProgramState& state, CedolinaConDisegnoLinks links, QWidget* parent = nullptr,
                     PrinterSurface* printer = nullptr, PrintUi* printUi = nullptr);
  ~CedolinaConDisegno() override;

  // --- the user's actions, as the controls run them ---
  void LabNumeri_Click(int cell);
  void OptCornice_Click(int index);
  void ComSinDest_Click(int row);
  void CombRid_Click();
  void CommInserisci_Click();
  void CommAzzera_Click();
  void ComChiudi_Click();
  // A click on a number of the grid with the left (1), right (2) or middle
  // (4) button; a key typed on the grid (its character code).
  void NumberGridClick(int row, int col, int button);
  void NumberGridKey(int ascii);
  void Toolbar2_ButtonClick(const std::string& key);
  void ComPropieta_Click();
  void CommChiudi_Click();
  // The window itself, stripped to the receipt, into the print preview.
  void PrintPyramidReceipt();

  // --- the scheme file ---
  // The scheme as the window shows it.
  PyramidScheme CurrentScheme() const;
  // Writes piramide\<name>.psc; a failed write is told to the user. A scheme
  // there that does not read whole is replaced only after "Sostituire il
  // file?" (`asked`: the user has just said yes to replacing it).
  [[nodiscard]] bool WritePyramidScheme(bool asked = false);
  // Asks for a scheme and reads it.
  enum class SchemeOpen { NoneChosen, Opened, Refused };
  SchemeOpen ReadPyramidScheme();
  // Reads piramide\<name>.psc into the window under that name; false, the
  // window as it was, when it does not read whole (told).
  bool ReadPyramidSchemeNamed(const std::string& name);

  // --- controls and state, for the tests and the other commands ---
  QLabel* LabNumeri(int cell) const { return cells_[static_cast<std::size_t>(cell)]; }
  QPushButton* ComSinDest(int row) const { return rowButtons_[static_cast<std::size_t>(row)]; }
  QRadioButton* OptCornice(int i) const { return cornice_[static_cast<std::size_t>(i)]; }
  QLabel* LabNT() const { return labNT_; }
  QGroupBox* Frame2() const { return frame2_; }
  FlexGrid* MsCasuale() const { return numbers_; }
  QComboBox* CombRid() const { return combRid_; }
  QPushButton* CommInserisci() const { return commInserisci_; }
  QPushButton* CommAzzera() const { return commAzzera_; }
  ReceiptColourFrame* Frame1() const { return colours_; }
  QLabel* LabCondizIns(int i) const { return condizIns_[static_cast<std::size_t>(i)]; }
  QLabel* LabQSana() const { return labQSana_; }
  QLabel* LabCosto() const { return labCosto_; }
  QLabel* LabelQ() const { return labelQ_; }
  QLabel* LabQuota1() const { return labQuota1_; }
  QLabel* LabQuota2() const { return labQuota2_; }
  QFrame* Line1() const { return line1_; }
  QScrollBar* VScQuote() const { return vScQuote_; }
  QLineEdit* TexScritta() const { return texScritta_; }
  QLineEdit* TextPublicita(int i) const { return publicita_[static_cast<std::size_t>(i)]; }
  QLabel* Label1() const { return convalida_; }
  QLabel* LabNomeGioco() const { return labNomeGioco_; }
  QToolBar* Toolbar2() const { return toolbar_; }
  QAction* ToolbarButton(const std::string& key) const;
  QComboBox* Combo1() const { return combo1_; }
  QToolButton* ImageHelp() const { return imageHelp_; }
  QPushButton* ComPropieta() const { return comPropieta_; }
  QGroupBox* Frame3() const { return frame3_; }
  QGroupBox* FrameS() const { return frames_; }
  QPushButton* CommChiudi() const { return commChiudi_; }
  PictureChoice* Pictures() const { return pictures_; }
  QLabel* Image1(int i) const { return lines_[static_cast<std::size_t>(i)]; }

  // Text colour of an element, as red + 256·green + 65536·blue.
  static std::int32_t TextColour(const QWidget* w);
  bool HasBorder(int cell) const;
  // A cell's left edge in millimetres.
  double CellLeftMm(int cell) const;

  const PyramidCellStates& CellStates() const { return states_; }
  const NumberMarks& Marks() const { return marks_; }
  std::int32_t InPlayColour() const { return inPlayColour_; }
  std::int32_t ColumnCount() const { return columnCount_; }
  bool ColumnsBuilt() const { return columnsBuilt_; }
  bool ShapeChanged() const { return shapeChanged_; }
  const std::string& SchemeName() const { return schemeName_; }

 public slots:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildWindow();
  void SetSchemeCaption();
  void BuildPictures();
  void LoadReceiptLinePictures();
  void SetReceiptOnly(bool on);
  void BuildToolbar();
  void BuildSelectionFrame();
  void ResetPyramid();
  void InsertPyramidNumbers();
  // A digit typed on the cell just lit: the cell's number so far, marked in
  // play and kept in that cell.
  void TypeIntoCell(int digit);
  void CountPyramidCells();
  void ShowShareCost();
  void OnShareChange(int value);
  void ShowShareCount(int value);  // the count under the fraction, fitted to its text
  void SetTableButtons(bool on);
  void RefreshTableChoice();
  void ApplyMark(GridAction action);
  void ApplyPaletteColour(int target, std::int32_t colour);
  void SetCellLook(int cell, std::int32_t colour, bool border);
  void ShowSelectionFrame();
  void RunSystemCommand(const std::string& key);
  void PrintPyramidSlips();
  void PrintPyramidListing();
  bool CommandAvailable(const std::string& key) const;

  ProgramState& s_;
  CedolinaConDisegnoLinks links_;
  std::unique_ptr<BorrowedColumnSet> borrowed_;
  std::unique_ptr<PrinterSurface> ownPrinter_;
  PrinterSurface& printer_;
  std::unique_ptr<PrintUi> ownUi_;
  PrintUi* printUi_ = nullptr;

  PyramidCellStates states_{};
  NumberMarks marks_{};
  PyramidPinnedNumbers pinned_{};  // numbers typed into cells
  int typingCell_ = 0;             // the cell the digits go into
  QString typed_;                  // its digits so far
  bool typedMarked_ = false;       // the typing marked its number
  std::int32_t inPlayColour_ = 0;
  std::string schemeName_;
  std::int32_t columnCount_ = 0;
  bool columnsBuilt_ = false;
  bool shapeChanged_ = false;
  int frameChoice_ = 0;
  GridAction gridAction_ = GridAction::Toggle;
  bool tableButtonsOn_ = false;
  std::vector<std::string> catalogue_;

  std::array<QLabel*, kPyramidCells + 1> cells_{};
  std::array<double, kPyramidCells + 1> cellLeft_{};  // millimetres
  std::array<QPushButton*, 10> rowButtons_{};
  std::array<QRadioButton*, 2> cornice_{};
  QGroupBox* frame3_ = nullptr;
  QLabel* labNT_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  FlexGrid* numbers_ = nullptr;
  QComboBox* combRid_ = nullptr;
  QPushButton* commInserisci_ = nullptr;
  QPushButton* commAzzera_ = nullptr;
  QPushButton* comChiudi0_ = nullptr;
  ReceiptColourFrame* colours_ = nullptr;
  std::array<QLabel*, 5> condizIns_{};
  QLabel* labQSana_ = nullptr;
  QLabel* labCosto_ = nullptr;
  QLabel* labelQ_ = nullptr;
  QLabel* labQuota1_ = nullptr;
  QLabel* labQuota2_ = nullptr;
  QFrame* line1_ = nullptr;
  QScrollBar* vScQuote_ = nullptr;
  QLineEdit* texScritta_ = nullptr;
  std::array<QLineEdit*, 3> publicita_{};
  QLabel* convalida_ = nullptr;
  std::array<QFrame*, 2> shape1_{};
  QLabel* labNomeGioco_ = nullptr;
  QPushButton* commChiudi_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QGroupBox* frames_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QPushButton* comPropieta_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
  PictureChoice* pictures_ = nullptr;
  std::array<QLabel*, 2> lines_{};
};

// Shows the window modally.
void ShowCedolinaConDisegno(ProgramState& state, QWidget* parent, CedolinaConDisegnoLinks links);

}  // namespace kvt
