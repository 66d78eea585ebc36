// The Slick encoder: cells are collected per column in the chunk's stored
// form (transformed words, DBL runs, text values), and the chunk is written
// from them at the save.

#include "Slick/enslick.h"

#include <cerrno>
#include <new>

#include "Slick/_slick.h"
#include "Slick/huff.h"
#include "cityhash.h"

namespace Vireo
{
    // One hash-table entry of duplicate detection; index -1 is empty.
    struct HASHREF
    {
        // The full hash is kept, so GrowTable can place an entry anew without reading the value
        // again, and most unequal values are told apart without a memcmp.
        vireo_uint32 hash;
        // Position of the value in the column's width and offset vectors.
        vireo_int32 index;
    };

    // One column's state; the back-off counters, the table's size, the
    // options and the capacities outlive a clear.
    struct ENCOL
    {
        COLTYPE type;
        int version;
        // Counts every row, NULLs included, so it also gives the bit of the next row in nulls.
        vireo_uint32 nrows;
        BITVEC nulls;
        // Fixed slots of 4 or 8 bytes for word columns, packed byte runs for DBL, and the texts
        // end to end for ETC.
        VALBUF values;
        // One entry per stored value, not per row: the bit length of a word, the byte count of a
        // DBL run or the byte length of a text. NULLs and detected duplicates add none.
        ULENVEC width;
        // PREFIX_INIT until the block's first text arrives. After that it can only shrink.
        vireo_uint32 prefix;
        vireo_uint32 prefixHash;
        // Bytes of the texts put while duplicates are being detected, repeats included.
        // SaveReferences weighs the dictionary against it.
        vireo_uint32 redups;
        // Where each stored text starts in values; filled for ETC columns only.
        ULENVEC offset;
        // For each non-NULL text, the index of its stored value. Stays empty in a block that does
        // not look for duplicates.
        ULENVEC refs;
        // A power of two, because the probes wrap with hashSize - 1 as a mask.
        vireo_uint32 hashSize;
        HASHREF* hashTable;
        int huffiness;
        // huff_this counts the blocks since the last back-off and huff_next is the count it must
        // exceed before Huffman coding is tried again. The uniq pair works the same way for
        // duplicate detection.
        vireo_uint32 huff_this;
        vireo_uint32 huff_next;
        vireo_uint32 uniq_this;
        vireo_uint32 uniq_next;
    };

    // Owns the cols array and all the buffers in it. While the encoder is being built, ncols
    // counts just the columns that enslick_destroy may free.
    struct enslick_s
    {
        vireo_uint32 ncols;
        ENCOL* cols;
    };

    namespace
    {
        // Must be a power of two, see hashSize.
        const vireo_uint32 HASH_INITIAL_SIZE = 8;
        // Tested before doubling: a table of 2^27 entries is below this limit and may still grow
        // to 2^28, but one of 2^28 may not grow further.
        const vireo_uint32 HASH_MAX_SIZE = 0x0FFFFFFF;
        // A percentage of the plain size, as enslick_size reckons with it; 0 turns Huffman coding
        // off.
        const int HUFFINESS_DEFAULT = 80;
        const vireo_uint32 FNV_BASIS = 2166136261u;
        const vireo_uint32 FNV_PRIME = 16777619u;
        // Longer values are hashed with CityHash.
        const vireo_uint32 FNV_MAX_LENGTH = 31;
        // Huffman coding is tried on more value bytes than this.
        const vireo_uint32 HUFF_MIN_LENGTH = 15;
        // The Part-free slack of the size bound: the header of a Huffman
        // block (4 + 32 + 256) and its last accumulator store, and the last
        // store of a chunk.
        const vireo_uint64 HUFF_BOUND_SLACK = 300;
        const vireo_uint64 CHUNK_BOUND_SLACK = 8;
        // The memory estimate's fixed parts.
        const vireo_uint64 ENSLICK_MEM_BASE = 16;
        const vireo_uint64 ENSLICK_MEM_COLUMN = 156;

        // 32-bit FNV-1a, which can be resumed: hashing "ab" and then "c" from the returned state
        // gives the same result as hashing "abc" in one go. ValueHash depends on this.
        vireo_uint32 Fnv(vireo_uint32 in_state, const unsigned char* in_bytes, vireo_uint32 in_length)
        {
            for (vireo_uint32 i = 0; i < in_length; ++i)
            {
                in_state = (in_state ^ in_bytes[i]) * FNV_PRIME;
            }
            return in_state;
        }

        // A new column has this = 2 and next = 1 after its first clear, so it is active. A
        // back-off sets 1 and 2: the next clear makes it 2 < 2, one block sat out, and the one
        // after gives 2 < 3, active again. A second back-off in a row sits out three blocks, a
        // third seven.
        bool UniqActive(const ENCOL* in_col)
        {
            return in_col->uniq_next < in_col->uniq_this;
        }

