/*
 * Runs the dialog where a universal slip calibration is shaped, tuned, previewed, test printed and
 * saved. Control handlers write straight into doc_ (blocked cells, number count, writing order,
 * calibration values, ink level) or into s_.settings (panel counts and gaps), and call MarkChanged
 * so that AskSave knows there is something to lose. NumberGrid writes the panel's numbers as grid
 * text, and ComputeShape reads that text back into the settings, from which the preview marks, the
 * test page and the saved files are then made. So the order after a change of shape is NumberGrid,
 * ComputeShape, then drawing or saving. Loading fills the controls, which fires the same handlers,
 * so changed_ is cleared after a load and not before it.
 */
#include "platform/focus_keys.h"
#include "printing/ui/pannello_creazone.h"

#include <QComboBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <cmath>
#include <filesystem>

#include "core/numeric.h"
#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/user_files.h"
#include "core/user_names.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/print_types.h"
#include "printing/printer_choice.h"
#include "printing/printer_preview.h"
#include "printing/slip_marks.h"
#include "printing/slip_print_job.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/calibration_controls.h"
#include "printing/ui/qt_printer.h"
#include "printing/universal_slip_marks.h"

namespace kvt {

namespace {

// Back colour of the cells whose entry is kBlockedCell; the other cells are given 0.
constexpr std::int32_t kBlockedColour = RgbLong(192, 192, 192);
const char* kTestLabel = "Nome Schedina N° 5+";
// The same extent as the ScaleMode of TestPrint, so a calibration value means the same distance in
// the small preview and on the test page. Change both together.
constexpr double kPageWidth = 20000, kPageHeight = 28700;

// A frame of two values, vertical over horizontal (LabFinestre<n>), with
// their arrows and the centre button that sets both again.
struct ArrowFrame {
  QLabel* vertical = nullptr;
  QLabel* horizontal = nullptr;
  std::array<QPushButton*, 4> arrows{};
  QPushButton* centre = nullptr;
};
// verticalValue and horizontalValue are label numbers, not amounts: 2 and 1 make LabFinestre2 and
// LabFinestre1. The frame keeps no pointers of its own; the caller copies the returned ones into
// its arrays and connects the buttons.
ArrowFrame AddArrowFrame(QWidget* parent, const QString& title, const QRect& place, const char* horizontalText,
                         int verticalValue, int horizontalValue, const QString& arrowPrefix, int firstArrow,
                         const QString& centreName) {
  ArrowFrame out;
  auto* f = CalibrationFrame(parent, title, place);
  CalibrationLabel(f, "Vertical.", TwipsRect(100, 270, 1000, 340));
  CalibrationLabel(f, horizontalText, TwipsRect(100, 670, 1000, 340));
  out.vertical = CalibrationValueLabel(f, QString("LabFinestre%1").arg(verticalValue), TwipsRect(1120, 270, 820, 340));
  out.horizontal =
      CalibrationValueLabel(f, QString("LabFinestre%1").arg(horizontalValue), TwipsRect(1120, 670, 820, 340));
  out.arrows = CalibrationArrows(f, arrowPrefix, firstArrow);
  out.centre = CalibrationButton(f, centreName, "·", TwipsRect(3050, 450, 480, 380));
  return out;
}

// Checks option `index` of a group, when there is one.
void Select(QRadioButton* const* options, int count, long long index) {
  // Options count from 1 and entry 0 is not used. An index outside the group, such as 0 or 12 of
  // 9, leaves the checked option as it is. A button that becomes checked fires its toggled
  // handler, which writes the setting back.
  if (index >= 1 && index <= count) options[index]->setChecked(true);
}

}  // namespace

// One hook for the whole program, empty until someone assigns it; TestPrint then calls it in place
// of the modal preview window.
PannelloCreazone::PreviewHook& PannelloCreazone::TestPreviewHook() {
  static PreviewHook hook;
  return hook;
}

// Both views are built first because the loading steps below write into their widgets.
PannelloCreazone::PannelloCreazone(ProgramState& state, PrinterSurface& printer, PrintUi& ui, PanelLinks links,
                                   QWidget* parent)
    : QDialog(parent), s_(state), printer_(printer), ui_(ui), links_(std::move(links)) {
  setObjectName("PannelloCreazone");
  resize(TwipsSize(16400, 7050));
  BuildShapeView();
  BuildCalibrationView();

  // A name the settings kept that is no safe file name is no name.
  std::string& name = s_.settings.UniversalCalibrationName;
  // The name is settled before any file is read, since the paths of the calibration files are
  // built from it.
  if (name.empty() || !IsValidUserFileName(name)) name = kDefaultUniversalCalibration;
  SetCaption();
  ReadUniversalOptions(s_, doc_);
  ReadCalibrationFile();
  DisplayValues();
  ApplyShape();
  // A count of 0 would mean no panels at all, so at least one panel each way is kept.
  if (s_.settings.PanelsDown == 0) s_.settings.PanelsDown = 1;
  if (s_.settings.PanelsAcross == 0) s_.settings.PanelsAcross = 1;
  NumberGrid();
  // Comes last: filling the controls above runs handlers that call MarkChanged, and a calibration
  // just loaded has nothing to save.
  changed_ = false;
}

// Released by hand so that the device goes before its window, whatever order the members are
// declared in.
PannelloCreazone::~PannelloCreazone() { ReleasePreview(); }

void PannelloCreazone::BuildShapeView() {
  auto* shapeFrame = CalibrationFrame(this, "Forma del Pannello:", TwipsRect(60, 60, 8600, 6250));
  grid_ = new FlexGrid(shapeFrame);
  grid_->setObjectName("MSFlStampa");
  grid_->setGeometry(TwipsRect(120, 260, 8360, 5440));
  grid_->SetRows(16);
  grid_->SetCols(16);
  // With no header row or column, grid rows and columns 0 to 15 are directly the indices of the
  // number table.
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  for (int c = 0; c < 16; ++c) {
    grid_->SetColWidth(c, 510);
    grid_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < 16; ++r) grid_->SetRowHeight(r, 330);
  connect(grid_, &FlexGrid::Click, this, [this] {
    // ToggleCurrentCell works on the current cell, so the cell under the mouse has to become
    // current first.
    if (grid_->MouseRow() >= 0 && grid_->MouseCol() >= 0) {
      grid_->SetRow(grid_->MouseRow());
      grid_->SetCol(grid_->MouseCol());
    }
    ToggleCurrentCell();
  });
  // Key releases in the grid reach eventFilter through this.
  grid_->installEventFilter(this);

  const int x = 8760;
  fram_[0] = CalibrationFrame(this, "Pannelli in Orizzontali", TwipsRect(x, 60, 3400, 1300));
  for (int i = 1; i <= 9; ++i) {
    auto* o = new QRadioButton(QString::number(i), fram_[0]);
    o->setObjectName(QString("OptPannelli%1").arg(i));
    o->setGeometry(TwipsRect(120 + ((i - 1) % 5) * 640, 300 + ((i - 1) / 5) * 420, 620, 330));
    optPannelli_[static_cast<std::size_t>(i)] = o;
    connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
      // A change of choice fires toggled twice, for the button going off and for the one going on;
      // the second alone carries the new value.
      if (!on) return;
      MarkChanged();
      s_.settings.PanelsAcross = i;
    });
  }
  fram_[2] = CalibrationFrame(this, "Panneli in Verticali", TwipsRect(x + 3500, 60, 3400, 1300));
  for (int i = 1; i <= 6; ++i) {
    auto* o = new QRadioButton(QString("%1:").arg(i), fram_[2]);
    o->setObjectName(QString("OptRighe%1").arg(i));
    o->setGeometry(TwipsRect(120 + ((i - 1) % 3) * 1000, 300 + ((i - 1) / 3) * 420, 950, 330));
    optRighe_[static_cast<std::size_t>(i)] = o;
    connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      MarkChanged();
      s_.settings.PanelsDown = i;
    });
  }
  fram_[1] = CalibrationFrame(this, "Scritta in:", TwipsRect(x, 1440, 3400, 1100));
  // Index 1 is the vertical writing here and the forward order in optScrittaN_; the handlers below
  // turn the index into these flags. The two order captions are replaced by SetDirectionCaptions
  // to suit the orientation.
  optVerOri_[0] = new QRadioButton("Orizontale", fram_[1]);
  optVerOri_[1] = new QRadioButton("Verticale:", fram_[1]);
  fram_[3] = CalibrationFrame(this, "Scritta numeri:", TwipsRect(x + 3500, 1440, 3400, 1100));
  optScrittaN_[0] = new QRadioButton("Destra a Sinistra", fram_[3]);
  optScrittaN_[1] = new QRadioButton("Sinistra a Destra", fram_[3]);
  for (int i = 0; i < 2; ++i) {
    optVerOri_[static_cast<std::size_t>(i)]->setObjectName(QString("OptVerOri%1").arg(i));
    optVerOri_[static_cast<std::size_t>(i)]->setGeometry(TwipsRect(120, 300 + i * 380, 3100, 330));
    connect(optVerOri_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OnOrientation(i);
    });
    optScrittaN_[static_cast<std::size_t>(i)]->setObjectName(QString("OptScrittaN%1").arg(i));
    // Forward first on the screen.
    optScrittaN_[static_cast<std::size_t>(i)]->setGeometry(TwipsRect(120, 300 + (1 - i) * 380, 3100, 330));
    connect(optScrittaN_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      doc_.writing.forward = i == 1;
      MarkChanged();
      PaintBlockedCells();
      NumberGrid();
    });
  }

  label2_ = CalibrationLabel(this, "Numeri nella Scheda", TwipsRect(x, 2640, 2200, 340));
  combNumeri_ = new QComboBox(this);
  combNumeri_->setObjectName("CombNumeri");
  combNumeri_->setGeometry(TwipsRect(x + 2300, 2600, 1100, 380));
  for (int n = 1; n <= 55; ++n) combNumeri_->addItem(QString::number(n));
  // Adding the first item to an empty combo box makes it current. The choice is taken back before
  // the handler is connected, so building the window does not set PanelNumberCount.
  combNumeri_->setCurrentIndex(-1);
  connect(combNumeri_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index -1 means that no item is current; the count then stays as it was.
    if (index < 0) return;
    MarkChanged();
    doc_.PanelNumberCount = combNumeri_->currentText().toInt();
    NumberGrid();
  });

  static const char* kFileTips[] = {"  Apri Taratura  ", " Salva Taratura  ", "  Salva taratura col nome  "};
  static const char* kFileTexts[] = {"Apri", "Salva", "Salva col nome"};
  for (int i = 0; i < 3; ++i) {
    static const int kLeft[] = {60, 1560, 3060}, kWidth[] = {1400, 1400, 1900};
    QPushButton* b = CalibrationButton(this, QString("TastiColViveo%1").arg(i), kFileTexts[i],
                            TwipsRect(kLeft[i], 6420, kWidth[i], 420));
    b->setToolTip(kFileTips[i]);
    tastiColViveo_[static_cast<std::size_t>(i)] = b;
  }
  connect(tastiColViveo_[0], &QPushButton::clicked, this, [this] { OpenCalibration(); });
  connect(tastiColViveo_[1], &QPushButton::clicked, this, [this] { SaveCalibration(); });
  connect(tastiColViveo_[2], &QPushButton::clicked, this, [this] { SaveCalibrationAs(); });

  // Entry 3 of this array, the reset of the calibration values, is made in BuildCalibrationView
  // because it belongs to the frame shown there.
  commOkAnn_[4] = CalibrationButton(this, "CommOkAnn4", "Reset", TwipsRect(x, 3150, 1400, 420));
  commOkAnn_[2] = CalibrationButton(this, "CommOkAnn2", "Imposta Taratura", TwipsRect(5100, 6420, 2900, 420));
  commOkAnn_[5] = CalibrationButton(this, "CommOkAnn5", "Anteprima", TwipsRect(8100, 6420, 1500, 420));
  commOkAnn_[6] = CalibrationButton(this, "CommOkAnn6", "Prova Stampa", TwipsRect(9700, 6420, 1900, 420));
  commOkAnn_[1] = CalibrationButton(this, "CommOkAnn1", "OK", TwipsRect(13300, 6420, 1300, 420));
  commOkAnn_[0] = CalibrationButton(this, "CommOkAnn0", "Annulla", TwipsRect(14700, 6420, 1400, 420));
  connect(commOkAnn_[4], &QPushButton::clicked, this, [this] { ResetShape(); });
  connect(commOkAnn_[2], &QPushButton::clicked, this, [this] { SwitchViews(); });
  connect(commOkAnn_[5], &QPushButton::clicked, this, [this] { TestPrint(false); });
  connect(commOkAnn_[6], &QPushButton::clicked, this, [this] { TestPrint(true); });
  connect(commOkAnn_[1], &QPushButton::clicked, this, [this] { OnOk(); });
  // Leaves without AskSave, but reject still passes through done, so the closing steps there run.
  connect(commOkAnn_[0], &QPushButton::clicked, this, [this] { reject(); });

  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setGeometry(TwipsRect(11800, 6420, 420, 420));
  connect(imageHelp_, &QToolButton::clicked, this, [this] { s_.hooks->ShowHelp(); });
}

