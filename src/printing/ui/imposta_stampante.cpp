#include "printing/ui/imposta_stampante.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/number_items.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "printing/print_types.h"
#include "printing/printer_choice.h"
#include "printing/printer_preview.h"
#include "printing/slip_marks.h"
#include "printing/slip_print_job.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/printer_combo.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/calibration_controls.h"
#include "printing/ui/qt_printer.h"
#include "printing/ui/slip_picture.h"

namespace kvt {

namespace {

const char* kSampleComment = "Nome Schedina N° 8+";

QString Plain(long long v) { return QString::number(v); }
QString SignBlank(long long v) { return QString::fromStdString(Str(v)); }

// A whole number from a value label, as shown.
std::int32_t Shown(const QLabel* label) {
  bool ok = false;
  const double v = label->text().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(std::clamp<long long>(RoundHalfEven(v), kLongMin, kLongMax));
}

}  // namespace

ImpostaStampante::PreviewHook& ImpostaStampante::TestPreviewHook() {
  static PreviewHook hook;
  return hook;
}

ImpostaStampante::ImpostaStampante(ProgramState& state, PrinterSurface& printer, PrintUi& ui, bool fivePlay,
                                   QWidget* parent)
    : QDialog(parent), s_(state), printer_(printer), ui_(ui), five_(fivePlay), model_(fivePlay) {
  setObjectName(fivePlay ? "ImpostaStampante5" : "ImpostaStampante");
  setWindowTitle("Taratura Schedine:");
  BuildControls();
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  LoadCalibration();
  if (five_) FillPrinterList();
  // Both windows show the alignment in force.
  if (s_.settings.PrintAlignment == 0 || s_.settings.PrintAlignment == 1)
    optionStASC_[static_cast<std::size_t>(s_.settings.PrintAlignment)]->setChecked(true);
  if (!five_) {
    model_.ShowSampleMarks(conInkTar_[1]->isChecked());
    picture_->ShowModel(model_);
  }
}

ImpostaStampante::~ImpostaStampante() { ReleasePreview(); }

void ImpostaStampante::BuildControls() {
  resize(TwipsSize(11800, five_ ? 8350 : 6600));
  picture_ = new SlipPicture(five_, this);
  picture_->move(TwipsRect(120, 120, 1, 1).topLeft());
  const int x = 4400, x2 = x + 3650, w = 3550;

  // Alignment and the sample marks.
  auto* align = CalibrationFrame(this, "Posizione Schedina:", TwipsRect(x, 60, w, 960));
  optionStASC_[0] = new QRadioButton("Stampa a Sinistra", align);
  optionStASC_[1] = new QRadioButton("Stampa  Centrale", align);
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = optionStASC_[static_cast<std::size_t>(i)];
    o->setObjectName(QString("OptionStASC%1").arg(i));
    o->setGeometry(TwipsRect(120, 260 + i * 330, w - 240, 320));
    connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) s_.settings.PrintAlignment = static_cast<std::int16_t>(i);
    });
  }
  auto* sample = CalibrationFrame(this, "Consumo Inch. Taratura:", TwipsRect(x2, 60, w, 960));
  conInkTar_[0] = new QRadioButton("Tutti", sample);
  conInkTar_[1] = new QRadioButton("Metta", sample);
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = conInkTar_[static_cast<std::size_t>(i)];
    o->setObjectName(QString("ConInkTar%1").arg(i));
    o->setGeometry(TwipsRect(120 + i * 1600, 400, 1500, 320));
    // A click, not a programmatic choice, shows the pattern.
    connect(o, &QRadioButton::clicked, this, [this] { OnSampleChoice(); });
  }
  conInkTar_[0]->setChecked(true);

  // A frame of two values with their arrow buttons: label, value, buttons.
  auto valueRows = [&](QGroupBox* f, const char* first, const char* second) {
    CalibrationLabel(f, first, TwipsRect(100, 280, 1000, 330));
    CalibrationLabel(f, second, TwipsRect(100, 680, 1000, 330));
  };
  auto arrows = [&](QGroupBox* f, const QString& prefix, int base, std::array<QPushButton*, 5>* pos,
                    std::array<QPushButton*, 9>* spaz) {
    const std::array<QPushButton*, 4> made = CalibrationArrows(f, prefix, base);
    for (int k = 0; k < 4; ++k) {
      QPushButton* b = made[static_cast<std::size_t>(k)];
      if (pos) (*pos)[static_cast<std::size_t>(base + k)] = b;
      if (spaz) (*spaz)[static_cast<std::size_t>(base + k)] = b;
    }
  };

  auto* pos = CalibrationFrame(this, "Posizione di Stampa:", TwipsRect(x, 1080, w, 1500));
  valueRows(pos, "Vertical.", "Orizzon.");
  labFinestre_[1] = CalibrationValueLabel(pos, "LabFinestre1", TwipsRect(1120, 270, 820, 340));
  labFinestre_[2] = CalibrationValueLabel(pos, "LabFinestre2", TwipsRect(1120, 670, 820, 340));
  arrows(pos, "ComPosStampa", 1, &comPosStampa_, nullptr);
  CalibrationLabel(pos, "Incrementa:", TwipsRect(100, 1100, 1150, 330));
  slider1_[0] = CalibrationSlider(pos, "Slider1_0", 1, 10, TwipsRect(1300, 1100, w - 1400, 300));
  for (int i = 1; i <= 4; ++i) {
    QPushButton* b = comPosStampa_[static_cast<std::size_t>(i)];
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, i] { OnPosition(i); });
  }

  auto* dist = CalibrationFrame(this, "Distanza tra numeri:", TwipsRect(x2, 1080, w, 1500));
  valueRows(dist, "Vertical.", "Orizzon.");
  labFinestre_[3] = CalibrationValueLabel(dist, "LabFinestre3", TwipsRect(1120, 270, 820, 340));
  labFinestre_[4] = CalibrationValueLabel(dist, "LabFinestre4", TwipsRect(1120, 670, 820, 340));
  arrows(dist, "ComSpazAB", 1, nullptr, &comSpazAB_);
  CalibrationLabel(dist, "Incrementa:", TwipsRect(100, 1100, 1150, 330));
  slider1_[1] = CalibrationSlider(dist, "Slider1_1", 1, 10, TwipsRect(1300, 1100, w - 1400, 300));

  auto* marker = CalibrationFrame(this, "Marcatore:", TwipsRect(x, 2640, w, 1130));
  labFinestre_[5] = CalibrationValueLabel(marker, "LabFinestre5", TwipsRect(100, 270, 820, 340));
  labFinestre_[6] = CalibrationValueLabel(marker, "LabFinestre6", TwipsRect(100, 670, 820, 340));
  comSpazAB_[5] = CalibrationButton(marker, "ComSpazAB5", "-", TwipsRect(1000, 250, 480, 380));
  comSpazAB_[7] = CalibrationButton(marker, "ComSpazAB7", "+", TwipsRect(1500, 250, 480, 380));
  comSpazAB_[6] = CalibrationButton(marker, "ComSpazAB6", "-", TwipsRect(1000, 650, 480, 380));
  comSpazAB_[8] = CalibrationButton(marker, "ComSpazAB8", "+", TwipsRect(1500, 650, 480, 380));
  CalibrationLabel(marker, "Altezza", TwipsRect(2100, 280, 1300, 330));
  CalibrationLabel(marker, "Larghezza", TwipsRect(2100, 680, 1300, 330));
  for (int i = 1; i <= 8; ++i)
    connect(comSpazAB_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { OnDistance(i); });

  auto* comment = CalibrationFrame(this, "Posizione Commento:", TwipsRect(x2, 2640, w, 1130));
  CalibrationLabel(comment, "Orizzontale", TwipsRect(100, 280, 1250, 330));
  CalibrationLabel(comment, "Verticale", TwipsRect(100, 680, 1250, 330));
  slider1_[2] = CalibrationSlider(comment, "Slider1_2", 1, 7000, TwipsRect(1400, 290, w - 1500, 300));
  slider1_[3] = CalibrationSlider(comment, "Slider1_3", 1, 21000, TwipsRect(1400, 690, w - 1500, 300));

  auto* ink = CalibrationFrame(this, "Consumo Inchiostro:", TwipsRect(x, 3830, w, 1200));
  slider1_[4] = CalibrationSlider(ink, "Slider1_4", 1, 3, TwipsRect(100, 300, w - 200, 300));
  CalibrationLabel(ink, "Alta               Media            Bassa", TwipsRect(100, 680, w - 200, 330));

  auto* slant = CalibrationFrame(this, "Discrepanza della stampante:", TwipsRect(x2, 3830, w, 1200));
  CalibrationLabel(slant, "Per controllare la discrepanza, premere il tasto Anteprima:", TwipsRect(100, 240, w - 200, 560))
      ->setWordWrap(true);
  slider1_[5] = CalibrationSlider(slant, "Slider1_5", -100, 100, TwipsRect(100, 820, w - 1100, 300));
  labFinestre_[0] = CalibrationValueLabel(slant, "LabFinestre0", TwipsRect(w - 950, 800, 850, 340));
  labFinestre_[0]->setText(SignBlank(0));
  for (int i = 0; i <= 5; ++i)
    connect(slider1_[static_cast<std::size_t>(i)], &QSlider::valueChanged, this,
            [this, i](int value) { OnSlider(i, value); });

  auto* printerFrame = CalibrationFrame(this, "Stampante Schedine:", TwipsRect(x, 5090, 2 * w + 100, 760));
  combo1_ = new QComboBox(printerFrame);
  combo1_->setObjectName("Combo1");
  combo1_->setGeometry(TwipsRect(100, 290, 4800, 360));
  comPropieta_ = CalibrationButton(printerFrame, "ComPropieta", "Propietà.", TwipsRect(5100, 270, 1500, 400));
  connect(comPropieta_, &QPushButton::clicked, this, [this] {
    const std::string name = Trim(s_.settings.SlipPrinterName);
    if (!name.empty()) ShowPrinterProperties(printer_, name);
  });

  int buttonsTop = 5920;
  if (five_) {
    static const char* kRows[] = {"Giocata 2", "Giocata 3", "Giocata 4", "Giocata 5", "Ora + Abbonam."};
    auto* down = CalibrationFrame(this, "Distanza Verticale:", TwipsRect(x, 5910, w, 1950));
    auto* across = CalibrationFrame(this, "Distanza Orizzontale:", TwipsRect(x2, 5910, w, 1950));
    for (int i = 1; i <= 10; ++i) {
      QGroupBox* f = i <= 5 ? down : across;
      const int row = (i - 1) % 5;
      CalibrationLabel(f, kRows[row], TwipsRect(100, 250 + row * 330, 1450, 320));
      auto* bar = new QScrollBar(Qt::Horizontal, f);
      bar->setObjectName(QString("Scro11_%1").arg(i));
      bar->setRange(-1000, 1000);
      bar->setGeometry(TwipsRect(1600, 270 + row * 330, 1150, 260));
      scro11_[static_cast<std::size_t>(i)] = bar;
      QLabel* value = CalibrationValueLabel(f, QString("LabP1_%1").arg(i), TwipsRect(2800, 250 + row * 330, 650, 320));
      value->setText("0");
      labP1_[static_cast<std::size_t>(i)] = value;
      connect(bar, &QScrollBar::valueChanged, this, [this, i](int v) { OnScroll(i, v); });
    }
    buttonsTop = 7920;
  } else {
    CalibrationLabel(this, "Le schedine sulla stampante vanno inserite a testa in Giù:", TwipsRect(120, 6000, 4200, 560))
        ->setWordWrap(true);
  }

  commChiudi_[2] = CalibrationButton(this, "CommChiudi2", "Anteprima", TwipsRect(x, buttonsTop, 1500, 400));
  commChiudi_[2]->setToolTip(" Anteprima di stampa ");
  commChiudi_[3] = CalibrationButton(this, "CommChiudi3", "Stampa", TwipsRect(x + 1600, buttonsTop, 1500, 400));
  if (five_) commChiudi_[3]->setToolTip("  Prova Stampa  ");
  commChiudi_[4] = CalibrationButton(this, "CommChiudi4", "Originali", TwipsRect(x + 3200, buttonsTop, 1500, 400));
  commChiudi_[4]->setToolTip("  Impostazioni Originali  ");
  commChiudi_[1] = CalibrationButton(this, "CommChiudi1", "OK", TwipsRect(x + 4850, buttonsTop, 1100, 400));
  commChiudi_[0] = CalibrationButton(this, "CommChiudi0", "Annulla", TwipsRect(x + 6050, buttonsTop, 1200, 400));
  connect(commChiudi_[0], &QPushButton::clicked, this, [this] { reject(); });
  connect(commChiudi_[1], &QPushButton::clicked, this, [this] {
    if (SaveCalibration()) accept();  // else the window stays open on the values not written
  });
  connect(commChiudi_[2], &QPushButton::clicked, this, [this] { TestPrint(false); });
  connect(commChiudi_[3], &QPushButton::clicked, this, [this] { TestPrint(true); });
  connect(commChiudi_[4], &QPushButton::clicked, this, [this] { SetDefaults(); });
}