        // The length tested still counts the shared prefix in every value, so it can exceed the
        // number of bytes that would be coded. enslick_size and SaveText both ask here, which
        // keeps the size bound in step with what the save does.
        bool HuffToTry(const ENCOL* in_col)
        {
            return (in_col->huff_next < in_col->huff_this) && (in_col->values.leng > HUFF_MIN_LENGTH) &&
                   (0 != in_col->huffiness);
        }

        // A mechanism that did not pay sits out twice as many blocks as before.
        void BackOff(vireo_uint32* io_this, vireo_uint32* io_next)
        {
            *io_this = 1;
            *io_next *= 2;
        }

        // Filling with 0xFF bytes makes every index -1, the mark of an empty entry.
        void EmptyTable(ENCOL* io_col)
        {
            memset(io_col->hashTable, 0xFF, static_cast<size_t>(io_col->hashSize) * sizeof(HASHREF));
        }

        // Starts a new block but keeps all buffers at their capacity. Each call counts as one
        // block for the back-off counters, even when nothing was put since the last one.
        void ClearColumn(ENCOL* io_col)
        {
            io_col->nrows = 0;
            io_col->values.leng = 0;
            io_col->width.count = 0;
            if (io_col->nulls.size)
            {
                // The whole capacity is zeroed, because putting a non-NULL cell leaves its bit
                // alone and relies on finding it 0.
                memset(io_col->nulls.bits, 0, io_col->nulls.size);
            }
            if (ETC == io_col->type)
            {
                io_col->prefix = PREFIX_INIT;
                io_col->prefixHash = FNV_BASIS;
                io_col->redups = 0;
                io_col->offset.count = 0;
                io_col->refs.count = 0;
                ++io_col->huff_this;
                ++io_col->uniq_this;
                // Must follow the increment above, which may just have turned detection on again.
                // While detection is off PutText does not touch the table, so its old entries can
                // stay until then.
                if (UniqActive(io_col))
                {
                    EmptyTable(io_col);
                }
            }
        }

        void FreeColumn(ENCOL* io_col)
        {
            bitvec_exit(&io_col->nulls);
            free(io_col->values.data);
            ulenvec_exit(&io_col->width);
            ulenvec_exit(&io_col->offset);
            ulenvec_exit(&io_col->refs);
            free(io_col->hashTable);
        }

        void InitColumn(ENCOL* out_col, COLTYPE in_type)
        {
            // Zeroing comes before any allocation, so that FreeColumn can take a column whose
            // set-up stopped at a failed allocation.
            memset(out_col, 0, sizeof(*out_col));
            out_col->type = in_type;
            out_col->huffiness = HUFFINESS_DEFAULT;
            out_col->huff_this = 1;
            out_col->huff_next = 1;
            out_col->uniq_this = 1;
            out_col->uniq_next = 1;
            if (ETC == in_type)
            {
                out_col->hashTable = MALLOC<HASHREF>(HASH_INITIAL_SIZE * sizeof(HASHREF));
                out_col->hashSize = HASH_INITIAL_SIZE;
                EmptyTable(out_col);
            }
            // Besides setting the prefix state, this raises both counters to 2, so the first block
            // tries duplicate detection and Huffman coding.
            ClearColumn(out_col);
        }

        // Room for n more cells holding b more value bytes.
        void FitColumn(ENCOL* io_col, vireo_uint64 in_cells, vireo_uint64 in_bytes)
        {
            // The sum is made in 64 bits, since in_cells is a 64-bit count, and cannot wrap at the
            // 32-bit row counter.
            bitvec_fit_(&io_col->nulls, bitvec_bytes(io_col->nrows + in_cells));
            const vireo_uint64 need = io_col->values.leng + in_bytes;
            // At least one byte is requested, even when the column has seen nothing but empty
            // texts.
            valbuf_fit(&io_col->values, need ? need : 1);
            ulenvec_fit(&io_col->width, io_col->width.count + in_cells);
            // Word and DBL columns never use these two vectors.
            if (ETC == io_col->type)
            {
                ulenvec_fit(&io_col->offset, io_col->offset.count + in_cells);
                ulenvec_fit(&io_col->refs, io_col->refs.count + in_cells);
            }
        }

        // The caller must have reserved the room with FitColumn; nothing grows here. An empty
        // value skips the memcpy, so its pointer is not used.
        void Append(VALBUF* my, const void* in_bytes, vireo_uint32 leng)
        {
            VIREO_ASSERT(my->size >= my->leng + leng);
            if (leng)
            {
                memcpy(my->data + my->leng, in_bytes, leng);
            }
            my->leng += leng;
        }

        void StoreValue(ENCOL* io_col, const unsigned char* in_value, vireo_uint32 in_length)
        {
            ulenvec_put(&io_col->width, in_length);
            // Taken before Append moves the length on, so it is the start of this value and not
            // its end.
            ulenvec_put(&io_col->offset, io_col->values.leng);
            Append(&io_col->values, in_value, in_length);
        }