void PannelloCreazone::BuildCalibrationView() {
  // Placed over the shape controls at the right of the grid, so the two sets must not be visible
  // together; SwitchViews shows one and hides the other.
  frame2_ = CalibrationFrame(this, "Imposta Stampa:", TwipsRect(8760, 60, 7500, 6250));
  frame2_->setVisible(false);

  picture_ = new QGraphicsView(frame2_);
  picture_->setObjectName("Picture1");
  picture_->setGeometry(TwipsRect(120, 260, 2800, 4018));
  picture_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  picture_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scene_ = new QGraphicsScene(0, 0, kPageWidth, kPageHeight, picture_);
  scene_->setBackgroundBrush(Qt::white);
  picture_->setScene(scene_);
  // Scales the whole page onto the view, so markers are placed in calibration units with no
  // conversion. The view's 2800 by 4018 twips are 0.14 of 20000 by 28700 both ways, which keeps
  // the page undistorted.
  picture_->setTransform(QTransform::fromScale(picture_->width() / kPageWidth, picture_->height() / kPageHeight));
  // The markers are made once; a redraw only moves, shows and hides them.
  for (int i = 1; i <= kPreviewMarkers; ++i) {
    // Without a pen a marker covers exactly MarkWidth by MarkHeight; an outline would make it
    // larger. The real size is set by RedrawPreview.
    auto* r = scene_->addRect(0, 0, 0, 0, QPen(Qt::NoPen), QBrush(Qt::black));
    r->setVisible(false);
    shap1_[static_cast<std::size_t>(i)] = r;
  }
  imageNome_ = scene_->addSimpleText("Nome Schedina", WindowsFont("Courier New", 5));
  // The text keeps its size in screen pixels, unreadable if scaled down with the page, while its
  // position still follows the scene.
  imageNome_->setFlag(QGraphicsItem::ItemIgnoresTransformations);

  const int x0 = 3500;
  const ArrowFrame pos = AddArrowFrame(frame2_, "Posizione stampa:", TwipsRect(x0, 220, 3900, 1120), "Orizon.", 2, 1,
                                       "ComPosStampa", 1, "ComSpazAB0");
  labFinestre_[2] = pos.vertical;
  labFinestre_[1] = pos.horizontal;
  // The returned arrows count from 0 but the handler's indices from 1, hence the shift; the other
  // arrow frames are shifted in the same way.
  for (int k = 0; k < 4; ++k) comPosStampa_[static_cast<std::size_t>(1 + k)] = pos.arrows[static_cast<std::size_t>(k)];
  // The centre button of this frame sits in the other array, so its click arrives as
  // OnValueButton(false, 0), unlike its four arrows, which pass true.
  comSpazAB_[0] = pos.centre;
  for (int i = 1; i <= 4; ++i)
    connect(comPosStampa_[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { OnValueButton(true, i); });

  const ArrowFrame dist = AddArrowFrame(frame2_, "Distanza tra numeri:", TwipsRect(x0, 1360, 3900, 1120), "Orizon", 4,
                                        3, "ComSpazAB", 1, "ComSpazAB9");
  labFinestre_[4] = dist.vertical;
  labFinestre_[3] = dist.horizontal;
  for (int k = 0; k < 4; ++k) comSpazAB_[static_cast<std::size_t>(1 + k)] = dist.arrows[static_cast<std::size_t>(k)];
  comSpazAB_[9] = dist.centre;

  auto* marker = CalibrationFrame(frame2_, "Marcatore:", TwipsRect(x0, 2500, 3900, 1120));
  labFinestre_[5] = CalibrationValueLabel(marker, "LabFinestre5", TwipsRect(100, 270, 820, 340));
  labFinestre_[6] = CalibrationValueLabel(marker, "LabFinestre6", TwipsRect(100, 670, 820, 340));
  // Numbered by column, not by row: 5 and 7 stand beside the height, 6 and 8 beside the width. The
  // number is what StepUniversalValue receives, so it must stay with its button.
  comSpazAB_[5] = CalibrationButton(marker, "ComSpazAB5", "-", TwipsRect(1000, 250, 480, 380));
  comSpazAB_[7] = CalibrationButton(marker, "ComSpazAB7", "+", TwipsRect(1500, 250, 480, 380));
  comSpazAB_[6] = CalibrationButton(marker, "ComSpazAB6", "-", TwipsRect(1000, 650, 480, 380));
  comSpazAB_[8] = CalibrationButton(marker, "ComSpazAB8", "+", TwipsRect(1500, 650, 480, 380));
  CalibrationLabel(marker, "Altezza", TwipsRect(2000, 270, 1000, 340));
  CalibrationLabel(marker, "Larghezza", TwipsRect(2000, 670, 1000, 340));
  comSpazAB_[10] = CalibrationButton(marker, "ComSpazAB10", "·", TwipsRect(3050, 450, 480, 380));

  const ArrowFrame gaps = AddArrowFrame(frame2_, "Distanza tra Pannelli:", TwipsRect(x0, 3640, 3900, 1120), "Orizon",
                                        8, 7, "ComSpazAB", 12, "ComSpazAB11");
  labFinestre_[8] = gaps.vertical;
  labFinestre_[7] = gaps.horizontal;
  for (int k = 0; k < 4; ++k) comSpazAB_[static_cast<std::size_t>(12 + k)] = gaps.arrows[static_cast<std::size_t>(k)];
  comSpazAB_[11] = gaps.centre;
  // Must follow all four frames, which together fill entries 0 to 15: 0 from the position, 1 to 4
  // and 9 from the number distance, 5 to 8 and 10 from the marker, 11 to 15 from the panel gaps.
  // An entry not filled yet would be a null sender.
  for (int i = 0; i <= 15; ++i)
    connect(comSpazAB_[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { OnValueButton(false, i); });

  auto* comment = CalibrationFrame(frame2_, "Posiz. commento:", TwipsRect(x0, 4780, 3900, 1120));
  CalibrationLabel(comment, "Orizontale", TwipsRect(100, 270, 1250, 340));
  CalibrationLabel(comment, "Verticale", TwipsRect(100, 670, 1250, 340));

  slider1_[2] = CalibrationSlider(comment, "Slider1_2", 1, 13000, TwipsRect(1400, 290, 2400, 300));
  slider1_[3] = CalibrationSlider(comment, "Slider1_3", 1, 15000, TwipsRect(1400, 690, 2400, 300));
  auto* ink = CalibrationFrame(frame2_, "Consume ink:", TwipsRect(120, 4330, 3300, 1150));
  slider1_[4] = CalibrationSlider(ink, "Slider1_4", 1, 3, TwipsRect(100, 300, 3100, 300));
  CalibrationLabel(ink, "Alta                Media            Bassa", TwipsRect(100, 680, 3100, 340));
  // The sliders are numbered from 2, and OnSlider picks the value to write by the same number.
  for (int i = 2; i <= 4; ++i)
    connect(slider1_[static_cast<std::size_t>(i)], &QSlider::valueChanged, this,
            [this, i](int value) { OnSlider(i, value); });
  CalibrationLabel(frame2_, "Visualizza solo 600 puntini", TwipsRect(120, 5520, 3300, 340));
  commOkAnn_[3] = CalibrationButton(frame2_, "CommOkAnn3", "Reset", TwipsRect(120, 5850, 1400, 380));
  connect(commOkAnn_[3], &QPushButton::clicked, this, [this] { ResetValues(); });
}

void PannelloCreazone::SetCaption() {
  // Holds a copy of the name, so it has to be called again after each change of the name.
  setWindowTitle(QString::fromStdString("Taratura Universale  -  Nome taratura = " +
                                        s_.settings.UniversalCalibrationName));
}

// The display step: values out of range take their defaults, then the
// options, labels and sliders show them (a slider runs its change handler).
void PannelloCreazone::DisplayValues() {
  SettingsState& st = s_.settings;
  SlipCalibration& c = doc_.calibration;
  // Goes before the labels and sliders, because it may replace the values they are about to show.
  const UniversalDisplayChecks k = CheckUniversalValues(c, st, doc_.InkLevel);
  if (k.panelsAcross) Select(optPannelli_.data(), 9, st.PanelsAcross);
  if (k.panelsDown) Select(optRighe_.data(), 6, st.PanelsDown);
  // OnValueButton fills the same eight labels; the pairing of label number and value must stay
  // equal in both places.
  labFinestre_[2]->setText(QString::number(c.OriginY));
  labFinestre_[1]->setText(QString::number(c.OriginX));
  labFinestre_[3]->setText(QString::number(c.NumberPitchX));
  labFinestre_[4]->setText(QString::number(c.NumberPitchY));
  labFinestre_[5]->setText(QString::number(c.MarkHeight));
  labFinestre_[6]->setText(QString::number(c.MarkWidth));
  labFinestre_[7]->setText(QString::number(st.PanelGapX));
  labFinestre_[8]->setText(QString::number(st.PanelGapY));
  // A slider whose value changes runs OnSlider, which calls MarkChanged and redraws the preview.
  // That is why the loading paths clear changed_ after this method.
  GiveSliderValue(slider1_[2], c.CommentX);
  GiveSliderValue(slider1_[3], c.CommentY);
  GiveSliderValue(slider1_[4], doc_.InkLevel);
}

// The shape file: blocked cells, count, writing order, then the grid shows
// them (the orientation's own handler stays out of it).
void PannelloCreazone::ApplyShape() {
  // While this is set, OnOrientation stores the orientation and returns, instead of marking a
  // change and redoing the grid halfway through the load.
  loadingShape_ = true;
  const bool read = ReadUniversalShape(s_, doc_, &shapeDamage_);
  if (!shapeDamage_.empty())
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::UniversalCalibration).refusal, UniversalCalibrationFile(s_, ".txr"),
                    shapeDamage_);
  if (read) {
    {
      // The handler would mark a change and number the grid before the writing order is shown. A
      // count outside the list's 1 to 55 is not found, and the box then shows no choice.
      const QSignalBlocker quiet(combNumeri_);
      combNumeri_->setCurrentIndex(combNumeri_->findText(QString::number(doc_.PanelNumberCount)));
    }
    // The handlers of the buttons checked below write into doc_.writing, so the direction read
    // from the file is kept aside and put back after them.
    const bool forward = doc_.writing.forward;
    optVerOri_[doc_.writing.vertical ? 1 : 0]->setChecked(true);
    optScrittaN_[forward ? 1 : 0]->setChecked(true);
    doc_.writing.forward = forward;
    // Needed here because OnOrientation returns before its own call while the shape is loading.
    SetDirectionCaptions();
  }
  // Done also when no shape was read, so that the colours match whatever doc_ holds. The numbers
  // are left to the callers, which run NumberGrid afterwards.
  PaintBlockedCells();
  loadingShape_ = false;
}

