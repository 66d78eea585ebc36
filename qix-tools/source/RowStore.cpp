// The row store of the hash join's memory blocks.

#include "RowStore.h"

#include <cstring>
#include <stdexcept>

#include "tools.h"

namespace Vireo
{
    namespace
    {
        // Bits 1, 2, 4 and 8: the alignments a column may ask for.
        const unsigned ALLOWED_ALIGNMENTS = 0x116;
        const int TRACE_DETAIL = 2;
        const size_t COUNT_BYTES = sizeof(vireo_uint32);

        bool WillTraceDetail()
        {
            return (vireo_trace_mode.load(std::memory_order_relaxed) & VIREO_TRACE_LEVEL_MASK) >=
                TRACE_DETAIL;
        }

        // The range test comes first to keep the shift in bounds. 4 passes, as 1 << 4 is 16, a bit
        // of 0x116; 3 gives 8, which is not.
        bool IsAllowedAlignment(vireo_int8 in_align)
        {
            return (in_align > 0) && (in_align <= 8) && (ALLOWED_ALIGNMENTS & (1u << in_align));
        }

        vireo_uint32 ReadCount(const unsigned char* in_bytes)
        {
            vireo_uint32 count;
            memcpy(&count, in_bytes, sizeof(count));
            return count;
        }
    }