        // ShortenPrefix must have seen the value first, or in_length - prefix could wrap below
        // zero. Since FNV continues from the state after the prefix, the result equals the hash of
        // the whole value. Hashes stored while the prefix was longer therefore still match after
        // it shrinks.
        vireo_uint32 ValueHash(const ENCOL* in_col, const unsigned char* in_value, vireo_uint32 in_length)
        {
            if (enslick_hash_override)
            {
                return enslick_hash_override(in_value, in_length);
            }
            if (in_length > FNV_MAX_LENGTH)
            {
                return CityHash32(reinterpret_cast<const char*>(in_value), in_length);
            }
            return Fnv(in_col->prefixHash, in_value + in_col->prefix, in_length - in_col->prefix);
        }

        // The new table is filled before the old one is freed, so a failed allocation leaves the
        // old one in place.
        void GrowTable(ENCOL* io_col)
        {
            if (io_col->hashSize > HASH_MAX_SIZE)
            {
                VIREO_THROW_BAD_ALLOC();
            }
            const vireo_uint32 size = io_col->hashSize * 2;
            HASHREF* table = MALLOC<HASHREF>(static_cast<size_t>(size) * sizeof(HASHREF));
            memset(table, 0xFF, static_cast<size_t>(size) * sizeof(HASHREF));
            for (vireo_uint32 i = 0; i < io_col->hashSize; ++i)
            {
                const HASHREF entry = io_col->hashTable[i];
                if (entry.index >= 0)
                {
                    // Twice the size means one more hash bit counts: hash 13 sits at 5 in a table
                    // of 8 and at 13 in one of 16.
                    vireo_uint32 at = entry.hash & (size - 1);
                    // No values are compared here, as the entries are already distinct; the first
                    // free slot will do.
                    while (table[at].index >= 0)
                    {
                        at = (at + 1) & (size - 1);
                    }
                    table[at] = entry;
                }
            }
            free(io_col->hashTable);
            io_col->hashTable = table;
            io_col->hashSize = size;
        }

        // Keeps the prefix common to every value of the block, with the FNV
        // state after its bytes, from which short values' hashes continue.
        void ShortenPrefix(ENCOL* io_col, const unsigned char* in_value, vireo_uint32 in_length)
        {
            // The first text is its own prefix: "apple" sets 5, then "apply" cuts it to 4 and
            // "ant" to 1.
            if (PREFIX_INIT == io_col->prefix)
            {
                io_col->prefix = in_length;
                io_col->prefixHash = Fnv(FNV_BASIS, in_value, in_length);
                return;
            }
            // A prefix of 0 cannot grow back, so the rest of the block skips the comparison.
            if (0 == io_col->prefix)
            {
                return;
            }
            // The block's first text lies at offset 0, so the start of the buffer always holds the
            // prefix bytes.
            const unsigned char* first = io_col->values.data;
            const vireo_uint32 limit = (in_length < io_col->prefix) ? in_length : io_col->prefix;
            vireo_uint32 common = 0;
            while ((common < limit) && (first[common] == in_value[common]))
            {
                ++common;
            }
            if (common != io_col->prefix)
            {
                io_col->prefix = common;
                // An FNV state cannot be wound back, so it is computed again over the shorter
                // prefix.
                io_col->prefixHash = Fnv(FNV_BASIS, first, common);
            }
        }

        void PutText(ENCOL* io_col, const unsigned char* in_value, vireo_uint32 vallen)
        {
            // PREFIX_INIT marks a block without texts, so no real length may reach it.
            VIREO_ASSERT(vallen < PREFIX_INIT);
            // Comes before hashing and comparing, because both skip the first prefix bytes and so
            // need them to be common to this value too.
            ShortenPrefix(io_col, in_value, vallen);
            // With detection off every text is stored, repeats as well, and refs stays empty.
            // SaveColumn then counts the non-NULL cells by width instead.
            if (!UniqActive(io_col))
            {
                SLICK_TRACE(3, "uniq this=%u next=%u", io_col->uniq_this, io_col->uniq_next);
                StoreValue(io_col, in_value, vallen);
                return;
            }
            io_col->redups += vallen;
            const vireo_uint32 hash = ValueHash(io_col, in_value, vallen);
            const vireo_uint32 mask = io_col->hashSize - 1;
            const vireo_uint32 prefix = io_col->prefix;
            vireo_uint32 at = hash & mask;
            // Linear probing ends because the growth test below always leaves a free entry before
            // the next put.
            for (;; at = (at + 1) & mask)
            {
                const HASHREF entry = io_col->hashTable[at];
                if (entry.index < 0)
                {
                    break;
                }
                const vireo_uint32 index = static_cast<vireo_uint32>(entry.index);
                // The cheap tests come first. Only the bytes after the prefix are compared, as the
                // prefix is known to be equal; with equal lengths that settles the match.
                if ((entry.hash == hash) && (io_col->width.elem[index] == vallen) &&
                    (0 == memcmp(io_col->values.data + io_col->offset.elem[index] + prefix, in_value + prefix,
                                 vallen - prefix)))
                {
                    // A repeat costs one reference and stores no bytes.
                    ulenvec_put(&io_col->refs, index);
                    return;
                }
            }
            // Read before StoreValue, which raises the count; this is the position the new value
            // is about to take.
            const vireo_uint32 index = io_col->width.count;
            io_col->hashTable[at].hash = hash;
            io_col->hashTable[at].index = static_cast<vireo_int32>(index);
            StoreValue(io_col, in_value, vallen);
            ulenvec_put(&io_col->refs, index);
            // Grows once the table is more than about four fifths full: 7 values in 8 entries give
            // 35 / 4 = 8 and stay, the 8th gives 10 and doubles the table to 16. The product is
            // made in 64 bits so that it cannot wrap.
            if (io_col->hashSize < static_cast<vireo_uint64>(io_col->width.count) * 5 / 4)
            {
                GrowTable(io_col);
            }
        }

