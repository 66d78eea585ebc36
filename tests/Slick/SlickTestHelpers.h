#ifndef VIREO_TESTS_SLICK_SLICKTESTHELPERS_H
#define VIREO_TESTS_SLICK_SLICKTESTHELPERS_H

// Blocks of cells as the tests see them: per column a list of cells, each
// the value's bytes (little-endian for fixed-width types) or nothing for NULL.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Slick/deslick.h"
#include "Slick/enslick.h"

namespace SlickTest
{
    using Vireo::COLTYPE;
    typedef std::optional<std::string> Cell;

    struct Column
    {
        COLTYPE type;
        std::vector<Cell> cells;
    };

    typedef std::vector<Column> Block;

    // What the process trace writes at level 1 while in_call runs.
    template <typename Call>
    std::string Traced(Call in_call)
    {
        Vireo::vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        in_call();
        const std::string trace = ::testing::internal::GetCapturedStderr();
        Vireo::vireo_trace_mode = 0;
        return trace;
    }

    template <typename T>
    Cell Fixed(T in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    inline std::vector<COLTYPE> TypesOf(const Block& in_block)
    {
        std::vector<COLTYPE> types;
        for (const Column& column : in_block)
        {
            types.push_back(column.type);
        }
        return types;
    }

    inline std::string Hex(const std::string& in_bytes)
    {
        std::string text;
        char byte[4];
        for (unsigned char c : in_bytes)
        {
            snprintf(byte, sizeof(byte), text.empty() ? "%02X" : " %02X", c);
            text += byte;
        }
        return text;
    }

    inline std::string Unhex(const std::string& in_text)
    {
        std::string bytes;
        for (size_t at = 0; at + 1 < in_text.size(); at += 3)
        {
            bytes.push_back(static_cast<char>(std::stoi(in_text.substr(at, 2), nullptr, 16)));
        }
        return bytes;
    }

    // Puts the block's rows, alternately row by row and column by column,
    // then saves into a buffer of exactly enslick_size bytes followed by
    // guard bytes that must stay untouched.
    inline std::string Save(Vireo::enslick_s* io_encoder, const Block& in_block, bool in_byColumn)
    {
        const size_t rows = in_block.empty() ? 0 : in_block[0].cells.size();
        if (in_byColumn)
        {
            for (size_t c = 0; c < in_block.size(); ++c)
            {
                // The byte position is added to every pointer: each value
                // follows one byte of its own.
                std::vector<std::string> holders;
                std::vector<const void*> values;
                std::vector<vireo_int32> lengths;
                for (const Cell& cell : in_block[c].cells)
                {
                    holders.push_back("#" + cell.value_or(std::string()));
                    lengths.push_back(cell ? static_cast<vireo_int32>(cell->size()) : -1);
                }
                for (const std::string& holder : holders)
                {
                    values.push_back(holder.data());
                }
                Vireo::enslick_putcol(io_encoder, static_cast<vireo_uint32>(c), static_cast<vireo_uint32>(rows), 1,
                                      values.data(), lengths.data());
            }
        }
        else
        {
            std::vector<Vireo::val_s> row(in_block.size());
            for (size_t r = 0; r < rows; ++r)
            {
                for (size_t c = 0; c < in_block.size(); ++c)
                {
                    const Cell& cell = in_block[c].cells[r];
                    row[c].data = cell ? const_cast<char*>(cell->data()) : nullptr;
                    row[c].leng = cell ? static_cast<vireo_int32>(cell->size()) : -1;
                }
                Vireo::enslick_put(io_encoder, row.data());
            }
        }
        const size_t GUARD = 16;
        const size_t bound = Vireo::enslick_size(io_encoder);
        std::vector<unsigned char> buffer(bound + GUARD, 0xA5);
        const vireo_int64 length = Vireo::enslick_save(io_encoder, buffer.data());
        EXPECT_GT(length, 0);
        EXPECT_LE(static_cast<size_t>(length), bound);
        for (size_t i = bound; i < buffer.size(); ++i)
        {
            EXPECT_EQ(0xA5, buffer[i]) << "guard byte " << i - bound << " past the bound of " << bound;
        }
        return std::string(reinterpret_cast<const char*>(buffer.data()), length > 0 ? static_cast<size_t>(length) : 0);
    }

    inline std::string SaveNew(const Block& in_block)
    {
        const std::vector<COLTYPE> types = TypesOf(in_block);
        Vireo::enslick_s* encoder = Vireo::enslick_create(static_cast<vireo_uint32>(types.size()), types.data(), 0);
        const std::string chunk = Save(encoder, in_block, false);
        Vireo::enslick_destroy(encoder);
        return chunk;
    }

    // Loads a heap copy of exactly the chunk's bytes, so that a read past its
    // end is caught by the address sanitizer.
    inline int Load(Vireo::deslick_s* io_decoder, const std::string& in_chunk)
    {
        std::vector<unsigned char> exact(in_chunk.begin(), in_chunk.end());
        unsigned char none = 0;
        return Vireo::deslick_load(io_decoder, exact.empty() ? &none : exact.data(), exact.size());
    }

    // Reads the loaded rows back, by copy or by map.
    inline Block Read(Vireo::deslick_s* io_decoder, const std::vector<COLTYPE>& in_types, bool in_byMap)
    {
        const vireo_uint32 rows = Vireo::deslick_rows(io_decoder);
        const size_t ncols = in_types.size();
        Block block;
        for (COLTYPE type : in_types)
        {
            block.push_back(Column{ type, {} });
        }
        if (in_byMap)
        {
            std::vector<Vireo::val_s> cells(ncols * rows);
            Vireo::deslick_map(io_decoder, cells.data());
            for (size_t c = 0; c < ncols; ++c)
            {
                for (vireo_uint32 r = 0; r < rows; ++r)
                {
                    const Vireo::val_s& cell = cells[c * rows + r];
                    block[c].cells.push_back(cell.leng < 0 ? Cell()
                                                           : Cell(std::string(static_cast<const char*>(cell.data),
                                                                              static_cast<size_t>(cell.leng))));
                }
            }
            return block;
        }
        std::vector<std::string> buffers;
        for (size_t c = 0; c < ncols; ++c)
        {
            buffers.emplace_back(Vireo::deslick_width(io_decoder, static_cast<vireo_uint32>(c)) + 1, '\0');
        }
        std::vector<Vireo::val_s> row(ncols);
        for (vireo_uint32 r = 0; r < rows; ++r)
        {
            for (size_t c = 0; c < ncols; ++c)
            {
                row[c].data = &buffers[c][0];
            }
            Vireo::deslick_get(io_decoder, r, row.data());
            for (size_t c = 0; c < ncols; ++c)
            {
                block[c].cells.push_back(row[c].leng < 0 ? Cell()
                                                         : Cell(buffers[c].substr(0, static_cast<size_t>(row[c].leng))));
            }
        }
        return block;
    }

    // The block as it must read back: -0.0 becomes +0.0.
    inline Block Expected(Block in_block)
    {
        const std::string negativeZero = *Fixed(-0.0);
        for (Column& column : in_block)
        {
            for (Cell& cell : column.cells)
            {
                if ((Vireo::DBL == column.type) && cell && (*cell == negativeZero))
                {
                    cell = Fixed(0.0);
                }
            }
        }
        return in_block;
    }

    inline void ExpectSameBlock(const Block& in_expected, const Block& in_actual)
    {
        ASSERT_EQ(in_expected.size(), in_actual.size());
        for (size_t c = 0; c < in_expected.size(); ++c)
        {
            ASSERT_EQ(in_expected[c].cells.size(), in_actual[c].cells.size()) << "column " << c;
            for (size_t r = 0; r < in_expected[c].cells.size(); ++r)
            {
                const Cell& want = in_expected[c].cells[r];
                const Cell& got = in_actual[c].cells[r];
                ASSERT_EQ(want.has_value(), got.has_value()) << "column " << c << " row " << r;
                if (want)
                {
                    ASSERT_EQ(Hex(*want), Hex(*got)) << "column " << c << " row " << r;
                }
            }
        }
    }
}

#endif
