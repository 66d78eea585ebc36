#ifndef VIREO_VOZORO_TQROWCOUNTS_H
#define VIREO_VOZORO_TQROWCOUNTS_H

#include <cstddef>
#include <string>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Vozoro
{
    // The markers of a statement that stand where a query's row count does:
    // LIMIT ?, OFFSET ? and FETCH FIRST ? (or NEXT ?) ROWS. The service's
    // grammar takes only a whole number or a marker there, so the probe
    // writes a number in their place, they are described as BIGINT, and
    // their values go out as bare whole numbers, never as a typed literal or
    // NULL (TQDataEngineUtils).
    class TQRowCounts
    {
    public:
        enum Clause
        {
            NO_COUNT,
            LIMIT,
            OFFSET,
            FETCH
        };

        // The clause of each of the text's markers, in their order; none
        // for a text whose quotes or block comments do not close. A marker
        // beyond them is none of these clauses' (ClauseOf).
        static std::vector<Clause> Find(const std::string& in_text);

        // The clause of marker in_number (from 1) of in_clauses, as Find
        // gave them.
        static Clause ClauseOf(const std::vector<Clause>& in_clauses, std::size_t in_number)
        {
            return ((0 < in_number) && (in_number <= in_clauses.size())) ? in_clauses[in_number - 1] : NO_COUNT;
        }

        // The clause as a message names it: "LIMIT", "OFFSET", "FETCH".
        static const char* GetName(Clause in_clause);

        // What the probe writes for a row count: a whole number that every
        // one of the clauses takes (FETCH FIRST 0 ROWS is refused by
        // some), with blanks that keep it a token of its own.
        static constexpr const char* PROBE_COUNT = " 1 ";

    private:
        TQRowCounts() = delete;
    };
}
}

#endif