        // The stored word of an integer or FLT cell: signed values as
        // zigzag(-v), so that small negative and positive values stay short.
        vireo_uint64 StoredWord(COLTYPE in_type, const void* in_value)
        {
            const vireo_uint64 word = cell_word(in_type, in_value);
            if (!coltype_signed(in_type))
            {
                return word;
            }
            if (I64 == in_type)
            {
                // Worked values: 0 gives 0, 1 gives 1, -1 gives 2, 2 gives 3 and -2 gives 4. The
                // arithmetic is unsigned, so the lowest I64 wraps in a defined way, to all ones.
                const vireo_uint64 negated = 0 - word;
                return (negated << 1) ^ (0 - (negated >> 63));
            }
            // The same mapping in 32 bits, so the sign is taken from bit 31 and the result fits a
            // 4-byte slot.
            const vireo_uint32 negated = 0u - static_cast<vireo_uint32>(word);
            return static_cast<vireo_uint32>((negated << 1) ^ (0u - (negated >> 31)));
        }

        // Puts one non-NULL cell into a column that has room for it.
        void PutValue(ENCOL* io_col, const void* in_value, vireo_int32 in_length)
        {
            switch (io_col->type)
            {
            case ETC:
                PutText(io_col, static_cast<const unsigned char*>(in_value), static_cast<vireo_uint32>(in_length));
                break;
            case DBL:
            {
                double value;
                // Copied rather than read through a cast pointer, since the caller's bytes need
                // not be aligned for a double.
                memcpy(&value, in_value, sizeof(value));
                vireo_uint64 pattern = 0;
                const vireo_uint32 run = dbl_run(value, &pattern);
                // All 8 bytes are written; the next value overwrites what
                // lies past the run.
                unsigned char bytes[8];
                for (int i = 0; i < 8; ++i)
                {
                    // Highest byte first, so cutting the value to its run drops the low bytes: a
                    // run of 2 keeps the top 16 bits of the pattern.
                    bytes[i] = static_cast<unsigned char>(pattern >> (56 - 8 * i));
                }
                // All 8 bytes need room even for a short run, which is why a full slot is reserved
                // for each cell.
                Append(&io_col->values, bytes, sizeof(bytes));
                io_col->values.leng -= static_cast<vireo_uint32>(sizeof(bytes)) - run;
                ulenvec_put(&io_col->width, run);
                break;
            }
            default:
            {
                const vireo_uint64 word = StoredWord(io_col->type, in_value);
                // A bit length, 0 for the word 0 and 4 for 13. SaveBits relies on it to leave out
                // the leading one.
                ulenvec_put(&io_col->width, bitlength(word));
                if (coltype_wide(io_col->type))
                {
                    // Stored at full slot size whatever the bit length, so that SaveBits finds
                    // word i at i times the slot.
                    Append(&io_col->values, &word, 8);
                }
                else
                {
                    const vireo_uint32 narrow = static_cast<vireo_uint32>(word);
                    Append(&io_col->values, &narrow, 4);
                }
                break;
            }
            }
        }

        void PutNull(ENCOL* io_col)
        {
            // A NULL takes no room in values or width; its bit in nulls is the only trace of it.
            // The 64-bit constant keeps the row sum from wrapping.
            bitvec_fit_(&io_col->nulls, bitvec_bytes(io_col->nrows + 1ull));
            bitvec_set(&io_col->nulls, io_col->nrows);
            ++io_col->nrows;
        }

        // Any negative length means NULL, and in_value is then not read. For types other than ETC
        // the length is otherwise ignored.
        void PutCell(ENCOL* io_col, const void* in_value, vireo_int32 in_length)
        {
            if (in_length < 0)
            {
                PutNull(io_col);
                return;
            }
            FitColumn(io_col, 1, (ETC == io_col->type) ? static_cast<vireo_uint32>(in_length)
                                                         : coltype_slot(io_col->type));
            PutValue(io_col, in_value, in_length);
            ++io_col->nrows;
        }