SlipModelValues ImpostaStampante::ModelInput() const {
  SlipModelValues m = ModelValues(v_, s_.settings.PrinterDiscrepancy);
  m.PlayOffsets = playOffsets_;
  return m;
}

void ImpostaStampante::LoadCalibration() {
  if (!defaultsRequested_) {
    ReadSlipCalibrationFiles(s_, five_, v_, &calibrationDamage_);
    if (!calibrationDamage_.empty())
      TellFileDamaged(s_, UserFileRuleOf(UserFileKind::SlipSettings).refusal, SlipCalibrationFileOf(five_),
                      calibrationDamage_);
    optionsDamage_ = PrintOptionsDamage(s_);
    if (!optionsDamage_.empty())
      TellFileDamaged(s_, UserFileRuleOf(UserFileKind::PrintOptions).refusal, kPrintOptionsFile, optionsDamage_);
    if (five_)
      for (int i = 1; i <= 10; ++i) {
        const long long d = v_.playDistances[static_cast<std::size_t>(i - 1)];
        // Out of the bar's range: shown, but the bar stays where it is.
        if (d >= -1000 && d <= 1000) scro11_[static_cast<std::size_t>(i)]->setValue(static_cast<int>(d));
        labP1_[static_cast<std::size_t>(i)]->setText(Plain(d));
      }
  }
  GiveSliderValue(slider1_[5], s_.settings.PrinterDiscrepancy);
  CheckCalibrationValues(five_, v_);
  GiveSliderValue(slider1_[0], v_.PositionStep);
  GiveSliderValue(slider1_[1], v_.DistanceStep);
  GiveSliderValue(slider1_[4], v_.InkLevel);
  labFinestre_[2]->setText(Plain(v_.PrintOriginX));
  labFinestre_[1]->setText(Plain(v_.PrintOriginY));
  labFinestre_[3]->setText(Plain(v_.RowDistance));
  labFinestre_[4]->setText(Plain(v_.ColumnDistance));
  labFinestre_[5]->setText(Plain(v_.MarkerHeight));
  labFinestre_[6]->setText(Plain(v_.MarkerWidth));
  // The sliders copy their values back; a value beyond a slider's reach
  // keeps its own.
  const std::int32_t commentX = v_.CommentX, commentY = v_.CommentY;
  GiveSliderValue(slider1_[2], commentX);
  GiveSliderValue(slider1_[3], commentY);
  v_.CommentX = commentX;
  v_.CommentY = commentY;
  PlaceCommentSample();
  labFinestre_[0]->setText(SignBlank(s_.settings.PrinterDiscrepancy));

  const SlipModelValues m = ModelInput();
  model_.LayoutSlipRows(m);
  model_.LayoutSlipColumns(m);
  if (!five_ && !defaultsRequested_) FillPrinterList();
  model_.SizeMarkers(m);
  model_.ShadeMarkers(v_.InkLevel);
  picture_->ShowModel(model_);
}

