/*
 * Runs the controls that choose the picture printed on a receipt: a category list, a numbered
 * entry list, two mode buttons, one or two image labels and a text field. Releasing a click or an
 * acting key on the list goes to ChangePictureCategory, which writes the old category's choice,
 * reads the new one's and refills the entries. Selecting an entry goes through OnEntrySelected to
 * ShowReceiptPicture, which sets the text and fits the image. The state they share is picture_:
 * its KeptPictureNumber is the remembered entry, and a nonzero PictureLoading keeps that number
 * from being overwritten while a category loads.
 */
#include "platform/focus_keys.h"
#include "printing/ui/picture_choice.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>

#include <algorithm>

#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "platform/units.h"

namespace kvt {

namespace {

// A picture control with a blank of its own size until a picture file loads.
QLabel* NewImage(QWidget* parent, const QRect& twips) {
  auto* image = new QLabel(parent);
  image->setObjectName("ImagCheVoglio");
  image->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  image->setScaledContents(true);
  // At least 1 by 1 pixel, so that the pixmap is never null: ShowReceiptPicture measures whatever
  // the label holds, this blank included.
  QPixmap blank(std::max(1, TwipsToPixelsX(twips.width())), std::max(1, TwipsToPixelsY(twips.height())));
  blank.fill(Qt::transparent);
  image->setPixmap(blank);
  return image;
}

}  // namespace

PictureChoice::PictureChoice(ProgramState& state, const PictureChoiceLayout& layout, QWidget* controlsParent,
                             QWidget* imageParent, QLineEdit* personalText)
    : QObject(controlsParent), s_(state), layout_(layout), picture_(layout.form), text_(personalText) {
  list_ = new QListWidget(controlsParent);
  list_->setObjectName("List3");
  list_->setGeometry(TwipsRect(layout.list.x(), layout.list.y(), layout.list.width(), layout.list.height()));
  list_->installEventFilter(this);
  // Mouse events of an item view arrive at its viewport and key events at the list itself, so both
  // are watched.
  list_->viewport()->installEventFilter(this);

  combo_ = new QComboBox(controlsParent);
  combo_->setObjectName("CombFoto");
  combo_->setGeometry(TwipsRect(layout.combo.x(), layout.combo.y(), layout.combo.width(), layout.combo.height()));
  connect(combo_, &QComboBox::currentIndexChanged, this, &PictureChoice::OnEntrySelected);

  // An empty modeFrame rectangle means a window without mode buttons: modes_ then stays null and
  // SetMode works on picture_ alone.
  if (!layout.modeFrame.isEmpty()) {
    modeFrame_ = new QGroupBox("Disegno sulla cedolina:", controlsParent);
    modeFrame_->setObjectName("Frame3");
    const QRect& f = layout.modeFrame;
    modeFrame_->setGeometry(TwipsRect(f.x(), f.y(), f.width(), f.height()));
    static const char* const kModes[2] = {"Cambia disegno in ogni Cedolina.", "Disegno sempre uguale."};
    for (int i = 0; i < 2; ++i) {
      auto* b = new QRadioButton(kModes[i], modeFrame_);
      b->setObjectName(QString("OptionDis%1").arg(i));
      b->setGeometry(TwipsRect(120, 240 + 300 * i, f.width() - 240, 255));
      // toggled also fires for the button being switched off, so only the one going on stores its
      // mode.
      connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
        if (on) picture_.PictureMode = i;
      });
      modes_[static_cast<std::size_t>(i)] = b;
    }
  }

  image_ = NewImage(imageParent, layout.image);

  if (text_) {
    if (layout.form.textWidth > 0) text_->setMaxLength(layout.form.textWidth);
    text_->installEventFilter(this);
  }
}

bool PictureChoice::eventFilter(QObject* watched, QEvent* event) {
  // A key that moves only moves the choice (nor does the key that brought
  // the focus here choose): Enter, a click or the window's OK take it.
  if (watched == list_ && event->type() == QEvent::KeyRelease &&
      IsMovingKey(static_cast<QKeyEvent*>(event)->key()))
    movedByKeys_ = true;
  // The choice is taken on release, when the press has already made the clicked row current. The
  // event is still passed on below, so the list behaves as usual.
  if ((watched == list_ && event->type() == QEvent::KeyRelease &&
       ReleaseActs(list_, *static_cast<QKeyEvent*>(event))) ||
      (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease))
    ChangePictureCategory();
  if (watched == text_ && event->type() == QEvent::FocusOut) KeepPersonalText();
  return QObject::eventFilter(watched, event);
}

// Marks the category in use without loading its pictures: setting the current item by code raises
// no key or mouse release, so ChangePictureCategory doesn't run.
void PictureChoice::FillPictureCategories() {
  list_->clear();
  for (const char* c : kPictureCategories) list_->addItem(QString::fromUtf8(c));
  ShowOneCategoryLine();
  picture_.CategoryFolder = ReadCategoryFolder(s_.home);
  if (picture_.CategoryFolder.empty()) return;
  // The folder is kept with a closing backslash that the list's lines don't have, so the last
  // character is dropped before the search.
  const QString name = QString::fromStdString(picture_.CategoryFolder.substr(0, picture_.CategoryFolder.size() - 1));
  const auto found = list_->findItems(name, Qt::MatchExactly);
  if (!found.isEmpty()) {
    list_->setCurrentItem(found.front());
    list_->scrollToItem(found.front(), QAbstractItemView::PositionAtTop);
  }
}

