#include "system/participant_cards.h"

#include <algorithm>
#include <fstream>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "core/user_names.h"

namespace kvt {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The lower-case file names of `folder` ending in `tail`, in alphabetical order.
std::vector<std::string> FilesEndingIn(const std::filesystem::path& folder, std::string_view tail) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const std::string file = Lower(it->path().filename().string());
    if (file.size() > 4 && EndsWith(file, tail)) names.push_back(file);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<ParticipantRow> ReadParticipantLines(const std::filesystem::path& path, int fieldsPerRow,
                                                 std::string* damage) {
  if (damage) damage->clear();
  std::vector<ParticipantRow> rows;
  const WholeLinesRead read = ReadWholeLines(path);
  if (!read.opened) return rows;
  const std::vector<std::string>& lines = read.lines;
  const auto per = static_cast<std::size_t>(fieldsPerRow);
  std::string why;
  if (read.nul) {
    why = NulBytesDamage(read);
  } else if (lines.size() % per != 0) {
    why = std::to_string(lines.size()) + (lines.size() == 1 ? " riga" : " righe") + ", non " +
          std::to_string(per) + " per ogni partecipante";
  } else if (!read.lastEnded) {
    why = kLastLineCut;
  } else if (fieldsPerRow == 5) {
    for (std::size_t at = 0; at < lines.size() && why.empty(); at += per)
      if (lines[at].find_first_not_of("0123456789") != std::string::npos)
        why = LineDamage(at + 1, "non è il numero di una riga", lines[at]);
  }
  if (!why.empty()) {
    if (damage) *damage = why;
    return rows;
  }
  for (std::size_t at = 0; at < lines.size(); at += per) {
    ParticipantRow row;
    std::string* fields[5] = {&row.RowNumber, &row.FullName, &row.Phone, &row.Address, &row.Notes};
    for (std::size_t f = 0; f < per; ++f) *fields[5 - per + f] = lines[at + f];
    if (!row.FullName.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

std::string CardBytes(const std::vector<ParticipantRow>& rows) {
  TextWriter out;
  for (const ParticipantRow& r : rows) out.Line(r.FullName).Line(r.Phone).Line(r.Address).Line(r.Notes);
  return out.Bytes();
}

CardList FillCardList(const ProgramState& s, const std::string& currentSystemName) {
  CardList list;
  // Systems first, then crossword schemes.
  list.entries = FilesEndingIn(s.Path("kvt"), "sse");
  for (std::string& name : FilesEndingIn(s.Path("andor"), "sck")) list.entries.push_back(std::move(name));
  const std::string wanted = Lower(currentSystemName + ".sse");
  for (std::size_t i = 0; i < list.entries.size(); ++i)
    if (list.entries[i] == wanted) list.selected = static_cast<int>(i);
  if (list.selected < 0) {
    list.entries.push_back(currentSystemName + ".sse");
    list.selected = static_cast<int>(list.entries.size()) - 1;
  }
  return list;
}

std::optional<CardLocation> CardOfEntry(std::string_view entry) {
  const bool system = EndsWith(entry, "sse");
  if ((!system && !EndsWith(entry, "sck")) || entry.size() < 4) return std::nullopt;
  CardLocation card;
  card.CardName = std::string(entry.substr(0, entry.size() - 4));
  if (!IsValidUserFileName(card.CardName)) return std::nullopt;
  card.CardPath = (system ? "kvt\\" : "andor\\") + card.CardName + ".par";
  return card;
}

std::vector<ParticipantRow> LoadCard(const ProgramState& s, const CardLocation& card, ProgramFileStatus* refused,
                                     std::string* damage) {
  if (damage) damage->clear();
  const std::filesystem::path path = s.Path(card.CardPath);
  if (refused) *refused = ProgramFileStatus::Ok;
  // A card never written is an empty card: showing it writes no file (a
  // system not yet saved would be left an empty card beside nothing).
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return {};
  // What stands there is checked as a file about to be written is.
  const ProgramFileStatus made = CreateProgramFileWhenMissing(s.home, path);
  if (refused) *refused = made;
  if (made != ProgramFileStatus::Ok) return {};
  return ReadParticipantLines(path, 4, damage);
}

WriteResult SaveCard(const ProgramState& s, const CardLocation& card, const std::vector<ParticipantRow>& rows) {
  const std::filesystem::path path = s.Path(card.CardPath);
  // An empty card with no file yet stays without one.
  std::error_code ec;
  if (rows.empty() && std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
    return WriteResult::Ok;
  return WriteFileReplacing(path, CardBytes(rows));
}

ParticipantCard ParticipantCardOf(const ProgramState& s, const std::string& name) {
  if (!IsValidUserFileName(name)) return ParticipantCard::Missing;
  std::string card;
  if (!ReadFileBytes(s.Path("kvt\\" + name + ".par"), card)) return ParticipantCard::Missing;
  return card.empty() ? ParticipantCard::Empty : ParticipantCard::Filled;
}

void DeleteParticipantCard(const ProgramState& s, const std::string& name) {
  if (!IsValidUserFileName(name)) return;
  (void)RemoveProgramFile(s.home, s.Path("kvt\\" + name + ".par"));  // a card left in place loses nothing
}

}  // namespace kvt
