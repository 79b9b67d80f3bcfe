// The search window "Ricerca": the archive in use (13:00 or 20:30), the
// search settings that build the working archive, and the personal archives.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "core/state/archive_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QGroupBox;

namespace kvt {

struct ProgramState;

class Ricerca : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 71;
  static constexpr int kTopSlot = 72;

  Ricerca(ProgramState& state, QWidget* parent = nullptr);

  // Controls, by the names the behaviour speaks of (index as in the arrays).
  std::array<QRadioButton*, 3> OptArchdausare{};  // 1, 2
  std::array<QRadioButton*, 3> OptEsaminare{};    // 1, 2
  std::array<QLineEdit*, 2> TextColUsc{};
  std::array<QScrollBar*, 2> Scrol1{};
  std::array<QCheckBox*, 32> CheSettimane{};      // 1..31
  std::array<QCheckBox*, 8> CheGiorno{};          // 1..7
  std::array<QCheckBox*, 13> CheMese{};           // 1..12
  std::array<QPushButton*, 2> CommApri{};
  std::array<QPushButton*, 4> Cancella{};
  QComboBox* DataSchede = nullptr;
  std::array<QLabel*, 4> LabelEstrazioni{};
  std::array<QLabel*, 2> Label1{};

  // The settings as the controls hold them.
  SearchSettings SettingsFromControls() const;
  bool OkPressed() const { return okPressed_; }
  bool PersonalArchiveOpened() const { return personalOpened_; }

 public slots:
  void reject() override;  // "Annulla" and the close box
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadArchiveYears();
  void ShowRangeLabels();
  void Preview();
  void ShowArchiveChoice();
  void ApplySettings(const SearchSettings& st);
  void ArchiveOptionClicked(int k);
  void SetFilterFramesEnabled(bool on);
  void SetAllFilters(bool on);
  void RangeTextChanged(int k);
  void RangeLeft(int k);
  void Ok();
  void OpenPersonalArchive();
  void CreatePersonalArchive();
  void FillPersonalArchives();
  void RunClosing();
  int RangeValue(int k) const;

  ProgramState& s_;
  std::vector<std::string> DrawYears;  // index 1..ArchiveLineCount (capped)
  int ArchiveLineCount = 0;
  bool SearchLoading = false;
  bool SearchReady = false;
  bool RangeTyped = false;
  std::int32_t OpeningDrawCount = 0;
  std::int16_t OpeningArchiveChoice = 0;
  // The archive in use as it was before an archive option first replaced it.
  bool archiveSaved_ = false;
  std::string openingArchiveBytes_;
  bool okPressed_ = false;
  bool personalOpened_ = false;
  bool closed_ = false;
  std::array<QGroupBox*, 4> filterFrames_{};
};

// Shows the search window modally; after it closes, recomputes what the
// program needs of the working archive (all the start-up figures after OK or
// a personal archive, the recomputed delays always). Returns true after OK.
bool OpenRicerca(ProgramState& state, QWidget* parent);

}  // namespace kvt
