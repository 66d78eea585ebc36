#ifndef VIREO_TESTS_RUR_TEMPORARYTABLE_SWAPROUNDTRIP_H
#define VIREO_TESTS_RUR_TEMPORARYTABLE_SWAPROUNDTRIP_H

// Rows through a swap manager and back, in random order, alternating with
// appends: what every memory strategy and encryption mode must survive.

#include <algorithm>
#include <random>

#include "RUR/TemporaryTable/SwapManager.h"
#include "TemporaryTableTestHelpers.h"

namespace TemporaryTableTest
{
    // Every text carries this, so that a test can look for it in a file.
    const char ROW_MARKER[] = "Q7#swap-marker#Z";

    inline std::vector<ColumnSpec> RoundTripColumns()
    {
        return { Col(SQL_VARCHAR, 40, "text"), Col(SQL_INTEGER, 0, "number"), Col(SQL_DOUBLE, 0, "real") };
    }

    // Row r: NULL text every fifth row, else the marker and r padded to the
    // column's full 40 bytes every seventh; NULL number every third.
    inline std::string RowText(vireo_uint64 in_row)
    {
        std::string text = ROW_MARKER + std::to_string(in_row);
        if (0 == in_row % 7)
        {
            text.resize(40, '.');
        }
        return text;
    }

    inline void AppendRows(SwapManager& io_manager, vireo_uint64 in_first, vireo_uint64 in_count)
    {
        for (vireo_uint64 r = in_first; r < in_first + in_count; ++r)
        {
            RowBlock* block = io_manager.AppendRow();
            const std::string text = RowText(r);
            block->WriteData(0, (0 == r % 5) ? nullptr : text.data(), static_cast<vireo_uint32>(text.size()));
            const vireo_int32 number = static_cast<vireo_int32>(r);
            block->WriteData(1, (0 == r % 3) ? nullptr : &number, 4);
            const double real = static_cast<double>(r) / 10.0;
            block->WriteData(2, &real, 8);
        }
    }

    inline void ExpectRow(SwapManager& io_manager, RowBlock*& io_block, vireo_uint64 in_row, Types& io_types)
    {
        io_manager.MoveToRow(io_block, in_row, true);
        ASSERT_TRUE(io_block);
        auto text = io_types.MakeValue(Col(SQL_VARCHAR, 40));
        auto number = io_types.MakeValue(Col(SQL_INTEGER));
        auto real = io_types.MakeValue(Col(SQL_DOUBLE));
        io_block->RetrieveData(in_row, 0, text.Get(), 0, ALL);
        io_block->RetrieveData(in_row, 1, number.Get(), 0, ALL);
        io_block->RetrieveData(in_row, 2, real.Get(), 0, ALL);
        ASSERT_EQ(0 == in_row % 5, text->IsNull()) << in_row;
        if (0 != in_row % 5)
        {
            ASSERT_EQ(RowText(in_row), text.Bytes()) << in_row;
        }
        ASSERT_EQ(0 == in_row % 3, number->IsNull()) << in_row;
        if (0 != in_row % 3)
        {
            const vireo_int32 expected = static_cast<vireo_int32>(in_row);
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(&expected), 4), number.Bytes()) << in_row;
        }
        const double expectedReal = static_cast<double>(in_row) / 10.0;
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(&expectedReal), 8), real.Bytes()) << in_row;
    }

    // Appends in_rows, reads them (or in_randomReads of them) in a seeded
    // random order, then alternates reads and appends, then resets and fills
    // the manager again.
    inline void RoundTrip(SwapManager& io_manager, vireo_uint64 in_rows, Types& io_types,
                          size_t in_randomReads = SIZE_MAX)
    {
        AppendRows(io_manager, 0, in_rows);
        std::vector<vireo_uint64> order(static_cast<size_t>(in_rows));
        for (vireo_uint64 r = 0; r < in_rows; ++r)
        {
            order[static_cast<size_t>(r)] = r;
        }
        std::shuffle(order.begin(), order.end(), std::mt19937(in_rows));
        if (order.size() > in_randomReads)
        {
            order.resize(in_randomReads);
        }
        RowBlock* block = nullptr;
        for (vireo_uint64 r : order)
        {
            ExpectRow(io_manager, block, r, io_types);
        }
        vireo_uint64 rows = in_rows;
        std::mt19937 random(7);
        for (int round = 0; round < 20; ++round)
        {
            const vireo_uint64 more = 1 + random() % 40;
            AppendRows(io_manager, rows, more);
            rows += more;
            block = nullptr;
            for (int read = 0; read < 5; ++read)
            {
                ExpectRow(io_manager, block, random() % rows, io_types);
            }
        }
        ASSERT_EQ(rows, io_manager.GetRowCount());
        io_manager.Reset();
        EXPECT_EQ(0u, io_manager.GetRowCount());
        const vireo_uint64 again = std::min<vireo_uint64>(in_rows / 2, in_randomReads);
        AppendRows(io_manager, 0, again);
        block = nullptr;
        for (vireo_uint64 r = again; r-- > 0;)
        {
            ExpectRow(io_manager, block, r, io_types);
        }
    }
}

#endif