void PannelloCreazone::NumberGrid() {
  const PanelTable numbers = NumberPanelGrid(doc_.blocked, doc_.PanelNumberCount, doc_.writing);
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) {
      const std::int32_t n = numbers[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      // This text is also the input of ComputeShape, so a cell without a number must be empty
      // rather than show 0 or a stale number.
      grid_->SetTextMatrix(r, c, n > 0 ? QString::number(n) : QString());
    }
}

void PannelloCreazone::ToggleCurrentCell() {
  const int row = grid_->Row(), col = grid_->Col();
  if (row < 0 || row > 15 || col < 0 || col > 15) return;
  // The entry behind a cell depends on the orientation, so this lookup and the one in
  // PaintBlockedCells must use the same flag. It is a reference: the assignment below changes
  // doc_.blocked itself.
  std::int32_t& entry = BlockedEntry(doc_.blocked, row, col, doc_.writing.vertical);
  entry = entry == kBlockedCell ? 0 : kBlockedCell;
  grid_->SetCellBackColorAt(row, col, entry == kBlockedCell ? kBlockedColour : 0);
  // Blocking or freeing one cell can move the numbers of others, so the whole grid is numbered
  // again.
  NumberGrid();
  MarkChanged();
}

// Does what a mouse click does, for a caller that names the cell. A position outside the grid is
// left to the range check in ToggleCurrentCell.
void PannelloCreazone::ClickCell(int row, int column) {
  grid_->SetRow(row);
  grid_->SetCol(column);
  ToggleCurrentCell();
}