void ImpostaStampante::FillPrinterList() { FillPrinterCombo(combo1_, printer_, s_.settings.SlipPrinterName); }

void ImpostaStampante::PlaceCommentSample() { picture_->PlaceComment(v_.CommentX, v_.CommentY); }

void ImpostaStampante::OnSlider(int index, int value) {
  switch (index) {
    case 0: v_.PositionStep = value; break;
    case 1: v_.DistanceStep = value; break;
    case 2:
      v_.CommentX = value;
      PlaceCommentSample();
      break;
    case 3:
      v_.CommentY = value;
      PlaceCommentSample();
      break;
    case 4:
      v_.InkLevel = value;
      model_.ShadeMarkers(value);
      picture_->ShowModel(model_);
      break;
    case 5:
      s_.settings.PrinterDiscrepancy = static_cast<std::int16_t>(value);
      labFinestre_[0]->setText(SignBlank(value));
      model_.LayoutSlipColumns(ModelInput());
      picture_->ShowModel(model_);
      break;
    default: break;
  }
}

void ImpostaStampante::OnScroll(int index, int value) {
  playOffsets_[static_cast<std::size_t>(index)] = value;
  labP1_[static_cast<std::size_t>(index)]->setText(Plain(value));
  if (index <= 5)
    model_.LayoutSlipRows(ModelInput());
  else
    model_.LayoutSlipColumns(ModelInput());
  picture_->ShowModel(model_);
}