void PictureChoice::ShowOneCategoryLine() {
  // Every line exactly as high as the list's inside (higher only when the
  // font needs it, and the list with it), scrolled a line at a time: the
  // list shows one category whole and nothing of the next.
  const int frame = 2 * list_->frameWidth();
  const int line = std::max(list_->height() - frame, list_->fontMetrics().height());
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setUniformItemSizes(true);
  list_->resize(list_->width(), line + frame);
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    item->setSizeHint(QSize(list_->fontMetrics().horizontalAdvance(item->text()) + 8, line));
  }
}

// Any mode other than 0 or 1 is ignored. PictureMode is also set directly because the button may
// not exist or may already be checked, and then toggled doesn't fire.
void PictureChoice::SetMode(int mode) {
  if (mode == 0 || mode == 1) {
    if (QRadioButton* b = modes_[static_cast<std::size_t>(mode)]) b->setChecked(true);
    picture_.PictureMode = mode;
  }
}

void PictureChoice::ReadPictureChoice() {
  // The reason belongs to the file of one category. Left from the previous one, it would make
  // WritePictureChoice ask about a file that read whole.
  choiceDamage_.clear();
  if (kvt::ReadPictureChoice(s_.home, picture_, &choiceDamage_)) SetMode(picture_.PictureMode);
  if (!choiceDamage_.empty())
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::PictureChoice).refusal, PictureChoiceFile(picture_),
                    choiceDamage_);
}

void PictureChoice::ListCategoryPictures() {
  picture_.PictureNumber = 0;
  const std::vector<std::string> names = kvt::ListCategoryPictures(s_.home, picture_.CategoryFolder);
  {
    // The first entry added to an empty combo box becomes current by itself; without the blocker
    // that would show a picture before its name is stored.
    const QSignalBlocker quiet(combo_);
    combo_->clear();
    for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(kPictureEntries); ++i) {
      combo_->addItem(QString::number(i));
      picture_.PictureNames[i] = FixedField(names[i], kPictureNameWidth);
    }
    // An empty category still gets one entry, so DrawPictureNumber is given a count of at least 1
    // and SelectPicture(0) has something to select.
    if (combo_->count() == 0) combo_->addItem("0");
    // With nothing current, the SelectPicture(0) below is a real change of index and reaches
    // OnEntrySelected.
    combo_->setCurrentIndex(-1);
  }
  picture_.PictureNumber = 0;
  SelectPicture(0);
}

void PictureChoice::SelectPicture(int entry) {
  if (entry < 0 || entry >= combo_->count()) return;
  // setCurrentIndex signals nothing when the index stays the same, so the handler is called
  // directly to draw the picture again.
  if (combo_->currentIndex() == entry)
    OnEntrySelected(entry);
  else
    combo_->setCurrentIndex(entry);
}

void PictureChoice::OnEntrySelected(int entry) {
  // Clearing the combo box reports -1, which is no entry.
  if (entry < 0) return;
  picture_.PictureNumber = entry;
  if (picture_.PictureLoading == 0 && layout_.remembersShownPicture) picture_.KeptPictureNumber = entry;
  ShowReceiptPicture();
}


void PictureChoice::AddSecondImage(QWidget* parent, QRect imageTwips, const PictureFit& fit,
                                   std::function<bool()> useSecond) {
  second_ = NewImage(parent, imageTwips);
  secondPlace_ = imageTwips;
  secondFit_ = fit;
  useSecond_ = std::move(useSecond);
}

void PictureChoice::ShowReceiptPicture() {
  image_->hide();
  if (second_) second_->hide();
  // The text is stored per entry, so PictureNumber must already be the new one here.
  if (text_) text_->setText(QString::fromStdString(picture_.PictureText(picture_.PictureNumber)));
  const bool toSecond = second_ && useSecond_ && useSecond_();
  QLabel* target = toSecond ? second_ : image_;
  const PictureFit& fitLimits = toSecond ? secondFit_ : layout_.fit;
  const int top = toSecond ? secondPlace_.y() : layout_.image.y();
  const std::filesystem::path path = PicturePath(s_.home, picture_, picture_.PictureNumber);
  if (!path.empty()) {
    QPixmap loaded;
    // When the file doesn't load, the label keeps the pixmap it had, and that one is fitted below.
    if (loaded.load(QString::fromStdString(path.string())) && !loaded.isNull()) target->setPixmap(loaded);
  }
  // Sized from the picture's own size, whichever picture it holds.
  const QPixmap pm = target->pixmap();
  const double u = toSecond ? 1 : layout_.twipsPerUnit;
  // Fitting is done in layout units and the result turned back into twips; top is already in
  // twips. At 10 twips per unit, a picture 3000 twips wide is passed as 300, and a fitted width of
  // 150 becomes 1500.
  const FittedPicture fit = FitPicture(PixelsToTwipsX(pm.width()) / u, PixelsToTwipsY(pm.height()) / u, fitLimits);
  target->setGeometry(TwipsRect(fit.left * u, top, fit.width * u, fit.height * u));
  image_->show();
  if (second_) second_->show();
}

