// The Slick decoder: each column section is validated as it is read, into
// buffers that only grow; a damaged chunk fails the load and never makes the
// decoder read or write outside its buffers and the chunk.

#include "Slick/deslick.h"

#include <cerrno>
#include <new>

#include "Slick/_slick.h"
#include "Slick/huff.h"

namespace Vireo
{
    // State of one column, reused from chunk to chunk so that its buffers need not be allocated
    // again. It comes from calloc and no constructor runs, so a member added here must mean
    // "empty" when its bytes are all zero.
    struct DECOL
    {
        COLTYPE type;
        int version;
        // The flag byte of the section last read; 0 means that nothing is loaded. MakeReferences
        // may add FLAG_DICT to it, so it can differ from the byte in the chunk.
        unsigned char flags;
        // One bit per row, set for a NULL row. It has meaning only while both FLAG_NULLS and
        // FLAG_NONNULLS are set.
        BITVEC nulls;
        // For ETC, the common prefix once and then the stored values without it, end to end. For
        // other types, one fixed slot per row, where the slots of NULL rows are not written and
        // may hold old bytes.
        VALBUF values;
        // For ETC, the longest stored value of the chunk with its prefix; for other types, the
        // fixed width set once by deslick_create.
        vireo_uint32 maxwid;
        // Length of the prefix at the start of values, or 0 if there is none or MapColumn has
        // already written it out before each value.
        vireo_uint32 prefix;
        // Index of the stored value for each row. When count is 0 there are no references and the
        // row number itself is the index.
        ULENVEC refs;
        // Start of each stored value in values. It holds count + 1 entries: the extra one is the
        // end of the last value, so value i has the length elem[i + 1] - elem[i].
        ULENVEC offs;
        // Bytes of the non-NULL values in the current chunk, back to 0 with each reset.
        vireo_uint64 unpacked;
    };

    // The decoder: the columns of the current chunk, plus two totals that run over the whole life
    // of the object and that deslick_clear leaves alone.
    struct deslick_s
    {
        vireo_uint32 ncols;
        vireo_uint32 nrows;
        DECOL* cols;
        vireo_uint64 packed;
        // Grows as deslick_get and deslick_map hand out cells, not as chunks load, so reading a
        // row twice counts it twice.
        vireo_uint64 unpacked;
    };

    namespace
    {
        // The largest column count whose states fit a 32-bit size.
        const vireo_uint32 DESLICK_MAX_COLUMNS = 63161283;
        // Marks a NULL row in refs. It must not be used as an index, so code that looks up a
        // reference asks CellIsNull first.
        const vireo_uint32 NULL_REFERENCE = 0xFFFFFFFFu;
        // The memory estimate's fixed parts.
        const vireo_uint64 DESLICK_MEM_BASE = 36;
        const vireo_uint64 DESLICK_MEM_COLUMN = 108;

        // Decides from the flags first and turns to the bit vector only for a column that mixes
        // NULL and other rows. The loaders rely on this to step through rows and stored values
        // together.
        bool CellIsNull(const DECOL* in_col, vireo_uint32 in_row)
        {
            if (FLAG_NULLS == in_col->flags)
            {
                return true;
            }
            // The flags are tested before the bits because a column without NULLs loads no vector,
            // and the buffer may then be empty.
            return (FLAG_NULLS | FLAG_NONNULLS) == (in_col->flags & (FLAG_NULLS | FLAG_NONNULLS)) &&
                   bitvec_get(&in_col->nulls, in_row);
        }

        // Empties the column but keeps its buffers for the next chunk: lengths and counts go to 0,
        // capacities stay.
        void ResetColumn(DECOL* io_col)
        {
            if (io_col->nulls.size)
            {
                memset(io_col->nulls.bits, 0, io_col->nulls.size);
            }
            io_col->values.leng = 0;
            io_col->flags = 0;
            io_col->unpacked = 0;
            // maxwid must survive here for the other types, since nothing sets it again after
            // deslick_create. LoadText works it out anew for ETC.
            if (ETC == io_col->type)
            {
                io_col->maxwid = 0;
                io_col->prefix = 0;
                io_col->refs.count = 0;
                io_col->offs.count = 0;
            }
        }

        void FreeColumn(DECOL* io_col)
        {
            bitvec_exit(&io_col->nulls);
            free(io_col->values.data);
            ulenvec_exit(&io_col->refs);
            ulenvec_exit(&io_col->offs);
        }

        // Reads fields of up to 56 bits from a bit stream whose length the
        // caller checked.
        class BitReader
        {
        public:
            explicit BitReader(const unsigned char* in_at) : m_at(in_at), m_bits(0), m_nbits(0)
            {
            }

            // Takes the next in_length bits, lowest bit first. For fields of 3 and then 7 bits,
            // the first call reads one byte and keeps 5 bits; the second reads another byte, has
            // 13, gives out 7 and keeps 6.
            vireo_uint64 Take(vireo_uint32 in_length)
            {
                if (in_length > 32)
                {
                    // The low half goes into a variable first, because the two calls must consume
                    // the stream in this order.
                    const vireo_uint64 low = Take(32);
                    return low | (Take(in_length - 32) << 32);
                }
                // Bytes are fetched only when the field needs them, so fields that add up to n
                // bits read no more than (n + 7) / 8 bytes, the amount LoadWords checks
                // beforehand.
                while (m_nbits < in_length)
                {
                    m_bits |= static_cast<vireo_uint64>(*m_at++) << m_nbits;
                    m_nbits += 8;
                }
                const vireo_uint64 value = m_bits & ((1ull << in_length) - 1);
                m_bits >>= in_length;
                m_nbits -= in_length;
                return value;
            }

