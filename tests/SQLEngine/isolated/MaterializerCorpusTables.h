#ifndef VIREO_TESTS_MATERIALIZERCORPUSTABLES_H
#define VIREO_TESTS_MATERIALIZERCORPUSTABLES_H

// The tables of the default materializer's statement corpus
// (MaterializerCorpus.sql), shared by the programs that run it: the engine's
// own corpus program, which loads them into the harness, and the
// differential check, which inserts them on both of its sides through SQL.

#include <optional>
#include <string>
#include <vector>

namespace MaterializerCorpusTables
{
    // The generated tables, in the reference's own terms: a missing value is
    // NULL; a DECIMAL(10,2) is held in hundredths, a DATE in days from
    // 2020-01-01, a DOUBLE in quarters, so that every sum is exact.
    struct CtRow
    {
        int m_id;
        std::optional<int> m_g;
        std::optional<long long> m_d;
        std::optional<double> m_x;
        std::optional<int> m_dt;
        std::optional<std::string> m_s;
    };

    struct CsRow
    {
        int m_id;
        std::optional<int> m_a;
        std::optional<double> m_b;
    };

    struct CuRow
    {
        int m_v;
        std::optional<int> m_k;
        std::optional<double> m_w;
    };

    const int CT_ROWS = 3000;
    const int CS_ROWS = 300;
    const int CU_ROWS = 200;

    inline std::vector<CtRow> CtRows()
    {
        std::vector<CtRow> rows;
        const char* const prefixes[] = { "a_", "ab", "c%", "a", "b_", "a__" };
        for (int i = 0; i < CT_ROWS; ++i)
        {
            CtRow row;
            row.m_id = (i * 1237) % CT_ROWS;
            if (3 != (i % 11))
            {
                // Group sizes from about 15 to 100, unrelated to id.
                row.m_g = (i * i + i / 7) % 47;
            }
            if (5 != (i % 13))
            {
                row.m_d = ((i * 7919LL) % 200001) - 100000;
            }
            if (2 != (i % 17))
            {
                row.m_x = ((i * 53) % 401) / 4.0 - 50.0;
            }
            if (7 != (i % 19))
            {
                row.m_dt = (i * 29) % 1200;
            }
            if (11 != (i % 23))
            {
                row.m_s = prefixes[i % 6] + std::to_string(i % 41);
            }
            rows.push_back(row);
        }
        return rows;
    }

    inline std::vector<CsRow> CsRows()
    {
        std::vector<CsRow> rows;
        for (int j = 0; j < CS_ROWS; ++j)
        {
            CsRow row{ j, {}, {} };
            if (4 != (j % 10))
            {
                row.m_a = (j * 7) % 60;
            }
            if (6 != (j % 13))
            {
                row.m_b = ((j * 31) % 101) / 2.0;
            }
            rows.push_back(row);
        }
        return rows;
    }

    inline std::vector<CuRow> CuRows()
    {
        std::vector<CuRow> rows;
        for (int j = 0; j < CU_ROWS; ++j)
        {
            CuRow row{ j, {}, {} };
            if (5 != (j % 9))
            {
                row.m_k = ((j * 3) % 60) - 5;
            }
            if (0 != (j % 9))
            {
                row.m_w = ((j * 17) % 103) / 2.0;
            }
            rows.push_back(row);
        }
        return rows;
    }
}

#endif
