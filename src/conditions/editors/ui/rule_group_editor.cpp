/*
 * Edits numbered groups of conditions, either links or point quadri as kind_ says, straight in
 * state_.rules, with a copy taken in Load for putting them back. One grid lists the active
 * conditions outside the shown group and the other its members; a move writes the member table,
 * then refits the range boxes to the new membership. Moves, deletions and range choices raise
 * recountPending_, and RecountIfPending turns that into a run when live recount is on. While the
 * code itself fills or paints controls, painting_ and the value 10 in rangeComboState_ keep the
 * change handlers quiet.
 */
#include "conditions/editors/ui/rule_group_editor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/rule_statistics.h"
#include "conditions/engine/condition_catalogue.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {
namespace {

// OnRowColChange finds old highlights by comparing with this same colour, written there as
// QColor(0, 255, 255): the two must change together.
constexpr std::int32_t kCurrentCell = RgbLong(0, 255, 255);

// The grids and range boxes show numbers in this form, and ReadNumber turns their text back into a
// value; texts written one way and read the other would break the moves and the range choices.
QString Signed(long long v) { return QString::fromStdString(SignedNumberText(v)); }
long long ReadNumber(const QString& t) { return ReadSignedNumber(t.toStdString()); }

}  // namespace

// The controls must exist before Load, which fills them from the rules and sets the values the
// handlers rely on.
RuleGroupEditor::RuleGroupEditor(RuleGroupKind kind, ProgramState& state, RuleEditorServices& services,
                                 QWidget* parent)
    : RuleEditorDialog(state, services, kLeftSlot, kTopSlot, parent), kind_(kind) {
  setModal(true);
  BuildControls();
  Load();
}