        private:
            const unsigned char* m_at;
            vireo_uint64 m_bits;
            vireo_uint32 m_nbits;
        };

        // The scratch array of one section, released on every path.
        struct Scratch
        {
            void* block;
            // Runs after the return expression of LoadColumn is evaluated, so the loaders called
            // there can still read the widths from the block.
            ~Scratch()
            {
                _freea(block);
            }
        };

        bool RanOut(vireo_uint64 in_needed, const unsigned char* in_at, const unsigned char* in_end)
        {
            // Compares sizes instead of adding in_needed to the pointer, so a huge count from a
            // damaged chunk cannot overflow an address.
            if (in_needed <= static_cast<vireo_uint64>(in_end - in_at))
            {
                return false;
            }
            SLICK_TRACE(1, "ran out of input to read, needed %u bytes, had %zu", static_cast<unsigned>(in_needed),
                        static_cast<size_t>(in_end - in_at));
            return true;
        }

        // Integer and FLT payload: w-1 bits below a leading one per value.
        const unsigned char* LoadWords(DECOL* io_col, const unsigned char* inp, const unsigned char* in_end,
                                       vireo_uint32 in_rows, const ULENVEC* in_widths)
        {
            const bool wide = coltype_wide(io_col->type);
            const vireo_uint32 slot = coltype_slot(io_col->type);
            // A wider value would not fit the word it is decoded into, and a width above 64 would
            // also make the shift below undefined.
            const vireo_uint32 maxWidth = wide ? 64 : 32;
            vireo_uint64 bits = 0;
            for (vireo_uint32 i = 0; i < in_widths->count; ++i)
            {
                const vireo_uint32 w = in_widths->elem[i];
                if (w > maxWidth)
                {
                    SLICK_TRACE(1, "Invalid width %u", w);
                    return nullptr;
                }
                // The top bit of a value is always 1 and is not stored. Widths 3, 0 and 5
                // therefore take 2 + 0 + 4 = 6 bits, which is one byte of input.
                bits += (w >= 2) ? w - 1 : 0;
            }
            const vireo_uint64 bytes = (bits + 7) / 8;
            if (RanOut(bytes, inp, in_end))
            {
                return nullptr;
            }
            valbuf_fit(&io_col->values, static_cast<vireo_uint64>(in_rows) * slot);
            io_col->values.leng = in_rows * slot;
            BitReader reader(inp);
            const bool isSigned = coltype_signed(io_col->type);
            // Counts the non-NULL rows met so far. LoadColumn made sure there are as many widths
            // as such rows, so k stays inside the array.
            vireo_uint32 k = 0;
            for (vireo_uint32 r = 0; r < in_rows; ++r)
            {
                if (CellIsNull(io_col, r))
                {
                    continue;
                }
                const vireo_uint32 w = in_widths->elem[k++];
                // Widths 0 and 1 are the values 0 and 1 themselves and use no input. For width 3
                // the leading one gives 4, and stored bits 01 make it 5.
                vireo_uint64 z = (w < 2) ? w : ((1ull << (w - 1)) | reader.Take(w - 1));
                unsigned char* at = io_col->values.data + static_cast<size_t>(r) * slot;
                if (wide)
                {
                    if (isSigned)
                    {
                        // Signed values alternate around zero with the sign in the lowest bit: 0,
                        // 1, 2, 3, 4 stand for 0, 1, -1, 2, -2. For 5, 5 >> 1 is 2, the xor with
                        // all ones gives -3, and the negation gives 3.
                        z = 0 - ((z >> 1) ^ (0 - (z & 1)));
                    }
                    store_le64(at, z);
                }
                else
                {
                    vireo_uint32 word = static_cast<vireo_uint32>(z);
                    if (isSigned)
                    {
                        word = 0u - ((word >> 1) ^ (0u - (word & 1)));
                    }
                    store_le32(at, word);
                }
            }
            // Counts the width of the type, not of its slot, and only for the k rows that are not
            // NULL.
            io_col->unpacked += static_cast<vireo_uint64>(coltype_width(io_col->type)) * k;
            return inp + bytes;
        }

