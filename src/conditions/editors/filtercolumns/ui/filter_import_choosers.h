// The two small windows in front of a filter-column import: the source
// chooser "Inserisci Matrici Sistemi e Col. Vincenti:" (ColonneFiltroMatr)
// and the matrix manager "Gestione matrici   ...Colonne filtro:"
// (GestioneColFiltro), which lists the saved matrices or systems of one
// kind, hands one back and deletes matrices.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvt {

class FilterColumnKit;
class FlexGrid;
class RuleEditorServices;
struct ProgramState;

class ColonneFiltroMatr : public QDialog {
  Q_OBJECT
 public:
  explicit ColonneFiltroMatr(QWidget* parent = nullptr);
  QRadioButton* OptSistem(int i) const { return options_[static_cast<std::size_t>(i)]; }
  QPushButton* Command1(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
  // "Matrici", "Vincenti", "Sistemi", "File di Testo", or empty.
  const std::string& Word() const { return word_; }

 private:
  std::array<QRadioButton*, 4> options_{};
  std::array<QPushButton*, 2> buttons_{};
  int sourceChoice_ = 0;
  std::string word_;
};
// Shows the chooser modally; returns its word.
std::string ChooseImportSource(QWidget* parent);

class GestioneColFiltro : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 19;
  static constexpr int kTopSlot = 20;
  // `extension`: ".cac" or ".car" lists the matrices of "andor", any other
  // the saved systems' columns files of "kvt" (".cna").
  GestioneColFiltro(ProgramState& state, const std::string& extension, QWidget* parent = nullptr);

  FlexGrid* MSFGestioneS() const { return list_; }
  QLineEdit* Text1() const { return text1_; }
  QPushButton* CommApri() const { return open_; }
  QPushButton* CommGestione() const { return delete_; }
  QPushButton* CommApriEsci() const { return cancel_; }
  // The chosen entry's name and extension; empty when none was opened.
  const std::string& Chosen() const { return chosen_; }
  int HelpTopic() const { return helpTopic_; }
  std::function<void(int)> showHelp;  // the help at a topic

  void OpenEntry();
  void DeleteEntry();

 protected:
  void done(int result) override;

 private:
  void Fill();
  void ShowCurrent();

  ProgramState& state_;
  std::string extension_;
  bool systems_ = false;
  int helpTopic_ = 0;
  bool lastEntry_ = false;  // down to one row: a delete empties it
  bool busy_ = false;
  int shownRow_ = -1, shownCol_ = -1;
  std::string chosen_;
  FlexGrid* list_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
// Shows the manager modally, its "?" opening the help through `showHelp`;
// returns the chosen name with its extension, or empty.
std::string ChooseFilterMatrix(ProgramState& state, const std::string& extension, QWidget* parent,
                               std::function<void(int)> showHelp = {});

// "Importa" of both filter-column windows: the source chosen, then the
// winning columns, a saved system's columns, a matrix or a text file's
// points brought into the kit's rows, with `button` off meanwhile.
struct FilterImportSteps {
  std::string matrixExtension;                    // ".cac" or ".car"
  std::function<void(int)> takeCount;             // shows the rows an import wrote
  std::function<void(const std::string&)> loadMatrix;  // a chosen matrix file
  std::function<void()> afterTextImport;          // after a text import's rows are shown
};
void ImportFilterColumns(ProgramState& state, FilterColumnKit& kit, RuleEditorServices& services,
                         QPushButton* button, const FilterImportSteps& steps, QWidget* window);

}  // namespace kvt