namespace {

// The style draws a frame's caption above its top line: the rows placed from
// the frame's top move down below the caption, and the frame and the frames
// under it give up what the rows then take beyond its bottom.
void FitRowsBelowCaption(QGroupBox* frame) {
  const QList<QWidget*> rows = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  if (rows.isEmpty()) return;
  int top = frame->height(), bottom = 0;
  for (const QWidget* row : rows) {
    top = std::min(top, row->geometry().top());
    bottom = std::max(bottom, row->geometry().bottom());
  }
  const QRect inside = frame->contentsRect();
  // Shift that puts the highest row one pixel under the top of the contents. With the highest row
  // at 20 and the contents starting at 24, down is 24 + 1 - 20 = 5; rows already low enough give 0
  // and nothing moves.
  const int down = std::max(0, inside.top() + 1 - top);
  if (down == 0) return;
  for (QWidget* row : rows) row->move(row->x(), row->y() + down);
  // What the shifted rows take beyond the bottom: a lowest edge of 90 moved by 5 in contents
  // ending at 92 gives 90 + 5 - 92 = 3 pixels to add.
  const int grow = std::max(0, bottom + down - inside.bottom());
  if (grow == 0) return;
  frame->resize(frame->width(), frame->height() + grow);
  for (QObject* o : frame->parentWidget()->children()) {
    auto* under = qobject_cast<QGroupBox*>(o);
    // The frame has already grown, so taking grow off its height gives its old bottom edge. The
    // sibling frames starting at or below that edge are the ones that make room.
    if (!under || under == frame || under->y() < frame->y() + frame->height() - grow) continue;
    // What fills the frame down to its bottom keeps its distance to it.
    for (QWidget* inner : under->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (inner->geometry().bottom() > under->height() - 10)
        inner->resize(inner->width(), std::max(0, inner->height() - grow));
    // The top moves down by grow and the height shrinks by the same amount, so the bottom edge
    // stays where it was and nothing placed below is covered.
    under->setGeometry(under->x(), under->y() + grow, under->width(), under->height() - grow);
  }
}

}  // namespace

void RuleGroupEditor::BuildControls() {
  const bool links = IsLinks();
  setWindowTitle(links ? "Link:" : "Punti tra Condizioni:");
  setObjectName(links ? "Links" : "LinksPunti");
  resize(TwipsSize(links ? 7950 : 7965, 7140));  // OK and Annulla whole at the bottom

  for (std::size_t i = 0; i < frames_.size(); ++i) {
    frames_[i] = new QGroupBox(this);
    frames_[i]->setObjectName(QString("Frame1_%1").arg(i));
  }
  frames_[0]->setGeometry(TwipsRect(120, 1560, 3700, 5000));
  frames_[1]->setGeometry(TwipsRect(4080, 1560, 3700, 5000));
  frames_[1]->setTitle(links ? "Condizioni Inserite nella Link " : "Condizioni Inserite nel Quadro: ");
  frames_[3]->setGeometry(TwipsRect(3960, 120, 1100, 500));
  frames_[5]->setGeometry(TwipsRect(5160, 120, 2640, 500));
  frames_[2]->hide();
  frames_[4]->setTitle(links ? "Statistiche del Link:" : "Statistiche del Quadro:");
  frames_[4]->setGeometry(TwipsRect(8000, 120, 1900, 6500));
  frames_[4]->hide();

  grid1_ = new FlexGrid(frames_[0]);
  grid1_->setObjectName("MSFLink1");
  grid1_->setGeometry(TwipsRect(60, 240, 3580, 4700));
  grid2_ = new FlexGrid(frames_[1]);
  grid2_->setObjectName("MSFLink2");
  grid2_->setGeometry(TwipsRect(60, 240, 3580, 4700));
  stats_ = new FlexGrid(frames_[4]);
  stats_->setObjectName("MSFColFilRis");
  stats_->setGeometry(TwipsRect(60, 240, 1780, links ? 6200 : 5600));
  stats_->SetCols(2);
  stats_->SetFixedCols(0);
  stats_->SetFixedRows(0);
  if (!links) {
    labSt_ = new QLabel(frames_[4]);
    labSt_->setObjectName("LabSt");
    labSt_->setGeometry(TwipsRect(60, 5880, 1780, 400));
    labSt_->setWordWrap(true);
  }

  auto* rangeFrame = new QGroupBox(links ? QString() : QString("Punti Indovinati nella Link:"), this);
  rangeFrame->setObjectName("Frame3_0");
  rangeFrame->setGeometry(TwipsRect(120, 60, 3700, 1500));
  auto label = [&](const QString& text, double x, double y, double w) {
    auto* l = new QLabel(text, rangeFrame);
    l->setGeometry(TwipsRect(x, y, w, 240));
    return l;
  };
  label1_[0] = label(links ? "Link Numero = 1" : "Numero = 1", 60, 200, 1500);
  label1_[1] = new QLabel(links ? "Link N°" : "Quadr  N°", frames_[5]);
  label1_[1]->setGeometry(TwipsRect(1300, 150, 800, 240));
  labLinkNum_ = new QLabel("1", frames_[5]);
  labLinkNum_->setObjectName("LabLinkNum");
  labLinkNum_->setGeometry(TwipsRect(2150, 150, 400, 240));
  label1_[3] = label("Link Sbagliati:", links ? 2480 : 1900, 1150, 1200);
  if (links) {
    // Two lines under their combo boxes: the captions are longer than a column.
    label1_[4] = label("Errori ammessi nella  Link", 60, 1100, 1200);
    label1_[2] = label("Errori ammessi tra tutte le Link", 1260, 1100, 1200);
    for (QLabel* l : {label1_[4], label1_[2]}) {
      l->setWordWrap(true);
      l->resize(l->width(), TwipsToPixelsY(400));
    }
  }
  auto combo = [&](double x, double y) {
    auto* c = new QComboBox(rangeFrame);
    c->setGeometry(TwipsRect(x, y, 700, 300));
    c->installEventFilter(this);
    return c;
  };
  auto daA = [&](double x) {
    label("Da:", x, 500, 300);
    label("A:", x, 820, 300);
  };
  daA(60);
  combo1_ = {combo(360, 480), combo(360, 800)};
  if (links) {
    daA(1260);
    combTra_ = {combo(1560, 480), combo(1560, 800)};
    daA(2480);
    combTraL_ = {combo(2780, 480), combo(2780, 800)};
  } else {
    daA(1900);
    combTraL_ = {combo(2200, 480), combo(2200, 800)};
  }
  for (QComboBox* c : combTraL_)
    for (int n = 0; n <= 15; ++n) c->addItem(QString::number(n));
  FitRowsBelowCaption(rangeFrame);

  const char* captions[7] = {"<>", "--", "+", links ? "Elimina Link" : "Elimina Quadro", "Ordina", "", ""};
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    QWidget* parentOf = i == 1 || i == 2 ? static_cast<QWidget*>(frames_[3])
                        : i == 3         ? static_cast<QWidget*>(frames_[5])
                                         : static_cast<QWidget*>(this);
    buttons_[i] = new QPushButton(captions[i], parentOf);
    buttons_[i]->setObjectName(QString("ComTogAgg%1").arg(i));
    // QDialog clicks an auto-default button on Enter; turning this off keeps Enter in a grid or
    // combo box from moving or deleting something.
    buttons_[i]->setAutoDefault(false);
    connect(buttons_[i], &QPushButton::clicked, this, [this, i] { ButtonClicked(static_cast<int>(i)); });
  }
  buttons_[1]->setGeometry(TwipsRect(60, 120, 480, 320));
  buttons_[2]->setGeometry(TwipsRect(560, 120, 480, 320));
  buttons_[3]->setGeometry(TwipsRect(60, 120, 1200, 320));
  buttons_[0]->setGeometry(TwipsRect(3840, 3600, 220, 400));
  buttons_[4]->setGeometry(TwipsRect(3960, 720, 900, 360));
  buttons_[5]->setGeometry(TwipsRect(4980, 720, 420, 360));
  buttons_[5]->setText("%");
  buttons_[5]->setToolTip(" Statistiche sulle colonne vincenti ");
  buttons_[6]->setGeometry(TwipsRect(5460, 720, 420, 360));
  buttons_[6]->setText("...");
  buttons_[6]->setToolTip("  Impostazione di ricerca dell'archivio  ");
  buttons_[6]->hide();