        // DBL payload: one run of 0 to 8 bytes per value.
        const unsigned char* LoadDoubles(DECOL* io_col, const unsigned char* inp, const unsigned char* in_end,
                                         vireo_uint32 in_rows, const ULENVEC* in_widths)
        {
            const vireo_uint32 RUN_MAX = 8;
            vireo_uint64 bytes = 0;
            for (vireo_uint32 i = 0; i < in_widths->count; ++i)
            {
                if (in_widths->elem[i] > RUN_MAX)
                {
                    SLICK_TRACE(1, "Invalid width %u", in_widths->elem[i]);
                    return nullptr;
                }
                bytes += in_widths->elem[i];
            }
            // The sum of the runs is checked once here, so the loop below can advance inp without
            // a test per value.
            if (RanOut(bytes, inp, in_end))
            {
                return nullptr;
            }
            // The slot is fixed at 8 bytes here, while deslick_get and deslick_map ask
            // coltype_slot, so the two must agree for DBL.
            valbuf_fit(&io_col->values, static_cast<vireo_uint64>(in_rows) * 8);
            io_col->values.leng = in_rows * 8;
            // Asked once, before the loop, so that a column without tracing pays for it only once.
            const bool traced = slick_traces(4);
            vireo_uint32 k = 0;
            for (vireo_uint32 r = 0; r < in_rows; ++r)
            {
                if (CellIsNull(io_col, r))
                {
                    continue;
                }
                const vireo_uint32 run = in_widths->elem[k++];
                const double value = dbl_unrun(inp, run);
                inp += run;
                memcpy(io_col->values.data + static_cast<size_t>(r) * 8, &value, 8);
                if (traced)
                {
                    vireo_uint64 pattern;
                    memcpy(&pattern, &value, 8);
                    vireo_trace(4, __FUNCTION__, __FILE__, __LINE__, "double: %016llX = %g",
                                static_cast<unsigned long long>(pattern), value);
                }
            }
            io_col->unpacked += 8ull * k;
            return inp;
        }

        // ETC payload: offsets from the widths, then the value bytes as they
        // are or through the Huffman decoder. Every sum is checked so that no
        // offset can point past the bytes.
        const unsigned char* LoadText(DECOL* io_col, const unsigned char* inp, const unsigned char* in_end,
                                      vireo_uint32 in_rows, const ULENVEC* in_widths)
        {
            const vireo_uint32 nvals = in_widths->count;
            const vireo_uint64 prefix = io_col->prefix;
            // The prefix is stored once, ahead of the values, so it counts once in total. The sums
            // are 64-bit because 32-bit widths from a damaged chunk could wrap a narrower one.
            vireo_uint64 total = prefix;
            vireo_uint32 longest = 0;
            for (vireo_uint32 i = 0; i < nvals; ++i)
            {
                total += in_widths->elem[i];
                longest = (in_widths->elem[i] > longest) ? in_widths->elem[i] : longest;
            }
            // Size after MapColumn gives each value its own prefix. With prefix 3 and widths 2, 0
            // and 4, total is 9 and expanded is 9 + 3 * 2 = 15. nvals is at least 1 here, because
            // neither a chunk without rows nor an all-NULL column gets this far.
            const vireo_uint64 expanded = total + prefix * (nvals - 1);
            // A value buffer holds at most 2^31 bytes, and a cell's length
            // is a signed 32-bit number.
            if ((expanded > 0x80000000ull) || (longest + prefix > static_cast<vireo_uint64>(VIREO_INT32_MAX)))
            {
                SLICK_TRACE(1, "Value bytes of %llu (expanded %llu) are more than a column holds",
                            static_cast<unsigned long long>(total), static_cast<unsigned long long>(expanded));
                return nullptr;
            }
            ulenvec_fit(&io_col->offs, static_cast<vireo_uint64>(nvals) + 1);
            io_col->offs.count = nvals;
            // The first value starts right after the prefix: prefix 3 and widths 2, 0 and 4 give
            // the offsets 3, 5, 5, 9. The sums cannot wrap, as the last one equals total, which
            // was just limited to 2^31.
            io_col->offs.elem[0] = static_cast<vireo_uint32>(prefix);
            for (vireo_uint32 i = 0; i < nvals; ++i)
            {
                io_col->offs.elem[i + 1] = io_col->offs.elem[i] + in_widths->elem[i];
            }
            io_col->maxwid = static_cast<vireo_uint32>(longest + prefix);
            for (vireo_uint32 r = 0; r < in_rows; ++r)
            {
                if (!CellIsNull(io_col, r))
                {
                    const vireo_uint32 index = io_col->refs.count ? io_col->refs.elem[r] : r;
                    // Counts per row, so a dictionary value used by several rows counts each time,
                    // and with its prefix.
                    io_col->unpacked += prefix + in_widths->elem[index];
                }
            }
            SLICK_TRACE(2, "nrows=%u wids.count=%u", in_rows, nvals);
            if (slick_traces(3))
            {
                FILE* trace = vireo_trace_stream();
                fprintf(trace, "wids[%u]", nvals);
                ulenvec_dump(in_widths, trace);
                fprintf(trace, "offs[%u]", nvals);
                ulenvec_dump(&io_col->offs, trace);
            }
            // Plain bytes must all be present before the buffer is sized and copied into. Packed
            // text has another length than total, so there dehuff is given the rest of the chunk
            // and the output size instead.
            if (!(io_col->flags & FLAG_HUFF) && RanOut(total, inp, in_end))
            {
                return nullptr;
            }
            // Asks for at least one byte, since a column of nothing but empty strings has a total
            // of 0.
            valbuf_fit(&io_col->values, total ? total : 1);
            SLICK_TRACE(3, "values size:%u fit bytes=%u", io_col->values.size, static_cast<unsigned>(total));
            if (io_col->flags & FLAG_HUFF)
            {
                inp = dehuff(io_col->values.data, inp, static_cast<size_t>(in_end - inp), static_cast<size_t>(total));
                if (!inp)
                {
                    return nullptr;
                }
            }
            else
            {
                memcpy(io_col->values.data, inp, static_cast<size_t>(total));
                inp += total;
            }
            io_col->values.leng = static_cast<vireo_uint32>(total);
            return inp;
        }