void PannelloCreazone::PaintBlockedCells() {
  // Holds back repainting while 256 cells are coloured one by one; it must be switched on again
  // below or the grid would stay frozen.
  grid_->setUpdatesEnabled(false);
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c)
      grid_->SetCellBackColorAt(r, c, BlockedEntry(doc_.blocked, r, c, doc_.writing.vertical) == kBlockedCell
                                          ? kBlockedColour
                                          : 0);
  grid_->setUpdatesEnabled(true);
}

void PannelloCreazone::ComputeShape() {
  // Starts at zero, so a cell with no usable number stays 0.
  PanelTable numbers{};
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) {
      bool ok = false;
      const double v = grid_->TextMatrix(r, c).trimmed().toDouble(&ok);
      if (ok && v > 0 && std::isfinite(v) && v < 1e9)
        numbers[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = static_cast<std::int32_t>(RoundHalfEven(v));
    }
  // The result lands in the settings, which the preview and the test page read; without this call
  // they would still use the previous shape.
  ComputePanelShape(s_.settings, numbers);
}

void PannelloCreazone::OnOrientation(int index) {
  // Stored before the early return, so the orientation is right during a load as well.
  doc_.writing.vertical = index == 1;
  if (loadingShape_) return;
  MarkChanged();
  DisplayValues();
  PaintBlockedCells();
  NumberGrid();
  SettingsState& st = s_.settings;
  // Select ignores 0, so a missing count is raised to 1 first; otherwise no option would be
  // checked for it.
  if (st.PanelsDown == 0) st.PanelsDown = 1;
  if (st.PanelsAcross == 0) st.PanelsAcross = 1;
  Select(optRighe_.data(), 6, st.PanelsDown);
  Select(optPannelli_.data(), 9, st.PanelsAcross);
  SetDirectionCaptions();
}

