// The crossword editor "KVT-Cruciverba:": the grid MsCruc, its size and
// diagonal options, the guarantee choice, the counts of line systems,
// columns and cost, the number table and palette, the shares, and the
// toolbar Toolbar2 through which the crossword is saved, developed and handed
// to the analysis, scrutiny and printing windows (opened by name).
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "crossword/crossword_editor.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QToolBar;
class QToolButton;

namespace kvt {

class FlexGrid;
struct ProgramState;

// What the editor needs of the rest of the program.
struct CruciverbaLinks {
  // Shows the window of that name modally; false when the program has none.
  std::function<bool(std::string_view)> openWindow;
  std::function<bool(std::string_view)> windowAvailable;
  // The scrutiny window without its buttons 4, 7 and 9.
  std::function<void()> openReducedScrutiny;
  // The open-scheme dialog, leaving the chosen file in
  // CrosswordFileChoice; when empty, CruciverbaApri is shown.
  std::function<void()> chooseScheme;
  // "Salva col nome:", the name prompt, leaving the name in FormArgument.
  std::function<void()> askSchemeName;
  std::function<void()> showHelp;
};

// The toolbar's buttons by position 1..22 (separators have no key).
struct CrosswordToolDef {
  const char* key;
  const char* toolTip;
  bool lockedWhileIncomplete;  // switched by LockToolbar / UnlockToolbar
  bool develops;               // takes the develop step first
  const char* window;          // the window the command opens, if any
};
const std::array<CrosswordToolDef, 23>& CrosswordToolbarTable();  // element 0 unused

class Cruciverba : public QDialog {
  Q_OBJECT
 public:
  Cruciverba(ProgramState& state, CruciverbaLinks links, QWidget* parent = nullptr);
  ~Cruciverba() override;

  CrosswordEditor& editor() { return editor_; }
  // False when the load failed (the window then shows nothing).
  bool loaded() const { return loaded_; }

  // --- controls ---
  FlexGrid* MsCruc() const { return msCruc_; }
  FlexGrid* MSFQua() const { return msfQua_; }
  FlexGrid* MsCasuale() const { return msCasuale_; }
  FlexGrid* MSFlQuantita() const { return msflQuantita_; }
  FlexGrid* FlxGd() const { return flxGd_; }
  QListWidget* List3() const { return list3_; }
  QToolBar* Toolbar2() const { return toolbar_; }
  QAction* ToolbarButton(int position) const;
  QAction* ToolbarButton(std::string_view key) const;
  QLabel* Label(int i) const { return label_[static_cast<std::size_t>(i)]; }
  QLabel* Label1(int i) const { return label1_[static_cast<std::size_t>(i)]; }
  QLabel* LabSistemi(int k) const { return labSistemi_[static_cast<std::size_t>(k)]; }
  QLabel* LabSistCol(int k) const { return labSistCol_[static_cast<std::size_t>(k)]; }
  QComboBox* CombImp(int k) const { return combImp_[static_cast<std::size_t>(k)]; }
  QRadioButton* Option1(int k) const { return option1_[static_cast<std::size_t>(k)]; }
  QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
  QCheckBox* CheckElimina() const { return checkElimina_; }
  QPushButton* CommSposta(int i) const { return commSposta_[static_cast<std::size_t>(i)]; }
  QPushButton* commComputer(int i) const { return commComputer_[static_cast<std::size_t>(i)]; }
  QSlider* Slider1(int i) const { return slider1_[static_cast<std::size_t>(i)]; }
  QLabel* LabelPro(int i) const { return labelPro_[static_cast<std::size_t>(i)]; }
  QPushButton* ComRossoNero() const { return comRossoNero_; }
  QScrollBar* HScrQuota() const { return hscrQuota_; }
  QLabel* LabQuota() const { return labQuota_; }
  QLineEdit* TexNum() const { return texNum_; }
  QToolButton* ImageHelp() const { return imageHelp_; }
  QGroupBox* Frame1() const { return frame1_; }
  QGroupBox* Frame4() const { return frame4_; }
  QGroupBox* Fram4Imp() const { return fram4Imp_; }
  QGroupBox* Frame5() const { return frame5_; }
  QGroupBox* FramImpost() const { return framImpost_; }
  QGroupBox* FramStatistico() const { return framStatistico_; }
  QGroupBox* Frame6() const { return frame6_; }

