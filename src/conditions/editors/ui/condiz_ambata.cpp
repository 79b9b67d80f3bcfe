#include "conditions/editors/ui/condiz_ambata.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "archive/statistics_archive.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

namespace {

const char* const kDelayCaptions[6] = {"Tot. Ambi = ",  "1° Ambata = ", "2° Ambata = ",
                                       "3° Ambata = ", "4° Ambata = ", "5° Ambata = "};
constexpr const char* kFrame2Caption = "Ultima Colonna di Ricerca ";
// The panel's own frames stand above the statistics grid, as wide as it.
constexpr int kPanelLeft = 8100, kPanelWidth = 5520;

}  // namespace

const AmbataDelaySumCondition& CondizAmbata::Condition() {
  static const AmbataDelaySumCondition condition;
  return condition;
}

CondizAmbata::CondizAmbata(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : ValueTableEditor(state, services, Condition(), parent) {
  frame2_ = new QGroupBox(kFrame2Caption, this);
  frame2_->setObjectName("Frame2");
  label1_ = new QLabel(frame2_);
  label1_->setObjectName("Label1");
  // The numbers and, while they are counted, "Attendi:" on one line under
  // the frame's title, which ends in the draw's date.
  label1_->setGeometry(TwipsRect(120, 260, 3000, 280));
  comAttesa_ = new QLabel("Attendi:", frame2_);
  comAttesa_->setObjectName("ComAttesa");
  comAttesa_->setStyleSheet("color: red; font-weight: bold;");
  comAttesa_->setGeometry(TwipsRect(3240, 260, 2000, 280));
  comAttesa_->hide();

  frame5_ = new QGroupBox("Ritardo Ambo:", this);
  frame5_->setObjectName("Frame5");
  for (int i = 0; i < 6; ++i) {
    auto* l = new QLabel(QString::fromUtf8(kDelayCaptions[i]) + " 0", frame5_);
    l->setObjectName(QString("LabelS%1").arg(i));
    // The total and the five delays in three columns of two rows, each
    // with room for a delay of four digits.
    const int col = i % 3, row = i / 3;
    l->setGeometry(TwipsRect(120 + col * 1780, 260 + row * 260, 1760, 260));
    labelS_[static_cast<std::size_t>(i)] = l;
  }
  label4_ = new QLabel("Le statistiche vengono effettuate sulle ultime 10000 colonne uscite", this);
  label4_->setObjectName("Label4");
  label4_->setStyleSheet("color: red;");
  label4_->setWordWrap(true);
  label4_->hide();

  // This panel sends nothing to the prediction.
  ComandiF(1)->hide();

  const bool shown = !Frame1()->isHidden();
  frame2_->setVisible(shown);
  frame5_->setVisible(shown);
  PlaceOwnControls();
  // The opening may have shown the panel before this window could count.
  if (shown) ComputeArchiveStatistics();
}

void CondizAmbata::ComputeArchiveStatistics() {
  if (frame2_ == nullptr) return;  // still being built
  frame2_->show();
  frame5_->show();
  PlaceOwnControls();
  comAttesa_->show();
  comAttesa_->repaint();
  const Long a = state_.archive.ArchiveDrawCount;
  if (a > kAmbataStatisticsWindow) label4_->show();
  AmbataDelayStatistics r;
  std::string notice;
  if (ComputeAmbataDelayStatistics(state_.Path("zemo\\archivio2.cna"), a, r, &notice)) {
    label1_->setText(QString::fromStdString(r.lastNumbers));
    frame2_->setTitle(QString::fromStdString(kFrame2Caption + r.lastDate));
    labelS_[0]->setText(QString::fromUtf8(kDelayCaptions[0]) + QString::fromStdString(Str(r.lastSum)));
    for (std::size_t p = 0; p < 5; ++p)
      labelS_[p + 1]->setText(QString::fromUtf8(kDelayCaptions[p + 1]) + QString::fromStdString(Str(r.lastDelays[p])));
    WriteArchiveStatistics(r.values);
  }
  comAttesa_->hide();
  TellStatisticsArchiveNotice(*state_.hooks, notice, archiveNoticeTold_);
}

void CondizAmbata::StatisticsPanelClosed() {
  frame2_->hide();
  frame5_->hide();
  label4_->hide();
}

void CondizAmbata::resizeEvent(QResizeEvent* event) {
  ValueTableEditor::resizeEvent(event);
  PlaceOwnControls();
}

void CondizAmbata::PlaceOwnControls() {
  if (frame2_ == nullptr) return;
  // The last column above its delays, each as wide as the statistics below.
  frame2_->setGeometry(TwipsRect(kPanelLeft, 60, kPanelWidth, 600));
  frame5_->setGeometry(TwipsRect(kPanelLeft, 700, kPanelWidth, 820));
  label4_->setGeometry(TwipsRect(kPanelLeft, 1540, kPanelWidth, 480));
}

void OpenCondizAmbata(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  CondizAmbata window(state, services, parent);
  window.exec();
}

}  // namespace kvt