        // The references of a DICT column; *out_nvals is the number of stored
        // values they imply.
        const unsigned char* LoadReferences(DECOL* io_col, const unsigned char* inp, const unsigned char* in_end,
                                            vireo_uint32 in_rows, vireo_uint32 in_nonNulls, ULENVEC* io_scratch,
                                            vireo_uint64* out_nvals)
        {
            // The chunk holds references for non-NULL rows only. With NULLs they go to the scratch
            // array first and are spread over the rows below; without NULLs they already are one
            // per row and load straight into refs.
            const bool hasNulls = in_nonNulls < in_rows;
            ULENVEC* target = hasNulls ? io_scratch : &io_col->refs;
            // Room for one reference a row, and no more: a damaged count
            // fails before anything is allocated for it.
            ulenvec_fit(target, in_rows);
            inp = ulenvec_load(target, inp, static_cast<size_t>(in_end - inp), false);
            if (!inp)
            {
                return nullptr;
            }
            // The loop that spreads the references takes one for each non-NULL row, so the count
            // must match exactly.
            if (target->count != in_nonNulls)
            {
                SLICK_TRACE(1, "Expected %u refs, got %u", in_nonNulls, target->count);
                return nullptr;
            }
            // The largest reference sets how many values must follow: 0, 2, 1, 2 implies three.
            // LoadColumn then demands exactly that many widths, which keeps each reference inside
            // offs. The sum is 64-bit, so a reference of 0xFFFFFFFF gives 2^32, which no 32-bit
            // count can match, instead of wrapping to 0.
            vireo_uint32 most = 0;
            for (vireo_uint32 i = 0; i < target->count; ++i)
            {
                most = (target->elem[i] > most) ? target->elem[i] : most;
            }
            *out_nvals = static_cast<vireo_uint64>(most) + 1;
            if (hasNulls)
            {
                // One reference per row, NULL rows marked.
                ulenvec_fit(&io_col->refs, in_rows);
                vireo_uint32 k = 0;
                for (vireo_uint32 r = 0; r < in_rows; ++r)
                {
                    io_col->refs.elem[r] = CellIsNull(io_col, r) ? NULL_REFERENCE : io_scratch->elem[k++];
                }
                io_col->refs.count = in_rows;
            }
            return inp;
        }

        // Rows of an ETC column with NULLs but no dictionary get made-up
        // references: each non-NULL row its ordinal.
        void MakeReferences(DECOL* io_col, vireo_uint32 in_rows)
        {
            // For rows "a", NULL, "b" the references become 0, NULL_REFERENCE, 1, matching the two
            // values stored. Without them the row number would be taken as the index, and row 2
            // would look past the last value.
            ulenvec_fit(&io_col->refs, in_rows);
            vireo_uint32 k = 0;
            for (vireo_uint32 r = 0; r < in_rows; ++r)
            {
                io_col->refs.elem[r] = CellIsNull(io_col, r) ? NULL_REFERENCE : k++;
            }
            io_col->refs.count = in_rows;
            // LoadColumn has already tested the chunk's own FLAG_DICT by now, so setting it here
            // does not make it look for references in the input.
            io_col->flags |= FLAG_DICT;
        }

        const unsigned char* LoadPrefix(DECOL* io_col, const unsigned char* inp, const unsigned char* in_end)
        {
            vireo_uint32 prefix = 0;
            // With no input left, prefix stays 0 and the next test fails the load.
            const unsigned char* at = (inp < in_end) ? varnum_get(inp, in_end, &prefix) : nullptr;
            if ((inp < in_end) && !at)
            {
                return nullptr;
            }
            // A length of 0 elsewhere means that the column has no prefix, so a section that
            // announces one must give at least one byte.
            if (0 == prefix)
            {
                SLICK_TRACE(1, "Empty prefix");
                return nullptr;
            }
            io_col->prefix = prefix;
            return at;
        }

        // The NULL vector; *out_nonNulls counts the rows that are not NULL.
        const unsigned char* LoadNulls(DECOL* io_col, const unsigned char* inp, const unsigned char* in_end,
                                       vireo_uint32 in_rows, vireo_uint32* out_nonNulls)
        {
            inp = bitvec_load(&io_col->nulls, inp, static_cast<size_t>(in_end - inp), in_rows);
            if (!inp)
            {
                SLICK_TRACE(1, "Failed to load null bitvec");
                return nullptr;
            }
            // Bits past the last row would count as NULL rows that do not
            // exist; they are dropped so that counts and rows agree.
            if (in_rows & 7)
            {
                // With 10 rows the last used byte is bits[1], and the mask (1 << 2) - 1 = 3 keeps
                // the bits of rows 8 and 9.
                unsigned char* last = io_col->nulls.bits + in_rows / 8;
                *last = static_cast<unsigned char>(*last & ((1u << (in_rows & 7)) - 1));
            }
            const vireo_uint32 nulls = bitvec_count(&io_col->nulls, in_rows);
            // A column of NULLs only has to be written with FLAG_NULLS alone. Refusing it here
            // guarantees at least one non-NULL row, on which the nvals - 1 in LoadText depends.
            if (nulls >= in_rows)
            {
                SLICK_TRACE(1, "Expected at most %u NULL values (flag == %u != FLAG_NULLS == %u)", in_rows,
                            static_cast<unsigned>(io_col->flags), static_cast<unsigned>(FLAG_NULLS));
                return nullptr;
            }
            *out_nonNulls = in_rows - nulls;
            return inp;
        }

