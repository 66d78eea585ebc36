// Canonical Huffman coding of one block of bytes: a min-heap of frequencies
// builds the tree, the code lengths come from the tree's depths, and the
// codes are assigned canonically, bit-reversed so that a code's most
// significant bit enters the least-significant-first stream first.

#include "Slick/huff.h"

#include "Slick/_slick.h"

namespace Vireo
{
    namespace
    {
        // The sizes derive from one another: 256 leaves make at most 255 inner nodes, so a tree
        // has at most 511 nodes numbered 0 to 510. Node numbers therefore need 16 bits, which is
        // why the heap and the child table hold vireo_uint16.
        const unsigned BYTE_VALUES = 256;
        // Leaves are byte values, inner node k is numbered 256 + k.
        const unsigned TREE_NODES = 2 * BYTE_VALUES - 1;
        // The present byte values form a bitmap of 256 bits, hence 32 bytes, and a second mask
        // with one bit for each of those bytes fits 4 bytes. Value 65 is bit 1 of byte 8, and byte
        // 8 is bit 8 of the four-byte mask. Both sizes belong to the stored layout, so WriteHeader
        // and the decoder must agree on them.
        const unsigned MASK_BYTES = 32;
        const unsigned MASK_L1_BYTES = 4;
        // Bits a refill guarantees: the fast path decodes 57 / maxlen
        // symbols per refill without checks.
        const unsigned REFILL_BITS = 57;
        // Up to this code length a refill serves at least 57 / 8 = 7 symbols, and Decode runs its
        // unchecked loop. A block with longer codes goes through the checked loop alone.
        const unsigned FAST_MAX_LEN = 8;
        // The coding estimate's allowance for the header, in bits.
        const vireo_uint32 HEADER_ESTIMATE_BITS = 56;

        // Moves the node up from in_pos past every parent whose frequency is
        // greater than or equal to its own. These tie rules fix the code
        // lengths, and so the chunk's bytes.
        void HeapPush(vireo_uint16* io_heap, const vireo_uint32* in_freq, unsigned in_pos, vireo_uint16 in_node)
        {
            // Works with a hole instead of swaps: parents are copied down and the node is written
            // once at the end. Whatever io_heap[in_pos] held on entry is ignored, so the same
            // function appends behind the heap's end and fills the hole that HeapPack leaves.
            while (in_pos > 0)
            {
                const unsigned parent = (in_pos - 1) / 2;
                if (in_freq[io_heap[parent]] < in_freq[in_node])
                {
                    break;
                }
                io_heap[in_pos] = io_heap[parent];
                in_pos = parent;
            }
            io_heap[in_pos] = in_node;
        }

        // Removes the root of a heap of in_size by moving the hole down to a
        // leaf (to the right child when the left one is not smaller); returns
        // the hole's position.
        unsigned HeapPack(vireo_uint16* io_heap, const vireo_uint32* in_freq, unsigned in_size)
        {
            // The final hole is not filled here, so the heap is whole again only after the caller
            // has pushed a node into it. Only a hole that still has a child is written, hence slot
            // in_size - 1 may be read but keeps its node.
            unsigned hole = 0;
            for (;;)
            {
                const unsigned left = 2 * hole + 1;
                const unsigned right = left + 1;
                if (left >= in_size)
                {
                    return hole;
                }
                const unsigned child =
                    ((right < in_size) && (in_freq[io_heap[left]] >= in_freq[io_heap[right]])) ? right : left;
                io_heap[hole] = io_heap[child];
                hole = child;
            }
        }

