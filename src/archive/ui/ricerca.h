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
  QRadioButton* OptArchdausare(std::size_t i) const { return OptArchdausare_[i]; }  // 1, 2
  QRadioButton* OptEsaminare(std::size_t i) const { return OptEsaminare_[i]; }    // 1, 2
  QLineEdit* TextColUsc(std::size_t i) const { return TextColUsc_[i]; }
  QScrollBar* Scrol1(std::size_t i) const { return Scrol1_[i]; }
  QCheckBox* CheSettimane(std::size_t i) const { return CheSettimane_[i]; }      // 1..31
  QCheckBox* CheGiorno(std::size_t i) const { return CheGiorno_[i]; }          // 1..7
  QCheckBox* CheMese(std::size_t i) const { return CheMese_[i]; }           // 1..12
  QPushButton* CommApri(std::size_t i) const { return CommApri_[i]; }
  QPushButton* Cancella(std::size_t i) const { return Cancella_[i]; }
  QComboBox* DataSchede() const { return DataSchede_; }
  QLabel* LabelEstrazioni(std::size_t i) const { return LabelEstrazioni_[i]; }
  QLabel* Label1(std::size_t i) const { return Label1_[i]; }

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
  std::array<QRadioButton*, 3> OptArchdausare_{};  // 1, 2
  std::array<QRadioButton*, 3> OptEsaminare_{};    // 1, 2
  std::array<QLineEdit*, 2> TextColUsc_{};
  std::array<QScrollBar*, 2> Scrol1_{};
  std::array<QCheckBox*, 32> CheSettimane_{};      // 1..31
  std::array<QCheckBox*, 8> CheGiorno_{};          // 1..7
  std::array<QCheckBox*, 13> CheMese_{};           // 1..12
  std::array<QPushButton*, 2> CommApri_{};
  std::array<QPushButton*, 4> Cancella_{};
  QComboBox* DataSchede_ = nullptr;
  std::array<QLabel*, 4> LabelEstrazioni_{};
  std::array<QLabel*, 2> Label1_{};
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
  // The archive in use could not be written (`notDone`: "non e stato
  // cambiato"): the user is told why, and which archive it still is.
  void ReportArchiveInUseNotReplaced(bool diskFull, const std::string& notDone);
  void ReportWorkingArchiveNotWritten();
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
  bool twoByteTold_ = false;
  // False, told once, when the archive in use is saved in two bytes a character.
  bool ArchiveInUseReads();
  std::array<QGroupBox*, 4> filterFrames_{};
};

// Shows the search window modally; after it closes, recomputes what the
// program needs of the working archive (all the start-up figures after OK or
// a personal archive, the recomputed delays always). Returns true after OK.
bool OpenRicerca(ProgramState& state, QWidget* parent);

}  // namespace kvt