        // Reads one section in its fixed order: signature, flags, NULL vector, references, prefix,
        // widths, payload. Each step needs the ones before it. Returns the position after the
        // section, or nullptr on failure; the column may then be half filled, and deslick_load
        // clears it. in_rows must not be 0.
        const unsigned char* LoadColumn(DECOL* io_col, const unsigned char* inp, const unsigned char* in_end,
                                        vireo_uint32 in_rows)
        {
            if (SLICK_RESERVED_ROWS == in_rows)
            {
                SLICK_TRACE(1, "At most %u rows are supported", SLICK_RESERVED_ROWS - 1);
                return nullptr;
            }
            if (in_rows > SLICK_MAX_ELEMENTS)
            {
                SLICK_TRACE(1, "At most %u rows are supported", SLICK_MAX_ELEMENTS);
                return nullptr;
            }
            if (in_end - inp < 2)
            {
                SLICK_TRACE(1, "Not enough input for signature & flags");
                return nullptr;
            }
            // The first byte mixes the column type with the signature, so a section read as the
            // wrong type fails at once.
            const unsigned expected = io_col->type ^ SLICK_SIGNATURE;
            if (*inp != expected)
            {
                SLICK_TRACE(1, "Invalid flag, expected %u, got %u", expected, static_cast<unsigned>(*inp));
                return nullptr;
            }
            io_col->flags = inp[1];
            inp += 2;
            if (0 == io_col->flags)
            {
                SLICK_TRACE(1, "Invalid flags (0)");
                return nullptr;
            }
            // A column of NULLs only ends after its two bytes. Its buffers stay empty, and
            // CellIsNull answers from the flags.
            if (FLAG_NULLS == io_col->flags)
            {
                return inp;
            }
            vireo_uint32 nonNulls = in_rows;
            if ((FLAG_NULLS | FLAG_NONNULLS) == (io_col->flags & (FLAG_NULLS | FLAG_NONNULLS)))
            {
                inp = LoadNulls(io_col, inp, in_end, in_rows, &nonNulls);
                if (!inp)
                {
                    return nullptr;
                }
            }
            // Declared before the allocation so that each return below releases the block. Nothing
            // kept in the column may point into it.
            Scratch scratch = { nullptr };
            try
            {
                scratch.block = _malloca(static_cast<size_t>(in_rows) * sizeof(vireo_uint32));
            }
            catch (const std::bad_alloc&)
            {
                SLICK_TRACE(1, "_malloca(%u) failed", static_cast<unsigned>(in_rows * sizeof(vireo_uint32)));
                return nullptr;
            }
            // The scratch array serves twice: for the references of a column with NULLs, which are
            // copied into refs, and then for the widths.
            ULENVEC array = { in_rows, 0, static_cast<vireo_uint32*>(scratch.block) };
            // Only text columns have references and prefixes; the writer sets
            // those flags on nothing else, and they are ignored there.
            vireo_uint64 nvals = nonNulls;
            if (ETC == io_col->type)
            {
                if (io_col->flags & FLAG_DICT)
                {
                    inp = LoadReferences(io_col, inp, in_end, in_rows, nonNulls, &array, &nvals);
                }
                else if (nonNulls < in_rows)
                {
                    // Needs the NULL vector loaded above, and must come before LoadText, which
                    // looks up widths through refs.
                    MakeReferences(io_col, in_rows);
                }
                if (inp && (io_col->flags & FLAG_PREFIX))
                {
                    inp = LoadPrefix(io_col, inp, in_end);
                }
                if (!inp)
                {
                    return nullptr;
                }
            }
            // Each stored value belongs to at least one non-NULL row, so more widths than that
            // cannot be right, even with a dictionary.
            array.limit = nonNulls;
            inp = ulenvec_load(&array, inp, static_cast<size_t>(in_end - inp), false);
            if (!inp)
            {
                return nullptr;
            }
            // The loaders index the widths by ordinal or by reference without a further check, so
            // this equality is what keeps them in range.
            if (array.count != nvals)
            {
                SLICK_TRACE(1, "Expected %u widths, got %u", static_cast<unsigned>(nvals), array.count);
                return nullptr;
            }
            switch (io_col->type)
            {
            case ETC:
                return LoadText(io_col, inp, in_end, in_rows, &array);
            case DBL:
                return LoadDoubles(io_col, inp, in_end, in_rows, &array);
            default:
                return LoadWords(io_col, inp, in_end, in_rows, &array);
            }
        }

