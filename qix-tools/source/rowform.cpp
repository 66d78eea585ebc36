// Row formats: packing values into rows and reading them back.

#include "rowform.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "tools.h"

namespace Vireo
{
    namespace
    {
        // Beyond this a 32-bit byte count for the order arrays would wrap.
        const vireo_uint32 MAX_ORDERED_COLUMNS = 0x3fffffff;
        // The longest row that still uses one-byte end offsets.
        const size_t MAX_NARROW_ROW = 255;
        // Kept in bit 0 of the row's first byte. Readers take the entry width from this bit, so
        // nothing outside the row has to record it.
        const unsigned char WIDE_OFFSETS_FLAG = 1;

        // in_align must be a power of two, because the mask clears the low bits: 13 with 8 gives
        // 20 & ~7 = 16.
        inline size_t RoundUp(size_t in_value, size_t in_align)
        {
            return (0 == in_align) ? in_value : (in_value + in_align - 1) & ~(in_align - 1);
        }

        // The bitmap starts at byte 1, behind the flag byte, and is indexed by column, not by
        // storage position: column 10 is bit 2 of byte 2. Up to 24 columns the flag and bitmap fit
        // in 4 bytes; with 25 the offset table moves to byte 8.
        inline bool IsNull(const unsigned char* in_row, vireo_uint32 in_column)
        {
            return 0 != (in_row[1 + in_column / 8] & (1u << (in_column % 8)));
        }

        // Without an order array the storage position and the column index are the same number.
        inline vireo_uint32 ColumnAt(const rowform_s* in_format, vireo_uint32 in_position)
        {
            return in_format->order ? in_format->order[in_position] : in_position;
        }

        // Reads and writes the end-offset table of one row. Entries go through
        // memcpy because a row of a format without alignments may sit anywhere.
        template <typename OffsetT>
        class OffsetManager
        {
        public:
            explicit OffsetManager(unsigned char* in_offsets) : m_offsets(in_offsets)
            {
            }

            // The result is the end of the value at that storage position, counted from the start
            // of the row, not from the start of the values.
            size_t Get(vireo_uint32 in_index) const
            {
                OffsetT value;
                memcpy(&value, m_offsets + in_index * sizeof(OffsetT), sizeof(OffsetT));
                return value;
            }

            void Set(vireo_uint32 in_index, size_t offset)
            {
                // The cast below would cut off an end that does not fit. One-byte entries reach
                // 255, which is why rowform_put switches to the wide table for longer rows.
                VIREO_TASSERT(offset <= (std::numeric_limits<OffsetT>::max)());
                const OffsetT value = static_cast<OffsetT>(offset);
                memcpy(m_offsets + in_index * sizeof(OffsetT), &value, sizeof(OffsetT));
            }

            // Where the values start, counted from relativeTo: the end of a
            // table of in_count entries rounded up to in_align (0: no rounding).
            size_t GetDataStartOffset(const unsigned char* relativeTo, vireo_uint32 in_count,
                                      size_t in_align) const
            {
                // relativeTo has to lie before the table, as the difference is cast to an unsigned
                // type. With a table at byte 4, three entries and alignment 8, one-byte entries
                // end at 7 and the values start at 8; four-byte entries end at 16 and the values
                // start right there.
                VIREO_TASSERT(m_offsets > relativeTo);
                const size_t tableEnd =
                    static_cast<size_t>(m_offsets - relativeTo) + in_count * sizeof(OffsetT);
                return RoundUp(tableEnd, in_align);
            }

        private:
            unsigned char* m_offsets;
        };

        // OffsetT must match the width flag of the row, otherwise entries are read at the wrong
        // places.
        template <typename OffsetT>
        OffsetManager<OffsetT> GetOffsetManager(const rowform_s* in_format, const void* in_row)
        {
            // The table is only written through rows the caller handed over
            // as writable; reading rows shares the same accessor.
            unsigned char* row = static_cast<unsigned char*>(const_cast<void*>(in_row));
            return OffsetManager<OffsetT>(row + in_format->offends_at);
        }