        // The code lengths of the present byte values; returns the longest.
        unsigned CodeLengths(vireo_uint32* io_freq, unsigned in_first, unsigned in_last, unsigned char* out_lengths)
        {
            // io_freq needs TREE_NODES entries, since the sums of inner nodes go behind the 256
            // counts; the counts stay untouched and enhuff uses them afterwards. With counts 5, 2
            // and 1 for a, b and c, first c and b join as node 256 with 3, then 256 and a join as
            // node 257 with 8, which gives the lengths 1, 2 and 2.
            vireo_uint16 heap[BYTE_VALUES];
            vireo_uint16 kids[BYTE_VALUES - 1][2];
            unsigned size = 0;
            for (unsigned b = in_first; b <= in_last; ++b)
            {
                if (io_freq[b])
                {
                    HeapPush(heap, io_freq, size++, static_cast<vireo_uint16>(b));
                }
            }
            unsigned nodes = 0;
            // Each round takes two nodes out and puts one in, so n values give n - 1 inner nodes
            // and the last one made is the root. A sum cannot exceed the block's length, so it
            // fits 32 bits.
            for (; size > 1; --size, ++nodes)
            {
                const vireo_uint16 node = static_cast<vireo_uint16>(BYTE_VALUES + nodes);
                const vireo_uint16 first = heap[0];
                // Takes out the smallest node and drops the heap's last node into the hole. The
                // compiler may evaluate the two arguments in either order: HeapPack leaves slot
                // size - 1 as it was, so heap[size - 1] reads the same node both ways.
                HeapPush(heap, io_freq, HeapPack(heap, io_freq, size), heap[size - 1]);
                const vireo_uint16 second = heap[0];
                io_freq[node] = io_freq[first] + io_freq[second];
                kids[nodes][0] = first;
                kids[nodes][1] = second;
                // The second smallest leaves a heap that is by now size - 1 long, and the new
                // parent goes into its hole. That length is what the loop's step then records.
                HeapPush(heap, io_freq, HeapPack(heap, io_freq, size - 1), node);
            }
            // Depths from the root down: a node's children were made before it.
            unsigned depth[TREE_NODES] = { 0 };
            unsigned maxlen = 0;
            for (unsigned k = nodes; k-- > 0;)
            {
                for (vireo_uint16 kid : kids[k])
                {
                    depth[kid] = depth[BYTE_VALUES + k] + 1;
                    if (kid < BYTE_VALUES)
                    {
                        maxlen = (depth[kid] > maxlen) ? depth[kid] : maxlen;
                    }
                }
            }
            for (unsigned b = in_first; b <= in_last; ++b)
            {
                // Lengths above 255 cannot occur with 256 symbols; anything
                // above the maximum is refused by the caller anyway.
                out_lengths[b] = static_cast<unsigned char>(io_freq[b] ? depth[b] : 0);
            }
            return maxlen;
        }

        // Turns the lowest in_length bits around and ignores higher ones, so the result is below 1
        // << in_length whatever in_code holds. Code 110 of length 3, the number 6, becomes 011,
        // the number 3.
        vireo_uint32 Reversed(vireo_uint32 in_code, unsigned in_length)
        {
            vireo_uint32 reversed = 0;
            for (unsigned i = 0; i < in_length; ++i)
            {
                reversed = (reversed << 1) | ((in_code >> i) & 1);
            }
            return reversed;
        }

        // Writes the header: the two-level mask of present byte values and
        // one length per present value. Returns its end.
        unsigned char* WriteHeader(unsigned char* out_at, const unsigned char* in_lengths, unsigned in_first,
                                   unsigned in_last)
        {
            // The layout is the four-byte mask, then the level-2 bytes that are not zero, then the
            // lengths. For the values 65 and 66 level2[8] is 0x06 and level1 is 0x100, so the
            // header takes 4 + 1 + 2 = 7 bytes; with all 256 values present it takes 4 + 32 + 256
            // = 292.
            unsigned char level2[MASK_BYTES] = { 0 };
            for (unsigned b = in_first; b <= in_last; ++b)
            {
                if (in_lengths[b])
                {
                    level2[b >> 3] = static_cast<unsigned char>(level2[b >> 3] | (1u << (b & 7)));
                }
            }
            vireo_uint32 level1 = 0;
            for (unsigned i = 0; i < MASK_BYTES; ++i)
            {
                level1 |= level2[i] ? (1u << i) : 0;
            }
            store_le32(out_at, level1);
            out_at += MASK_L1_BYTES;
            for (unsigned i = 0; i < MASK_BYTES; ++i)
            {
                if (level2[i])
                {
                    *out_at++ = level2[i];
                }
            }
            // The lengths go out in ascending order of byte value with nothing to say whose they
            // are. The decoder pairs them up by walking the mask bits in the same order.
            for (unsigned b = in_first; b <= in_last; ++b)
            {
                if (in_lengths[b])
                {
                    *out_at++ = in_lengths[b];
                }
            }
            return out_at;
        }