  cancel_ = new QPushButton("Annulla", this);
  cancel_->setObjectName("CommOkAnn0");
  cancel_->setGeometry(TwipsRect(5040, 6600, 1200, 400));
  cancel_->setAutoDefault(false);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("CommOkAnn1");
  ok_->setGeometry(TwipsRect(6360, 6600, 1200, 400));
  ok_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, [this] { CloseWithButton(false); });
  connect(ok_, &QPushButton::clicked, this, [this] { CloseWithButton(true); });
  help_ = new QToolButton(this);
  help_->setObjectName("ImageHelp");
  help_->setText("?");
  help_->setToolTip(" Help ");
  help_->setGeometry(TwipsRect(4500, 6600, 400, 400));
  connect(help_, &QToolButton::clicked, this,
          [this] { services_.ShowHelp(IsLinks() ? 2078 : 2079); });

  progressFrame_ = new QFrame(this);
  progressFrame_->setObjectName("FramSviluppo");
  progressFrame_->setGeometry(TwipsRect(5040, 1140, 2520, 420));
  auto* track = new QLabel(progressFrame_);
  track->setObjectName("LabelCalcolo");
  track->setGeometry(TwipsRect(60, 0, 2400, 160));
  track->setStyleSheet("background-color: #80FFFF;");
  pict_ = new QLabel(progressFrame_);
  pict_->setObjectName("PictCalcolo");
  pict_->setGeometry(TwipsRect(60, 0, 15, 160));
  pict_->setStyleSheet("background-color: #0000C0;");
  labSegno_ = new QLabel(progressFrame_);
  labSegno_->setObjectName("LabSegno");
  labSegno_->setGeometry(TwipsRect(60, 180, 2400, 230));
  labSegno_->setAlignment(Qt::AlignCenter);
  progressFrame_->hide();

  // Connected after the 0 to 15 lists are filled, because an empty combo box selects its first
  // item when it gets one and that would count as a choice. The middle pair is built for links
  // alone, hence the null test.
  for (std::size_t pair = 0; pair < 3; ++pair) {
    auto& boxes = pair == 0 ? combo1_ : pair == 1 ? combTra_ : combTraL_;
    for (int b = 0; b < 2; ++b) {
      if (!boxes[static_cast<std::size_t>(b)]) continue;
      connect(boxes[static_cast<std::size_t>(b)], &QComboBox::currentIndexChanged, this,
              [this, pair, b] { ComboChosen(static_cast<int>(pair), b); });
    }
  }
  // Both the grid and its viewport are watched: focus events arrive at the grid, while mouse
  // events of an item view arrive at its viewport. eventFilter needs the two kinds.
  for (FlexGrid* g : {grid1_, grid2_}) {
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
    connect(g, &FlexGrid::RowColChange, this, [this, g] { OnRowColChange(g); });
  }
}

