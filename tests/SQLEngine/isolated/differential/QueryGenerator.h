#ifndef VIREO_TESTS_QUERYGENERATOR_H
#define VIREO_TESTS_QUERYGENERATOR_H

// A seeded builder of small SQL trees over the generator's tables, each
// printed twice: in the engine's form and in SQLite's. The two differ only
// where the dialects do: DATE literals (text in SQLite), TOP (LIMIT in
// SQLite) and the NULL placement that SQLite's ORDER BY keys spell out.
//
// Kept out, since the two define them differently (the engine-only tests
// have them): division, 32-bit overflow (operands stay small), AVG, string
// functions but over the multi-byte texts, CAST but of a multi-byte text to
// WVARCHAR, comparisons across type families, non-aggregate scalar
// sub-queries, -0.0, NaN, and trailing blanks (none of the words ends in
// one; the byte-wise collation ignores them). A character literal is never a value of the result (only of
// comparisons and string functions): its type is the engine's fixed-length
// CHAR.

#include <cstdint>
#include <memory>
#include <string>

#include "DialectSql.h"
#include "RowComparison.h"

namespace Differential
{
    struct GeneratedStatement
    {
        std::string m_engineSql;
        std::string m_sqliteSql;
        RowOrder m_order;
    };

    inline GeneratedStatement Generated(const Sql& in_sql, const RowOrder& in_order)
    {
        return GeneratedStatement{ in_sql.m_engine, in_sql.m_sqlite, in_order };
    }

    // The texts a generator's statements read: the ASCII words over every
    // generator table, or the multi-byte words over the small multi-byte
    // tables ma and mb only, whose literals may be longer in bytes than the
    // column they meet, with string functions that count characters over
    // them and over literals of characters outside the Basic Multilingual
    // Plane, and string functions whose value outgrows their text (case
    // mappings, REPEAT and REPLACE by counts of their own or the row's,
    // CONCAT) in select lists, GROUP BY keys and UNION branches, over joins
    // of every kind; the texts also as wide text (UTF-32 or UTF-16) in
    // select lists, comparisons, MIN and MAX and GROUP BY keys, all of them
    // under ORDER BY.
    enum class GeneratorTexts
    {
        ASCII,
        MULTIBYTE
    };

    class QueryGenerator
    {
    public:
        // NULLs are placed in SQLite's ORDER BY as the null collation (the
        // connection's "NullCollation") places them in the engine's.
        explicit QueryGenerator(int in_nullCollation, GeneratorTexts in_texts = GeneratorTexts::ASCII);

        ~QueryGenerator();

        // The statement of the seed: the same seed gives the same statement.
        GeneratedStatement Generate(std::uint64_t in_seed);

    private:
        class Builder;

        const int m_nullCollation;
        const GeneratorTexts m_texts;
    };
}

#endif
