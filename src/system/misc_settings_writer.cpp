#include "system/misc_settings_writer.h"

#include <filesystem>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"

namespace kvt {

std::string PriceLineText(const ProgramState& s) {
  const std::string plain = CurrencyPlainText(s.system.ColumnPrice);
  return plain[0] == '-' ? plain : " " + plain;
}

std::string SettingsDialogMiscBytes(const ProgramState& s, const std::string& contestText) {
  const SystemState& y = s.system;
  std::string out;
  auto line = [&out](const std::string& text) { out += Utf8ToCp1252(text) + "\r\n"; };
  line(PriceLineText(s));
  line(NumberItem(y.StatisticsSwitch));
  line(NumberItem(y.SaveColumnsWithSystem));
  line(NumberItem(y.NotifyAtEnd));
  line(NumberItem(y.NotifySound));
  line(contestText);
  line(NumberItem(y.ShuffleColumns));
  line(NumberItem(y.RecalcMode));
  line(NumberItem(y.ImmediateRecount));
  line("0");
  line(s.board.UniversalCalibrationName);
  line(NumberItem(s.board.SlipType));
  line(NumberItem(s.board.PrintAlignment));
  for (int i = 14; i <= 18; ++i) line("0");
  return out;
}

bool WriteSettingsDialogMisc(const ProgramState& s, const std::string& contestText) {
  const std::filesystem::path path = s.Path(kMiscSettingsSpecPath);
  std::error_code ec;
  if (!std::filesystem::is_directory(path.parent_path(), ec)) return false;
  return WriteFileReplacing(path, SettingsDialogMiscBytes(s, contestText)) == WriteResult::Ok;
}

}  // namespace kvt
