// What one species of one entry invoice holds as a whole, shared among the invoice's items of
// that species. An invoice may list a species in several items (two price classes of its heads),
// while the ICMS paid at origin and the slaughter lot's weight belong to the species: each item
// takes its part, so that the items add up to the invoice and nothing is counted twice. The ICMS
// is shared by the items' values and the weight by their heads; items that all hold no value (or
// no heads) share equally. Each part but the last is rounded (to cents, to grams), and the last
// takes the rest. An invoice's single item of a species takes the whole as it stands.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "bulletin_figures/query_rows.h"

namespace bulletin {

// The parts of `whole` in proportion to `weights`, rounded half away from zero to `decimals`
// but the last, which takes the rest.
std::vector<double> shareOut(double whole, const std::vector<double>& weights, int decimals);

// The rows of a section's source query (Q_MesmaUF, Q_OutrasUF) that are items of one species of
// one entry invoice, group by group in the order the rows first list them.
std::vector<std::vector<std::size_t>> invoiceSpecies(const QueryRows& rows);

// A column's numbers of some of the rows, in their order.
std::vector<double> numbersOf(const QueryRows& rows, const std::vector<std::size_t>& which,
                              std::string_view column);

// Each row's weight: the weight of its invoice's species, which `speciesWeight` gives for the
// species' first row, shared among the invoice's items of the species by heads.
std::vector<double> itemWeights(const QueryRows& rows,
                                const std::function<double(std::size_t)>& speciesWeight);

}  // namespace bulletin