void RuleGroupEditor::Load() {
  RestoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  stats_->SetRows(IsLinks() ? 201 : 3001);
  // Taken before Compact and FillGrids, which may already change the rules, so that "Annulla"
  // gives back what was there before the window touched anything.
  copy_ = TakeRuleGroupCopy(state_.rules, kind_);
  for (FlexGrid* g : {grid1_, grid2_}) {
    g->SetRows(201);
    g->SetCols(2);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    g->SetColWidth(0, 2880);
    // The id column takes the room the names leave beside the scroll bar.
    g->SetLastColFillsGrid(true);
    g->SetColAlignment(0, FlexGrid::AlignLeftCenter);
    for (int r = 1; r <= 200; ++r) g->SetRowHeight(r, 300);
  }
  shown_ = 1;
  // Needed before Compact, which ends in FillGrids: that lists a condition outside the group only
  // when it has a name here.
  names_ = FillConditionNames(kind_);
  Compact();
  FillGrids();
  moveSource_ = 1;
  // Mutes ComboChosen while the overall limits are loaded. It has to come after FillGrids, because
  // RangeRefresh ends by setting the state to 0, and filling the boxes would then write their
  // first item over the stored limits.
  rangeComboState_ = 10;
  if (IsLinks()) {
    for (QComboBox* c : combTra_)
      for (int n = 0; n <= 2000; ++n) c->addItem(Signed(n));
    SetComboNumber(combTra_[0], state_.rules.AllLinksErrorsMin);
    SetComboNumber(combTra_[1], state_.rules.AllLinksErrorsMax);
    SetComboNumber(combTraL_[0], state_.rules.WrongLinksMin);
    SetComboNumber(combTraL_[1], state_.rules.WrongLinksMax);
  } else {
    SetComboNumber(combTraL_[0], state_.rules.WrongPointQuadriMin);
    SetComboNumber(combTraL_[1], state_.rules.WrongPointQuadriMax);
  }
  rangeComboState_ = 0;
  PrepareStatisticsGrid();
  if (state_.system.ImmediateRecount == 1) {
    liveRecount_ = true;
    progressFrame_->show();
    recountPending_ = false;
    labSegno_->setText("Sistema " + QString::number(state_.columns.SystemColumnCount()));
  }
}

// Searches by the number shown, not by position, since a list need not start at 0: in a list
// running from -3 to 8, the value 0 is at index 3.
void RuleGroupEditor::SetComboNumber(QComboBox* box, long long value) {
  box->setPlaceholderText(QString());
  for (int i = 0; i < box->count(); ++i)
    if (ReadNumber(box->itemText(i)) == value) {
      box->setCurrentIndex(i);
      return;
    }
  // A value that a file brought from outside the list still rules the
  // columns: the box shows it, in the list's own number form.
  box->setPlaceholderText((value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value));
  // Index -1 makes the box show the placeholder. ComboChosen ignores a box without a current item,
  // so the value in the rules stays as it is until the user picks another.
  box->setCurrentIndex(-1);
}

void RuleGroupEditor::PrepareStatisticsGrid() {
  const int last = IsLinks() ? 200 : 3000;
  stats_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  stats_->SetColAlignment(1, FlexGrid::AlignCenterCenter);
  stats_->SetColWidth(0, 480);
  stats_->SetColWidth(1, IsLinks() ? 960 : 950);
  for (int r = 0; r <= last; ++r) {
    stats_->SetTextMatrix(r, 0, QString::number(r));
    stats_->SetTextMatrix(r, 1, "0");
    if (IsLinks()) stats_->SetRowHeight(r, 220);
  }
}

void RuleGroupEditor::Compact() {
  CompactRuleGroups(state_.rules, state_.conditions, kind_);
  FillGrids();
}

// Rebuilds both grids from the tables in ascending id order and also tidies the shown group: a
// member whose condition is no longer active is taken out of it here, even when the group is
// merely being looked at. The range boxes are refitted last, as they depend on memberCount_.
void RuleGroupEditor::FillGrids() {
  RuleGroupTables t = RuleGroupTables::Of(state_.rules, kind_);
  memberCount_ = 0;
  painting_ = true;
  grid1_->Clear();
  grid2_->Clear();
  painting_ = false;
  moveSource_ = 1;
  grid1_->SetTopRow(1);
  grid2_->SetTopRow(1);
  int next1 = 1, next2 = 1;
  for (int id = 1; id <= 200; ++id) {
    if (!IsListableId(kind_, id)) continue;
    if (state_.conditions.ConditionActive[id] != 1) {
      t.members(shown_, id) = 0;
      continue;
    }
    const int held = t.members(shown_, id);
    if (held >= 1) {
      ++memberCount_;
      // The name is looked up by the value held in the slot, while the second column shows the
      // slot's own id. Move stores the id itself, so the two agree for what it writes; a value
      // above 200 has no entry in names_ and leaves the name blank.
      const std::string name = held <= 200 ? names_[static_cast<std::size_t>(held)] : std::string();
      grid2_->SetTextMatrix(next2, 0, QString::fromStdString(name));
      grid2_->SetTextMatrix(next2, 1, Signed(id));
      ++next2;
    } else if (!names_[static_cast<std::size_t>(id)].empty()) {
      grid1_->SetTextMatrix(next1, 0, QString::fromStdString(names_[static_cast<std::size_t>(id)]));
      grid1_->SetTextMatrix(next1, 1, Signed(id));
      ++next1;
    }
  }
  frames_[1]->setTitle((IsLinks() ? "Condizioni Inserite nella Link " : "Condizioni Inserite nel Quadro: ") +
                       Signed(memberCount_));
  grid1_->SetRow(1);
  grid2_->SetRow(1);
  grid2_->SetTextMatrix(0, 0, (IsLinks() ? "Link N° " : "Quadro N° ") + Signed(shown_));
  label1_[0]->setText("Numero =" + Signed(shown_));
  grid1_->SetTextMatrix(0, 0, "Condizioni in Gioco");
  RangeRefresh();
}

