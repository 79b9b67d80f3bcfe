// The links between conditions and the points quadri: members two to a line,
// the range of each group and the limits across all of them.
#include "core/program_state.h"
#include "printing/listing_sections.h"
#include "printing/listing_texts.h"

namespace kvt {

namespace {

// Every id the link and points evaluation counts.
constexpr int kLastMemberId = 154;
const char* const kGroupRule = "    |-------------------------------------|";

// Pairs the members in ascending id order by holding one name back until the next member turns up.
// Members 3, 12 and 40 give a line with 3 and 12, then a line with 40 alone.
template <class Members>
void PrintMemberList(ListingContext& ctx, Members isMember) {
  std::string pending;
  for (int id = 0; id <= kLastMemberId; ++id) {
    if (!isMember(id)) continue;
    // An empty `pending` stands for no name waiting, so the text stored in it must not be empty,
    // or that member would be lost from the list.
    if (pending.empty()) {
      pending = NameField(ctx.plan.conditionNames, id);
    } else {
      // Ids run up to kLastMemberId, so `conditionNames` needs an entry for each id from 0 to 154.
      // The second name ends the line and takes no fixed field.
      ctx.out.Line(pending + "    " + ctx.plan.conditionNames[static_cast<std::size_t>(id)]);
      pending.clear();
    }
  }
  // With an odd number of members the last one is still waiting after the loop.
  if (!pending.empty()) ctx.out.Line(pending);
}

// Shared by links and points quadri, whose tables have the same shape. Mind the index order:
// `members` takes the group first, `range` takes the bound first (0 minimum, 1 maximum) and the
// group second.
void PrintGroup(ListingContext& ctx, const std::string& numberLine, int k,
                const Bounded2<Integer, 1, 15, 0, 200>& members, const Bounded2<Integer, 0, 1, 0, 15>& range) {
  ListingPrinter& out = ctx.out;
  out.Line(" ");
  out.Line(numberLine + SignLed(k));
  PrintMemberList(ctx, [&](int id) { return members(k, id) > 0; });
  out.Line("             Min.=" + SignLed(range(0, k)) + "   Max." + SignLed(range(1, k)));
  out.Line(kGroupRule);
}

}  // namespace

void PrintListingLinksAndPoints(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  const RulesState& r = ctx.state.rules;
  // Group 1 decides for the whole section: while its flag is 0, neither the other links nor the
  // limits across all links are printed.
  if (r.LinkInUse[1] != 0) {
    out.PrintListingRule();
    out.Line("           <<-- Link Condizione -->>", kStyleBold);
    for (int k = 1; k <= 15; ++k)
      if (r.LinkInUse[k] == 1) PrintGroup(ctx, "               Link --> N° =", k, r.LinkMembers, r.LinkErrorRange);
    out.Line("  ERRORI AMMESSI TRA TUTTE LE Link --> Da=" + SignLed(r.AllLinksErrorsMin) + " A=" +
             SignLed(r.AllLinksErrorsMax));
    out.Line("  Link SBAGLIATI --> Da=" + SignLed(r.WrongLinksMin) + " A=" + SignLed(r.WrongLinksMax));
    out.Line(kGroupRule);
  }
  // Same gate as for the links, tested separately, so either section can appear without the other.
  if (r.PointQuadroInUse[1] != 0) {
    out.PrintListingRule();
    out.Line("        <<-- Punti tra Condizione -->>", kStyleBold);
    for (int k = 1; k <= 15; ++k)
      if (r.PointQuadroInUse[k] == 1)
        PrintGroup(ctx, "              Quadro --> N° =", k, r.PointQuadroMembers, r.PointQuadroRange);
    out.Line("  Link SBAGLIATI --> Da=" + SignLed(r.WrongPointQuadriMin) + " A=" + SignLed(r.WrongPointQuadriMax));
    out.Line(kGroupRule);
  }
}

}  // namespace kvt