        // The words' bits below their leading one, as one bit stream.
        unsigned char* SaveBits(const ENCOL* in_col, unsigned char* out_at)
        {
            const vireo_uint32 slot = coltype_slot(in_col->type);
            vireo_uint64 accumulator = 0;
            vireo_uint32 accbits = 0;
            for (vireo_uint32 i = 0; i < in_col->width.count; ++i)
            {
                const vireo_uint32 w = in_col->width.elem[i];
                // The words 0 and 1 have no bits below the leading one; their width alone tells
                // them apart.
                if (w < 2)
                {
                    continue;
                }
                const vireo_uint64 word = (8 == slot) ? load_le64(in_col->values.data + 8 * static_cast<size_t>(i))
                                                      : load_le32(in_col->values.data + 4 * static_cast<size_t>(i));
                const vireo_uint32 len = w - 1;
                // 13 is 1101 in binary with width 4, so the three bits 101 are written. As len is
                // at most 63, the shift stays defined.
                const vireo_uint64 bits = word & ((1ull << len) - 1);
                VIREO_ASSERT(accbits < 64);
                accumulator |= bits << accbits;
                // A word may straddle two stores: with 60 bits held and 10 to add, the low 4
                // complete the 64 and the other 6 start the next accumulator.
                if (accbits + len >= 64)
                {
                    store_le64(out_at, accumulator);
                    out_at += 8;
                    const vireo_uint32 taken = 64 - accbits;
                    // A shift by 64 would be undefined, hence the test.
                    accumulator = (taken < 64) ? (bits >> taken) : 0;
                    accbits = len - taken;
                }
                else
                {
                    accbits += len;
                }
            }
            // The last bits are rounded up to whole bytes, so 9 bits take 2.
            const vireo_uint32 tail = (accbits + 7) / 8;
            memcpy(out_at, &accumulator, tail);
            return out_at + tail;
        }

        // The dictionary decision: references stay when they pay.
        unsigned char* SaveReferences(ENCOL* io_col, unsigned char* out_at, unsigned char* io_flags)
        {
            const vireo_uint32 nvals = io_col->width.count;
            const vireo_uint32 nrefs = io_col->refs.count;
            // As many references as values means no repeat was found. The references would just
            // count 0, 1, 2 and so on, so they are left out and detection backs off.
            if (nrefs == nvals)
            {
                BackOff(&io_col->uniq_this, &io_col->uniq_next);
                return out_at;
            }
            *io_flags |= FLAG_DICT;
            out_at = ulenvec_save(&io_col->refs, out_at);
            // With a single distinct value the counters stay as they are, so the next block looks
            // for duplicates again.
            if (nvals > 1)
            {
                const vireo_uint64 prefix = io_col->prefix;
                // Estimated bytes with the dictionary: the distinct values with the prefix counted
                // once, 5 more, and the packed references. Four distinct 10-byte texts without a
                // common prefix and 100 references give 40 + 5 + (2 * 100 + 7) / 8 = 70.
                const vireo_uint64 unq = io_col->values.leng + 5 - prefix * (nvals - 1) +
                                         (static_cast<vireo_uint64>(bitlength(nvals - 1)) * nrefs + 7) / 8;
                // The same cells without a dictionary, 1000 bytes in that example. It is above 0
                // here, because two distinct texts cannot both be empty, so the ratio below has a
                // valid divisor.
                const vireo_uint64 dup = io_col->redups - prefix * (nrefs - 1);
                SLICK_TRACE(2, "unq_size:%u dup_size:%u ratio:%.2f%%", static_cast<unsigned>(unq),
                            static_cast<unsigned>(dup), static_cast<double>(unq) * 100.0 / static_cast<double>(dup));
                // The references are already written; the comparison only decides whether later
                // blocks look for duplicates.
                if (unq < dup)
                {
                    io_col->uniq_next = 1;
                }
                else
                {
                    BackOff(&io_col->uniq_this, &io_col->uniq_next);
                }
            }
            return out_at;
        }

        // The value bytes: the prefix once, then each stored value's rest.
        void GatherValues(const ENCOL* in_col, unsigned char* out_bytes)
        {
            // Expects the widths and offsets already moved past the prefix, as SaveText does. The
            // prefix itself is read from the start of the first text.
            memcpy(out_bytes, in_col->values.data, in_col->prefix);
            unsigned char* at = out_bytes + in_col->prefix;
            for (vireo_uint32 i = 0; i < in_col->width.count; ++i)
            {
                memcpy(at, in_col->values.data + in_col->offset.elem[i], in_col->width.elem[i]);
                at += in_col->width.elem[i];
            }
        }