        // Makes every value of a prefixed text column whole: working from the
        // last value down, each moves towards the end and gets a copy of the
        // prefix before it.
        void MapColumn(DECOL* io_col, vireo_uint32 in_index)
        {
            // Needs a prefix and at least one stored value. With prefix 3 and offsets 3, 5, 5, 9,
            // the 9 bytes grow to 15 and the offsets become 0, 5, 8, 15.
            const vireo_uint32 p = io_col->prefix;
            const vireo_uint32 s = io_col->offs.count;
            vireo_uint32* offs = io_col->offs.elem;
            // The load checked that this fits a value buffer.
            const vireo_uint32 expanded = io_col->values.leng + p * (s - 1);
            SLICK_TRACE(2, "map col %u", in_index);
            SLICK_TRACE(2, "prefix:%u values .size:%u .leng:%u   offset.elem[%u]=%u", p, io_col->values.size,
                        io_col->values.leng, s, offs[s]);
            valbuf_fit(&io_col->values, expanded);
            SLICK_TRACE(2, "values.size:%u", io_col->values.size);
            // Taken after the fit, in case that moved the buffer.
            unsigned char* values = io_col->values.data;
            vireo_uint32 srcEnd = offs[s];
            vireo_uint32 dstEnd = expanded;
            // Value 0 is left out because it already has the prefix right before it. Going down is
            // what makes it work in place: value i lands p * i bytes higher, and its prefix starts
            // at or above its old place, so values still to be moved and the prefix at the front
            // are not overwritten.
            for (vireo_uint32 i = s - 1; i >= 1; --i)
            {
                const vireo_uint32 src = offs[i];
                const vireo_uint32 len = srcEnd - src;
                const vireo_uint32 dst = dstEnd - len;
                SLICK_TRACE(2, "move [%u] src %u dst %u len=%u", i, src, dst, len);
                // The old and new places of a long value can overlap, which memcpy does not allow.
                // The prefix copy below never overlaps its source.
                memmove(values + dst, values + src, len);
                memcpy(values + dst - p, values, p);
                offs[i] = dst - p;
                srcEnd = src;
                dstEnd = dst - p;
            }
            SLICK_TRACE(2, "at end: src:%u dst:%u", srcEnd, dstEnd);
            offs[0] = 0;
            offs[s] = expanded;
            // From now on the values are whole, so deslick_get must not add the prefix again and a
            // second deslick_map must not expand them again.
            io_col->prefix = 0;
            io_col->values.leng = expanded;
        }

        void DumpColumn(const deslick_s* my, const DECOL* in_col, vireo_uint32 in_index, FILE* out)
        {
            const unsigned flags = in_col->flags;
            fprintf(out, "    col[%u] {\n", in_index);
            fprintf(out, "\ttype=%s(%02X) version=%d maxwid=%u prefix=%u", coltype_name(in_col->type),
                    static_cast<unsigned>(in_col->type), in_col->version, in_col->maxwid, in_col->prefix);
            fprintf(out, " flags=%02X %s%s%s%s%s%s%s\n", flags, flags ? "[" : "", (flags & FLAG_NULLS) ? " NULLS" : "",
                    (flags & FLAG_NONNULLS) ? " NON-NULLS" : "", (flags & FLAG_DICT) ? " DICT" : "",
                    (flags & FLAG_PREFIX) ? " PREFIX" : "", (flags & FLAG_HUFF) ? " HUFF" : "", flags ? " ]" : "");
            const bool mixed = (FLAG_NULLS | FLAG_NONNULLS) == (flags & (FLAG_NULLS | FLAG_NONNULLS));
            if (mixed && in_col->nulls.size)
            {
                // Shows only the bytes that the rows use, as the buffer may be larger from an
                // earlier chunk.
                const vireo_uint64 bytes = bitvec_bytes(my->nrows);
                fprintf(out, "\tnulls size=%u : ", in_col->nulls.size);
                hexdumpf(out, in_col->nulls.bits,
                         static_cast<unsigned>((bytes < in_col->nulls.size) ? bytes : in_col->nulls.size), "");
            }
            if (ETC == in_col->type)
            {
                if (in_col->refs.count)
                {
                    fputs("\trefs", out);
                    ulenvec_dump(&in_col->refs, out);
                }
                if (in_col->offs.count)
                {
                    fputs("\toffset", out);
                    ulenvec_dump(&in_col->offs, out);
                    // The end offset lies at index count, one past the counted entries, so it is
                    // printed by itself.
                    fprintf(out, "\toffset[%u]: %u\n", in_col->offs.count, in_col->offs.elem[in_col->offs.count]);
                }
            }
            else if ((flags & FLAG_NONNULLS) && in_col->values.leng)
            {
                fprintf(out, "\tvalues size=%u leng=%u\n", in_col->values.size, in_col->values.leng);
                hexdumpf(out, in_col->values.data, in_col->values.leng, "");
            }
            fputs("    }\n", out);
        }
    }