        // Writes the values in storage order and records the running end after each. Expects the
        // flag byte and bitmap to be prepared by rowform_put. Three unaligned columns with lengths
        // 2, NULL and 5 put the table at bytes 4 to 6, start the values at 7 and store the ends 9,
        // 9 and 14.
        template <typename OffsetT>
        size_t PutValues(const rowform_s* in_format, const val_s* in_values, val_s* io_row)
        {
            unsigned char* row = static_cast<unsigned char*>(io_row->data);
            const size_t rowLength = static_cast<size_t>(io_row->leng);
            OffsetManager<OffsetT> offsets = GetOffsetManager<OffsetT>(in_format, row);
            const size_t tableEnd = in_format->offends_at + in_format->ncols * sizeof(OffsetT);
            size_t offset = offsets.GetDataStartOffset(row, in_format->ncols, in_format->_align);
            // The alignment gap belongs to neither the table nor a value, so without this it would
            // keep whatever the buffer held. It is empty when the table already ends on a
            // boundary.
            memset(row + tableEnd, 0, offset - tableEnd);

            for (vireo_uint32 i = 0; i < in_format->ncols; ++i)
            {
                const vireo_uint32 column = ColumnAt(in_format, i);
                const val_s& value = in_values[column];
                if (value.leng < 0)
                {
                    // Or-ing keeps the bits of the other columns that share this byte.
                    row[1 + column / 8] |= static_cast<unsigned char>(1u << (column % 8));
                }
                else if (value.leng > 0)
                {
                    // Checked before the copy, because rowLength - offset is unsigned and would
                    // wrap to a huge capacity once offset had passed the end.
                    VIREO_TASSERT_AS(offset <= rowLength,
                                     "offset <= static_cast<size_t>(dstval->leng)");
                    vireo_memcpy(row + offset, rowLength - offset, value.data,
                                 static_cast<size_t>(value.leng));
                    offset += static_cast<size_t>(value.leng);
                }
                // Written for NULL and empty values as well: the next position takes this entry as
                // its start, so a gap here would break the chain.
                offsets.Set(i, offset);
            }
            return offset;
        }

        // Walks the positions once and carries each end over as the next start. The results point
        // into the row and nothing is copied, so they are usable only while the row's memory is.
        template <typename OffsetT>
        size_t MapValues(const rowform_s* in_format, val_s* out_values, const unsigned char* in_row)
        {
            const OffsetManager<OffsetT> offsets = GetOffsetManager<OffsetT>(in_format, in_row);
            size_t start = offsets.GetDataStartOffset(in_row, in_format->ncols, in_format->_align);
            for (vireo_uint32 i = 0; i < in_format->ncols; ++i)
            {
                const vireo_uint32 column = ColumnAt(in_format, i);
                if (IsNull(in_row, column))
                {
                    // start stays as it is, since PutValues gave the NULL column the same end as
                    // the position before it.
                    out_values[column].leng = -1;
                }
                else
                {
                    const size_t end = offsets.Get(i);
                    out_values[column].data = const_cast<unsigned char*>(in_row) + start;
                    out_values[column].leng = static_cast<vireo_int32>(end - start);
                    start = end;
                }
            }
            // Now equal to the last end in the table, which is the row's length; trailing NULLs
            // add nothing to it.
            return start;
        }

        // Finds one value from at most two table entries, without walking the row. in_position is
        // a storage position, so callers translate the column index first.
        template <typename OffsetT>
        val_s ValueAt(const rowform_s* in_format, const unsigned char* in_row,
                      vireo_uint32 in_position)
        {
            const OffsetManager<OffsetT> offsets = GetOffsetManager<OffsetT>(in_format, in_row);
            const size_t end = offsets.Get(in_position);
            // Position 0 has no entry before it, so its start is worked out from the table size
            // and the alignment.
            const size_t start = (0 == in_position)
                ? offsets.GetDataStartOffset(in_row, in_format->ncols, in_format->_align)
                : offsets.Get(in_position - 1);
            val_s value;
            value.data = const_cast<unsigned char*>(in_row) + start;
            value.leng = static_cast<vireo_int32>(end - start);
            return value;
        }

        inline bool HasWideOffsets(const void* in_row)
        {
            return 0 != (static_cast<const unsigned char*>(in_row)[0] & WIDE_OFFSETS_FLAG);
        }
    }