        // Packs the codes from the lowest bit up and returns the end of the block. Every byte in
        // the input must have a length of at least 1: that keeps accbits at 63 or less where a
        // code is shifted in, so the shift stays defined.
        unsigned char* EmitCodes(unsigned char* out_at, const unsigned char* in_bytes, vireo_uint32 in_length,
                                 const unsigned char* in_lengths, const vireo_uint32* in_codes)
        {
            vireo_uint64 accumulator = 0;
            unsigned accbits = 0;
            for (vireo_uint32 i = 0; i < in_length; ++i)
            {
                const unsigned len = in_lengths[in_bytes[i]];
                // With codes of at most 17 bits a flush happens at 48 collected bits or more, so
                // at least six bytes are final. The store writes eight all the same, yet stays
                // within the finished block, because the bits collected plus the new code reach
                // beyond bit 64 anyway.
                if (accbits + len > 64)
                {
                    // A whole word goes out; the partial byte's bits stay.
                    store_le64(out_at, accumulator);
                    // When all 64 bits are in use, whole is 8 and a shift by 64 would be
                    // undefined, so the accumulator is set to 0 instead. Otherwise up to seven
                    // bits of an unfinished byte move down to bit 0.
                    const unsigned whole = accbits / 8;
                    out_at += whole;
                    accumulator = (whole < 8) ? (accumulator >> (8 * whole)) : 0;
                    accbits -= 8 * whole;
                }
                accumulator |= static_cast<vireo_uint64>(in_codes[in_bytes[i]]) << accbits;
                accbits += len;
            }
            // The last byte is filled up with zero bits: 11 bits left over take two bytes, of
            // which the upper five bits are padding. The decoder stops by its output length, so
            // the padding is never taken for a code.
            const unsigned tail = (accbits + 7) / 8;
            memcpy(out_at, &accumulator, tail);
            return out_at + tail;
        }

        // Reads a block back: builds the lookup table from the header, then
        // looks up one code per output byte.
        class HuffmanDecoder
        {
        public:
            // The bit reservoir is emptied here and not in Decode, so each block needs a decoder
            // of its own, as dehuff makes one.
            HuffmanDecoder()
                : m_inp(nullptr), m_inpEnd(nullptr), m_out(nullptr), m_outEnd(nullptr), m_maxLen(0), m_mask(0),
                  m_table(nullptr), m_bits(0), m_nbits(0)
            {
            }

            const unsigned char* Decode(const unsigned char* in_inp, const unsigned char* in_inpEnd,
                                        unsigned char* in_out, unsigned char* in_outEnd);

        private:
            // The single-byte result means that the output is already filled and no table exists,
            // so Decode must skip both of its loops.
            enum Built
            {
                BUILD_FAILED = 0,
                BUILD_TABLE = 1,
                BUILD_SINGLE_BYTE = 2
            };

            Built BuildDecoderTable(Buf& io_table);
            bool ReadMasks(unsigned char* out_level2);
            void RefillWord();
            void Refill();

            // Consumes one table entry: the high byte is the decoded value, the low byte its code
            // length. It checks neither output space nor the bits at hand; both must be known to
            // suffice, or m_nbits would wrap below zero.
            void Put(vireo_uint16 in_entry)
            {
                const unsigned len = in_entry & 0xFF;
                *m_out++ = static_cast<unsigned char>(in_entry >> 8);
                m_bits >>= len;
                m_nbits -= len;
            }

            const unsigned char* m_inp;
            const unsigned char* m_inpEnd;
            unsigned char* m_out;
            unsigned char* m_outEnd;
            unsigned m_maxLen;
            // The table has one entry for every pattern of m_maxLen bits, and m_mask cuts that
            // index out of m_bits. The table itself lies in a buffer that Decode declares, so
            // m_table is of use only while Decode runs.
            vireo_uint64 m_mask;
            const vireo_uint16* m_table;
            // The next unread bit is bit 0, and m_nbits counts the bits that belong to bytes m_inp
            // has already passed. Bits above that count may be set too, but they are copies of the
            // input bits at m_inp.
            vireo_uint64 m_bits;
            unsigned m_nbits;
        };