    // Checks all arguments before allocating. Returns nullptr with errno set to EINVAL for a bad
    // argument or ENOMEM for lack of memory. The types are copied, so in_types need not outlive
    // the call.
    deslick_s* deslick_create(vireo_uint32 in_ncols, const COLTYPE* in_types, int in_version)
    {
        if (in_version > SLICK_VERSION)
        {
            SLICK_TRACE(1, "version: %d > %d", in_version, SLICK_VERSION);
            errno = EINVAL;
            return nullptr;
        }
        if (in_ncols > DESLICK_MAX_COLUMNS)
        {
            SLICK_TRACE(1, "Too many columns: %u", in_ncols);
            errno = EINVAL;
            return nullptr;
        }
        if (in_ncols && !in_types)
        {
            SLICK_TRACE(1, "No columns!");
            errno = EINVAL;
            return nullptr;
        }
        for (vireo_uint32 c = 0; c < in_ncols; ++c)
        {
            if (in_types[c] > COLTYPE_LAST)
            {
                SLICK_TRACE(1, "COLTYPE[%u]: %d", c, static_cast<int>(in_types[c]));
                errno = EINVAL;
                return nullptr;
            }
        }
        if (static_cast<vireo_uint64>(in_ncols) * sizeof(DECOL) > SIZE_MAX)
        {
            errno = ENOMEM;
            return nullptr;
        }
        deslick_s* my = static_cast<deslick_s*>(calloc(1, sizeof(deslick_s)));
        // With no columns the array stays null, which is not a failure: the loops over ncols then
        // never touch it.
        DECOL* cols = in_ncols ? static_cast<DECOL*>(calloc(in_ncols, sizeof(DECOL))) : nullptr;
        if (!my || (in_ncols && !cols))
        {
            free(my);
            free(cols);
            errno = ENOMEM;
            return nullptr;
        }
        my->ncols = in_ncols;
        my->cols = cols;
        for (vireo_uint32 c = 0; c < in_ncols; ++c)
        {
            cols[c].type = in_types[c];
            cols[c].maxwid = coltype_width(in_types[c]);
        }
        return my;
    }