        // Writes references, prefix, widths and value bytes, in that order, and sets the flags for
        // the optional parts. It alters the widths and offsets in place, so the column must be
        // cleared before it takes another cell.
        unsigned char* SaveText(ENCOL* io_col, unsigned char* out_at, unsigned char* io_flags)
        {
            SLICK_TRACE(2, "prefix %u uniq %u/%u huff %u/%u nvals=%u nrefs=%u", io_col->prefix,
                        io_col->uniq_this, io_col->uniq_next, io_col->huff_this, io_col->huff_next,
                        io_col->width.count, io_col->refs.count);
            if (UniqActive(io_col))
            {
                out_at = SaveReferences(io_col, out_at, io_flags);
            }
            const bool huff = HuffToTry(io_col);
            const vireo_uint32 prefix = io_col->prefix;
            if (prefix)
            {
                *io_flags |= FLAG_PREFIX;
                out_at = varnum_put(out_at, prefix);
                for (vireo_uint32 i = 0; i < io_col->width.count; ++i)
                {
                    // Each stored text is at least as long as the prefix, so this cannot go below
                    // zero.
                    io_col->width.elem[i] -= prefix;
                    io_col->offset.elem[i] += prefix;
                }
            }
            out_at = ulenvec_save(&io_col->width, out_at);
            // "apple" and "apply" have prefix 4 and one byte left each: 6 bytes to write instead
            // of 10.
            const vireo_uint32 total = static_cast<vireo_uint32>(prefix + ulenvec_sum(&io_col->width));
            if (!huff)
            {
                if (prefix)
                {
                    GatherValues(io_col, out_at);
                }
                else
                {
                    // Without a prefix the texts already lie end to end in storage order, so a
                    // single copy does.
                    memcpy(out_at, io_col->values.data, total);
                }
                return out_at + total;
            }
            unsigned char* gathered = nullptr;
            const unsigned char* source = io_col->values.data;
            if (prefix)
            {
                // The coder needs its input in one piece, and out_at is where its output goes, so
                // the bytes are gathered in a buffer of their own.
                gathered = MALLOC<unsigned char>(total);
                GatherValues(io_col, gathered);
                source = gathered;
            }
            unsigned char* end = enhuff(out_at, source, total, io_col->huffiness);
            // The coded form is kept only when it is strictly shorter; on a tie the plain bytes
            // win.
            if (static_cast<vireo_uint64>(end - out_at) < total)
            {
                *io_flags |= FLAG_HUFF;
                io_col->huff_next = 1;
            }
            else
            {
                // Overwrites the coded attempt with the plain bytes and leaves FLAG_HUFF unset.
                memcpy(out_at, source, total);
                end = out_at + total;
                BackOff(&io_col->huff_this, &io_col->huff_next);
            }
            free(gathered);
            return end;
        }

        unsigned char* SaveColumn(ENCOL* io_col, unsigned char* out_at, vireo_uint32 in_rows)
        {
            *out_at++ = static_cast<unsigned char>(io_col->type ^ SLICK_SIGNATURE);
            // The flags byte is reserved now and filled in last, because SaveText decides some of
            // the flags while it writes.
            unsigned char* const flagsAt = out_at++;
            const vireo_uint32 nvals = io_col->width.count;
            // Every row is NULL: the section is just the type byte and the flags, without a
            // bitmap.
            if (0 == nvals)
            {
                *flagsAt = FLAG_NULLS;
                return out_at;
            }
            unsigned char flags = FLAG_NONNULLS;
            // With detection on, width counts distinct texts, so the cells are counted by refs: 10
            // rows of 3 distinct texts have 10 references and no NULL. This must be read before
            // SaveText, whose back-off can make UniqActive false.
            const vireo_uint32 nonNulls = ((ETC == io_col->type) && UniqActive(io_col)) ? io_col->refs.count : nvals;
            if (nonNulls < in_rows)
            {
                flags |= FLAG_NULLS;
                out_at = bitvec_save(&io_col->nulls, out_at, in_rows);
            }
            if (ETC == io_col->type)
            {
                out_at = SaveText(io_col, out_at, &flags);
            }
            else
            {
                out_at = ulenvec_save(&io_col->width, out_at);
                if (DBL == io_col->type)
                {
                    // The runs are already packed without gaps, and the widths just saved give
                    // their lengths.
                    memcpy(out_at, io_col->values.data, io_col->values.leng);
                    out_at += io_col->values.leng;
                }
                else
                {
                    out_at = SaveBits(io_col, out_at);
                }
            }
            *flagsAt = flags;
            return out_at;
        }

        void DumpColumn(const ENCOL* in_col, vireo_uint32 in_index, FILE* out)
        {
            fprintf(out, "    col[%u] { ", in_index);
            fprintf(out, "type=%s(%02X) version=%d nrows=%u prefix=%u redups=%u\n", coltype_name(in_col->type),
                    static_cast<unsigned>(in_col->type), in_col->version, in_col->nrows, in_col->prefix,
                    in_col->redups);
            if (in_col->nulls.size)
            {
                // The bitmap's capacity can exceed the rows in use, so the smaller of the two is
                // dumped.
                const vireo_uint64 bytes = bitvec_bytes(in_col->nrows);
                fprintf(out, "\tnulls size=%u%s", in_col->nulls.size, (in_col->nrows <= 120) ? " :" : "\n");
                hexdumpf(out, in_col->nulls.bits,
                         static_cast<unsigned>((bytes < in_col->nulls.size) ? bytes : in_col->nulls.size), "");
            }
            const struct
            {
                const char* name;
                const ULENVEC* vec;
            } vectors[] = { { "\twidth", &in_col->width }, { "\toffset", &in_col->offset }, { "\trefs", &in_col->refs } };
            for (const auto& vector : vectors)
            {
                if (vector.vec->count)
                {
                    fputs(vector.name, out);
                    ulenvec_dump(vector.vec, out);
                }
            }
            if (in_col->values.leng)
            {
                fprintf(out, "\tvalues leng=%u size=%u :\n", in_col->values.leng, in_col->values.size);
                hexdumpf(out, in_col->values.data, in_col->values.leng, "");
            }
            fputs("    }\n", out);
        }
    }