  // --- routines other parts of the editor call ---
  void Toolbar2_ButtonClick(std::string_view key);
  void ResetCrossword();
  void NewScheme();
  void ShowCrosswordColumns();
  void CheckGridFull();
  void LockToolbar();
  void UnlockToolbar();
  void RefreshDisplay();
  void CountLineSystems();
  void ShowFamilyCounts();
  // The count of the Globale and Normale modes from the stored codes; index
  // 1..5 is the click of that combo, which first stores its choice, 0 a
  // recount that stores nothing.
  void CountFamilyColumns(int index);
  void CountAdvancedColumns();
  void RecountCrosswordColumns();
  void PrepareEditorTables();
  void ShowGuaranteesAndGrid();
  void RepaintGrid();
  void HighlightNumberCells();
  void SizeGridFonts();
  void ApplyGridSize();
  // Before a change that makes the placed numbers unfit: asks with style
  // 101 (unless the notice was silenced) and empties every numbered cell,
  // keeping the black ones; false when the user refused.
  bool ConfirmGridReset(const char* caption, const char* line2, const char* line3);
  // The reset check of the size buttons (nothing while loading) and of a
  // black cell being cleared; a refusal leaves EditState at 10.
  void ConfirmResetForResize();
  void ConfirmResetForBlackCell();
  // Click of the size buttons: 0 one column less, 1 more, 2 one row less, 3 more.
  void CommSposta_Click(int index);
  // Click of the diagonal options Check1(0) and Check1(1).
  void Check1_Click(int index);
  // Recolours the whole grid, highlights the current cell, rebuilds the
  // marks and recounts.
  void RefreshGridAndCounts();

  // --- number placing and cell editing ---
  // The palette's current number into the grid's current cell (PickAction
  // 0 plain, 2 fixed), then the current cell moves on.
  void PlacePaletteNumber();
  // The palette's Click: fixed after a right or middle button.
  void MSFQua_Click();
  // Keys of the grid, as characters: clearing and blackening.
  void MsCruc_KeyPress(int keyAscii);
  // Right or middle button released over a grid cell: makes it black.
  void MsCruc_MouseUp(int button, int row, int col);
  // Opens the number box over the current cell, `typed` put into it.
  void OpenNumberBox(const QString& typed);
  // The number box's commit (its Click): places its number as a plain number.
  void NumberBoxCommit();

  // --- the Avanzata table ---
  void FillGuaranteeList();
  // A click, Enter or Space on the table: the list over a cell of column 2.
  void OpenGuaranteeList();
  // The choice of List3 applied to the table's current row.
  void ApplyAdvancedChoice();
  // The mode options' click: 1 Globale, 2 Normale, 3 Avanzata.
  void Option1_Click(int index);
  // Re-reads every table and count after a scheme was read.
  void ShowLoadedScheme();
  // Shows the window's current state of the buttons (lock and availability).
  void RefreshToolbar();

  // --- scheme files ---
  // The open dialog, then the reading of the chosen scheme; a scheme that
  // cannot be read leaves an empty one under a new default name.
  void OpenScheme();
  // Writes the scheme under FormArgument and makes it the scheme's name.
  // `asked`: the question before replacing the file was answered already.
  void WriteSchemeFile(bool asked = false);
  // Empties FormArgument unless the user lets its existing file be replaced.
  void ConfirmSchemeOverwrite();

  // --- number pool, statistics and random filling ---
  void commComputer_Click(int index);
  // PickAction applied to the pool grid's current cell, then the budget.
  void ApplyPoolAction();
  void RepaintPool();
  void SliderBudgetCheck();
  void ReadRandomFile();
  void WriteRandomFile();
  void MsCasuale_KeyPress(QChar key);
  void MsCasuale_MouseUp(int button);
  void MsCasuale_Click();
  void MsCasuale_MouseMove(Qt::MouseButtons buttons, int row, int col);
  SliderCounts SliderValues() const;