// Ends loading, then applies the mode: 1 shows the remembered entry again, 0 draws a new one and
// remembers it.
void PictureChoice::ChoosePicture() {
  if (picture_.PictureMode != 0 && picture_.PictureMode != 1) picture_.PictureMode = 0;
  SetMode(picture_.PictureMode);
  picture_.PictureLoading = 0;
  if (picture_.PictureMode == 1) {
    if (picture_.KeptPictureNumber < 0 || picture_.KeptPictureNumber >= combo_->count()) {
      picture_.KeptPictureNumber = 0;
      return;
    }
    SelectPicture(picture_.KeptPictureNumber);
    return;
  }
  picture_.KeptPictureNumber = DrawPictureNumber(s_.random, combo_->count());
  SelectPicture(picture_.KeptPictureNumber);
}

// Returns false only when the old category's choice could not be written; the category in use then
// stays. The write comes first because the steps after it clear the names, texts and number it
// saves.
bool PictureChoice::ChangePictureCategory() {
  QListWidgetItem* item = list_->currentItem();
  if (!item) return true;
  movedByKeys_ = false;
  // With no category current there is nothing of a category to keep.
  // A choice not written keeps its category in use and marked, so that it is not lost.
  if (!Trim(picture_.CategoryFolder).empty() && !WritePictureChoice()) {
    const std::string& folder = picture_.CategoryFolder;
    const QString kept = QString::fromStdString(folder.substr(0, folder.size() - (folder.back() == '\\' ? 1 : 0)));
    for (int i = 0; i < list_->count(); ++i)
      if (list_->item(i)->text() == kept) list_->setCurrentRow(i);
    return false;
  }
  picture_.ClearNames();
  picture_.CategoryFolder = item->text().toStdString() + "\\";
  // Set before the entries are listed: ListCategoryPictures selects entry 0, which would otherwise
  // replace the number just read from the choice file.
  picture_.PictureLoading = 1;
  // A category without a choice file starts afresh.
  picture_.KeptPictureNumber = 0;
  picture_.PictureMode = 0;
  picture_.ClearTexts();
  {
    const QSignalBlocker quiet(combo_);
    combo_->clear();
  }
  ReadPictureChoice();
  ListCategoryPictures();
  ShowReceiptPicture();
  if (layout_.remembersShownPicture) ChoosePicture();
  else PickRememberedPicture();
  return true;
}

// A remembered number outside the entries leaves the shown picture as it is.
void PictureChoice::RestoreRememberedPicture() {
  picture_.PictureLoading = 0;
  const int kept = picture_.KeptPictureNumber;
  if (kept >= 0 && kept < combo_->count()) SelectPicture(kept);
}

// Unlike ChoosePicture, this pays no heed to the mode: a number is drawn only when the remembered
// one is outside the entries.
void PictureChoice::PickRememberedPicture() {
  picture_.PictureLoading = 0;
  if (picture_.KeptPictureNumber < 0 || picture_.KeptPictureNumber >= combo_->count())
    picture_.KeptPictureNumber = DrawPictureNumber(s_.random, combo_->count());
  SelectPicture(picture_.KeptPictureNumber);
}

// ChangePictureCategory writes the old category before switching, and the write at the end then
// saves the new one.
bool PictureChoice::SavePictureChoice() {
  // A category the keys moved to is the one chosen.
  if (const QListWidgetItem* item = list_->currentItem();
      movedByKeys_ && item && picture_.CategoryFolder != item->text().toStdString() + "\\" &&
      !ChangePictureCategory())
    return false;
  return WritePictureChoice();
}

// False means the write failed and the user was told. Declining to replace a damaged file counts
// as true, so the caller goes on.
bool PictureChoice::WritePictureChoice() {
  // A choice file that did not read whole stays as it is unless the user
  // says to replace it; nothing of the window is lost either way.
  if (!choiceDamage_.empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::PictureChoice).refusal, PictureChoiceFile(picture_)))
    return true;
  if (kvt::SavePictureChoice(s_.home, picture_)) {
    // The file has just been written whole, so the next save needn't ask.
    choiceDamage_.clear();
    return true;
  }
  ReportSettingsNotSaved(s_, kCategoryFile);
  return false;
}

// Only the remembered number changes here; the window keeps its picture until ShowDrawnPicture
// selects it. In mode 1 both do nothing.
void PictureChoice::DrawNextPicture() {
  if (picture_.PictureMode == 0) picture_.KeptPictureNumber = DrawPictureNumber(s_.random, combo_->count());
}

void PictureChoice::ShowDrawnPicture() {
  if (picture_.PictureMode == 0) SelectPicture(picture_.KeptPictureNumber);
}

void PictureChoice::KeepPersonalText() {
  if (text_) picture_.SetPictureText(picture_.PictureNumber, text_->text().toStdString());
}

}  // namespace kvt