    enslick_s* enslick_create(vireo_uint32 in_ncols, const COLTYPE* in_types, int in_version)
    {
        if (in_version > SLICK_VERSION)
        {
            SLICK_TRACE(1, "Unexpected slick version: %d", in_version);
            errno = EINVAL;
            return nullptr;
        }
        if ((0 == in_ncols) || !in_types)
        {
            SLICK_TRACE(1, "No columns!");
            errno = EINVAL;
            return nullptr;
        }
        // Can be true only where size_t is narrower than 64 bits.
        if (static_cast<vireo_uint64>(in_ncols) * sizeof(ENCOL) > SIZE_MAX)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        enslick_s* my = MALLOC<enslick_s>(sizeof(enslick_s));
        // Set before the next allocation, so that enslick_destroy works from any point of failure.
        my->ncols = 0;
        my->cols = nullptr;
        try
        {
            my->cols = MALLOC<ENCOL>(static_cast<size_t>(in_ncols) * sizeof(ENCOL));
            for (vireo_uint32 c = 0; c < in_ncols; ++c)
            {
                if (in_types[c] > COLTYPE_LAST)
                {
                    SLICK_TRACE(1, "Error during enslick_create. COLTYPE out of bounds: %d", static_cast<int>(in_types[c]));
                    enslick_destroy(my);
                    // Set after the destroy, whose calls to free might change errno.
                    errno = EINVAL;
                    return nullptr;
                }
                InitColumn(&my->cols[c], in_types[c]);
                // Raised only once the column is complete, so the destroy above never meets one
                // that was not set up.
                my->ncols = c + 1;
            }
        }
        catch (const std::bad_alloc&)
        {
            // A column that failed half-way holds what it got: free it too.
            if (my->cols && (my->ncols < in_ncols))
            {
                ++my->ncols;
            }
            enslick_destroy(my);
            throw;
        }
        return my;
    }

    void enslick_destroy(enslick_s* my)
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