  // The develop step before a command; false when the command must not run.
  bool DevelopStep(bool swapName, bool developOnly);

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void BuildToolbar();
  void Form_Load();
  void Form_QueryUnload();
  void RunCommand(std::string_view key);
  void ShowColumnCaptions();
  void ShowFamilyCaptions();
  void WriteAdvancedCounts();
  void ShowShares();
  bool OpenByName(std::string_view name);
  bool Available(std::string_view name) const;
  std::array<int, 6> FamilyCodes(int index) const;
  void SelectModeOption(int mode);
  void MsCruc_LeaveCell(int row, int col);
  void MSFQua_MouseMove(int row, int col);
  // The number box's KeyDown; true when the key is used up.
  bool TexNum_KeyDown(int key, const QString& text);
  void TexNum_LostFocus();
  bool MsCruc_KeyDown(int key, const QString& text);
  bool FlxGd_KeyDown(int key);
  void FlxGd_RowColChange();
  void ShowCellBlackened(int row, int col);
  void MovePaletteTo(int number);
  QRect CellRectInWindow(FlexGrid* grid, int row, int col) const;
  void BuildStatisticsFrame();
  void SchemeLoadFailed(const std::string& fileName, const std::string& damage);
  void ClearGridNumbers();
  void FillGridRandomly(bool statisticalMode);
  void SelectedModeAgain();
  void ShowPoolFrame();
  void PaintPoolCell(int row, int col);

  ProgramState& s_;
  CrosswordState& cw_;
  CrosswordEditor editor_;
  CruciverbaLinks links_;
  bool toolbarLocked_ = false;
  // The cells the grids' current cells were in, for their leave handling.
  int leftRow_ = 0;
  int leftCol_ = 0;
  int flxRow_ = -1;
  int flxCol_ = -1;
  bool leaving_ = false;
  bool committing_ = false;
  bool closed_ = false;
  bool loaded_ = false;
  // The pool grid's gestures.
  Byte PoolDragPainted = 0;
  std::int16_t PoolLastMouseRow = -1;
  std::int16_t PoolLastMouseCol = -1;

  QToolBar* toolbar_ = nullptr;
  std::array<QAction*, 23> buttons_{};
  FlexGrid* msCruc_ = nullptr;
  FlexGrid* msfQua_ = nullptr;
  FlexGrid* msCasuale_ = nullptr;
  FlexGrid* msflQuantita_ = nullptr;
  FlexGrid* flxGd_ = nullptr;
  QListWidget* list3_ = nullptr;
  std::array<QLabel*, 3> label_{};
  std::array<QLabel*, 2> label1_{};
  std::array<QLabel*, 6> labSistemi_{};
  std::array<QLabel*, 6> labSistCol_{};
  std::array<QComboBox*, 6> combImp_{};
  std::array<QRadioButton*, 4> option1_{};
  std::array<QCheckBox*, 2> check1_{};
  QCheckBox* checkElimina_ = nullptr;
  std::array<QPushButton*, 4> commSposta_{};
  std::array<QPushButton*, 13> commComputer_{};
  std::array<QSlider*, 4> slider1_{};
  std::array<QLabel*, 4> labelPro_{};
  QPushButton* comRossoNero_ = nullptr;
  QScrollBar* hscrQuota_ = nullptr;
  QLabel* labQuota_ = nullptr;
  QLineEdit* texNum_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
  std::array<QGroupBox*, 3> frame2_{};
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  QGroupBox* fram4Imp_ = nullptr;
  QGroupBox* frame5_ = nullptr;
  QGroupBox* frame6_ = nullptr;
  QGroupBox* framImpost_ = nullptr;
  QGroupBox* framStatistico_ = nullptr;
};

// Shows the editor modally.
void ShowCruciverba(ProgramState& state, CruciverbaLinks links, QWidget* parent);

}  // namespace kvt