// Fits the shown group's range to what its members allow, then rebuilds the two boxes. A link with
// 4 members offers 0 to 4; a quadro offers the totals from least to greatest, which need not start
// at 0. The stored range is clamped first, so that the boxes show the values that now hold.
void RuleGroupEditor::RangeRefresh() {
  long long least = 0, greatest = memberCount_;
  if (IsLinks()) {
    ClampLinkRange(state_.rules, shown_, memberCount_);
  } else {
    const PointTotalBounds b = PointTotalBoundsOf(state_.rules, state_.conditions, shown_);
    least = b.least;
    greatest = b.greatest;
    ClampPointRange(state_.rules, shown_, b);
  }
  // Clearing and refilling changes the current item, and ComboChosen would store each passing item
  // as the group's range. The state goes back to 0 once both boxes show the stored values.
  rangeComboState_ = 10;
  for (QComboBox* c : combo1_) {
    c->clear();
    for (long long v = least; v <= greatest; ++v) c->addItem(Signed(v));
  }
  RuleGroupTables t = RuleGroupTables::Of(state_.rules, kind_);
  SetComboNumber(combo1_[0], t.range(0, shown_));
  SetComboNumber(combo1_[1], t.range(1, shown_));
  rangeComboState_ = 0;
}

void RuleGroupEditor::MoveConditionIntoGroup() { Move(true); }
void RuleGroupEditor::MoveConditionOutOfGroup() { Move(false); }

// Moves the name on the current row of one grid to the first empty row of the other and writes the
// change into the shown group's table. The table marks a member by holding its id in the slot of
// that id, and 0 otherwise: moving condition 12 in sets slot 12 to 12, moving it out sets it to 0.
// Nothing is recounted here; ButtonClicked asks for that afterwards.
void RuleGroupEditor::Move(bool intoGroup) {
  FlexGrid* src = intoGroup ? grid1_ : grid2_;
  FlexGrid* dst = intoGroup ? grid2_ : grid1_;
  RuleGroupTables t = RuleGroupTables::Of(state_.rules, kind_);
  const int r = src->Row();
  int filled = -1;
  if (r >= 1 && !src->TextMatrix(r, 0).isEmpty()) {
    for (int i = 1; i <= 200 && i < dst->Rows(); ++i)
      if (dst->TextMatrix(i, 0).isEmpty()) {
        filled = i;
        break;
      }
    if (filled > 0) {
      const QString idText = intoGroup ? src->TextMatrix(r, 1).trimmed() : src->TextMatrix(r, 1);
      dst->SetTextMatrix(filled, 0, src->TextMatrix(r, 0));
      dst->SetTextMatrix(filled, 1, idText);
      const long long id = ReadNumber(idText);
      if (id >= 1 && id <= 200) t.members(shown_, static_cast<int>(id)) = intoGroup ? static_cast<Integer>(id) : 0;
      src->SetTextMatrix(r, 0, QString());
      src->SetTextMatrix(r, 1, QString());
    }
  }
  // Counted again from the table, and before RangeRefresh, which uses the number as the upper end
  // of a link's range.
  memberCount_ = CountRuleGroupMembers(state_.rules, kind_, shown_);
  frames_[1]->setTitle((IsLinks() ? "Condizioni Inserite nella Link " : "Condizioni Inserite nel quadro ") +
                       Signed(memberCount_));
  // Taking the emptied row out closes the gap, and the blank row added at the end keeps the grid
  // at its 201 rows, which the loops over rows 1 to 200 expect. The guard keeps OnRowColChange
  // from acting on the row changes in between.
  if (r >= 1) {
    painting_ = true;
    src->RemoveItem(r);
    src->AddItem(QString());
    painting_ = false;
    PaintCurrent(src, true);
  }
  // Scrolls the new member into view with up to ten rows above it: filled row 25 puts row 15 at
  // the top, while rows up to 10 show the list from its start.
  if (intoGroup && filled > 0) dst->SetTopRow(filled <= 10 ? 1 : filled - 10);
  RangeRefresh();
}

// Leaves painting_ false whatever it was before, so it must be called after a guarded stretch has
// ended, as Move and OnRowColChange do. The header row is left alone.
void RuleGroupEditor::PaintCurrent(FlexGrid* g, bool highlight) {
  if (g->Row() < 1) return;
  painting_ = true;
  g->SetCellBackColor(highlight ? kCurrentCell : 0);
  painting_ = false;
}

