// Parameter sets as chunks of sets that run, and the mapping of data-store
// set numbers to the application's.

#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/ParameterSets.h"

using Vireo::ODBC::ParameterSets;

namespace
{
    TEST(ParameterSetsTest, MapsDataStoreSetsAroundIgnoredOnes)
    {
        // The sets that run are 1, 4, 5 and 7, in the chunks {1}, {4, 5} and {7}, so the data
        // store's sets 1 to 4 stand for those four.
        const vireo_uint16 operations[] = { SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_IGNORE,
                                            SQL_PARAM_PROCEED, SQL_PARAM_PROCEED,
                                            SQL_PARAM_IGNORE,  SQL_PARAM_PROCEED };
        // The count must match the array's length, as there is one operation for each set.
        const ParameterSets sets(7, operations, true);
        EXPECT_EQ(7u, sets.GetTotalNumParameterSets());
        EXPECT_EQ(4u, sets.GetNumParameterSets());
        const struct
        {
            // Counts from 1 over only the sets that run.
            vireo_signed_native m_rur;
            // Counts from 1 over all sets, ignored ones included. Zero and negative inputs come
            // back unchanged, while a number past the last set that runs gives -2.
            vireo_signed_native m_application;
        } rows[] = {
            // In order, backwards (the cached chunk misses) and at the edges.
            { 1, 1 }, { 2, 4 }, { 3, 5 }, { 4, 7 }, { 2, 4 }, { 1, 1 },
            { 0, 0 }, { -1, -1 }, { -2, -2 }, { 5, -2 }, { 1000000, -2 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_rur);
            EXPECT_EQ(row.m_application, sets.MapRURParameterSetToApplicationParameterSet(row.m_rur));
        }
        // A copy starts its own cache.
        const ParameterSets copy(sets);
        // Set 4 lies in the last chunk, so the copy's first lookup has to pass both ignored
        // stretches.
        EXPECT_EQ(7, copy.MapRURParameterSetToApplicationParameterSet(4));
    }

    TEST(ParameterSetsTest, Shapes)
    {
        const vireo_uint16 allIgnored[] = { SQL_PARAM_IGNORE, SQL_PARAM_IGNORE };
        const struct
        {
            const char* m_name;
            ParameterSets m_sets;
            vireo_uint32 m_total;
            // Without parameters the count of 5 collapses to one execution; a null operation array
            // ignores nothing.
            vireo_uint32 m_run;
        } rows[] = {
            { "no parameters", ParameterSets(5, nullptr, false), 1, 1 },
            { "no operation array", ParameterSets(3, nullptr, true), 3, 3 },
            { "every set ignored", ParameterSets(2, allIgnored, true), 2, 0 },
            { "no sets", ParameterSets(0, nullptr, true), 0, 0 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(row.m_total, row.m_sets.GetTotalNumParameterSets());
            EXPECT_EQ(row.m_run, row.m_sets.GetNumParameterSets());
            // Set 1 exists only if some set runs.
            EXPECT_EQ(0 == row.m_run ? -2 : 1,
                      row.m_sets.MapRURParameterSetToApplicationParameterSet(1));
        }
    }
}
