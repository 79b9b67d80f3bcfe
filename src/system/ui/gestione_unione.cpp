#include "system/ui/gestione_unione.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/shell_open.h"
#include "platform/units.h"
#include "system/columns_file.h"
#include "system/saved_systems.h"
#include "system/ui/saved_system_counts.h"

namespace kvt {

namespace {
constexpr int kWidthTwips = 4875;
constexpr int kHeightTwips = 5460;
constexpr int kSystemRowTwips = 450;
constexpr int kPicchettoRowTwips = 350;
constexpr int kPlatformYesNoWarning = 4 + 48;
constexpr int kPlatformYes = 6;
}  // namespace

GestioneUnione::GestioneUnione(ProgramState& state, PickerMode mode, std::function<void()> openHelp,
                               QWidget* parent)
    : SavedFilesDialog(state, kLeftSlot, kTopSlot, parent), mode_(mode), openHelp_(std::move(openHelp)) {
  setObjectName("GestioneUnione");
  setWindowTitle(mode_ == PickerMode::Picchetto ? "Apri Colonne Picchetto Salvate" : "Apri sistemi colonnari:");
  BuildWindow();
  setFixedSize(TwipsSize(kWidthTwips, kHeightTwips));
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  FillList();
}

GestioneUnione::~GestioneUnione() = default;

bool GestioneUnione::Checking() const { return counts_ && counts_->Checking(); }

void GestioneUnione::BuildWindow() {
  const SavedFilesFrame list = AddSavedFilesFrame(
      this, mode_ == PickerMode::Picchetto ? "Apri Colonne Picchetto Salvate" : "Apri, sistemi colonnari", "FrameLista",
      4560);
  frame_ = list.frame;
  grid_ = list.grid;
  text1_ = list.nameBox;
  list_ = SavedFilesList(grid_, text1_);
  list_.LayOut(1200, 1500, 1000);
  connect(grid_, &FlexGrid::RowColChange, this, [this] { list_.FollowCurrentCell(); });
  connect(grid_, &FlexGrid::DblClick, this, &GestioneUnione::Pick);
  connect(grid_, &FlexGrid::KeyDown, this, &GestioneUnione::OnListKey);

  const SavedFilesButtons shared =
      AddButtonsFrame("FrameComandi", 4560, " Elimina Sistema Evidenziato ", "ComChiudi", "Annulla");
  commApri_ = shared.open;
  commGestione_ = shared.remove;
  comChiudi_ = shared.close;
  imageHelp_ = shared.help;
  connect(commApri_, &QPushButton::clicked, this, &GestioneUnione::Pick);
  connect(commGestione_, &QPushButton::clicked, this, &GestioneUnione::Delete);
  connect(comChiudi_, &QPushButton::clicked, this, [this] { reject(); });
}

void GestioneUnione::FillList() {
  std::vector<std::array<std::string, 3>> rows;
  if (mode_ == PickerMode::Picchetto) {
    for (const std::string& name : ListSavedPicchettoFiles(s_)) rows.push_back({"Picchetto", name, ""});
    list_.Fill(rows, kPicchettoRowTwips);
  } else {
    // A system that does not read whole is listed, with no count, so that
    // it can be deleted; it is not handed to the caller. One not judged yet
    // is checked on the worker pool, its row filled in when judged.
    damaged_.clear();
    counts_ = std::make_unique<SavedSystemCounts>(s_, grid_, 1, 2, [this](const SavedSystem& sys) {
      if (!IsReadableSavedSystem(sys)) damaged_.insert(sys.name);
    });
    for (const SavedSystem& sys : ListColumnarSystems(s_, VerdictReading::AsKnown)) {
      rows.push_back({sys.title, sys.name, counts_->CountText(sys)});
      if (!IsReadableSavedSystem(sys) && !sys.pending) damaged_.insert(sys.name);
    }
    list_.Fill(rows, kSystemRowTwips);
  }
}

void GestioneUnione::OnListKey(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Delete) Delete();
  else if (ListKeyOpens(key, modifiers)) Pick();
}

void GestioneUnione::Pick() {
  if (grid_->Col() == 2) grid_->SetCol(1);
  const std::string name = Trim(list_.CurrentName());
  // The empty row of an empty list names nothing; neither does the mode's
  // own text, which the caller would read as no choice.
  if (mode_ == PickerMode::Systems && damaged_.count(name) > 0) {
    // Refused in the open's words; the picker stays for another choice.
    ShowSystemDamagedMessage(s_, name);
    return;
  }
  if (!name.empty() && name != kPicchettoPickerArgument)
    choice_ = mode_ == PickerMode::Picchetto ? name : name + ".cna";
  accept();
}

void GestioneUnione::Delete() {
  if (grid_->Col() > 1) grid_->SetCol(1);
  const std::string name = list_.CurrentName();
  if (name.empty()) return;
  const int answer = s_.hooks->ShowPlatformMessage(kPlatformYesNoWarning, "Eliminare il sistema  = " + name,
                                                   "Eliminare questo sistema = " + name);
  if (answer != kPlatformYes) return;
  s_.hooks->PlayRecycleSound();
  if (mode_ == PickerMode::Picchetto) DeleteSavedPicchettoFile(s_, name);
  else DeleteSavedSystemFiles(s_, name);
  list_.RemoveCurrentRow();
}

void GestioneUnione::ShowHelp() {
  if (openHelp_) openHelp_();
  else s_.hooks->ShowHelp();
}

void GestioneUnione::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!pointed_) {
    pointed_ = true;
    PointCursorAtButton(commApri_);
  }
}

std::optional<std::string> PickColumnarFile(ProgramState& state, PickerMode mode, QWidget* parent,
                                            std::function<void()> openHelp) {
  GestioneUnione picker(state, mode, std::move(openHelp), parent);
  picker.exec();
  return picker.Choice();
}

void PickColumnarFileByArgument(ProgramState& state, std::string& argument, QWidget* parent,
                                std::function<void()> openHelp) {
  const PickerMode mode = argument == kPicchettoPickerArgument ? PickerMode::Picchetto : PickerMode::Systems;
  if (auto choice = PickColumnarFile(state, mode, parent, std::move(openHelp))) argument = *choice;
}

}  // namespace kvt