    void enslick_clear(enslick_s* my)
    {
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            ClearColumn(&my->cols[c]);
        }
    }

    // Any other option, a column out of range or one that is not ETC is ignored without an error.
    // The value survives a clear. Set it before enslick_size, as the bound depends on it.
    void enslick_set(enslick_s* my, vireo_uint32 in_col, ENSLICK_OPT in_option, int in_value)
    {
        if ((in_col < my->ncols) && (ENSLICK_OPT_HUFFINESS == in_option) && (ETC == my->cols[in_col].type))
        {
            my->cols[in_col].huffiness = in_value;
        }
    }

    // Adds one row; in_cells must hold a cell for each column, in column order.
    void enslick_put(enslick_s* my, const val_s* in_cells)
    {
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            PutCell(&my->cols[c], in_cells[c].data, in_cells[c].leng);
        }
    }

    // Adds to a single column, so the columns can be out of step for a while. They must be level
    // again by the save, or it returns -1.
    void enslick_putval(enslick_s* my, vireo_uint32 in_col, const void* in_value, vireo_int32 in_length)
    {
        VIREO_ASSERT(in_col < my->ncols);
        PutCell(&my->cols[in_col], in_value, in_length);
    }

    vireo_uint32 enslick_putcol(enslick_s* my, vireo_uint32 in_col, vireo_uint32 in_count, size_t in_bytePos,
                                const void* const* in_values, const vireo_int32* in_lengths)
    {
        VIREO_ASSERT(in_col < my->ncols);
        ENCOL* col = &my->cols[in_col];
        // Room for every cell at once: the texts' bytes, or a slot a cell.
        vireo_uint64 bytes = static_cast<vireo_uint64>(coltype_slot(col->type)) * in_count;
        if (ETC == col->type)
        {
            for (vireo_uint32 j = 0; j < in_count; ++j)
            {
                // A NULL has a negative length and must not reduce the sum.
                bytes += (in_lengths[j] > 0) ? static_cast<vireo_uint32>(in_lengths[j]) : 0;
            }
        }
        FitColumn(col, in_count, bytes);
        for (vireo_uint32 j = 0; j < in_count; ++j)
        {
            if (in_lengths[j] < 0)
            {
                // FitColumn has made room for the bits of all in_count rows, so no fit is needed
                // per cell.
                bitvec_set(&col->nulls, col->nrows);
            }
            else
            {
                // in_bytePos is the same offset into every value. The pointer of a NULL cell is
                // never read.
                PutValue(col, static_cast<const unsigned char*>(in_values[j]) + in_bytePos, in_lengths[j]);
            }
            ++col->nrows;
        }
        return in_count;
    }

    // -1 when the columns differ in length; the 64-bit result holds that as well as any 32-bit
    // count. Column 0 exists, because enslick_create refuses an encoder without columns.
    vireo_int64 enslick_rows(const enslick_s* my)
    {
        const vireo_uint32 rows = my->cols[0].nrows;
        for (vireo_uint32 c = 1; c < my->ncols; ++c)
        {
            if (my->cols[c].nrows != rows)
            {
                return -1;
            }
        }
        return rows;
    }

    // An upper bound for the buffer given to enslick_save, not the exact size. Ask for it after
    // the last put and option change, since both can raise it.
    size_t enslick_size(const enslick_s* my)
    {
        vireo_uint64 size = 3 + CHUNK_BOUND_SLACK;
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            const ENCOL* col = &my->cols[c];
            const vireo_uint64 nvals = col->width.count;
            // Counted even for a column without NULLs, whose bitmap the save leaves out.
            size += bitvec_bytes(col->nrows);
            if (ETC != col->type)
            {
                size += col->values.leng + nvals + 11;
                continue;
            }
            // The width vector may be packed at up to 31 bits a value.
            size += 6ull * col->refs.count + 17 + 11 + (31 * nvals + 7) / 8;
            // The same total as in SaveText, before the prefix is cut: 10 - 4 * 1 = 6 for "apple"
            // and "apply". Without values the prefix is still PREFIX_INIT and nvals - 1 would
            // wrap, hence the test.
            const vireo_uint64 total = col->values.leng - (nvals ? static_cast<vireo_uint64>(col->prefix) * (nvals - 1) : 0);
            if (HuffToTry(col))
            {
                // Rounded up: a huffiness of 120 on 101 bytes gives 122. Below 100 percent the
                // plain total is the larger and is taken, as the save may fall back to it. Signed,
                // so that a negative huffiness gives a small number and not a huge one.
                const vireo_int64 coded = (static_cast<vireo_int64>(col->huffiness) * static_cast<vireo_int64>(total) + 99) / 100;
                size += ((coded > static_cast<vireo_int64>(total)) ? static_cast<vireo_uint64>(coded) : total) + HUFF_BOUND_SLACK;
            }
            else
            {
                size += total;
            }
        }
        if (size > SIZE_MAX)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        return static_cast<size_t>(size);
    }

    // The buffer must hold enslick_size bytes. Returns the bytes written, or -1, with nothing
    // written and the cells kept, when the columns differ in length.
    vireo_int64 enslick_save(enslick_s* my, void* out_chunk)
    {
        const vireo_int64 rows = enslick_rows(my);
        if (rows < 0)
        {
            return -1;
        }
        unsigned char* const start = static_cast<unsigned char*>(out_chunk);
        unsigned char* at = varnum_put(start, static_cast<vireo_uint32>(rows));
        // A chunk without rows is the count alone; the columns are not cleared and their back-off
        // counters do not move.
        if (0 == rows)
        {
            return at - start;
        }
        SLICK_TRACE(2, "nrows=%u", static_cast<unsigned>(rows));
        if (slick_traces(4))
        {
            enslick_dump(my, vireo_trace_stream());
        }
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            unsigned char* const sectionStart = at;
            at = SaveColumn(&my->cols[c], at, static_cast<vireo_uint32>(rows));
            // Needed at once, since SaveColumn may have changed the widths and offsets. It also
            // counts the block for the back-off counters that the save has just set.
            ClearColumn(&my->cols[c]);
            SLICK_TRACE(2, "save col %u %s: %u", c, coltype_name(my->cols[c].type),
                        static_cast<unsigned>(at - sectionStart));
        }
        return at - start;
    }

    vireo_uint64 enslick_uncompressed_size(const enslick_s* my)
    {
        vireo_uint64 size = 0;
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            const ENCOL* col = &my->cols[c];
            if (col->type > COLTYPE_LAST)
            {
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(col->type));
            }
            // A text found to be a repeat is counted once, and NULLs add nothing for any type.
            size += (ETC == col->type) ? col->values.leng
                                       : static_cast<vireo_uint64>(coltype_width(col->type)) * col->width.count;
        }
        return size;
    }

    vireo_uint64 enslick_mem(const enslick_s* my)
    {
        vireo_uint64 mem = ENSLICK_MEM_BASE;
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            const ENCOL* col = &my->cols[c];
            // Built from capacities, not from what is in use, so a clear does not lower it. The
            // hash table is not part of the sum.
            mem += ENSLICK_MEM_COLUMN + col->nulls.size + col->values.size +
                   4ull * (static_cast<vireo_uint64>(col->width.limit) + col->offset.limit + col->refs.limit);
        }
        return mem;
    }

    void enslick_dump(const enslick_s* my, FILE* in_stream)
    {
        // A null stream means stderr.
        FILE* out = in_stream ? in_stream : stderr;
        fputs("enslick {\n", out);
        for (vireo_uint32 c = 0; c < my->ncols; ++c)
        {
            DumpColumn(&my->cols[c], c, out);
        }
        fputs("}\n", out);
    }
}