        // Expands the two-level mask into all 32 bytes. The caller has checked that four bytes are
        // there; a level-2 byte of 0 is refused since the writer leaves such bytes out.
        bool HuffmanDecoder::ReadMasks(unsigned char* out_level2)
        {
            const vireo_uint32 level1 = load_le32(m_inp);
            m_inp += MASK_L1_BYTES;
            for (unsigned i = 0; i < MASK_BYTES; ++i)
            {
                out_level2[i] = 0;
                if (0 == (level1 & (1u << i)))
                {
                    continue;
                }
                if (m_inp >= m_inpEnd)
                {
                    SLICK_TRACE(1, "Couldn't read lengthMaskL2");
                    return false;
                }
                out_level2[i] = *m_inp++;
                if (0 == out_level2[i])
                {
                    SLICK_TRACE(1, "mask of 0?");
                    return false;
                }
            }
            // At least one code length has to follow the masks, so input that ends here is already
            // too short.
            if (m_inp >= m_inpEnd)
            {
                SLICK_TRACE(1, "Not enough input");
                return false;
            }
            if (slick_traces(3))
            {
                vireo_tdump(3, __FUNCTION__, __FILE__, __LINE__, out_level2, MASK_BYTES, "lengthMaskL2[32]");
            }
            return true;
        }

        // Reads the header, leaves m_inp at the first code byte and expands the codes into a table
        // indexed by the next maxlen bits. Every read is preceded by a check against m_inpEnd, and
        // failures come back as BUILD_FAILED.
        HuffmanDecoder::Built HuffmanDecoder::BuildDecoderTable(Buf& io_table)
        {
            const size_t available = static_cast<size_t>(m_inpEnd - m_inp);
            if (available < MASK_L1_BYTES)
            {
                SLICK_TRACE(1, "Couldn't read lengthMaskL1 (only %zu bytes available)", available);
                return BUILD_FAILED;
            }
            // An empty mask is the form enhuff writes for a block of one repeated value: four zero
            // bytes and the value, five bytes whatever the output length. It is also the one form
            // accepted for an output of zero bytes.
            if (0 == load_le32(m_inp))
            {
                m_inp += MASK_L1_BYTES;
                if (m_inp >= m_inpEnd)
                {
                    SLICK_TRACE(1, "Couldn't read single repeated byte");
                    return BUILD_FAILED;
                }
                memset(m_out, *m_inp++, static_cast<size_t>(m_outEnd - m_out));
                m_out = m_outEnd;
                return BUILD_SINGLE_BYTE;
            }
            if (m_out == m_outEnd)
            {
                SLICK_TRACE(1, "outlen was 0 w/ non-zero lengthMaskL1?");
                return BUILD_FAILED;
            }
            unsigned char level2[MASK_BYTES];
            if (!ReadMasks(level2))
            {
                return BUILD_FAILED;
            }
            unsigned char lengths[BYTE_VALUES] = { 0 };
            unsigned first = BYTE_VALUES;
            unsigned last = 0;
            unsigned maxlen = 0;
            for (unsigned b = 0; b < BYTE_VALUES; ++b)
            {
                if (0 == (level2[b >> 3] & (1u << (b & 7))))
                {
                    continue;
                }
                if (m_inp >= m_inpEnd)
                {
                    SLICK_TRACE(1, "Couldn't read codelen");
                    return BUILD_FAILED;
                }
                lengths[b] = *m_inp++;
                if (0 == lengths[b])
                {
                    SLICK_TRACE(1, "codelen of 0?");
                    return BUILD_FAILED;
                }
                first = (b < first) ? b : first;
                last = b;
                maxlen = (lengths[b] > maxlen) ? lengths[b] : maxlen;
            }
            if (first > last)
            {
                SLICK_TRACE(1, "No symbols present");
                return BUILD_FAILED;
            }
            // The limit has to be enforced before the table is sized: 17 bits already mean 131072
            // entries of two bytes, and lengths come from the input as full bytes up to 255, far
            // beyond what a 32-bit shift allows.
            if (maxlen > HUFF_MAX_CODE_LEN)
            {
                SLICK_TRACE(1, "maxlen == %u > MaxCodeLen == %u!", maxlen, HUFF_MAX_CODE_LEN);
                return BUILD_FAILED;
            }
            vireo_uint32 codes[BYTE_VALUES] = { 0 };
            canonic(lengths, codes, first, last);
            const vireo_uint32 entries = 1u << maxlen;
            _buf_fit(&io_table, entries * static_cast<vireo_uint32>(sizeof(vireo_uint16)));
            vireo_uint16* table = reinterpret_cast<vireo_uint16*>(io_table.data);
            // A damaged header may leave entries unassigned: they decode as
            // byte 0 of length 0, harmless garbage rather than stale memory.
            memset(table, 0, entries * sizeof(vireo_uint16));
            for (unsigned b = first; b <= last; ++b)
            {
                if (lengths[b])
                {
                    // A code shorter than maxlen owns every index whose low bits equal it, hence
                    // the stride of 1 << length. With lengths 1, 2 and 2 for a, b and c the codes
                    // are 0, 1 and 3: a fills entries 0 and 2, b entry 1 and c entry 3.
                    const vireo_uint16 entry = static_cast<vireo_uint16>((b << 8) | lengths[b]);
                    for (vireo_uint32 at = codes[b]; at < entries; at += (1u << lengths[b]))
                    {
                        table[at] = entry;
                    }
                }
            }
            m_maxLen = maxlen;
            m_mask = entries - 1;
            m_table = table;
            return BUILD_TABLE;
        }