    RowStore::RowStore(vireo_uint32 in_colCount, const std::vector<vireo_int8>& in_aligned)
        : _colCount(in_colCount)
    {
        VIREO_TASSERT_AS(in_colCount > 0, "colCount > 0");
        const size_t alignCount = in_aligned.size();
        VIREO_TASSERT_AS(alignCount <= in_colCount, "alignCount <= colCount");
        size_t kept = alignCount;
        // A trailing 1 asks for no padding, and Put treats a column past the end of _aligned the
        // same way: { 8, 1, 4, 1, 1 } is kept as { 8, 1, 4 }.
        while (kept && (1 == in_aligned[kept - 1]))
        {
            --kept;
        }
        if (WillTraceDetail())
        {
            vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__, "alignCount %zu > %zu",
                        alignCount, kept);
        }
        for (size_t i = 0; i < kept; ++i)
        {
            VIREO_TASSERT_AS(IsAllowedAlignment(in_aligned[i]), "0x116 & (1 << aligned[i])");
            if (WillTraceDetail())
            {
                vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__, "aligned[%u] = %d",
                            static_cast<unsigned>(i), in_aligned[i]);
            }
            _aligned.push_back(in_aligned[i]);
        }
    }

    // Cells lie row by row in _vals, each with a length and an offset into _data. A value no
    // longer than the cell's current one overwrites it; a longer one is appended and the old bytes
    // stay behind unused. Appending can move _data, so pointers from Map or DataOf go stale.
    void RowStore::Put(const Val& in_val, vireo_uint32 in_col, vireo_uint32 in_row)
    {
        VIREO_TASSERT_AS(in_val.leng <= 0 || in_val.data, "val.leng <= 0 || val.data");
        VIREO_TASSERT_AS(in_col < _colCount, "col < _colCount");
        // With 3 columns, row 2 and column 1 make index 7. The product may exceed 32 bits.
        const vireo_uint64 idx64 = vireo_uint64(_colCount) * in_row + in_col;
        if (idx64 >= _vals.max_size())
        {
            VIREO_THROW(std::length_error("RowStore::Put: cell index out of range"));
        }
        const size_t idx = static_cast<size_t>(idx64);
        if (WillTraceDetail())
        {
            vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__,
                        "[%u,%u] idx %u #vals=%zu #data=%zu", in_row, in_col,
                        static_cast<unsigned>(idx), _vals.size(), _data.size());
        }

        // Compared with the present length, not with the room once taken: after 5 and then 3
        // bytes, a value of 4 is appended.
        if ((idx < _vals.size()) && (in_val.leng <= _vals[idx].leng))
        {
            _Val& entry = _vals[idx];
            if (WillTraceDetail())
            {
                vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__,
                            "overwrite leng=%d <= %u", in_val.leng,
                            static_cast<unsigned>(entry.leng));
            }
            entry.leng = in_val.leng;
            if (in_val.leng > 0)
            {
                vireo_memcpy(_data.data() + entry.offset, _data.size() - entry.offset, in_val.data,
                             static_cast<size_t>(in_val.leng));
            }
            return;
        }

        if (idx >= _vals.size())
        {
            // Cells may arrive in any order; those skipped over become NULL, with length -1.
            _vals.resize(idx + 1, _Val{ 0, -1 });
        }
        _vals[idx].leng = in_val.leng;
        if (in_val.leng <= 0)
        {
            return;
        }

        size_t offset = _data.size();
        // Offset 0 suits each alignment, so an empty _data needs no padding. Otherwise the end is
        // rounded up: size 13 and alignment 8 give (13 + 7) & ~7 = 16, counted from the start of
        // _data.
        if ((in_col < _aligned.size()) && !_data.empty())
        {
            const size_t align = static_cast<size_t>(_aligned[in_col]);
            offset = (offset + align - 1) & ~(align - 1);
            if (WillTraceDetail())
            {
                vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__,
                            "aligned pos = %d = (%u + %d - 1) & %d", static_cast<int>(offset),
                            static_cast<unsigned>(_data.size()), static_cast<int>(align),
                            -static_cast<int>(align));
            }
        }
        if (WillTraceDetail())
        {
            vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__, "resize to %d + %u",
                        static_cast<int>(offset), static_cast<unsigned>(in_val.leng));
        }
        const size_t leng = static_cast<size_t>(in_val.leng);
        if (offset + leng > UINT32_MAX)
        {
            VIREO_THROW(std::length_error("RowStore::Put: data beyond 32-bit offsets"));
        }
        _data.resize(offset + leng, 0);
        _vals[idx].offset = static_cast<vireo_uint32>(offset);
        memcpy(_data.data() + offset, in_val.data, leng);
    }

    // Hands out pointers into _data, not copies; they hold until the store next changes. out_vals
    // needs room for each cell in _vals. Once there is data, a NULL cell gets a non-null pointer
    // too, so leng has to be looked at first.
    void RowStore::Map(Val* out_vals) const
    {
        // No data yet: every cell is NULL or empty and points nowhere.
        vireo_uint8* base = _data.empty() ? nullptr : const_cast<vireo_uint8*>(_data.data());
        for (size_t i = 0; i < _vals.size(); ++i)
        {
            out_vals[i].leng = _vals[i].leng;
            out_vals[i].data = base ? base + _vals[i].offset : nullptr;
        }
    }

    // The block is the cell count, the cells, the byte count and the bytes; Save writes exactly
    // this many.
    size_t RowStore::SaveSize() const
    {
        return 2 * COUNT_BYTES + _vals.size() * sizeof(_Val) + _data.size();
    }

    // Column count and alignments are not written, so the block has to be loaded into a store
    // built with the same column count.
    size_t RowStore::Save(unsigned char* out_block) const
    {
        unsigned char* out = out_block;
        const vireo_uint32 n = static_cast<vireo_uint32>(_vals.size());
        memcpy(out, &n, COUNT_BYTES);
        out += COUNT_BYTES;
        // An empty vector may have a null data(), which memcpy must not be given even for 0 bytes.
        if (n)
        {
            memcpy(out, _vals.data(), n * sizeof(_Val));
            out += n * sizeof(_Val);
        }
        const vireo_uint32 m = static_cast<vireo_uint32>(_data.size());
        memcpy(out, &m, COUNT_BYTES);
        out += COUNT_BYTES;
        if (m)
        {
            memcpy(out, _data.data(), m);
            out += m;
        }
        return static_cast<size_t>(out - out_block);
    }

    // Replaces the content with a block laid out as by Save and returns the bytes used, so a
    // caller can go on behind it; in_len may be larger than the block.
    size_t RowStore::Load(const unsigned char* in_block, size_t in_len)
    {
        // Every size is checked against in_len before anything is copied,
        // in 64 bits so that a huge count cannot wrap the sum.
        VIREO_TASSERT_AS(COUNT_BYTES <= in_len, "inp <= inp_ + len_");
        const vireo_uint32 n = ReadCount(in_block);
        const vireo_uint64 mAt = COUNT_BYTES + vireo_uint64(n) * sizeof(_Val);
        // The second count lies behind the cells, so its own bytes must be inside the block before
        // it can be read.
        VIREO_TASSERT_AS(mAt + COUNT_BYTES <= in_len, "inp <= inp_ + len_");
        const vireo_uint32 m = ReadCount(in_block + mAt);
        const vireo_uint64 total = mAt + COUNT_BYTES + m;
        VIREO_TASSERT_AS(total <= in_len, "inp <= inp_ + len_");

        _vals.clear();
        _data.clear();
        _vals.resize(n);
        if (n)
        {
            memcpy(_vals.data(), in_block + COUNT_BYTES, n * sizeof(_Val));
        }
        _data.resize(m);
        if (m)
        {
            memcpy(_data.data(), in_block + mAt + COUNT_BYTES, m);
        }
        return static_cast<size_t>(total);
    }

    // The cell must be one that Put or Load has brought into _vals; cells behind the last one put
    // are not there yet.
    vireo_int32 RowStore::Len(vireo_uint32 in_row, vireo_uint32 in_col) const
    {
        return _vals[size_t(_colCount) * in_row + in_col].leng;
    }

    // Null while the store holds no data at all; otherwise even a NULL cell yields an address, so
    // ask Len first.
    const unsigned char* RowStore::DataOf(vireo_uint32 in_row, vireo_uint32 in_col) const
    {
        return _data.empty() ? nullptr : _data.data() + _vals[size_t(_colCount) * in_row + in_col].offset;
    }

    // The vectors keep their capacity, so refilling up to the old size need not allocate and
    // ReservedBytes stays the same.
    void RowStore::Clear()
    {
        _vals.clear();
        _data.clear();
    }

    void RowStore::ReserveData(size_t in_bytes)
    {
        _data.reserve(in_bytes);
    }

    void RowStore::ReserveCells(size_t in_cells)
    {
        _vals.reserve(in_cells);
    }

    size_t RowStore::ReservedBytes() const
    {
        return _vals.capacity() * sizeof(_Val) + _data.capacity() + _aligned.capacity();
    }
}
