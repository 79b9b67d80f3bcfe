// The editor's scheme commands: opening a scheme chosen in the open dialog,
// saving under the scheme's name or a typed one, and the question before an
// existing file is replaced.
#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/user_files.h"
#include "core/user_names.h"
#include "crossword/crossword_schemes.h"
#include "crossword/ui/cruciverba.h"
#include "crossword/ui/cruciverba_apri.h"

namespace kvt {

void Cruciverba::OpenScheme() {
  cw_.CrosswordFileChoice.clear();
  if (links_.chooseScheme) links_.chooseScheme();
  else ShowCruciverbaApri(s_, this);
  QApplication::processEvents();
  const std::string choice = cw_.CrosswordFileChoice;
  if (!choice.empty()) {
    const SchemeRead read =
        choice.size() > 4 ? ReadSchemeFile(ResolvePath(s_.home, "andor\\" + choice)) : SchemeRead{};
    if (!read.complete()) {
      SchemeLoadFailed(choice, read.damage);
      return;
    }
    editor_.ApplyScheme(read.scheme);
    for (int i = 0; i < 3; ++i)
      if (read.scheme.sliders[static_cast<std::size_t>(i)] < 56)
        slider1_[static_cast<std::size_t>(i + 1)]->setValue(read.scheme.sliders[static_cast<std::size_t>(i)]);
    ShowLoadedScheme();
    cw_.CrosswordName = choice.substr(0, choice.size() - 4);
    setWindowTitle(QString::fromStdString(editor_.SchemeCaption()));
  }
  // Also when nothing was chosen: the next command develops again.
  cw_.CrosswordChanged = 1;
  if (cw_.CrosswordMode == 0) cw_.CrosswordMode = 1;
  SelectModeOption(std::clamp<int>(cw_.CrosswordMode, 1, 3));
}

void Cruciverba::SchemeLoadFailed(const std::string& fileName, const std::string& damage) {
  // Nothing of the file was taken: the grid in memory, saved or not, keeps
  // its name, its counts and the caption, and Salva still writes it under
  // its own name, never over the file that failed unasked.
  const std::string file = "andor\\" + fileName;
  const char* caption = UserFileRuleOf(UserFileKind::CrosswordScheme).refusal;
  if (damage.empty())  // it could not be read at all
    s_.Message(113, caption, "", caption, file);
  else
    TellFileDamaged(s_, caption, file, damage);
}

void Cruciverba::WriteSchemeFile(bool asked) {
  const std::string name = s_.shell.FormArgument;
  std::string why;
  if (!IsValidUserFileName(name, &why)) {
    s_.Message(113, "Nome non valido:", "", why);
    return;
  }
  // A scheme on disk that does not read whole (an open of it was refused) is
  // replaced only on the user's word.
  if (!asked && SchemeFileExists(s_.home, name) && !ReadSchemeFile(SchemeFilePath(s_.home, name)).complete() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::CrosswordScheme).refusal, "andor\\" + name + ".sck"))
    return;
  cw_.CrosswordMainDiagonals = Check1(0)->isChecked() ? 1 : 0;
  cw_.CrosswordSecondaryDiagonals = Check1(1)->isChecked() ? 1 : 0;
  bool diskFull = false;
  // A failed write keeps the scheme in memory and the old file whole.
  if (!editor_.WriteScheme(name, SliderValues(), HScrQuota()->value(), &diskFull)) {
    if (diskFull)
      s_.Message(113, "Disco pieno:", "", "Spazio sul disco esaurito elaborazione interrotta");
    else
      s_.Message(113, "Schema non salvato:", "", "Non è stato possibile scrivere", "andor\\" + name + ".sck");
    return;
  }
  cw_.CrosswordName = name;
  setWindowTitle(QString::fromStdString(editor_.SchemeCaption()));
}

void Cruciverba::ConfirmSchemeOverwrite() {
  std::string& name = s_.shell.FormArgument;
  if (name.empty() || !SchemeFileExists(s_.home, name)) return;
  if (s_.Message(100, "Nome sistema = " + name, "", "File gia esistente     =  " + name, "Sostituire il file?") != 1)
    name.clear();
}

}  // namespace kvt