// The single-play picture is hidden while its rectangles move, so that it
// is drawn once.
void ImpostaStampante::ShowPicture() {
  picture_->ShowModel(model_);
  picture_->setVisible(true);
}

void ImpostaStampante::OnPosition(int index) {
  if (!five_) picture_->setVisible(false);
  const bool vertical = index <= 2;
  QLabel* label = labFinestre_[vertical ? 1 : 2];
  std::int32_t& value = vertical ? v_.PrintOriginY : v_.PrintOriginX;
  value = StepValue(Shown(label), v_.PositionStep, index % 2 == 0, -1000);
  label->setText(SignBlank(value));
  if (vertical)
    model_.LayoutSlipRows(ModelInput());
  else
    model_.LayoutSlipColumns(ModelInput());
  ShowPicture();
}

void ImpostaStampante::OnDistance(int index) {
  if (!five_) picture_->setVisible(false);
  if (index <= 4) {
    const bool vertical = index <= 2;
    QLabel* label = labFinestre_[vertical ? 3 : 4];
    std::int32_t& value = vertical ? v_.RowDistance : v_.ColumnDistance;
    value = StepValue(Shown(label), v_.DistanceStep, index % 2 == 0, 0);
    label->setText(SignBlank(value));
    if (vertical)
      model_.LayoutSlipRows(ModelInput());
    else
      model_.LayoutSlipColumns(ModelInput());
  } else {
    const bool height = index == 5 || index == 7;
    std::int32_t& value = height ? v_.MarkerHeight : v_.MarkerWidth;
    value = StepValue(value, 1, index >= 7, std::numeric_limits<std::int32_t>::min());
    labFinestre_[height ? 5 : 6]->setText(SignBlank(value));
    model_.SizeMarkers(ModelInput());
  }
  ShowPicture();
}

