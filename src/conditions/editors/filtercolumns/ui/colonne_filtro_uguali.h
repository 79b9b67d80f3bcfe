// "Somma punti uguali:": the equal-points limits of the AND filter columns.
// Every key released in a box stores its value at once and re-develops
// with "Calcolo Immediato:" on; "OK" checks the minima; "Annulla" and the
// close box put back the limits of the opening.
#pragma once

#include <array>

#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/editors/ui/rule_editor_dialog.h"
#include "conditions/engine/recount_controller.h"
#include "core/bounded_array.h"
#include "core/state/basic_types.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kvt {

class RuleEditorServices;
struct ProgramState;

class ColonneFiltroUguali : public RuleEditorDialog {
  Q_OBJECT
 public:
  ColonneFiltroUguali(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
  ~ColonneFiltroUguali() override;

  static constexpr int kLeftSlot = 13;
  static constexpr int kTopSlot = 14;

  QLineEdit* TexPicche(int i) const { return box(0, i); }     // points, Minimo
  QLineEdit* TexPiccheDue(int i) const { return box(1, i); }  // points, Massimo
  QLineEdit* TexPiccheTre(int i) const { return box(2, i); }  // consecutives, Minimo
  QLineEdit* TexPiccheQua(int i) const { return box(3, i); }  // consecutives, Massimo
  QLabel* LabIn2(int i) const { return enterable_[0][static_cast<std::size_t>(i)]; }
  QLabel* LabCon2(int i) const { return enterable_[1][static_cast<std::size_t>(i)]; }
  QPushButton* Command1(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
  QFrame* FramSviluppo() const { return progress_.frame; }
  QLabel* PictCalcolo() const { return progress_.pictCalcolo; }
  QLabel* LabSegno() const { return progress_.labSegno; }

  // RecountClient
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;

  // OK's check: false (after the message, the focus on the box) when a
  // minimum lies above its count of filter columns or its maximum.
  bool CheckEqualPointsMinima();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box(int table, int i) const { return boxes_[static_cast<std::size_t>(table)][static_cast<std::size_t>(i)]; }
  Bounded<Long, 0, 5>& Table(int table);
  void BoxReleased(int table, int i);
  void ClearFrame(int kind);
  void RunLiveRecount();
  void Closing(bool ok) override;
  bool SettlePendingRecount(bool ok) override;
  // The progress frame of the filter-column window that opened this one.
  RecountProgressFrame* FilterWindowProgress();

  std::array<std::array<QLineEdit*, 6>, 4> boxes_{};
  std::array<std::array<QLabel*, 6>, 2> enterable_{};
  std::array<QPushButton*, 4> buttons_{};
  QGroupBox* frames_[2] = {nullptr, nullptr};
  QToolButton* help_ = nullptr;
  RecountProgressFrame progress_;
  std::array<Bounded<Long, 0, 5>, 4> opening_{};
  bool liveRecount_ = false;
};

// Shows the window modally; returns when it has closed.
void OpenColonneFiltroUguali(ProgramState& state, RuleEditorServices& services, QWidget* parent);

}  // namespace kvt