void PannelloCreazone::SetDirectionCaptions() {
  // Option 1 is the forward order in both cases: top to bottom when vertical, left to right when
  // horizontal.
  if (doc_.writing.vertical) {
    optScrittaN_[1]->setText("Dall'alto in Basso");
    optScrittaN_[0]->setText("Dal basso in Alto");
  } else {
    optScrittaN_[1]->setText("da Sinistra a destra");
    optScrittaN_[0]->setText("da Destra a Sinistra");
  }
}

void PannelloCreazone::ResetShape() {
  // Frees the blocked cells and nothing else; the number count, the orientation and the writing
  // order stay as chosen.
  for (auto& line : doc_.blocked) line.fill(0);
  PaintBlockedCells();
  NumberGrid();
  MarkChanged();
}

void PannelloCreazone::SwitchViews() {
  calibrationView_ = !calibrationView_;
  commOkAnn_[2]->setText(calibrationView_ ? "Chiudi Imposta Taratura" : "Imposta Taratura");
  // This reset belongs to the shape view and is hidden by itself; the reset of the values lies
  // inside frame2_ and follows that frame.
  commOkAnn_[4]->setVisible(!calibrationView_);
  for (QGroupBox* f : fram_) f->setVisible(!calibrationView_);
  combNumeri_->setVisible(!calibrationView_);
  label2_->setVisible(!calibrationView_);
  frame2_->setVisible(calibrationView_);
  // Cells may have changed since the last computation, so the shape goes into the settings before
  // the preview is drawn from them.
  ComputeShape();
  RedrawPreview();
}

