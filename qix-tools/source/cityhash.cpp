// The 32-bit CityHash function, written from the published description of the
// algorithm: three short-input mixes (up to 4, 12 and 24 bytes) and, beyond
// 24 bytes, five 32-bit lanes that take 20 bytes per round, each step ending
// in the Murmur3 finaliser.

#include "cityhash.h"

#include <initializer_list>

namespace Vireo
{
    namespace
    {
        // The Murmur3 multipliers and the per-step additive constant.
        const vireo_uint32 C1 = 0xcc9e2d51u;
        const vireo_uint32 C2 = 0x1b873593u;
        const vireo_uint32 MIX_ADD = 0xe6546b64u;
        // Bytes each round of the long-input loop consumes.
        const size_t ROUND_BYTES = 20;

        // An unaligned little-endian word: the algorithm is defined on
        // little-endian reads whatever the host.
        inline vireo_uint32 Word(const char* in_at)
        {
            const unsigned char* b = reinterpret_cast<const unsigned char*>(in_at);
            return static_cast<vireo_uint32>(b[0]) | (static_cast<vireo_uint32>(b[1]) << 8) |
                   (static_cast<vireo_uint32>(b[2]) << 16) | (static_cast<vireo_uint32>(b[3]) << 24);
        }

        inline vireo_uint32 RotateRight(vireo_uint32 in_value, unsigned in_shift)
        {
            return (0 == in_shift) ? in_value : ((in_value >> in_shift) | (in_value << (32 - in_shift)));
        }

        inline vireo_uint32 ByteSwap(vireo_uint32 in_value)
        {
            return __builtin_bswap32(in_value);
        }

        // The Murmur3 32-bit finaliser.
        inline vireo_uint32 Avalanche(vireo_uint32 in_h)
        {
            in_h ^= in_h >> 16;
            in_h *= 0x85ebca6bu;
            in_h ^= in_h >> 13;
            in_h *= 0xc2b2ae35u;
            in_h ^= in_h >> 16;
            return in_h;
        }

        // One word scrambled the Murmur3 way.
        inline vireo_uint32 Scramble(vireo_uint32 in_word)
        {
            return RotateRight(in_word * C1, 17) * C2;
        }

        // Folds a scrambled word into the state: xor, rotate, multiply-add.
        inline vireo_uint32 Step(vireo_uint32 in_state, vireo_uint32 in_scrambled, unsigned in_rotate)
        {
            return RotateRight(in_state ^ in_scrambled, in_rotate) * 5 + MIX_ADD;
        }

        // Murmur's mixing of one word into a state.
        inline vireo_uint32 Mur(vireo_uint32 in_word, vireo_uint32 in_state)
        {
            return Step(in_state, Scramble(in_word), 19);
        }

        vireo_uint32 UpTo4(const char* in_data, size_t in_length)
        {
            vireo_uint32 b = 0;
            vireo_uint32 c = 9;
            for (size_t i = 0; i < in_length; ++i)
            {
                // The published function adds each byte as a signed char.
                const signed char byte = static_cast<signed char>(in_data[i]);
                b = b * C1 + static_cast<vireo_uint32>(static_cast<vireo_int32>(byte));
                c ^= b;
            }
            return Avalanche(Mur(b, Mur(static_cast<vireo_uint32>(in_length), c)));
        }

        vireo_uint32 From5To12(const char* in_data, size_t in_length)
        {
            const vireo_uint32 length = static_cast<vireo_uint32>(in_length);
            vireo_uint32 a = length + Word(in_data);
            vireo_uint32 b = length * 5 + Word(in_data + in_length - 4);
            vireo_uint32 c = 9 + Word(in_data + ((in_length >> 1) & 4));
            const vireo_uint32 d = length * 5;
            return Avalanche(Mur(c, Mur(b, Mur(a, d))));
        }

        vireo_uint32 From13To24(const char* in_data, size_t in_length)
        {
            const vireo_uint32 a = Word(in_data - 4 + (in_length >> 1));
            const vireo_uint32 b = Word(in_data + 4);
            const vireo_uint32 c = Word(in_data + in_length - 8);
            const vireo_uint32 d = Word(in_data + (in_length >> 1));
            const vireo_uint32 e = Word(in_data);
            const vireo_uint32 f = Word(in_data + in_length - 4);
            vireo_uint32 h = static_cast<vireo_uint32>(in_length);
            for (vireo_uint32 word : { a, b, c, d, e, f })
            {
                h = Mur(word, h);
            }
            return Avalanche(h);
        }

        vireo_uint32 Beyond24(const char* in_data, size_t in_length)
        {
            const char* end = in_data + in_length;
            vireo_uint32 h = static_cast<vireo_uint32>(in_length);
            vireo_uint32 g = C1 * h;
            vireo_uint32 f = g;
            // The last 20 bytes seed the three lanes.
            h = Step(h, Scramble(Word(end - 4)), 19);
            h = Step(h, Scramble(Word(end - 16)), 19);
            g = Step(g, Scramble(Word(end - 8)), 19);
            g = Step(g, Scramble(Word(end - 12)), 19);
            f = RotateRight(f + Scramble(Word(end - 20)), 19) * 5 + MIX_ADD;

            // Whole rounds from the start; the tail was taken in above.
            for (size_t rounds = (in_length - 1) / ROUND_BYTES; rounds > 0; --rounds)
            {
                const vireo_uint32 w0 = Scramble(Word(in_data));
                const vireo_uint32 w1 = Word(in_data + 4);
                const vireo_uint32 w2 = Scramble(Word(in_data + 8));
                const vireo_uint32 w3 = Scramble(Word(in_data + 12));
                const vireo_uint32 w4 = Word(in_data + 16);
                h = Step(h, w0, 18);
                f = RotateRight(f + w1, 19) * C1;
                g = RotateRight(g + w2, 18) * 5 + MIX_ADD;
                h = Step(h, w3 + w1, 19);
                g = ByteSwap(g ^ w4) * 5;
                h = ByteSwap(h + w4 * 5);
                f += w0;
                // The lanes rotate roles: (f, h, g) <- (g, f, h).
                const vireo_uint32 oldF = f;
                f = g;
                g = h;
                h = oldF;
                in_data += ROUND_BYTES;
            }

            g = RotateRight(RotateRight(g, 11) * C1, 17) * C1;
            f = RotateRight(RotateRight(f, 11) * C1, 17) * C1;
            h = RotateRight(h + g, 19) * 5 + MIX_ADD;
            h = RotateRight(h, 17) * C1;
            h = RotateRight(h + f, 19) * 5 + MIX_ADD;
            return RotateRight(h, 17) * C1;
        }
    }

    vireo_uint32 CityHash32(const char* in_data, size_t in_length)
    {
        if (in_length <= 4)
        {
            return UpTo4(in_data, in_length);
        }
        if (in_length <= 12)
        {
            return From5To12(in_data, in_length);
        }
        if (in_length <= 24)
        {
            return From13To24(in_data, in_length);
        }
        return Beyond24(in_data, in_length);
    }
}