void RuleGroupEditor::OnRowColChange(FlexGrid* g) {
  if (painting_) return;
  painting_ = true;
  // The cell left keeps no highlight: the grids show one highlighted name.
  for (int r = 1; r < g->Rows(); ++r) {
    // SetCellBackColor works on the current cell, so the current row is moved to the old highlight
    // and back. With painting_ set, those moves do not enter this handler again.
    QTableWidgetItem* it = g->item(r, 0);
    if (it && r != g->Row() && it->background().color() == QColor(0, 255, 255)) {
      const int cur = g->Row();
      g->SetRow(r);
      g->SetCellBackColor(0);
      g->SetRow(cur);
    }
  }
  // Highlights are looked for in column 0, so the cursor is kept there; a click on an id selects
  // the name beside it.
  if (g->Col() != 0) g->SetCol(0);
  painting_ = false;
  PaintCurrent(g, true);
  PaintCurrent(g == grid1_ ? grid2_ : grid1_, false);
}

void RuleGroupEditor::ButtonClicked(int index) {
  switch (index) {
    case 0:
      // The direction follows the grid that last had the focus, as noted by eventFilter. After a
      // refill FillGrids sets it to 1, so the button then moves into the group.
      if (moveSource_ == 2) {
        MoveConditionOutOfGroup();
      } else {
        MoveConditionIntoGroup();
      }
      ShowStatistics();
      recountPending_ = true;
      RecountIfPending();
      break;
    case 1: Step(-1); break;
    case 2: Step(+1); break;
    case 3:
      // shown_ keeps its number through the deletion, and Compact refills the grids with whatever
      // group stands at that number afterwards.
      DeleteRuleGroup(state_.rules, kind_, shown_);
      Compact();
      ShowStatistics();
      recountPending_ = true;
      RecountIfPending();
      break;
    case 4: Sort(); break;
    case 5: ToggleStatistics(); break;
    case 6:
      services_.OpenSearchSettings();
      // With the flag down, ToggleStatistics takes its opening branch: the panel stays up and its
      // figures are computed again under the new search settings.
      statisticsShown_ = false;
      ToggleStatistics();
      break;
    default: break;
  }
}

void RuleGroupEditor::Step(int delta) {
  // Going back stops at group 1. Going on needs a name in the first member row, so an empty group
  // cannot be stepped over to start another after it, and it stops at kRuleGroupCount.
  const bool canMove = delta < 0 ? shown_ >= 2 : (shown_ < kRuleGroupCount && !grid2_->TextMatrix(1, 0).isEmpty() );
  if (canMove) {
    shown_ += delta;
    labLinkNum_->setText(Signed(shown_));
    FillGrids();
    stats_->SetTopRow(0);
    ShowStatistics();
  }
  buttons_[2]->setEnabled(shown_ < kRuleGroupCount);
}

// Refilling is what sorts: FillGrids walks the ids upwards, whereas Move appends. Conditions 12
// and 5 moved in that order stand as 12, 5 until this makes them 5, 12.
void RuleGroupEditor::Sort() {
  FillGrids();
  for (FlexGrid* g : {grid2_, grid1_}) {
    g->SetRow(1);
    g->SetCol(0);
    g->SetTopRow(1);
  }
}

void RuleGroupEditor::ToggleStatistics() {
  const bool links = IsLinks();
  if (!statisticsShown_) {
    buttons_[6]->show();
    // Must be set before ShowStatistics, which returns at once while the panel counts as closed.
    statisticsShown_ = true;
    ShowStatistics();
    resize(TwipsSize(links ? 10305 - 120 : 10215 - 120, links ? 7965 - 465 : 7995 - 465));
    frames_[4]->show();
  } else {
    buttons_[6]->hide();
    statisticsShown_ = false;
    resize(TwipsSize(links ? 8070 - 120 : 8085 - 120, 7605 - 465));
    frames_[4]->hide();
  }
}