// 1 save, 0 do not save, 2 give up the action. A question closed without an
// answer gives up, so that nothing is lost unasked.
int PannelloCreazone::AskSave() {
  // With nothing changed there is no question, and the caller goes on as if the answer had been
  // not to save.
  if (!changed_) return 0;
  const std::string& name = s_.settings.UniversalCalibrationName;
  // The numbers of the message differ from those returned: its 2 declines the save and becomes 0,
  // while a returned 2 stops the caller.
  switch (s_.Message(120, "Nome Taratura = " + name, "", "", "Salvare la Taratura?  " + name)) {
    case 1: return 1;
    case 2: return 0;
    default: return 2;
  }
}

void PannelloCreazone::OpenCalibration() {
  const int answer = AskSave();
  if (answer == 2) return;
  if (answer == 1 && !SaveCalibration()) return;  // the values not written stay shown
  // The bare extension stands for no choice. It is four characters long, so the length test below
  // tells it from a real name: "prova.txx" has nine and gives "prova".
  s_.shell.ChosenFileName = ".txx";
  if (links_.openPicker) links_.openPicker();
  const std::string chosen = s_.shell.ChosenFileName;
  if (chosen.size() > 4) {
    const std::string name = chosen.substr(0, chosen.size() - 4);
    std::string why;
    if (IsValidUserFileName(name, &why))
      s_.settings.UniversalCalibrationName = name;
    else
      s_.Message(113, "Nome non valido:", why);
  }
  // Runs also when no valid name was chosen; the current calibration is then read again from its
  // files and replaces what is shown.
  ReadCalibrationFile();
  DisplayValues();
  ApplyShape();
  NumberGrid();
  SetCaption();
  // Cleared after the controls are filled, since their handlers call MarkChanged.
  changed_ = false;
  ComputeShape();
  RedrawPreview();
}

