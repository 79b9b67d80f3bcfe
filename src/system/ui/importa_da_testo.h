// Columns exchanged with plain text files: the export of the current
// system's columns to a text file, and the window "Importa da testo.." that
// reads columns from one, appended to the current system or as a new
// system, and leaves the system in re-elaboration.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kvt {

struct ProgramState;

// The common file dialog, then the export (mode 0) or `import` (mode 1)
// with the path chosen; nothing after a cancel.
void ExchangeColumnsTextFile(ProgramState& s, QWidget* owner, int mode, const std::string& title,
                             const std::string& initialName, std::string_view filter,
                             const std::string& initialFolder, const std::string& defaultExtension,
                             const std::function<void(const std::string&)>& import = {});
// The menu's "Salva colonne su file di testo".
void ExportColumnsTextWithDialog(ProgramState& s, QWidget* owner);

// What the window asks of the main window; each member may be left empty.
struct TextImportLinks {
  // The question to save the current system; false when the user cancels.
  std::function<bool()> saveCurrentSystem;
  // The first free default name into CurrentSystemName.
  std::function<void()> newSystemName;
  // The captions follow the name.
  std::function<void()> captionsFollowName;
  // The prediction board's look: true for re-elaboration.
  std::function<void(bool)> setBoardLook;
  std::function<void()> openHelp;
};

class ImportaDaTesto : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kNormalTwips = 5055;
  static constexpr int kWideTwips = 8500;

  ImportaDaTesto(ProgramState& state, TextImportLinks links = {}, QWidget* parent = nullptr);
  ~ImportaDaTesto() override;

  // "Apri sistema Testo  (.txt)": the open dialog, then the import.
  void OpenTextFile();
  // The import of `path` in the mode the options show.
  void ImportColumnsText(const std::string& path);

  QRadioButton* OptAggiungi(int index) const { return optAggiungi_.at(static_cast<std::size_t>(index)); }
  QCheckBox* CheckRical() const { return checkRical_; }
  QLabel* Label1() const { return label1_; }
  QPushButton* ComApriTesto() const { return comApriTesto_; }
  int WidthTwips() const { return widthTwips_; }
  bool Importing() const { return importing_; }

 public slots:
  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildWindow();
  void OnOption();
  void SetWidthTwips(int twips);
  bool StartNewSystem();

  ProgramState& s_;
  TextImportLinks links_;
  long savedSetting_ = 1;  // SaveColumnsWithSystem when the window opened
  bool importing_ = false;
  int widthTwips_ = kNormalTwips;
  std::array<QRadioButton*, 2> optAggiungi_{};
  QCheckBox* checkRical_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QLabel* label1_ = nullptr;
  QPushButton* comApriTesto_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* comAttesa_ = nullptr;
};

void ShowImportaDaTesto(ProgramState& state, QWidget* parent, TextImportLinks links = {});

}  // namespace kvt