// Computes for the shown group as it stands in the tables, members included that were just moved.
// Nothing is computed while the panel is closed, so callers may call it after any edit. Text r
// goes to grid row r, and the upper ends 200 and 3000 must match the rows made in Load.
void RuleGroupEditor::ShowStatistics() {
  if (!statisticsShown_) return;
  RuleGroupTables t = RuleGroupTables::Of(state_.rules, kind_);
  std::array<bool, 201> members{};
  for (int id = 1; id <= 200; ++id) members[static_cast<std::size_t>(id)] = t.members(shown_, id) >= 1;
  std::unique_ptr<DrawJudge> judge = MakeTableDrawJudge(state_);
  const auto archive = state_.Path(kWorkingArchive);
  if (IsLinks()) {
    const LinkStatistics st = ComputeLinkStatistics(state_, members, archive, *judge);
    for (int r = 0; r <= 200; ++r)  // with the decimal comma, as the points' shares
      stats_->SetTextMatrix(r, 1, QString::fromStdString(WithDecimalComma(st.percentText[static_cast<std::size_t>(r)])));
    TellStatisticsArchiveNotice(*state_.hooks, st.notice, archiveNoticeTold_);
  } else {
    const PointsStatistics st = ComputePointsStatistics(state_, members, archive, *judge);
    for (int r = 0; r <= 3000; ++r)
      stats_->SetTextMatrix(r, 1, QString::fromStdString(st.percentText[static_cast<std::size_t>(r)]));
    labSt_->setText(QString::fromStdString(st.failedText));
    TellStatisticsArchiveNotice(*state_.hooks, st.notice, archiveNoticeTold_);
  }
}

// Stores a chosen limit and keeps the lower one from passing the upper. The state decides how far
// it goes: 10 means the boxes are being filled and nothing is stored, 0 stores without a recount,
// and 1, set while a range box has the focus, stores and may recount.
void RuleGroupEditor::ComboChosen(int pair, int box) {
  if (rangeComboState_ == 10) return;
  auto& boxes = pair == 0 ? combo1_ : pair == 1 ? combTra_ : combTraL_;
  QComboBox* self = boxes[static_cast<std::size_t>(box)];
  QComboBox* other = boxes[static_cast<std::size_t>(1 - box)];
  if (!self || !other || self->currentIndex() < 0) return;
  const long long value = ReadNumber(self->currentText());
  auto& r = state_.rules;
  if (pair == 0) {
    RuleGroupTables t = RuleGroupTables::Of(r, kind_);
    // The table holds Integer values, so the number is brought into -32768 to 32767 before the
    // cast: 40000 would be stored as 32767 instead of wrapping to a negative number.
    t.range(box, shown_) = static_cast<Integer>(std::clamp<long long>(value, -32768, 32767));
  } else {
    auto limits = OverallLimits(r, kind_);
    // Links have two overall pairs: pair 1 fills slots 0 and 1, pair 2 fills slots 2 and 3, so the
    // upper box of pair 2 gives 2 * (2 - 1) + 1 = 3. Quadri have one pair, and the box number is
    // the slot.
    const std::size_t slot = IsLinks() ? static_cast<std::size_t>(2 * (pair - 1) + box) : static_cast<std::size_t>(box);
    if (limits[slot]) *limits[slot] = static_cast<Long>(value);
  }
  // A box showing a value from outside its list has no current item; it counts as equal here, so
  // the other box's choice does not overwrite it.
  const long long otherValue = other->currentIndex() >= 0 ? ReadNumber(other->currentText()) : value;
  // Choosing 5 as the lower limit while the upper is 3 pulls the upper to 5; the same index serves
  // because both boxes hold the same list. The change enters this method again for the other box,
  // stores its limit and handles the recount there, so the outer call returns to avoid asking
  // twice.
  if ((box == 0 && otherValue < value) || (box == 1 && otherValue > value)) {
    other->setCurrentIndex(self->currentIndex());
    return;
  }
  if (rangeComboState_ == 1) {
    const long long lo = ReadNumber(boxes[0]->currentText());
    const long long hi = ReadNumber(boxes[1]->currentText());
    auto& last = recountedRanges_;
    const std::size_t at = static_cast<std::size_t>(2 * pair);
    if (lo != last[at] || hi != last[at + 1]) {
      recountPending_ = true;
      RecountIfPending();
      last[at] = static_cast<Integer>(lo);
      last[at + 1] = static_cast<Integer>(hi);
    }
  }
}

// The flag is lowered before the run is asked for, so a call arriving meanwhile does not ask for
// the same edit again. With live recount off the flag stays up and no run starts.
void RuleGroupEditor::RecountIfPending() {
  if (!recountPending_ || !liveRecount_) return;
  recountPending_ = false;
  services_.RecountAfterChange(*this);
}

// RecountAfterChange hands the services a reference to this window, so it is withdrawn before the
// window is gone.
RuleGroupEditor::~RuleGroupEditor() { services_.ForgetWindow(*this); }

Byte RuleGroupEditor::RecountOwnerCode() const { return IsLinks() ? kLinkEditorOwner : kPointsEditorOwner; }

// Moves write the member table alone, so the index is rebuilt from it before a run; otherwise the
// run could work from the membership of an earlier edit.
void RuleGroupEditor::PrepareRun() {
  RebuildRuleGroupIndex(state_.rules, kind_);
  pict_->setFixedWidth(TwipsToPixelsX(30));
}

