/*
 * Draws a run's progress as one label growing over another, with a caption underneath. Progress
 * goes through twips to a pixel width, and the caption text comes from ColumnCountCaption.
 * StartRun resets the bar alone, so the caption keeps its last text until ShowColumns or
 * ShowProgress runs.
 */
#include "conditions/editors/filtercolumns/ui/progress_frame.h"

#include <QLabel>

#include <algorithm>

#include "conditions/engine/redevelopment.h"
#include "platform/units.h"

namespace kvt {

EditorProgressFrame::EditorProgressFrame(int barTwips, QWidget* parent) : QFrame(parent), barTwips_(barTwips) {
  setObjectName("FramSviluppo");
  setFrameShape(QFrame::StyledPanel);
  resize(TwipsSize(barTwips + 115, 640));
  track_ = new QLabel(this);
  track_->setObjectName("LabelCalcolo");
  track_->setGeometry(TwipsRect(60, 90, barTwips, 160));
  track_->setStyleSheet("background-color: #80FFFF;");
  // Created after the track because later sibling widgets are stacked on top.
  pict_ = new QLabel(this);
  pict_->setObjectName("PictCalcolo");
  pict_->setGeometry(TwipsRect(60, 90, 30, 160));
  pict_->setStyleSheet("background-color: #0000C0;");
  label_ = new QLabel(this);
  label_->setObjectName("LabSegno");
  label_->setGeometry(TwipsRect(60, 300, barTwips, 260));
  label_->setAlignment(Qt::AlignCenter);
  label_->setFont(WindowsFont("Arial", 9.75, true));
  label_->setStyleSheet("background-color: #FFE0C0;");
}

void EditorProgressFrame::StartRun() { pict_->setFixedWidth(TwipsToPixelsX(30)); }

void EditorProgressFrame::ShowProgress(std::int64_t done, std::int64_t total, Long columns) {
  // Clamping keeps the bar inside its track, and a total of 0 or less gives zero width instead of
  // a division by zero. With barTwips 3000, 25 of 100 gives 750 twips.
  const double full = total > 0 ? static_cast<double>(barTwips_) * static_cast<double>(std::clamp(done, std::int64_t{0}, total)) /
                                      static_cast<double>(total)
                                : 0.0;
  // At least one pixel stays visible, even at zero progress.
  pict_->setFixedWidth(std::max(1, TwipsToPixelsX(full)));
  ShowColumns(columns);
}

void EditorProgressFrame::ShowColumns(Long columns) {
  label_->setText(QString::fromStdString(ColumnCountCaption(columns)));
}

}  // namespace kvt