void PannelloCreazone::ReadCalibrationFile() {
  calibrationDamage_.clear();
  // The reason for a damaged file is kept in calibrationDamage_, so that SaveCalibration can ask
  // before writing over it. An empty file name is not reported, and the error code keeps a failing
  // exists check from throwing.
  const std::string file = UniversalCalibrationFile(s_, ".txx");
  std::error_code ec;
  // A missing file is a new calibration; one there that does not read whole is told.
  if (!ReadUniversalCalibration(s_, doc_.calibration) && !file.empty() && std::filesystem::exists(s_.Path(file), ec)) {
    calibrationDamage_ = "non dà sulle sue due righe i valori della taratura e i pannelli di una schedina";
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::UniversalCalibration).refusal, file, calibrationDamage_);
  }
  // The options file is checked along with the calibration, because SaveCalibration asks about it
  // as well before it writes.
  optionsDamage_ = PrintOptionsDamage(s_);
  if (!optionsDamage_.empty())
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::PrintOptions).refusal, kPrintOptionsFile, optionsDamage_);
}

bool PannelloCreazone::SaveCalibration() {
  // Brings the settings up to date with the grid before anything is written. All questions about
  // damaged files come before the write, so one refusal leaves every file as it was and returns
  // false.
  ComputeShape();
  if (!calibrationDamage_.empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::UniversalCalibration).refusal,
                             UniversalCalibrationFile(s_, ".txx"), "sarà riscritto con la taratura mostrata."))
    return false;
  if (!shapeDamage_.empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::UniversalCalibration).refusal,
                             UniversalCalibrationFile(s_, ".txr"), "sarà riscritto con il pannello mostrato."))
    return false;
  if (!optionsDamage_.empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::PrintOptions).refusal, kPrintOptionsFile,
                             "sarà riscritto con le impostazioni mostrate."))
    return false;
  // A result of 0 means written. On a failure changed_ stays true, so AskSave will ask again.
  changed_ = SaveUniversalCalibration(s_, doc_) != 0;
  if (!changed_) {
    // Forgotten once the files have been rewritten, so the next save does not ask about damage
    // that is gone.
    calibrationDamage_.clear();
    shapeDamage_.clear();
    optionsDamage_.clear();
  }
  return !changed_;
}

void PannelloCreazone::SaveCalibrationAs() {
  std::string& argument = s_.shell.FormArgument;
  // The shared argument carries the name both ways: the current name goes in as the proposal, and
  // what it holds after askName is the name typed.
  argument = s_.settings.UniversalCalibrationName;
  if (links_.askName) links_.askName();
  std::string typed = argument;
  std::string why;
  if (!typed.empty() && !IsValidUserFileName(typed, &why)) {
    s_.Message(113, "Nome non valido:", why);
    // From here an empty name means giving up, whether it came back empty, was not valid or would
    // have replaced a file against the user's answer.
    typed.clear();
  }
  if (!typed.empty()) {
    std::error_code ec;
    if (std::filesystem::exists(s_.Path("zemo\\" + typed + ".txx"), ec) &&
        s_.Message(100, "Nome Taratura = " + typed, "", "File gia esistente     =  " + typed,
                   "Sostituire il file?") != 1)
      typed.clear();
  }
  if (!typed.empty()) {
    const std::string before = s_.settings.UniversalCalibrationName;
    // Set before the save, because the files are named after the setting and not after an
    // argument.
    s_.settings.UniversalCalibrationName = typed;
    // Not written: the calibration keeps its old name and stays changed.
    if (!SaveCalibration()) s_.settings.UniversalCalibrationName = before;
    SetCaption();
  }
  // Reached on every path, so the name does not linger in the shared argument.
  argument.clear();
}

void PannelloCreazone::OnOk() {
  const int answer = AskSave();
  if (answer == 2) return;
  if (answer == 1 && !SaveCalibration()) return;  // the window stays open on the values not written
  accept();
}

void PannelloCreazone::RedrawPreview() {
  // Hidden while the markers change, so the view does not repaint for each of them; shown again at
  // the end.
  picture_->setVisible(false);
  const SlipCalibration& c = doc_.calibration;
  for (int i = 1; i <= kPreviewMarkers; ++i) {
    QGraphicsRectItem* r = shap1_[static_cast<std::size_t>(i)];
    r->setVisible(false);
    // The size is the same for all markers, so each mark below needs just a position.
    r->setRect(0, 0, c.MarkWidth, c.MarkHeight);
  }
  bool complete = false;
  // At most kPreviewMarkers marks are asked for, as many as there are rectangles; `complete` tells
  // whether the list was cut short.
  const std::vector<PreviewMark> marks = UniversalPreviewMarks(s_.settings, c, kPreviewMarkers, complete);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    // Marks count from 0, the rectangles from 1.
    QGraphicsRectItem* r = shap1_[i + 1];
    r->setPos(static_cast<double>(marks[i].left), static_cast<double>(marks[i].top));
    r->setVisible(true);
  }
  // A preview cut short leaves the label marker where it was.
  if (complete) imageNome_->setPos(c.CommentX, c.CommentY);
  picture_->setVisible(true);
}

int PannelloCreazone::VisibleMarkers() const {
  int n = 0;
  // Adds each item's own visible flag as 0 or 1; this does not depend on the view being on screen,
  // so the count also holds while the calibration view is closed.
  for (int i = 1; i <= kPreviewMarkers; ++i) n += shap1_[static_cast<std::size_t>(i)]->isVisible();
  return n;
}