    rowform_s* rowform_create(unsigned in_ncols, const unsigned char* in_aligns)
    {
        if (0 == in_ncols)
        {
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, __FUNCTION__, __FILE__, __LINE__, "Must have at least 1 column");
            }
            errno = EINVAL;
            return nullptr;
        }

        vireo_uint32 align = 1;
        if (in_aligns)
        {
            for (unsigned c = 0; c < in_ncols; ++c)
            {
                const unsigned a = in_aligns[c];
                // Zero needs its own test, since 0 & (0 - 1) is 0 and would pass. For 6 the mask
                // gives 6 & 5 = 4, so it is refused.
                if ((0 == a) || (0 != (a & (a - 1))))
                {
                    if (vireo_trace_mode.load(std::memory_order_relaxed))
                    {
                        vireo_trace(1, __FUNCTION__, __FILE__, __LINE__,
                                    "%u not a power of two", a);
                    }
                    errno = EINVAL;
                    return nullptr;
                }
                // All alignments are powers of two, so the largest is a multiple of each other one
                // and a start aligned to it suits every column.
                align = std::max<vireo_uint32>(align, a);
            }
        }

        // Zeroed memory leaves order and inverse null, which is how the readers recognise a format
        // that stores columns by index.
        rowform_s* format = static_cast<rowform_s*>(calloc(1, sizeof(rowform_s)));
        if (!format)
        {
            errno = ENOMEM;
            return nullptr;
        }
        format->ncols = in_ncols;
        format->_align = align;
        // One flag byte plus the bitmap, rounded up to a multiple of 4.
        format->offends_at =
            static_cast<vireo_uint32>(((static_cast<vireo_uint64>(in_ncols) + 7) / 8 + 4) & ~3u);

        if (align > 1)
        {
            if (in_ncols > MAX_ORDERED_COLUMNS)
            {
                free(format);
                errno = ENOMEM;
                return nullptr;
            }
            format->order = static_cast<vireo_uint32*>(malloc(in_ncols * sizeof(vireo_uint32)));
            format->inverse = static_cast<vireo_uint32*>(malloc(in_ncols * sizeof(vireo_uint32)));
            if (!format->order || !format->inverse)
            {
                // Either array may be null here, which free accepts. errno is set afterwards so
                // that the clean-up cannot overwrite it.
                rowform_destroy(format);
                errno = ENOMEM;
                return nullptr;
            }
            for (vireo_uint32 c = 0; c < in_ncols; ++c)
            {
                format->order[c] = c;
            }
            // Sorted once: the order of equal alignments is whatever this sort
            // gives, and the format keeps it for every row it writes and reads.
            struct AlignmentComparator
            {
                const unsigned char* m_aligns;
                bool operator()(vireo_uint32 in_a, vireo_uint32 in_b) const
                {
                    return m_aligns[in_a] > m_aligns[in_b];
                }
            };
            // Decreasing alignment lets values follow each other without padding: each one stays
            // aligned as long as the lengths before it are multiples of their own alignments.
            // Alignments 1, 8 and 4 give the order 1, 2, 0.
            std::sort(format->order, format->order + in_ncols, AlignmentComparator{ in_aligns });
            for (vireo_uint32 i = 0; i < in_ncols; ++i)
            {
                // For the order 1, 2, 0 this gives 2, 0, 1: column 0 is stored last.
                format->inverse[format->order[i]] = i;
            }
        }
        return format;
    }

    void rowform_destroy(rowform_s* in_format)
    {
        free(in_format->order);
        free(in_format->inverse);
        free(in_format);
    }

    unsigned rowform_cols(const rowform_s* in_format)
    {
        return in_format->ncols;
    }

    unsigned rowform_aligned(const rowform_s* in_format)
    {
        return in_format->_align;
    }

    // The column order does not matter here, because values are stored without gaps between them
    // and the sum is the same in any order. NULL values count as 0 bytes.
    size_t rowform_size(const rowform_s* in_format, const val_s* in_values)
    {
        const vireo_uint32 n = in_format->ncols;
        size_t sum = 0;
        vireo_uint32 c = 0;
        // Adds four columns per step; the loop after it takes the up to three that remain.
        for (; c + 4 <= n; c += 4)
        {
            sum += static_cast<size_t>(std::max<vireo_int32>(in_values[c].leng, 0)) +
                static_cast<size_t>(std::max<vireo_int32>(in_values[c + 1].leng, 0)) +
                static_cast<size_t>(std::max<vireo_int32>(in_values[c + 2].leng, 0)) +
                static_cast<size_t>(std::max<vireo_int32>(in_values[c + 3].leng, 0));
        }
        for (; c < n; ++c)
        {
            sum += static_cast<size_t>(std::max<vireo_int32>(in_values[c].leng, 0));
        }

        // The one-byte table is tried first. Three unaligned columns with 248 value bytes need 4 +
        // 3 + 248 = 255 and stay narrow; with 249 the sum is 256, and the result becomes 4 + 12 +
        // 249 = 265.
        const size_t narrow = RoundUp(in_format->offends_at + static_cast<size_t>(n),
                                      in_format->_align) + sum;
        if (narrow <= MAX_NARROW_ROW)
        {
            return narrow;
        }
        // This is at least as large as the narrow size that already passed 255, so a result above
        // 255 implies a wide table. rowform_put relies on that to pick the width from the length
        // alone.
        return RoundUp(in_format->offends_at + 4 * static_cast<size_t>(n), in_format->_align) +
            sum;
    }

    size_t rowform_put(const rowform_s* in_format, const val_s* in_values, val_s* io_row)
    {
        // The length is more than a capacity: it selects the offset width below, so it has to
        // match exactly.
        VIREO_TASSERT_AS(
            static_cast<vireo_int64>(io_row->leng) ==
                static_cast<vireo_int64>(rowform_size(in_format, in_values)),
            "dstval->leng == static_cast<int64_t>(rowform_size(my, valv))");

        unsigned char* row = static_cast<unsigned char*>(io_row->data);
        // PutValues sets NULL bits but does not clear any, so old ones must go first. This also
        // clears the width flag, which leaves the row narrow unless it is set next.
        memset(row, 0, in_format->offends_at);
        if (static_cast<size_t>(io_row->leng) > MAX_NARROW_ROW)
        {
            row[0] = WIDE_OFFSETS_FLAG;
            return PutValues<unsigned int>(in_format, in_values, io_row);
        }
        return PutValues<unsigned char>(in_format, in_values, io_row);
    }

    size_t rowform_map(const rowform_s* in_format, val_s* out_values, const void* in_row)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(in_row);
        // Offsets are aligned relative to the row, so the values are aligned in memory only if the
        // row is. With _align 1 the mask is 0 and any address passes.
        VIREO_TASSERT_AS(0 == (address & (in_format->_align - 1)),
                         "!__ALIGNED || data == lowerto(my->_align, data)");
        const unsigned char* row = static_cast<const unsigned char*>(in_row);
        return HasWideOffsets(in_row) ? MapValues<unsigned int>(in_format, out_values, row)
                                      : MapValues<unsigned char>(in_format, out_values, row);
    }

    val_s rowform_val(const rowform_s* in_format, const void* in_row, unsigned in_column)
    {
        const unsigned char* row = static_cast<const unsigned char*>(in_row);
        // The bitmap goes by column index, so it is tested before the index is turned into a
        // storage position.
        if (IsNull(row, in_column))
        {
            val_s nullValue;
            nullValue.data = nullptr;
            nullValue.leng = -1;
            return nullValue;
        }
        const vireo_uint32 position = in_format->inverse ? in_format->inverse[in_column] : in_column;
        return HasWideOffsets(in_row) ? ValueAt<unsigned int>(in_format, row, position)
                                      : ValueAt<unsigned char>(in_format, row, position);
    }

    // An in_available of 0 skips the length check. The first byte must be readable in any case,
    // because the flag in it decides how long the table is: with three columns the table ends at
    // byte 7 when narrow and at 16 when wide.
    size_t rowform_leng(const rowform_s* in_format, const void* in_row, size_t in_available)
    {
        const bool wide = HasWideOffsets(in_row);
        const size_t width = wide ? sizeof(unsigned int) : sizeof(unsigned char);
        if ((0 != in_available) &&
            (in_available < in_format->offends_at + in_format->ncols * width))
        {
            return 0;
        }
        // rowform_create refuses zero columns, so this does not wrap. The last end is the row's
        // length even when that column is NULL.
        const vireo_uint32 last = in_format->ncols - 1;
        return wide ? GetOffsetManager<unsigned int>(in_format, in_row).Get(last)
                    : GetOffsetManager<unsigned char>(in_format, in_row).Get(last);
    }

    void rowform_dump(const rowform_s* in_format, FILE* in_stream)
    {
        FILE* stream = in_stream ? in_stream : stderr;
        vireo_fprintf(stream, "ROWFORM %p { ncols=%u align=%u offends_at=%zu",
                      static_cast<const void*>(in_format), in_format->ncols, in_format->_align,
                      static_cast<size_t>(in_format->offends_at));
        // order is null when the largest alignment is 1, so it is read under this condition.
        if (in_format->_align > 1)
        {
            vireo_fprintf(stream, " ordered=[");
            for (vireo_uint32 i = 0; i < in_format->ncols; ++i)
            {
                vireo_fprintf(stream, (0 == i) ? "%u" : " %u", in_format->order[i]);
            }
            vireo_fprintf(stream, "]");
        }
        vireo_fprintf(stream, " }\n");
        fflush(stream);
    }
}
