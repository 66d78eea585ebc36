#ifndef VIREO_TESTS_CHAREXTREMEGENERATOR_H
#define VIREO_TESTS_CHAREXTREMEGENERATOR_H

// A seeded builder of MIN and MAX over the tie tables (xa and xb, see
// DifferentialData.h), whose CHAR, VARCHAR and WVARCHAR values are equal but
// for their trailing blanks within a group: grouped by the number (the hash
// grouping), with COUNT(DISTINCT) (the sort-based one), over the whole table,
// with DISTINCT inside, grouped by the character key, over the small table
// and the large one that spills under a tight budget. Each must answer the
// greatest by bytes of the values equal to the least or the greatest. SQLite
// compares the blanks, so its form takes the MAX of the values whose RTRIM
// is the MIN or MAX of the RTRIMs of the group.

#include <cstdint>

#include "QueryGenerator.h"

namespace Differential
{
    class CharExtremeGenerator
    {
    public:
        CharExtremeGenerator();

        ~CharExtremeGenerator();

        // The statement of the seed: the same seed gives the same statement.
        GeneratedStatement Generate(std::uint64_t in_seed);

    private:
        class Builder;
    };
}

#endif