QPointF PannelloCreazone::LabelMarkerPlace() const { return imageNome_->pos(); }

void PannelloCreazone::OnValueButton(bool positionButton, int index) {
  MarkChanged();
  // The flag tells apart the two arrays whose numbers overlap: (true, 1) is an arrow of the print
  // position, (false, 1) one of the number distance.
  StepUniversalValue(doc_.calibration, s_.settings, positionButton, index);
  const SlipCalibration& c = doc_.calibration;
  labFinestre_[2]->setText(QString::number(c.OriginY));
  labFinestre_[1]->setText(QString::number(c.OriginX));
  labFinestre_[3]->setText(QString::number(c.NumberPitchX));
  labFinestre_[4]->setText(QString::number(c.NumberPitchY));
  labFinestre_[5]->setText(QString::number(c.MarkHeight));
  labFinestre_[6]->setText(QString::number(c.MarkWidth));
  labFinestre_[7]->setText(QString::number(s_.settings.PanelGapX));
  labFinestre_[8]->setText(QString::number(s_.settings.PanelGapY));
  RedrawPreview();
}

void PannelloCreazone::OnSlider(int index, int value) {
  MarkChanged();
  if (index == 2) doc_.calibration.CommentX = value;
  if (index == 3) doc_.calibration.CommentY = value;
  // The ink level is not among the inputs of the preview marks; its effect shows in TestPrint,
  // where it is passed to the drawing.
  if (index == 4) doc_.InkLevel = value;
  RedrawPreview();
}

void PannelloCreazone::ResetValues() {
  // The ink level is not passed in and is not reset here, nor are the blocked cells. DisplayValues
  // then shows the values that were put back.
  ResetUniversalValues(doc_.calibration, s_.settings);
  DisplayValues();
  RedrawPreview();
  MarkChanged();
}

void PannelloCreazone::TestPrint(bool toPrinter) {
  // The test page is drawn from the settings, so the shape on screen goes there first.
  ComputeShape();
  const MarkMatrix marks = AllPanelsMarked();
  // The printer is chosen before the preview is built on it.
  SelectPrinterByName(printer_, s_.settings.SlipPrinterName);
  ReleasePreview();
  preview_ = std::make_unique<frm_PrinterPreview>(printer_, ui_, s_, this);
  // The device comes from the preview window and is used through `d` below, so neither may be
  // released before the last use of `d`.
  device_ = preview_->Preview();
  cPrinterPreview& d = *device_;
  d.SetOrientation(1);
  d.StartDoc();
  d.ScaleMode(0, 0, 20000, 28700);
  d.SetFontName("Courier New");
  d.SetFontSize(12);
  d.SetForeColor(kBlack);
  d.SetBackColor(kWhite);
  d.SetFontItalic(false);
  d.SetFontStrikethru(false);
  d.SetLineStyle(0);
  // Draws one slip with all panels marked, so every position the calibration yields can be checked
  // on the page. The pages are recorded once, and the printer, the hook and the window all work
  // from that record.
  DrawUniversalSlipMarks(d, s_.settings, doc_.calibration, 1, marks, doc_.InkLevel, kTestLabel);
  d.EndDoc();
  d.ShowReport();
  // Counted now, because the device and its pages are gone after ReleasePreview.
  lastTestPages_ = static_cast<int>(d.RecordedPages().size());
  if (toPrinter) {
    // Cleared before and after the job, so that neither an earlier abort nor one during this print
    // carries over.
    s_.printing.PrintAborted = 0;
    PrintRecordedPages(s_, d);
    s_.printing.PrintAborted = 0;
  } else if (TestPreviewHook()) {
    TestPreviewHook()(*preview_);
  } else {
    preview_->exec();
  }
  ReleasePreview();
}

void PannelloCreazone::ReleasePreview() {
  // The device first, then the window it came from. Calling this with nothing held does no harm,
  // so every exit path can call it.
  device_.reset();
  preview_.reset();
}

bool PannelloCreazone::eventFilter(QObject* watched, QEvent* event) {
  // A key released in the grid toggles the cell then current (an arrow key
  // toggles the cell it arrives at); the key that brought the focus here
  // does not.
  if (watched == grid_ && event->type() == QEvent::KeyRelease &&
      ReleaseActs(grid_, *static_cast<QKeyEvent*>(event), MovingKeys::Act))
    ToggleCurrentCell();
  // The event is passed on and not swallowed, so the toggle comes on top of the grid's own
  // handling of the key.
  return QDialog::eventFilter(watched, event);
}

void PannelloCreazone::done(int result) {
  // OK, Annulla, Escape and closing the window all end in done, so the flag is set and the preview
  // released however the dialog is left.
  s_.settings.SlipPrintFlag = ClosingSlipPrintFlag(s_.settings);
  ReleasePreview();
  QDialog::done(result);
}

void ShowPannelloCreazone(ProgramState& state, QWidget* parent, PanelLinks links) {
  // The window keeps references to the printer and the print interface, so both are declared
  // before it and outlive it; exec does not return until the dialog is closed.
  QtPrinter printer(state.settings.SlipPrinterName);
  QtPrintUi ui(parent);
  PannelloCreazone window(state, printer, ui, std::move(links), parent);
  window.exec();
}

}  // namespace kvt
