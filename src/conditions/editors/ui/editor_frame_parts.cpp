#include "conditions/editors/ui/editor_frame_parts.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

#include "conditions/engine/redevelopment.h"
#include "platform/units.h"

namespace kvt {

RecountProgressFrame RecountProgressFrame::Build(QWidget* parent, int leftTwips, int topTwips) {
  RecountProgressFrame p;
  p.frame = new QFrame(parent);
  p.frame->setObjectName("FramSviluppo");
  p.frame->setGeometry(TwipsRect(leftTwips, topTwips, 2600, 700));
  p.frame->hide();
  auto* track = new QLabel(p.frame);
  track->setGeometry(TwipsRect(60, 120, 2400, 160));
  track->setStyleSheet("background-color: #80FFFF;");
  p.pictCalcolo = new QLabel(p.frame);
  p.pictCalcolo->setObjectName("PictCalcolo");
  p.pictCalcolo->setGeometry(TwipsRect(60, 120, 30, 160));
  p.pictCalcolo->setStyleSheet("background-color: #0000C0;");
  p.labSegno = new QLabel(p.frame);
  p.labSegno->setObjectName("LabSegno");
  p.labSegno->setGeometry(TwipsRect(60, 330, 2400, 280));
  p.labSegno->setAlignment(Qt::AlignCenter);
  p.labelCalcolo = new QLabel(p.frame);
  p.labelCalcolo->setObjectName("LabelCalcolo");
  p.labelCalcolo->setGeometry(TwipsRect(60, 600, 2400, 60));
  return p;
}

RecountProgressFrame RecountProgressFrame::BuildPanel(QWidget* parent, int leftTwips, int topTwips) {
  RecountProgressFrame p;
  p.frame = new QFrame(parent);
  p.frame->setObjectName("FramSviluppo");
  p.frame->setFrameShape(QFrame::StyledPanel);
  p.frame->setGeometry(TwipsRect(leftTwips, topTwips, 2515, 640));
  p.frame->hide();
  p.labelCalcolo = new QLabel(p.frame);
  p.labelCalcolo->setObjectName("LabelCalcolo");
  p.labelCalcolo->setGeometry(TwipsRect(60, 90, 2400, 160));
  p.labelCalcolo->setStyleSheet("background-color: #80FFFF;");
  p.pictCalcolo = new QLabel(p.frame);
  p.pictCalcolo->setObjectName("PictCalcolo");
  p.pictCalcolo->setGeometry(TwipsRect(60, 90, 30, 160));
  p.pictCalcolo->setStyleSheet("background-color: #0000C0;");
  p.labSegno = new QLabel(p.frame);
  p.labSegno->setObjectName("LabSegno");
  p.labSegno->setGeometry(TwipsRect(60, 300, 2400, 260));
  p.labSegno->setAlignment(Qt::AlignCenter);
  p.labSegno->setFont(WindowsFont("Arial", 9.75, true));
  p.labSegno->setStyleSheet("background-color: #FFE0C0;");
  return p;
}

void RecountProgressFrame::StartRun() { pictCalcolo->setFixedWidth(std::max(1, TwipsToPixelsX(30))); }

void RecountProgressFrame::ShowProgress(Byte recountOwner, std::int64_t done, std::int64_t total, Long columns) {
  pictCalcolo->setFixedWidth(std::max(1, TwipsToPixelsX(ProgressWidthTwips(recountOwner, done, total))));
  ShowColumns(columns);
}

void RecountProgressFrame::ShowColumns(Long columns) {
  labSegno->setText(QString::fromStdString(ColumnCountCaption(columns)));
}

}  // namespace kvt