// The bar grows along the 2400 twips of its track: 50 done of 200 gives 600 twips. A total of 0
// gives no width, and the bar is then kept at one pixel.
void RuleGroupEditor::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  const double w = total > 0 ? 2400.0 * static_cast<double>(done) / static_cast<double>(total) : 0;
  pict_->setFixedWidth(std::max(1, TwipsToPixelsX(w)));
  labSegno_->setText("Sistema " + QString::number(columns));
}

// Opens the editor of the condition under a right click, unless a run is going on. Ids without an
// editor to open from here are filtered out first; 124 opens from a link but not from a quadro.
void RuleGroupEditor::OpenEditorOfCondition(int id) {
  if (services_.JobRunning()) return;
  services_.ClearCloseRequest();
  const bool noEditor = id < 1 || (id >= 42 && id <= 44) || (id >= 65 && id <= 78) ||
                        (id >= 80 && id <= 99) || id == 108 || id == 109 || (id == 124 && !IsLinks()) ||
                        (id >= 142 && id <= 144) || id > 154;
  const ConditionFamily* family = noEditor ? nullptr : FamilyOfCondition(id);
  if (!family) return;
  // Condition 110 is handed 1 directly; the other ids get their argument from the catalogue.
  const int handed = id == 110 ? 1 : EditorArgumentForCondition(id);
  if (!services_.OpenConditionEditor(family->editor, handed)) return;
  // Refilled because the editor may have switched conditions on or off: a newly active one must
  // appear, and one no longer active leaves the shown group.
  Sort();
  // The editor may have changed the accepted values: both kinds refresh.
  ShowStatistics();
}

bool RuleGroupEditor::eventFilter(QObject* watched, QEvent* event) {
  for (std::size_t pair = 0; pair < 3; ++pair) {
    auto& boxes = pair == 0 ? combo1_ : pair == 1 ? combTra_ : combTraL_;
    for (QComboBox* c : boxes) {
      if (!c || watched != c) continue;
      // Having the focus is what tells a user's choice from a change made by code. While the boxes
      // are being filled the state stays at 10, so a focus change in the middle cannot wake
      // ComboChosen.
      if (event->type() == QEvent::FocusIn && rangeComboState_ != 10) rangeComboState_ = 1;
      if (event->type() == QEvent::FocusOut && rangeComboState_ != 10) rangeComboState_ = 0;
    }
  }
  for (FlexGrid* g : {grid1_, grid2_}) {
    // Losing the focus sets the source too: a click on "<>" takes the focus from the grid, and the
    // button must still know which grid was in use.
    if (watched == g && (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn)) {
      moveSource_ = g == grid1_ ? 1 : 2;
      if (event->type() == QEvent::FocusOut) PaintCurrent(g, false);
    }
    if (watched == g->viewport() && event->type() == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::RightButton) {
        const QModelIndex idx = g->indexAt(me->position().toPoint());
        // A right click does not have to fall on the current row, so the row under the pointer is
        // made current first. Outside the cells the current row is used.
        if (idx.isValid()) g->SetRow(idx.row());
        OpenEditorOfCondition(static_cast<int>(ReadNumber(g->TextMatrix(g->Row(), 1))));
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void RuleGroupEditor::CloseWithButton(bool ok) {
  // The overall limits go back at once, even if CloseWith just stops a run and the window stays
  // open for now; the groups follow in Closing.
  if (!ok) RestoreOverallLimits(state_.rules, kind_, copy_);
  CloseWith(ok);
}

bool RuleGroupEditor::SettlePendingRecount(bool ok) {
  return SettleWaitingEdit(recountPending_, liveRecount_, ok, [this] { RecountIfPending(); });
}

void RuleGroupEditor::Closing(bool ok) {
  if (ok) {
    RebuildRuleGroupIndex(state_.rules, kind_);
    // An "OK" that leaves the rules as the copy has them does not mark the conditions as changed.
    if (DiffersFromCopy(state_.rules, kind_, copy_)) services_.MarkConditionsChanged();
  } else {
    RestoreRuleGroupCopy(state_.rules, kind_, copy_);
  }
}

int RuleGroupEditor::HelpTopic() const { return IsLinks() ? 2078 : 2079; }

void OpenLinkEditor(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  // The window lives on the stack for the length of exec, so its destructor withdraws it from the
  // services as soon as the modal loop has ended.
  RuleGroupEditor window(RuleGroupKind::Links, state, services, parent);
  window.exec();
}

void OpenPointsEditor(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  RuleGroupEditor window(RuleGroupKind::Points, state, services, parent);
  window.exec();
}

}  // namespace kvt