        // Whole bytes from an 8-byte read, as many as fit.
        void HuffmanDecoder::RefillWord()
        {
            const unsigned bytes = (64 - m_nbits) / 8;
            // With 57 or more bits in hand nothing fits, and the shift count could be 64, so the
            // load is skipped. Otherwise at least 57 bits are counted afterwards. Bits of the load
            // beyond the counted bytes do no harm: the next refill combines the same bits into the
            // same places.
            if (bytes)
            {
                m_bits |= load_le64(m_inp) << m_nbits;
                m_inp += bytes;
                m_nbits += 8 * bytes;
            }
        }

        void HuffmanDecoder::Refill()
        {
            if (m_inpEnd - m_inp >= 8)
            {
                RefillWord();
                return;
            }
            // Fewer than eight bytes are left, so an eight-byte load would pass the end of the
            // input. Single bytes are added while a whole one still fits above the bits in hand.
            while ((m_nbits <= 56) && (m_inp < m_inpEnd))
            {
                m_bits |= static_cast<vireo_uint64>(*m_inp++) << m_nbits;
                m_nbits += 8;
            }
        }

        // Returns the position just behind the block, so a caller can go on reading there. Refills
        // read ahead, and whole unread bytes are handed back: if 8 bytes were loaded and the codes
        // took 11 bits, 53 bits remain, 53 / 8 = 6 bytes go back and the block was 2 bytes long.
        const unsigned char* HuffmanDecoder::Decode(const unsigned char* in_inp, const unsigned char* in_inpEnd,
                                                    unsigned char* in_out, unsigned char* in_outEnd)
        {
            m_inp = in_inp;
            m_inpEnd = in_inpEnd;
            m_out = in_out;
            m_outEnd = in_outEnd;
            VIREO_STACK_BUF(table);
            const Built built = BuildDecoderTable(table);
            if (BUILD_FAILED == built)
            {
                return nullptr;
            }
            if (BUILD_TABLE == built)
            {
                if (m_maxLen <= FAST_MAX_LEN)
                {
                    // For a longest code of 5 bits this is 57 / 5 = 11 symbols, which use at most
                    // 55 bits. The loop conditions cover the rest: room for that many output bytes
                    // and eight input bytes for the load.
                    const size_t perRefill = REFILL_BITS / m_maxLen;
                    while ((static_cast<size_t>(m_outEnd - m_out) >= perRefill) && (m_inpEnd - m_inp >= 8))
                    {
                        RefillWord();
                        for (size_t i = 0; i < perRefill; ++i)
                        {
                            Put(m_table[m_bits & m_mask]);
                        }
                    }
                }
                while (m_out < m_outEnd)
                {
                    vireo_uint16 entry = m_table[m_bits & m_mask];
                    // The lookup may run with too few bits in hand. An entry whose length is
                    // covered by m_nbits was picked by real bits alone and is right; a longer one
                    // may rest on bits not yet counted, so it is looked up again after the refill.
                    if ((entry & 0xFFu) > m_nbits)
                    {
                        Refill();
                        entry = m_table[m_bits & m_mask];
                        if ((entry & 0xFFu) > m_nbits)
                        {
                            SLICK_TRACE(1, "Needed %u bits, had %u", entry & 0xFFu, m_nbits);
                            SLICK_TRACE(1, "Ran out of input before extracting all expected output (%zu bytes remaining)",
                                        static_cast<size_t>(m_outEnd - m_out));
                            return nullptr;
                        }
                    }
                    Put(entry);
                }
                // The block ends at the byte holding the last code bit.
                m_inp -= m_nbits / 8;
            }
            VIREO_ASSERT(m_inp <= m_inpEnd);
            if (slick_traces(4))
            {
                vireo_tdump(4, __FUNCTION__, __FILE__, __LINE__, in_out, static_cast<unsigned>(in_outEnd - in_out),
                            "out_");
            }
            return m_inp;
        }
    }

