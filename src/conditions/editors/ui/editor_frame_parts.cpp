/*
 * Builds the progress frame in two looks from one shared set of parts and keeps its bar and column
 * count up to date; a separate helper narrows combo boxes. The frame starts hidden, and nothing
 * here shows it. The widgets belong to their Qt parents, so the struct's pointers are good only
 * while the parent lives.
 */
#include "conditions/editors/ui/editor_frame_parts.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include <algorithm>

#include "conditions/engine/redevelopment.h"
#include "platform/units.h"

namespace kvt {

namespace {

// Where the parts of a progress frame sit, in twips.
struct FrameLayout {
  int width, height;
  int barTop;
  int segnoTop, segnoHeight;
};

// The hidden frame with the bar over its track and the column count under
// them; `track` receives the track.
RecountProgressFrame BuildParts(QWidget* parent, int leftTwips, int topTwips, const FrameLayout& l, QLabel*& track) {
  RecountProgressFrame p;
  p.frame = new QFrame(parent);
  p.frame->setObjectName("FramSviluppo");
  p.frame->setGeometry(TwipsRect(leftTwips, topTwips, l.width, l.height));
  p.frame->hide();
  track = new QLabel(p.frame);
  track->setGeometry(TwipsRect(60, l.barTop, 2400, 160));
  track->setStyleSheet("background-color: #80FFFF;");
  // Created after the track at the same position, so it is stacked above it and covers it as it
  // widens.
  p.pictCalcolo = new QLabel(p.frame);
  p.pictCalcolo->setObjectName("PictCalcolo");
  p.pictCalcolo->setGeometry(TwipsRect(60, l.barTop, 30, 160));
  p.pictCalcolo->setStyleSheet("background-color: #0000C0;");
  p.labSegno = new QLabel(p.frame);
  p.labSegno->setObjectName("LabSegno");
  p.labSegno->setGeometry(TwipsRect(60, l.segnoTop, 2400, l.segnoHeight));
  p.labSegno->setAlignment(Qt::AlignCenter);
  return p;
}

}  // namespace

// Replaces the box's whole style sheet; an empty background leaves its colours as they are.
void NarrowLevelBox(QComboBox* box, const QString& background) {
  QString style = "QComboBox { padding-left: 1px; padding-right: 0px; } QComboBox::drop-down { width: 11px; }";
  if (!background.isEmpty()) style += QString(" QComboBox { background-color: %1; color: black; }").arg(background);
  box->setStyleSheet(style);
}

RecountProgressFrame RecountProgressFrame::Build(QWidget* parent, int leftTwips, int topTwips) {
  QLabel* track = nullptr;
  RecountProgressFrame p = BuildParts(parent, leftTwips, topTwips, {2600, 700, 120, 330, 280}, track);
  // Here LabelCalcolo is a thin strip of its own under the count, and the track stays unnamed.
  p.labelCalcolo = new QLabel(p.frame);
  p.labelCalcolo->setObjectName("LabelCalcolo");
  p.labelCalcolo->setGeometry(TwipsRect(60, 600, 2400, 60));
  return p;
}

RecountProgressFrame RecountProgressFrame::BuildPanel(QWidget* parent, int leftTwips, int topTwips) {
  QLabel* track = nullptr;
  RecountProgressFrame p = BuildParts(parent, leftTwips, topTwips, {2515, 640, 90, 300, 260}, track);
  p.frame->setFrameShape(QFrame::StyledPanel);
  // In this look the track itself serves as LabelCalcolo, so no extra label is made.
  p.labelCalcolo = track;
  p.labelCalcolo->setObjectName("LabelCalcolo");
  p.labSegno->setFont(WindowsFont("Arial", 9.75, true));
  p.labSegno->setStyleSheet("background-color: #FFE0C0;");
  return p;
}

// Puts the bar back to its starting 30 twips, and to at least one pixel where that would round to
// 0.
void RecountProgressFrame::StartRun() { pictCalcolo->setFixedWidth(std::max(1, TwipsToPixelsX(30))); }

void RecountProgressFrame::ShowProgress(Byte recountOwner, std::int64_t done, std::int64_t total, Long columns) {
  // The width is computed in twips and turned into pixels, with a floor of one pixel so the bar
  // stays visible at the start of a run.
  pictCalcolo->setFixedWidth(std::max(1, TwipsToPixelsX(ProgressWidthTwips(recountOwner, done, total))));
  ShowColumns(columns);
}

void RecountProgressFrame::ShowColumns(Long columns) {
  labSegno->setText(QString::fromStdString(ColumnCountCaption(columns)));
}

}  // namespace kvt
