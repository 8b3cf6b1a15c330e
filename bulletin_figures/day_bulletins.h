// The bulletins of a company's day, as its slaughter gives them: GERAR_BOLETIM_ABATE makes, for
// each slaughter type slaughtered that day, a bulletin of each species group when it generates
// grouped and one bulletin when not, from the heads of the company's purchase orders of that
// slaughter date with a cattle reception (items of no heads left out). The ICMS credit statement
// reads the day's bulletins from the slaughter as well as from the bulletins generated, so that
// its figures do not change as the day's bulletins are generated one after another, deleted and
// generated again.
#pragma once

#include <string>
#include <vector>

#include "bulletin_figures/query_rows.h"

namespace bulletin {

struct SlaughteredGroup {
    std::string type;  // 'P' or 'T'
    double group = 0;
    double heads = 0;
};

// The day's slaughter per slaughter type and species group, own slaughter first and then by the
// groups' identifiers.
std::vector<SlaughteredGroup> slaughteredGroups(const RunQuery& run, ora::Date day, double company);

class DayBulletins {
  public:
    DayBulletins(const RunQuery& run, ora::Date day, double company);

    // How many bulletins the day has: those generated, or those its slaughter gives when these
    // are more, a bulletin generated grouped (1) or not (0) counting the others as generated
    // alike.
    double count(int grouped) const;

    // Whether the bulletin of that slaughter type and species group, generated grouped or not,
    // lists the day's complementary entry invoice. A complementary invoice belongs to one of the
    // day's bulletins: among those of the slaughter types and species groups of the orders whose
    // settlements it is tied to, or else among all of them, the first by slaughter type (own
    // slaughter first) and then by species group; for a bulletin generated ungrouped, the first
    // by slaughter type.
    bool listsComplementary(double entry, const std::string& type, double group, int grouped) const;

  private:
    struct Key {
        std::string type;
        double group;
        bool operator<(const Key& other) const {
            return type != other.type ? type < other.type : group < other.group;
        }
        bool operator==(const Key& other) const = default;
    };

    const RunQuery& run_;
    std::vector<Key> keys_;  // of the day's bulletins, in order, each once
    double generated_ = 0;
};

}  // namespace bulletin
