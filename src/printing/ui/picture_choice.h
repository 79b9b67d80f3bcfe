// The picture part of a receipt window: the category list List3, the
// picture list CombFoto, the mode options OptionDis in Frame3 "Disegno
// sulla cedolina:", the picture ImagCheVoglio and, where the window has
// one, the personal text kept per picture. The choice reaches the disk only
// through SavePictureChoice (the window's OK and every category change).
//
// Built once; each window configures it with PictureChoiceLayout:
//   - form: the choice file and its layout (receipt_pictures.h):
//     kReceiptChoiceForm on the shop receipt, kCrosswordChoiceForm (texts of
//     20) on the crossword receipt, kPyramidChoiceForm on the pyramid window;
//   - fit and unit: the sizing limits and centre line (kReceiptPictureFit
//     in twips; kPyramidPictureFit in millimetres with twipsPerUnit 56.69;
//     the crossword receipt {2700, 2700, 3900, half its frame's width});
//   - the places of the lists, the mode frame (none: a window without
//     modes) and the image;
//   - the personal text box (nullptr: none), whose width is form.textWidth;
//   - a second picture control with its own place and fit, for a window that
//     holds two copies of its receipt (the receipts on slips): a picture
//     file loads into the one that `useSecond` names, both are shown.
#pragma once

#include <QObject>
#include <QRect>

#include <array>
#include <functional>

#include "printing/receipt_pictures.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kvt {

struct ProgramState;

struct PictureChoiceLayout {
  PictureChoiceForm form = kReceiptChoiceForm;
  PictureFit fit = kReceiptPictureFit;
  double twipsPerUnit = 1;  // twips in one unit of `fit`
  QRect list;               // twips, in the controls' parent
  QRect combo;
  QRect modeFrame;          // empty: no mode options
  QRect image;              // twips, in the image's parent; its top stays
  // The shop receipt remembers the picture last shown; the crossword
  // receipt keeps the remembered index as read (or drawn on a category
  // change) whatever picture the user looks at.
  bool remembersShownPicture = true;
};

class PictureChoice : public QObject {
  Q_OBJECT
 public:
  PictureChoice(ProgramState& state, const PictureChoiceLayout& layout, QWidget* controlsParent, QWidget* imageParent,
                QLineEdit* personalText = nullptr);

  QListWidget* List3() const { return list_; }
  QComboBox* CombFoto() const { return combo_; }
  QGroupBox* Frame3() const { return modeFrame_; }
  QRadioButton* OptionDis(int i) const { return modes_[static_cast<std::size_t>(i)]; }
  QLabel* ImagCheVoglio() const { return image_; }
  QLabel* SecondImage() const { return second_; }
  void AddSecondImage(QWidget* parent, QRect imageTwips, const PictureFit& fit, std::function<bool()> useSecond);
  PictureState& state() { return picture_; }
  const PictureState& state() const { return picture_; }

  // The load sequence's steps, in this order.
  void FillPictureCategories();
  // The category list one line high, whatever its font.
  void ShowOneCategoryLine();
  void ReadPictureChoice();
  void ListCategoryPictures();
  void ShowReceiptPicture();
  void ChoosePicture();
  // The remembered picture, when it is one of the list, selected (opening of
  // a window that keeps the remembered index).
  void RestoreRememberedPicture();
  // The same, a random picture drawn and remembered first when the index
  // is not one of the list (its category change).
  void PickRememberedPicture();
  // A key that chooses (not one that only moves) or a mouse button released
  // on List3. False (told) when the old category's choice could not be
  // written: that category stays in use.
  bool ChangePictureCategory();
  // The window's OK: the category the list shows taken first, when the keys
  // only moved to it. False (told) when the choice could not be written.
  bool SavePictureChoice();
  // Selecting an entry of CombFoto, as the user or the program does.
  void SelectPicture(int entry);
  // Around a print in mode 0: the next picture drawn before, shown after.
  void DrawNextPicture();
  void ShowDrawnPicture();
  // The personal text box lost the focus.
  void KeepPersonalText();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnEntrySelected(int entry);
  void SetMode(int mode);
  bool WritePictureChoice();

  ProgramState& s_;
  PictureChoiceLayout layout_;
  PictureState picture_;
  // Why the category's choice file did not read whole (empty when it did):
  // it is replaced only after "Sostituire il file?".
  std::string choiceDamage_;
  QListWidget* list_ = nullptr;
  QComboBox* combo_ = nullptr;
  QGroupBox* modeFrame_ = nullptr;
  std::array<QRadioButton*, 2> modes_{};
  QLabel* image_ = nullptr;
  QLabel* second_ = nullptr;
  QRect secondPlace_;
  PictureFit secondFit_{};
  std::function<bool()> useSecond_;
  QLineEdit* text_ = nullptr;
  bool movedByKeys_ = false;  // the list's current category, not yet taken
};

}  // namespace kvt
