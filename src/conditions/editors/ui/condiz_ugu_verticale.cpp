/*
 * Adds to the value-cell editor a choice of how many recent draws to compare with, a stretch of
 * the archive and a viewer of the draws ending at its upper end. The scroll bars drive the text
 * boxes through OnScroll and typed text drives the bars through OnBoxChanged, with settingBox_
 * keeping the two from echoing each other. ArchiveStatistics takes its depth from the filled
 * viewer rows, so the viewer has to be filled before statistics are computed. The constructor
 * copies the recent-draw state, which Cancelled restores and Confirmed compares with.
 */
#include "conditions/editors/ui/condiz_ugu_verticale.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

#include "conditions/editors/rule_editor_services.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/units.h"

namespace kvt {

namespace {

// A local static is ready by the time the base constructor receives it, which a member of the
// window could not be.
const RecentDrawConditions& Conditions() {
  static const RecentDrawConditions conditions;
  return conditions;
}

constexpr std::int32_t kViewerHighlight = 33023;  // RGB 255, 128, 0
// Red is in the low byte: 12640511 is hex C0E0FF, so RGB 255, 224, 192.
constexpr std::int32_t kBoxColour = 12640511;
constexpr int kViewerRows = 11, kViewerColumnWidth = 530, kViewerRowHeight = 300;
const char* const kCompareCaption = "Confronta colonne vincenti N°:";

}  // namespace

CondizUguVerticale::CondizUguVerticale(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : ValueCellEditor(state, services, Conditions(), parent) {
  const ConditionsState& k = state_.conditions;
  // Copied before any rebuild of the recent numbers by this class, so that Cancelled has the true
  // opening state.
  for (int n = 0; n <= 56; ++n) openingRecent_[static_cast<std::size_t>(n)] = k.RecentDrawNumbers[n];
  openingCompared_ = k.RecentDrawsCompared;
  BuildOwnControls();

  // The stretch of the archive and the viewer (its count first, so that the
  // viewer is filled once it is known).
  ProgramFileStatus refused = ProgramFileStatus::Ok;
  viewerCount_ = OpenViewerCount(state_, &refused, &viewerCountDamage_);
  if (!viewerCountDamage_.empty())
    TellFileDamaged(state_, UserFileRuleOf(UserFileKind::ViewerCount).refusal, kViewerCountFile, viewerCountDamage_);
  if (refused != ProgramFileStatus::Ok)
    state_.Message(113, "Avviso:", std::string(kViewerCountFile) + ":", NotWrittenWords(refused) + ":",
                   "il visore mostra " + std::to_string(viewerCount_) + " colonne vincenti.", "");
  const std::int32_t count = std::max<std::int32_t>(0, state_.archive.ArchiveDrawCount);
  SettingsState& st = state_.settings;
  // The range comes before the values, since a scroll bar clamps what it is given to its current
  // range.
  for (int i = 0; i < 2; ++i) Scrol1(i)->setRange(0, count);
  st.VerticalCompareLast = count;
  const std::int32_t from = st.VerticalCompareFrom, to = st.VerticalCompareTo;
  Scrol1(1)->setValue(std::clamp<std::int32_t>(to, 0, count));
  // setValue signals only a real change, so a bar already at the wanted value would leave its box
  // and the viewer unfilled; hence the direct call.
  OnScroll(1, Scrol1(1)->value());
  // An out-of-range start falls back to 0, while the end is clamped: with 5000 draws, a saved 6000
  // gives 0 here but 5000 for "A:".
  Scrol1(0)->setValue(from >= 0 && from <= count ? from : 0);
  OnScroll(0, Scrol1(0)->value());
  {
    // viewerCount_ already holds this value; blocking the signal keeps OnScroll from refreshing
    // the statistics in the middle of the opening.
    const QSignalBlocker block(Scrol1(2));
    Scrol1(2)->setValue(viewerCount_);
  }
  ShowWinningColumns();

  // A system that never chose N compares with the last 3 draws.
  int n = k.RecentDrawsCompared;
  if (n == 0) n = kRecentDrawsDefault;
  hScroll1_->setValue(std::clamp(n, kRecentDrawsMin, kRecentDrawsMax));
  // Needed when the bar already stands at this value, because valueChanged then does not fire and
  // the label would stay empty.
  label2_->setText(QString::number(hScroll1_->value()));
  opening_ = false;
  // The frame may have opened the statistics before the stretch was known.
  RefreshStatisticsIfShown();
}

void CondizUguVerticale::BuildOwnControls() {
  // N, under the value grid.
  QGroupBox* frame = ConditionFrame();
  // The base class's frame gets room for the N row, which ends at 2250 + 300 = 2550 of its 2800
  // twips.
  frame->setGeometry(TwipsRect(120, 60, 7840, 2800));
  label1_ = new QLabel("Ultime colonne uscite da confrontare:", frame);
  label1_->setObjectName("Label1");
  label1_->setGeometry(TwipsRect(120, 2250, 3000, 300));
  hScroll1_ = new QScrollBar(Qt::Horizontal, frame);
  hScroll1_->setObjectName("HScroll1");
  hScroll1_->setRange(kRecentDrawsMin, kRecentDrawsMax);
  hScroll1_->setPageStep(1);
  hScroll1_->setGeometry(TwipsRect(3200, 2250, 2200, 280));
  label2_ = new QLabel(frame);
  label2_->setObjectName("Label2");
  label2_->setGeometry(TwipsRect(5500, 2250, 500, 300));
  connect(hScroll1_, &QScrollBar::valueChanged, this, [this](int value) {
    label2_->setText(QString::number(value));
    if (opening_) return;
    MarkPending();
    RecountIfChanged();
  });

  // "Da:" and "A:".
  frame2_ = new QGroupBox(kCompareCaption, this);
  frame2_->setObjectName("Frame2");
  // 800 twips above the form's 2000, clear of the statistics under it.
  frame2_->setGeometry(TwipsRect(7990, 1200, 2590, 1500));
  const char* const names[2] = {"Da:", "A:"};
  for (int i = 0; i < 2; ++i) {
    const int top = 300 + i * 400;
    auto* label = new QLabel(names[i], frame2_);
    label->setGeometry(TwipsRect(80, top, 350, 300));
    auto* box = new QLineEdit("0", frame2_);
    box->setObjectName(QString("TextColUsc2%1").arg(i));
    box->setGeometry(TwipsRect(420, top, 800, 300));
    box->setStyleSheet(QString("QLineEdit { background-color: %1; color: black; }")
                           .arg(ColorFromLong(kBoxColour).name()));
    box->installEventFilter(this);
    MarkWholeNumberBox(box);
    connect(box, &QLineEdit::textChanged, this, [this, i] { OnBoxChanged(i); });
    boxes_[static_cast<std::size_t>(i)] = box;
    auto* bar = new QScrollBar(Qt::Horizontal, frame2_);
    bar->setObjectName(QString("Scrol1%1").arg(i));
    bar->setGeometry(TwipsRect(1260, top, 1240, 280));
    bar->installEventFilter(this);
    connect(bar, &QScrollBar::valueChanged, this, [this, i](int value) { OnScroll(i, value); });
    scrolls_[static_cast<std::size_t>(i)] = bar;
  }
  commVai_ = new QPushButton("Vai", frame2_);
  commVai_->setObjectName("CommVai");
  // Keeps Enter from pressing the button as a dialog's automatic default.
  commVai_->setAutoDefault(false);
  commVai_->setGeometry(TwipsRect(420, 1100, 800, 320));
  connect(commVai_, &QPushButton::clicked, this, [this] {
    // The viewer goes first, because the statistics count its filled rows.
    ShowWinningColumns();
    ComputeArchiveStatistics();
  });

  // The viewer.
  frame4_ = new QGroupBox(this);
  frame4_->setObjectName("Frame4");
  frame4_->setGeometry(TwipsRect(10600, 60, 2840, 4060));
  viewer_ = new FlexGrid(frame4_);
  viewer_->setObjectName("MSFlCVincenti");
  viewer_->setGeometry(TwipsRect(60, 300, 5 * kViewerColumnWidth + 80, kViewerRows * kViewerRowHeight + 60));
  viewer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* bar = new QScrollBar(Qt::Horizontal, frame4_);
  bar->setObjectName("Scrol12");
  bar->setRange(kViewerCountMin, kViewerCountMax);
  bar->setPageStep(1);
  bar->setGeometry(TwipsRect(60, 300 + kViewerRows * kViewerRowHeight + 120, 5 * kViewerColumnWidth + 80, 260));
  // Connected after setRange, so that a value moved by the range itself does not run OnScroll
  // while the controls are still being built.
  connect(bar, &QScrollBar::valueChanged, this, [this](int value) { OnScroll(2, value); });
  scrolls_[2] = bar;
}

// ------------------------------------------------------------- archive window

void CondizUguVerticale::OnScroll(int i, int value) {
  if (i == 2) {
    viewerCount_ = value;
    ShowWinningColumns();
    RefreshStatisticsIfShown();
    return;
  }
  QLineEdit* box = TextColUsc2(i);
  // The earlier flag is put back rather than cleared, so a caller that had already set it keeps
  // its guard.
  const bool was = settingBox_;
  settingBox_ = true;
  box->setText(QString::number(value));
  settingBox_ = was;
  if (i == 1) ShowWinningColumns();
}

// Limits typed text to the archive and then moves the bar. With 5000 draws, typing 6000 turns the
// box into 5000 and the bar follows; if the bar's value changes, its OnScroll writes the number
// back into the box. The flag stops the setText calls here from re-entering.
void CondizUguVerticale::OnBoxChanged(int i) {
  if (settingBox_ || !checkTyped_[static_cast<std::size_t>(i)]) return;
  QLineEdit* box = TextColUsc2(i);
  const std::int32_t last = state_.settings.VerticalCompareLast;
  const double value = Val(box->text().toStdString());
  settingBox_ = true;
  if (value > last)
    box->setText(QString::number(last));
  else if (value < 1)
    RefillEmptiedBox(box, "0");
  settingBox_ = false;
  Scrol1(i)->setValue(BoxValue(i));
}

// The end just left wins and the other is pulled to it. With "Da:" 300 and "A:" 200, leaving "Da:"
// makes both 300, while leaving "A:" makes both 200.
void CondizUguVerticale::OnLeave(int i) {
  const std::int32_t from = BoxValue(0), to = BoxValue(1);
  if (to >= from) return;
  if (i == 0)
    Scrol1(1)->setValue(from);
  else
    Scrol1(0)->setValue(to);
}

std::int32_t CondizUguVerticale::BoxValue(int i) const {
  const double v = Val(TextColUsc2(i)->text().toStdString());
  // Clamped while still a double, because converting a double outside the integer's range is
  // undefined.
  return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

void CondizUguVerticale::ShowWinningColumns() {
  // The title leaves one column out, as ArchiveStatistics does with its depth: a count of 5 shows
  // 4.
  frame4_->setTitle(QString(kCompareCaption) + QString::number(viewerCount_ - 1));
  viewer_->setUpdatesEnabled(false);
  viewer_->Clear();
  viewer_->SetRows(kViewerRows);
  viewer_->SetCols(5);
  viewer_->SetFixedRows(0);
  viewer_->SetFixedCols(0);
  for (int c = 0; c < 5; ++c) {
    viewer_->SetColWidth(c, kViewerColumnWidth);
    viewer_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < kViewerRows; ++r) {
    viewer_->SetRowHeight(r, kViewerRowHeight);
    for (int c = 0; c < 5; ++c) {
      // Text, colour and weight are reset cell by cell, so the highlight of an earlier fill cannot
      // remain on another row.
      viewer_->SetTextMatrix(r, c, QString());
      viewer_->SetCellForeColorAt(r, c, FlexGrid::kBlack);
      viewer_->SetCellFontBoldAt(r, c, false);
    }
  }
  const auto rows = ReadWinningColumns(state_, Scrol1(1)->value(), viewerCount_);
  for (std::size_t r = 0; r < rows.size() && r < kViewerRows; ++r)
    for (int c = 0; c < 5; ++c)
      viewer_->SetTextMatrix(static_cast<int>(r), c, QString::fromStdString(rows[r][static_cast<std::size_t>(c)]));
  if (!rows.empty()) {
    // Marks the last row filled, not the last of the grid: 4 columns read highlight row 3, and
    // more than 11 highlight row 10.
    const int last = static_cast<int>(std::min<std::size_t>(rows.size(), kViewerRows)) - 1;
    for (int c = 0; c < 5; ++c) {
      viewer_->SetCellForeColorAt(last, c, kViewerHighlight);
      viewer_->SetCellFontBoldAt(last, c, true);
    }
  }
  viewer_->setUpdatesEnabled(true);
}

// Digits and Backspace reach the box and turn its check on again; a space is consumed and writes
// 0. Keys without text, such as the arrows, fall through to the base filter. Losing focus on a box
// or on its bar puts the two ends in order, and the event still goes on to the base class.
bool CondizUguVerticale::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 2; ++i) {
    if (watched == TextColUsc2(i) && event->type() == QEvent::KeyPress) {
      auto* ke = static_cast<QKeyEvent*>(event);
      const QString text = ke->text();
      if (ke->key() == Qt::Key_Backspace || (text.size() == 1 && text[0].isDigit())) {
        checkTyped_[static_cast<std::size_t>(i)] = true;
        return false;
      }
      if (text == " ") {
        TextColUsc2(i)->setText("0");
        return true;
      }
      // Tab and Backtab are let through because they move the focus, which in turn triggers
      // OnLeave.
      if (!text.isEmpty() && ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab) {
        checkTyped_[static_cast<std::size_t>(i)] = false;  // discarded
        return true;
      }
    }
    if ((watched == TextColUsc2(i) || watched == Scrol1(i)) && event->type() == QEvent::FocusOut) OnLeave(i);
  }
  return ValueCellEditor::eventFilter(watched, event);
}

// ------------------------------------------------------------- live recount and closing

void CondizUguVerticale::RebuildRecentNumbers() {
  // Counts back from the last draw of the archive, not from "A:", so moving the stretch leaves the
  // recent numbers alone.
  ReadRecentDrawNumbers(state_, hScroll1_->value(), state_.settings.VerticalCompareLast);
}

void CondizUguVerticale::BeforeRun() {
  ValueCellEditor::BeforeRun();
  RebuildRecentNumbers();
}

void CondizUguVerticale::Confirmed() {
  // The model's own answer is kept and only ever raised to true below; a new viewer count alone
  // does not mark the conditions as changed.
  bool changed = Model().FinishConfirmed();
  // A count file that did not read whole is replaced only when the user says so.
  if (viewerCountDamage_.empty() ||
      MayReplaceDamagedFile(state_, UserFileRuleOf(UserFileKind::ViewerCount).refusal, kViewerCountFile)) {
    if (!WriteViewerCount(state_.Path(kViewerCountFile), viewerCount_))
      state_.Message(113, "Avviso:", std::string(kViewerCountFile) + ":", "il numero di colonne del visore non è salvato.");
    else
      viewerCountDamage_.clear();
  }
  RebuildRecentNumbers();
  const ConditionsState& k = state_.conditions;
  // Compared after the rebuild, so a different N or archive counts here only if it alters one of
  // the numbers.
  for (int n = 1; n <= 55; ++n) changed = changed || k.RecentDrawNumbers[n] != openingRecent_[static_cast<std::size_t>(n)];
  if (changed) services_.MarkConditionsChanged();
}

void CondizUguVerticale::Cancelled() {
  ConditionsState& k = state_.conditions;
  // Undoes the rebuilds made by BeforeRun and AfterSearchSettings while the window was open.
  for (int n = 0; n <= 56; ++n) k.RecentDrawNumbers[n] = openingRecent_[static_cast<std::size_t>(n)];
  // N goes back with its numbers, so the two never disagree.
  k.RecentDrawsCompared = openingCompared_;
}

// ------------------------------------------------------------- statistics

ValueCellStatistics CondizUguVerticale::ArchiveStatistics(int id) {
  const std::int32_t from = BoxValue(0), to = BoxValue(1);
  // The stretch is stored when statistics are computed, and the constructor reads it back at the
  // next opening.
  state_.settings.VerticalCompareFrom = from;
  state_.settings.VerticalCompareTo = to;
  int shown = 0;
  // A row counts as shown when its first cell has text; 4 such rows give a depth of 3.
  for (int r = 0; r < kViewerRows; ++r)
    if (!viewer_->TextMatrix(r, 0).isEmpty()) ++shown;
  return ComputeComparisonStatistics(state_, from, to, shown - 1, id == kRecentNearId);
}

void CondizUguVerticale::AfterSearchSettings() {
  // The working archive may have changed: the stretch, the viewer and the
  // recent numbers follow it.
  const std::int32_t count = std::max<std::int32_t>(0, state_.archive.ArchiveDrawCount);
  // Set before the calls below, since RebuildRecentNumbers reads it and OnBoxChanged uses it as
  // its upper limit.
  state_.settings.VerticalCompareLast = count;
  // A shorter archive pulls the bars in, and through OnScroll their boxes: going from 5000 to 4000
  // draws turns 4500 into 4000. Bars that stay put send no signal, so the viewer is refilled
  // explicitly.
  for (int i = 0; i < 2; ++i) Scrol1(i)->setRange(0, count);
  ShowWinningColumns();
  RebuildRecentNumbers();
}

void OpenCondizUguVerticale(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  CondizUguVerticale window(state, services, parent);
  window.exec();
}

}  // namespace kvt