    // Codes count up within a length in ascending byte order and are doubled on the way to the
    // next length, so lengths alone let both sides derive the same codes. Lengths 1, 2 and 2 give
    // 0, 10 and 11, stored reversed as 0, 1 and 3. Entries of absent values are left alone. The
    // callers here refuse lengths above HUFF_MAX_CODE_LEN first.
    void canonic(const unsigned char* in_lengths, vireo_uint32* out_codes, unsigned in_first, unsigned in_last)
    {
        unsigned maxlen = 0;
        for (unsigned b = in_first; b <= in_last; ++b)
        {
            maxlen = (in_lengths[b] > maxlen) ? in_lengths[b] : maxlen;
        }
        const bool traced = slick_traces(3);
        FILE* trace = traced ? vireo_trace_stream() : nullptr;
        if (traced)
        {
            fprintf(trace, "<codelens[%02X..%02X]:\n", in_first, in_last);
        }
        vireo_uint32 code = 0;
        for (unsigned len = 1; len <= maxlen; ++len, code <<= 1)
        {
            for (unsigned b = in_first; b <= in_last; ++b)
            {
                if (in_lengths[b] != len)
                {
                    continue;
                }
                out_codes[b] = Reversed(code, len);
                ++code;
                if (traced)
                {
                    fprintf(trace, "   %02X '%c' %4u %04X\n", b, ((b >= 0x20) && (b < 0x7F)) ? static_cast<int>(b) : '.',
                            len, out_codes[b]);
                }
            }
        }
    }

