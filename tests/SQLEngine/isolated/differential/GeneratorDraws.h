#ifndef VIREO_TESTS_GENERATORDRAWS_H
#define VIREO_TESTS_GENERATORDRAWS_H

// The small draws the seeded generators of the differential check share.

#include <cstdint>
#include <string>
#include <vector>

#include "DialectSql.h"
#include "SeededRandom.h"

namespace Differential
{
    template <typename T, size_t N>
    const T& Pick(SeededRandom& io_random, const T (&in_choices)[N])
    {
        return in_choices[io_random.Below(static_cast<std::uint32_t>(N))];
    }

    // A multiple of 0.25 between the bounds, as a literal's text: exact in
    // binary, so that sums agree to the bit.
    inline std::string Quarters(SeededRandom& io_random, int in_low, int in_high)
    {
        const int quarters = io_random.Between(in_low * 4, in_high * 4);
        const int magnitude = (quarters < 0) ? -quarters : quarters;
        static const char* const fractions[] = { "", ".25", ".5", ".75" };
        return std::string((quarters < 0) ? "-" : "") + std::to_string(magnitude / 4) + fractions[magnitude % 4];
    }

    // A power of ten as SQLite's double literal.
    inline std::string PowerOfTen(int in_exponent)
    {
        return "1" + std::string(static_cast<size_t>(in_exponent), '0') + ".0";
    }

    // ROUND of the value at the places; SQLite rounds at no place for a
    // negative count, so its form scales the value there.
    inline Sql Rounded(const Sql& in_value, int in_places)
    {
        const std::string places = std::to_string(in_places);
        return Sql{ "ROUND(" + in_value.m_engine + ", " + places + ")",
                    (in_places >= 0) ? ("round(" + in_value.m_sqlite + ", " + places + ")")
                                     : ("(round(" + in_value.m_sqlite + " / " + PowerOfTen(-in_places) + ") * " +
                                        PowerOfTen(-in_places) + ")") };
    }

    // TRUNCATE of the value at the places; SQLite's form cuts the scaled
    // value toward zero.
    inline Sql Truncated(const Sql& in_value, int in_places)
    {
        const std::string scaled =
            (in_places >= 0) ? ("CAST(" + in_value.m_sqlite + " * " + PowerOfTen(in_places) + " AS INTEGER) / " +
                                PowerOfTen(in_places))
                             : ("CAST(" + in_value.m_sqlite + " / " + PowerOfTen(-in_places) + " AS INTEGER) * " +
                                PowerOfTen(-in_places));
        return Sql{ "TRUNCATE(" + in_value.m_engine + ", " + std::to_string(in_places) + ")", "(" + scaled + ")" };
    }

    // MOD of the value by a positive divisor: the remainder has the
    // dividend's sign, which SQLite's form keeps for exact values too.
    inline Sql Remainder(const Sql& in_value, int in_divisor)
    {
        const std::string divisor = std::to_string(in_divisor);
        return Sql{ "MOD(" + in_value.m_engine + ", " + divisor + ")",
                    "(" + in_value.m_sqlite + " - " + divisor + " * CAST(" + in_value.m_sqlite + " / " + divisor +
                        " AS INTEGER))" };
    }

    // The outputs as a select list, named c1, c2 ... in their order.
    inline Sql AliasedOutputs(const std::vector<Sql>& in_outputs)
    {
        Sql list;
        for (size_t i = 0; i < in_outputs.size(); ++i)
        {
            list = list + std::string((0 == i) ? "" : ", ") + in_outputs[i] + " AS c" + std::to_string(i + 1);
        }
        return list;
    }

    // One level deeper (in sub-queries, say) while it lives.
    class NestingLevel
    {
    public:
        explicit NestingLevel(int& io_depth) : m_depth(io_depth)
        {
            ++m_depth;
        }

        ~NestingLevel()
        {
            --m_depth;
        }

        NestingLevel(const NestingLevel&) = delete;
        NestingLevel& operator=(const NestingLevel&) = delete;

    private:
        int& m_depth;
    };
}

#endif