void ImpostaStampante::OnSampleChoice() {
  model_.ShowSampleMarks(conInkTar_[1]->isChecked());
  picture_->ShowModel(model_);
}

void ImpostaStampante::SetDefaults() {
  defaultsRequested_ = true;
  SetDefaultCalibration(five_, v_, s_.settings.PrinterDiscrepancy);
  if (five_)
    for (int i = 1; i <= 10; ++i) {
      scro11_[static_cast<std::size_t>(i)]->setValue(0);
      labP1_[static_cast<std::size_t>(i)]->setText("0");
    }
  LoadCalibration();
}

void ImpostaStampante::StartTestDocument() {
  preview_ = std::make_unique<frm_PrinterPreview>(printer_, ui_, s_, this);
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
  d.SetLineStyle(2);
}

void ImpostaStampante::TestPrint(bool toPrinter) {
  // The tested positions are the slips' positions from now on, saved or not.
  model_.StoreCellPositions(s_.settings);
  const MarkMatrix marks = TestMarks(five_, conInkTar_[1]->isChecked());
  SelectPrinterByName(printer_, s_.settings.SlipPrinterName);
  ReleasePreview();
  StartTestDocument();
  SlipMarkRequest r;
  r.commentFlag = v_.PrintSlipNumber;
  r.orientation = s_.settings.SlipPrintFlag;
  r.marks = &marks;
  r.commentLeft = v_.CommentX;
  r.commentTop = v_.CommentY;
  r.markHeight = v_.MarkerHeight;
  r.markWidth = v_.MarkerWidth;
  r.inkLevel = v_.InkLevel;
  r.comment = kSampleComment;
  if (five_)
    DrawFivePlaySlipMarks(*device_, s_.settings, r);
  else
    DrawSinglePlaySlipMarks(*device_, s_.settings, r);
  device_->EndDoc();
  device_->ShowReport();
  if (toPrinter) {
    s_.printing.PrintAborted = 0;
    PrintRecordedPages(s_, *device_);
    s_.printing.PrintAborted = 0;
  } else if (TestPreviewHook()) {
    TestPreviewHook()(*preview_);
  } else {
    preview_->exec();
  }
  ReleasePreview();
}