    // Counts the bytes, derives the code lengths, estimates whether coding pays and only then
    // writes. Returning out_block + inplen is the sign for an uncoded block, not a promise that
    // out_block holds the input.
    unsigned char* enhuff(unsigned char* out_block, const unsigned char* in_bytes, vireo_uint32 inplen,
                          int in_huffiness)
    {
        VIREO_ASSERT(inplen > 0);
        if (in_huffiness <= 0)
        {
            SLICK_TRACE(3, "huffiness=%d", in_huffiness);
            return out_block + inplen;
        }
        vireo_uint32 freq[TREE_NODES] = { 0 };
        for (vireo_uint32 i = 0; i < inplen; ++i)
        {
            ++freq[in_bytes[i]];
        }
        unsigned first = 0;
        // Both searches rely on inplen being above 0: without a single counted byte they would run
        // out of the array.
        while (0 == freq[first])
        {
            ++first;
        }
        unsigned last = BYTE_VALUES - 1;
        while (0 == freq[last])
        {
            --last;
        }
        // A tree of one leaf would give a code of length 0, so this case has a form of its own. It
        // always takes five bytes, so out_block needs that much room even for a shorter input, and
        // the caller's comparison decides whether to keep it.
        if (first == last)
        {
            store_le32(out_block, 0);
            out_block[MASK_L1_BYTES] = static_cast<unsigned char>(first);
            return out_block + MASK_L1_BYTES + 1;
        }
        unsigned char lengths[BYTE_VALUES] = { 0 };
        const unsigned maxlen = CodeLengths(freq, first, last, lengths);
        vireo_uint64 nbits = 0;
        for (unsigned b = first; b <= last; ++b)
        {
            // The exact size of the codes in bits. The sum over counts 5, 2 and 1 with lengths 1,
            // 2 and 2 is 11 bits.
            nbits += static_cast<vireo_uint64>(freq[b]) * lengths[b];
        }
        const vireo_uint32 huffiness = static_cast<vireo_uint32>(in_huffiness);
        // The estimate is made in 32 bits, as the format's writers always did.
        const vireo_uint32 estimate = inplen * 8 * huffiness / 100;
        SLICK_TRACE(2, "maxlen %u/%u nbits=%u vs inplen(%u)*8*huffiness(%u)/100 = %u", maxlen, HUFF_MAX_CODE_LEN,
                    static_cast<unsigned>(nbits), inplen, huffiness, estimate);
        // A cheap first test before anything is written. For 1000 bytes and a huffiness of 80 the
        // estimate is 6400 bits, so codes of up to 6344 bits pass. The 56 bits equal a header of
        // seven bytes, the size for two values that share a level-2 byte.
        if ((maxlen > HUFF_MAX_CODE_LEN) || (estimate < static_cast<vireo_uint32>(nbits) + HEADER_ESTIMATE_BITS))
        {
            return out_block + inplen;
        }
        vireo_uint32 codes[BYTE_VALUES] = { 0 };
        canonic(lengths, codes, first, last);
        // The header goes out before the final decision because its true size is known only then.
        // As a result out_block may have been written to even when the block is reported as
        // uncoded.
        unsigned char* const codesAt = WriteHeader(out_block, lengths, first, last);
        const vireo_uint64 header = static_cast<vireo_uint64>(codesAt - out_block);
        const vireo_uint64 allowed = static_cast<vireo_uint64>(inplen) * huffiness / 100;
        SLICK_TRACE(2, "nohuff if (%u + %u/8 == %u) >= (%u == %u * %d%%)", static_cast<unsigned>(header),
                    static_cast<unsigned>(nbits), static_cast<unsigned>(header + nbits / 8),
                    static_cast<unsigned>(allowed), inplen, in_huffiness);
        // Repeats the test with the real header. In the example of 1000 bytes, codes of 6200 bits
        // pass the estimate, but with a header of 40 bytes they come to 40 + 775 = 815, which is
        // not below 800, so the block stays raw.
        if (header + nbits / 8 >= allowed)
        {
            return out_block + inplen;
        }
        if (slick_traces(4))
        {
            vireo_tdump(4, __FUNCTION__, __FILE__, __LINE__, in_bytes, inplen, "inp_");
        }
        unsigned char* const end = EmitCodes(codesAt, in_bytes, inplen, lengths, codes);
        SLICK_TRACE(2, "> in:%u out:%zu %u%%", inplen, static_cast<size_t>(end - out_block),
                    static_cast<unsigned>(static_cast<vireo_uint64>(end - out_block) * 100 / inplen));
        if (slick_traces(4))
        {
            vireo_tdump(4, __FUNCTION__, __FILE__, __LINE__, out_block, static_cast<unsigned>(end - out_block), "out_");
        }
        return end;
    }

    // The output length is not stored in the block, so the caller must pass the length that was
    // coded. After a null return out_bytes may be partly written.
    const unsigned char* dehuff(unsigned char* out_bytes, const unsigned char* in_block, size_t in_blockLength,
                                size_t in_outLength)
    {
        HuffmanDecoder decoder;
        return decoder.Decode(in_block, in_block + in_blockLength, out_bytes, out_bytes + in_outLength);
    }
}
