// An entry invoice's species amounts shared among its items.
#include "bulletin_figures/item_shares.h"

#include "platform/oracle/formats.h"

namespace bulletin {

std::vector<double> shareOut(double whole, const std::vector<double>& weights, int decimals) {
    std::vector<double> parts(weights.size());
    double total = 0;
    for (double weight : weights)
        total += weight;
    double given = 0;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const double part =
            total != 0 ? whole * weights[i] / total : whole / static_cast<double>(parts.size());
        parts[i] = ora::roundDecimal(part, decimals);
        given += parts[i];
    }
    if (!parts.empty())
        parts.back() = whole - given;
    return parts;
}

std::vector<std::vector<std::size_t>> invoiceSpecies(const QueryRows& rows) {
    return groupsOf(rows, "SEQUENCIAL_NOTA_ENTRADA", "ID_ESPECIE_GADO");
}

std::vector<double> numbersOf(const QueryRows& rows, const std::vector<std::size_t>& which,
                              std::string_view column) {
    std::vector<double> numbers;
    numbers.reserve(which.size());
    for (std::size_t i : which)
        numbers.push_back(rows.number(i, column));
    return numbers;
}

std::vector<double> itemWeights(const QueryRows& rows,
                                const std::function<double(std::size_t)>& speciesWeight) {
    std::vector<double> weights(rows.size());
    for (const std::vector<std::size_t>& group : invoiceSpecies(rows)) {
        const std::vector<double> parts =
            shareOut(speciesWeight(group.front()), numbersOf(rows, group, "QUANTIDADE"), 3);
        for (std::size_t k = 0; k < group.size(); ++k)
            weights[group[k]] = parts[k];
    }
    return weights;
}

}  // namespace bulletin