bool ImpostaStampante::SaveCalibration() {
  if (five_)
    for (int i = 1; i <= 10; ++i)
      v_.playDistances[static_cast<std::size_t>(i - 1)] = scro11_[static_cast<std::size_t>(i)]->value();
  if (!calibrationDamage_.empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::SlipSettings).refusal, SlipCalibrationFileOf(five_),
                             "sarà riscritto con la taratura mostrata."))
    return false;
  if (!optionsDamage_.empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::PrintOptions).refusal, kPrintOptionsFile,
                             "sarà riscritto con le impostazioni mostrate."))
    return false;
  if (SaveSlipCalibration(s_, five_, v_, model_) != 0) return false;
  calibrationDamage_.clear();
  optionsDamage_.clear();
  return true;
}

void ImpostaStampante::ReleasePreview() {
  device_.reset();
  preview_.reset();
}

bool ImpostaStampante::eventFilter(QObject* watched, QEvent* event) {
  // The keypad's plus and minus both press the arrow button that has the focus.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    if (keypad && (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus))
      for (int i = 1; i <= 4; ++i)
        if (watched == comPosStampa_[static_cast<std::size_t>(i)]) {
          comPosStampa_[static_cast<std::size_t>(i)]->click();
          return true;
        }
  }
  return QDialog::eventFilter(watched, event);
}

void ImpostaStampante::done(int result) {
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  ReleasePreview();
  QDialog::done(result);
}

void ShowImpostaStampante(ProgramState& state, QWidget* parent, bool fivePlay) {
  QtPrinter printer(state.settings.SlipPrinterName);
  QtPrintUi ui(parent);
  ImpostaStampante window(state, printer, ui, fivePlay, parent);
  window.exec();
}

}  // namespace kvt