    void deslick_destroy(deslick_s* my)
    {
        if (!my)
        {
            return;
        }
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            FreeColumn(&my->cols[c]);
        }
        free(my->cols);
        free(my);
    }

    // Drops the rows but keeps the buffers and the running totals. deslick_load also calls it on
    // failure, so that columns read before the damaged one do not remain visible.
    void deslick_clear(deslick_s* my)
    {
        my->nrows = 0;
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            ResetColumn(&my->cols[c]);
        }
    }

    // Replaces the current chunk. Returns 0 on success and 1 on failure, after which the decoder
    // has no rows but can load again. Cells handed out earlier by deslick_map are no longer valid,
    // since the buffers are reused.
    int deslick_load(deslick_s* my, const void* in_chunk, size_t in_size)
    {
        VIREO_ASSERT(my);
        const unsigned char* inp = static_cast<const unsigned char*>(in_chunk);
        VIREO_ASSERT(inp);
        // Counted before anything is read, so a chunk that fails is included too.
        my->packed += in_size;
        const unsigned char* const start = inp;
        const unsigned char* const inpend = inp + in_size;
        vireo_uint32 rows = 0;
        inp = varnum_get(inp, inpend, &rows);
        if (!inp)
        {
            SLICK_TRACE(1, "Failed to load the row count (%zu bytes)", in_size);
            deslick_clear(my);
            return 1;
        }
        my->nrows = rows;
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            DECOL* col = &my->cols[c];
            ResetColumn(col);
            // A chunk without rows has no sections at all, only its row count, but its columns are
            // still reset above.
            if (0 == rows)
            {
                continue;
            }
            const unsigned char* const orig = inp;
            inp = LoadColumn(col, inp, inpend, rows);
            if (!inp)
            {
                SLICK_TRACE(1, "Failed to load column %u", c);
                deslick_clear(my);
                return 1;
            }
            VIREO_ASSERT(inp <= inpend);
            // A section that loads has at least its signature and flag bytes, so the position must
            // have moved.
            VIREO_ASSERT(inp > orig);
            SLICK_TRACE(2, "load col %u %s: %zu", c, coltype_name(col->type), static_cast<size_t>(inp - orig));
            SLICK_TRACE(2, "inpend-inp: %zu", static_cast<size_t>(inpend - inp));
        }
        // The sections must use up the chunk exactly; bytes left over count as damage even though
        // each column loaded.
        if (inp != inpend)
        {
            SLICK_TRACE(1, "Only %zd bytes of data (out of the %u provided) were used; the input must be corrupted",
                        static_cast<ssize_t>(inp - start), static_cast<unsigned>(in_size));
            deslick_clear(my);
            return 1;
        }
        return 0;
    }

    // Reads just the number at the front of the chunk and needs no decoder. A null chunk and an
    // unreadable count both give 0, the same as a chunk without rows.
    vireo_uint32 deslick_preload_row_count_from_chunk(const void* in_chunk, size_t in_size)
    {
        const unsigned char* at = static_cast<const unsigned char*>(in_chunk);
        vireo_uint32 rows = 0;
        return (at && varnum_get(at, at + in_size, &rows)) ? rows : 0;
    }

    vireo_uint32 deslick_rows(const deslick_s* my)
    {
        return my->nrows;
    }

    // The room a caller must provide for this column's cell before deslick_get copies into it; 0
    // when all rows are NULL.
    vireo_uint32 deslick_width(const deslick_s* my, vireo_uint32 col)
    {
        VIREO_ASSERT(col < my->ncols);
        return (FLAG_NULLS == my->cols[col].flags) ? 0 : my->cols[col].maxwid;
    }

    // Copies one row into memory owned by the caller: io_cells has one entry per column, with data
    // already set to enough space. For a NULL only leng changes, to -1.
    void deslick_get(deslick_s* my, vireo_uint32 row, val_s* io_cells)
    {
        VIREO_ASSERT(row < my->nrows);
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            const DECOL* col = &my->cols[c];
            val_s* cell = &io_cells[c];
            if (CellIsNull(col, row))
            {
                cell->leng = -1;
                continue;
            }
            unsigned char* target = static_cast<unsigned char*>(cell->data);
            if (ETC == col->type)
            {
                const vireo_uint32 index = col->refs.count ? col->refs.elem[row] : row;
                const vireo_uint32 begin = col->offs.elem[index];
                const vireo_uint32 length = col->offs.elem[index + 1] - begin;
                // A value of length 0 skips the copies, so its target is not touched.
                if (col->prefix + length)
                {
                    memcpy(target, col->values.data, col->prefix);
                    memcpy(target + col->prefix, col->values.data + begin, length);
                }
                cell->leng = static_cast<vireo_int32>(col->prefix + length);
            }
            else
            {
                const vireo_uint32 width = coltype_width(col->type);
                // A type narrower than its slot takes the slot's first bytes. Those are the low
                // ones, because the slots are stored little-endian.
                memcpy(target, col->values.data + static_cast<size_t>(row) * coltype_slot(col->type), width);
                cell->leng = static_cast<vireo_int32>(width);
            }
            my->unpacked += static_cast<vireo_uint64>(cell->leng) + 1;
        }
    }

    // Hands out pointers into the column buffers instead of copies, valid until the next load or
    // deslick_destroy. Rows that share a dictionary value share its bytes. out_cells needs room
    // for columns times rows.
    void deslick_map(deslick_s* my, val_s* out_cells)
    {
        const vireo_uint32 rows = my->nrows;
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            DECOL* col = &my->cols[c];
            // A cell is a single pointer and length, so the prefix has to stand in front of each
            // value before any pointer is taken.
            if ((ETC == col->type) && col->prefix && (col->flags & FLAG_NONNULLS))
            {
                MapColumn(col, c);
            }
            // Cells are laid out column by column: with 3 rows, column 1, row 2 is entry 1 * 3 + 2
            // = 5.
            val_s* cells = out_cells + static_cast<size_t>(c) * rows;
            const vireo_uint32 slot = coltype_slot(col->type);
            const vireo_int32 width = static_cast<vireo_int32>(coltype_width(col->type));
            for (vireo_uint32 r = 0; r < rows; ++r)
            {
                if (CellIsNull(col, r))
                {
                    cells[r].data = nullptr;
                    cells[r].leng = -1;
                    continue;
                }
                if (ETC == col->type)
                {
                    const vireo_uint32 index = col->refs.count ? col->refs.elem[r] : r;
                    cells[r].data = col->values.data + col->offs.elem[index];
                    cells[r].leng = static_cast<vireo_int32>(col->offs.elem[index + 1] - col->offs.elem[index]);
                }
                else
                {
                    cells[r].data = col->values.data + static_cast<size_t>(r) * slot;
                    cells[r].leng = width;
                }
                // Adds one per cell to its length, as deslick_get does; NULL cells add nothing.
                my->unpacked += static_cast<vireo_uint64>(cells[r].leng) + 1;
            }
        }
    }

    void deslick_stats(const deslick_s* my, DESLICK_STATS* out_stats)
    {
        out_stats->packed = my->packed;
        out_stats->unpacked = my->unpacked;
    }

    // Adds up capacities rather than used lengths, so the figure does not drop after
    // deslick_clear. References and offsets take 4 bytes per entry.
    vireo_uint64 deslick_mem(const deslick_s* my)
    {
        vireo_uint64 mem = DESLICK_MEM_BASE;
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            const DECOL* col = &my->cols[c];
            mem += DESLICK_MEM_COLUMN + col->nulls.size + col->values.size +
                   4ull * (static_cast<vireo_uint64>(col->refs.limit) + col->offs.limit);
        }
        return mem;
    }

    // Covers the current chunk only and is known as soon as it is loaded, unlike the unpacked
    // total of deslick_stats, which grows as cells are read.
    vireo_uint64 deslick_uncompressed_size(const deslick_s* my)
    {
        vireo_uint64 size = 0;
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            size += my->cols[c].unpacked;
        }
        return size;
    }

    void deslick_dump(const deslick_s* my, FILE* in_stream)
    {
        // A null stream sends the dump to stderr.
        FILE* out = in_stream ? in_stream : stderr;
        fprintf(out, "deslick ncols=%u nrows=%u packed=%llu unpacked=%llu {\n", my->ncols, my->nrows,
                static_cast<unsigned long long>(my->packed), static_cast<unsigned long long>(my->unpacked));
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            DumpColumn(my, &my->cols[c], c, out);
        }
        fputs("}\n", out);
    }
}
