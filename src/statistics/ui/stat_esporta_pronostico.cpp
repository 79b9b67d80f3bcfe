/*
 * Puts the numbers that a run of grid rows shows in column 0 in play in the prediction. The dialog
 * knows no grid itself: a reader handed to its constructor fetches the column when OK is pressed.
 * The reader looks for the mode's statistics window by name in the main area and waits until its
 * computation is over before taking the texts. OK then exports the rows, passes the prediction to
 * the board and accepts, in that order. The source mode comes from MsgStyle at that moment, so the
 * caller must have set it before showing the dialog.
 */
#include "statistics/ui/stat_esporta_pronostico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/program_state.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "statistics/ui/stat_grid_window.h"

namespace kvt {

StatEsportaPronostico::StatEsportaPronostico(ProgramState& state, StatisticsLinks links, ExportSourceReader source,
                                             QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)), source_(std::move(source)) {
  setObjectName("StatEsportaPronostico");
  setWindowTitle(QStringLiteral("Esporta sul Pronostico:"));
  setFixedSize(TwipsSize(4500, 2700));
  auto* frame = new QGroupBox(QStringLiteral("Righe da esportare sul Pronostico:"), this);
  frame->setObjectName("Frame1");
  frame->setGeometry(TwipsRect(120, 120, 4260, 1300));
  static const char* const kLabels[] = {"Riga iniziale:", "Riga finale:"};
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel(QString::fromUtf8(kLabels[i]), frame);
    l->setGeometry(TwipsRect(200, 320 + 450 * i, 1600, 300));
    auto* c = new QComboBox(frame);
    c->setObjectName(QStringLiteral("Combo1_%1").arg(i));
    c->setGeometry(TwipsRect(2000, 300 + 450 * i, 1000, 315));
    // Both lists start at row 1, so index i means row i + 1 in each and OnComboClick can compare
    // and copy indexes directly.
    for (int r = 1; r <= (i == 0 ? 50 : 55); ++r) c->addItem(QString::number(r));
    combo1_[static_cast<std::size_t>(i)] = c;
  }
  combo1_[0]->setCurrentIndex(0);
  combo1_[1]->setCurrentIndex(54);
  check1_ = new QCheckBox(QStringLiteral("Aggiungi ai numeri già presenti"), this);
  check1_->setObjectName("Check1");
  check1_->setGeometry(TwipsRect(200, 1500, 4000, 300));
  static const char* const kButtons[] = {" OK ", " Annulla "};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kButtons[i]), this);
    b->setObjectName(QStringLiteral("ComandiF%1").arg(i));
    b->setGeometry(TwipsRect(1000 + 1700 * i, 2000, 1400, 420));
    b->setAutoDefault(false);
    comandiF_[static_cast<std::size_t>(i)] = b;
  }
  // Connected after the opening choice, rows 1 to 55, so that setting it does not run
  // OnComboClick.
  for (int i = 0; i < 2; ++i)
    connect(combo1_[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this, [this, i] { OnComboClick(i); });
  connect(comandiF_[0], &QPushButton::clicked, this, [this] { ExportRowsToPrediction(); });
  connect(comandiF_[1], &QPushButton::clicked, this, [this] { reject(); });
  RestoreFormPosition(this, s_.positions, 81, 82);
}

// Moves the box the user did not touch. With rows 10 to 20 chosen, a first row of 30 makes the
// last 30 too, and a last row of 5 makes the first 5.
void StatEsportaPronostico::OnComboClick(int index) {
  if (syncing_) return;
  // The first row never below the last, by list position.
  const int first = combo1_[0]->currentIndex(), last = combo1_[1]->currentIndex();
  if (last >= first) return;
  // setCurrentIndex comes back here through the signal; the flag ends that nested call at once.
  syncing_ = true;
  if (index == 1) combo1_[0]->setCurrentIndex(last);
  else combo1_[1]->setCurrentIndex(first);
  syncing_ = false;
}

void StatEsportaPronostico::ExportRowsToPrediction() {
  const auto mode = static_cast<ExportSourceMode>(s_.shell.MsgStyle);
  std::vector<std::string> column0;
  // For another mode, or without a reader, the column stays empty and the export still runs with
  // it.
  if ((mode == ExportSourceMode::Cycles || mode == ExportSourceMode::Numbers) && source_) column0 = source_(mode);
  // The namespace is needed: the member of the same name hides the free function.
  kvt::ExportRowsToPrediction(s_, column0, combo1_[0]->currentText().toInt(), combo1_[1]->currentText().toInt(),
                              check1_->isChecked());
  PassPredictionToBoard(s_, links_.boardSteps);
  accept();
}

ExportSourceReader StatisticsGridReader(QMdiArea* area, const StatisticsLinks& links) {
  return [area, links](ExportSourceMode mode) -> std::vector<std::string> {
    const QString name = mode == ExportSourceMode::Cycles ? QStringLiteral("StatAnalisi3") : QStringLiteral("StatAnalisi4");
    auto* w = qobject_cast<StatGridWindow*>(FindStatisticsWindow(area, name));
    // Only the Numbers mode opens its window; a closed cycles window gives an empty column. The
    // window is looked up again because the link returns no pointer to it.
    if (!w && mode == ExportSourceMode::Numbers && links.openWindow) {
      links.openWindow("StatAnalisi4");
      w = qobject_cast<StatGridWindow*>(FindStatisticsWindow(area, name));
    }
    if (!w) return {};
    // The grid is filled by a computation that may still run, so its texts are read only
    // afterwards.
    w->WaitIdle();
    return w->NumberColumn();
  };
}

void ShowStatEsportaPronostico(ProgramState& state, QMdiArea* area, const StatisticsLinks& links, QWidget* parent) {
  StatEsportaPronostico dialog(state, links, StatisticsGridReader(area, links), parent);
  dialog.exec();
}

}  // namespace kvt
