#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/RURBinaryHasher.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RowHasher.h"
#include "SQLEngine/RURExt/RURExtHasherFactory.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestHasherFactories.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // A row of typed cells seen through IRowView, counting the key reads; the
    // info value and its stale flag are plain fields.
    class RhSpyRow : public IRowView
    {
    public:
        explicit RhSpyRow(const std::vector<TestColumnSpec>& in_specs) :
            m_columns(MakeTestColumns("c", "s", "t", in_specs)), m_cells(in_specs.size()), m_isNull(in_specs.size())
        {
        }

        template <typename T>
        void Set(vireo_uint16 in_column, const T& in_value)
        {
            m_cells[in_column].assign(reinterpret_cast<const char*>(&in_value), sizeof(T));
            m_isNull[in_column] = false;
        }

        void SetNull(vireo_uint16 in_column)
        {
            m_isNull[in_column] = true;
        }

        const void* GetColumn(vireo_uint32& out_length, vireo_uint16 in_column) override
        {
            ++m_reads;
            out_length = m_isNull[in_column] ? 0 : static_cast<vireo_uint32>(m_cells[in_column].size());
            return m_isNull[in_column] ? nullptr : m_cells[in_column].data();
        }

        Vireo::RUR::IColumn* GetColumn(vireo_uint16 in_column) override
        {
            return m_columns->GetColumn(in_column);
        }

        vireo_uint64 ReadInfoColumn() override
        {
            return m_info;
        }

        void UpdateInfoColumn(const void*, vireo_int32) override
        {
            ADD_FAILURE() << "the hasher never rewrites the stored cell";
        }

        void UpdateInfoColumn(vireo_uint64 in_value) override
        {
            m_info = in_value;
        }

        void SetIsInfoStale(bool in_isStale) override
        {
            m_isStale = in_isStale;
        }

        bool GetIsInfoStale() const override
        {
            return m_isStale;
        }

        std::unique_ptr<Vireo::RUR::RURResultSetColumns> m_columns;
        std::vector<std::string> m_cells;
        std::vector<bool> m_isNull;
        vireo_uint64 m_info = 0;
        bool m_isStale = true;
        int m_reads = 0;
    };

    std::vector<TestColumnSpec> RhIntegers(size_t in_count)
    {
        std::vector<TestColumnSpec> specs;
        for (size_t i = 0; i < in_count; ++i)
        {
            specs.push_back(TypedColumn("k" + std::to_string(i), SQL_INTEGER));
        }
        return specs;
    }

    class RowHasherTest : public ::testing::Test
    {
    protected:
        RowHasherTest()
        {
            m_engine.GetContext();
        }

        // The hash a fresh hasher of the column type gives the bytes with
        // the seed: the per-column hash the row hasher must reproduce.
        static vireo_uint64 ColumnHash(Vireo::RUR::IColumn& in_column, vireo_uint32 in_seed, const void* in_bytes,
                                       vireo_uint32 in_length)
        {
            RURExtHasherFactory factory;
            return factory.CreateHasher(in_column, in_seed)->Hash(in_bytes, in_length);
        }

        TestSqlDataEngine m_engine;
        std::mt19937 m_generator{ 20261220u };
    };
}

// The window starts at the offset and is log2(modulus) bits wide (at least
// one); with need-hash false the stored hash is used and no key column is
// read, and the hash becomes the fresh info value.
TEST_F(RowHasherTest, BucketIsTheWindowOfTheStoredHash)
{
    const struct
    {
        vireo_uint32 m_modulus;
        vireo_uint8 m_offset;
        vireo_uint64 m_hash;
        vireo_uint32 m_bucket;
        vireo_uint8 m_bits;
    } cases[] = {
        { 16, 4, 0x1234u, 3, 4 },
        { 16, 0, 0x1234u, 4, 4 },
        { 16, 60, 0xA000000000000000ull, 10, 4 },
        { 8, 0, 0xFFu, 7, 3 },
        { 2, 63, 0x8000000000000000ull, 1, 1 },
        { 1, 0, 0xFFFFFFFFFFFFFFFFull, 0, 1 },
        { 1024, 10, 0x3FFC00u, 1023, 10 },
        { 1u << 31, 33, 0xFFFFFFFFFFFFFFFFull, 0x7FFFFFFFu, 31 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_modulus) + "@" + std::to_string(c.m_offset));
        RhSpyRow row(RhIntegers(1));
        row.m_info = c.m_hash;
        const std::vector<vireo_uint16> keys = { 0 };
        HashRowView view(&row, keys);
        RowHasher hasher(m_engine.GetTestHasherFactory(), c.m_modulus, c.m_offset, m_generator, false);
        EXPECT_EQ(c.m_modulus - 1, hasher.GetModulus());
        EXPECT_EQ(c.m_bits, hasher.GetBitsToUse());
        vireo_uint64 out = 0;
        EXPECT_EQ(c.m_bucket, hasher.Hash(view, &out));
        EXPECT_EQ(c.m_hash, out);
        EXPECT_EQ(c.m_hash, row.m_info);
        EXPECT_FALSE(row.m_isStale);
        EXPECT_EQ(0, row.m_reads);
    }
}

TEST_F(RowHasherTest, ModulusMustBeAPowerOfTwoAndTheWindowInsideTheHash)
{
    for (vireo_uint32 modulus : { 3u, 6u, 1000u })
    {
        ExpectAssertion([&] { RowHasher(m_engine.GetTestHasherFactory(), modulus, 0, m_generator, false); },
                        "!(in_modulus & (in_modulus - 1))");
    }
    // A window past bit 63 fails at the first hash, before the row changes.
    RhSpyRow row(RhIntegers(1));
    row.m_info = 5;
    const std::vector<vireo_uint16> keys = { 0 };
    HashRowView view(&row, keys);
    RowHasher hasher(m_engine.GetTestHasherFactory(), 16, 62, m_generator, false);
    ExpectAssertion([&] { hasher.Hash(view, nullptr); }, "m_offset + m_bitsToUse <= 64");
    EXPECT_TRUE(row.m_isStale);
    hasher.SetOffset(60);
    EXPECT_EQ(0u, hasher.Hash(view, nullptr));
}

// Seeds are the generator's next outputs in key order; one key column hashes
// to its column's hash, more are combined by a seed-0 binary hash over the
// column hashes laid end to end. ClearHashers draws fresh seeds.
TEST_F(RowHasherTest, SeedsFollowTheGeneratorAndKeysCombineInOrder)
{
    TestSeedSpyHasherFactory spy;
    std::mt19937 copy = m_generator;
    // The view's key 0 is the row's column 2, key 1 its column 0.
    RhSpyRow row(RhIntegers(3));
    row.Set<vireo_int32>(0, 7);
    row.Set<vireo_int32>(1, -1);
    row.Set<vireo_int32>(2, 123456);
    const std::vector<vireo_uint16> twoKeys = { 2, 0 };
    HashRowView view(&row, twoKeys);
    RowHasher hasher(spy, 4, 0, m_generator, true);
    vireo_uint64 hash = 0;
    const vireo_uint32 bucket = hasher.Hash(view, &hash);

    const vireo_uint32 seed0 = static_cast<vireo_uint32>(copy());
    const vireo_uint32 seed1 = static_cast<vireo_uint32>(copy());
    EXPECT_EQ((std::vector<vireo_uint32>{ seed0, seed1 }), spy.m_seeds);
    EXPECT_EQ(2, row.m_reads);
    const vireo_int32 k0 = 123456;
    const vireo_int32 k1 = 7;
    const vireo_uint64 parts[2] = { ColumnHash(*row.GetColumn(2), seed0, &k0, 4),
                                    ColumnHash(*row.GetColumn(0), seed1, &k1, 4) };
    Vireo::RUR::RURBinaryHasher combiner;
    EXPECT_EQ(combiner.Hash(parts, 16), hash);
    EXPECT_EQ(static_cast<vireo_uint32>(hash & 3), bucket);
    EXPECT_EQ(hash, row.m_info);

    // The same hashers serve the next row: no new seeds.
    row.Set<vireo_int32>(2, 1);
    hasher.Hash(view, nullptr);
    EXPECT_EQ(2u, spy.m_seeds.size());

    hasher.ClearHashers();
    row.Set<vireo_int32>(2, 123456);
    vireo_uint64 rehashed = 0;
    hasher.Hash(view, &rehashed);
    ASSERT_EQ(4u, spy.m_seeds.size());
    EXPECT_EQ(static_cast<vireo_uint32>(copy()), spy.m_seeds[2]);
    EXPECT_EQ(static_cast<vireo_uint32>(copy()), spy.m_seeds[3]);
    EXPECT_NE(hash, rehashed);

    // One key column: its own hash, no combining pass.
    TestSeedSpyHasherFactory single;
    const std::vector<vireo_uint16> oneKey = { 1 };
    HashRowView oneView(&row, oneKey);
    RowHasher oneHasher(single, 2, 0, m_generator, true);
    vireo_uint64 oneHash = 0;
    oneHasher.Hash(oneView, &oneHash);
    ASSERT_EQ(1u, single.m_seeds.size());
    const vireo_int32 k = -1;
    EXPECT_EQ(ColumnHash(*row.GetColumn(1), single.m_seeds[0], &k, 4), oneHash);

    // A view with another number of keys than the hashers were made for.
    const std::vector<vireo_uint16> threeKeys = { 0, 1, 2 };
    HashRowView threeView(&row, threeKeys);
    ExpectAssertion([&] { hasher.Hash(threeView, nullptr); },
                    "(1 == m_hashers.size()) || (hashColumns.size() == (m_hashers.size() - 1))");
    ExpectAssertion([&] { oneHasher.Hash(threeView, nullptr); }, "(1 != m_hashers.size()) || (1 == hashColumns.size())");
    const std::vector<vireo_uint16> noKeys;
    HashRowView emptyView(&row, noKeys);
    RowHasher fresh(single, 2, 0, m_generator, true);
    ExpectAssertion([&] { fresh.Hash(emptyView, nullptr); }, "!hashColumns.empty()");
}

// A key type the factory has no hasher for is refused as an invalid SQL type
// naming it, and no hasher is kept: the next hash asks again.
TEST_F(RowHasherTest, AKeyWithoutHasherIsAnInvalidSqlType)
{
    TestSeedSpyHasherFactory spy;
    spy.m_refusedSqlType = SQL_INTEGER;
    RhSpyRow row(RhIntegers(1));
    row.Set<vireo_int32>(0, 1);
    const std::vector<vireo_uint16> keys = { 0 };
    HashRowView view(&row, keys);
    RowHasher hasher(spy, 16, 0, m_generator, true);
    const std::string name =
        Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataTypeUtilities>::GetInstance()
            ->GetStringForSqlType(SQL_INTEGER)
            .GetAsUTF8();
    ASSERT_FALSE(name.empty());
    for (size_t attempt = 1; attempt <= 2; ++attempt)
    {
        ExpectSqlError([&] { hasher.Hash(view, nullptr); }, "HY004", "InvalidSqlDataType",
                       { name, "Executor/ETree/Relational/JoinAlgorithms/RowHasher", "*" });
        EXPECT_EQ(attempt, spy.m_seeds.size());
    }
    EXPECT_TRUE(row.m_isStale);
}

// A zero interval hashes alike with either sign through the default
// factory, while the interval class itself hashes the sign; other values keep
// their sign.
TEST_F(RowHasherTest, ZeroIntervalsHashAlikeWithEitherSign)
{
    RhSpyRow row({ TypedColumn("d", SQL_INTERVAL_DAY) });
    const std::vector<vireo_uint16> keys = { 0 };
    HashRowView view(&row, keys);
    RURExtHasherFactory factory;
    RowHasher hasher(factory, 16, 0, m_generator, true);
    // Negation makes a negative zero; the field constructor does not.
    auto interval = [](vireo_uint32 in_days, bool in_isNegative) {
        Vireo::Support::ZUZSingleFieldInterval value(in_days, false);
        return in_isNegative ? -value : value;
    };
    auto hashOf = [&](vireo_uint32 in_days, bool in_isNegative) {
        row.Set(0, interval(in_days, in_isNegative));
        vireo_uint64 hash = 0;
        hasher.Hash(view, &hash);
        return hash;
    };
    const Vireo::Support::ZUZSingleFieldInterval negativeZero = interval(0, true);
    const Vireo::Support::ZUZSingleFieldInterval positiveZero = interval(0, false);
    ASSERT_NE(negativeZero.Hash(&negativeZero, 5), positiveZero.Hash(&positiveZero, 5))
        << "the class hashes the sign, so the hasher must clear it";
    EXPECT_EQ(hashOf(0, false), hashOf(0, true));
    EXPECT_NE(hashOf(3, false), hashOf(3, true));
    EXPECT_EQ(hashOf(3, true), hashOf(3, true));
}

// -0.0 and 0.0, and every NaN, land together, other values apart: through
// the default factory, whose floating hasher makes the value canonical
// itself, and where a data engine hashes floating keys by their bytes, whose
// other values keep those bytes.
template <typename T>
void RhExpectFloatingKeysAlike(vireo_int16 in_sqlType, std::mt19937& io_generator)
{
    SCOPED_TRACE(in_sqlType);
    RURExtHasherFactory byDefault;
    TestIdentityHasherFactory identity;
    identity.m_isIdentity = true;
    for (RURExtHasherFactory* factory : { &byDefault, static_cast<RURExtHasherFactory*>(&identity) })
    {
        SCOPED_TRACE((factory == &identity) ? "by the bytes" : "the default factory");
        const std::vector<vireo_uint16> keys = { 0 };
        RhSpyRow row({ TypedColumn("f", in_sqlType) });
        HashRowView view(&row, keys);
        RowHasher hasher(*factory, 16, 0, io_generator, true);
        auto hashOf = [&](T in_value) {
            row.Set(0, in_value);
            vireo_uint64 hash = 0;
            hasher.Hash(view, &hash);
            return hash;
        };
        EXPECT_EQ(hashOf(T(0)), hashOf(-T(0)));
        EXPECT_EQ(hashOf(std::numeric_limits<T>::quiet_NaN()), hashOf(-std::numeric_limits<T>::signaling_NaN()));
        EXPECT_EQ(hashOf(std::numeric_limits<T>::quiet_NaN()), hashOf(-std::numeric_limits<T>::quiet_NaN()));
        EXPECT_NE(hashOf(T(1.5)), hashOf(T(-1.5)));
        EXPECT_NE(hashOf(T(0)), hashOf(std::numeric_limits<T>::quiet_NaN()));
        if (factory == &identity)
        {
            const T one = 1;
            vireo_uint64 bits = 0;
            std::memcpy(&bits, &one, sizeof(one));
            EXPECT_EQ(bits, hashOf(one));
        }
    }
}

TEST_F(RowHasherTest, FloatingKeysEqualByValueHashAlike)
{
    RhExpectFloatingKeysAlike<double>(SQL_DOUBLE, m_generator);
    RhExpectFloatingKeysAlike<double>(SQL_FLOAT, m_generator);
    RhExpectFloatingKeysAlike<float>(SQL_REAL, m_generator);
}

// A NULL key reaches the column hasher as a null buffer.
TEST_F(RowHasherTest, NullKeyHashesAsTheHasherDecides)
{
    TestIdentityHasherFactory identity;
    identity.m_isIdentity = true;
    RhSpyRow row(RhIntegers(1));
    row.SetNull(0);
    const std::vector<vireo_uint16> keys = { 0 };
    HashRowView view(&row, keys);
    RowHasher hasher(identity, 16, 0, m_generator, true);
    row.m_info = 99;
    vireo_uint64 hash = 1;
    EXPECT_EQ(0u, hasher.Hash(view, &hash));
    EXPECT_EQ(0u, hash);
    EXPECT_EQ(0u, row.m_info);
}

TEST_F(RowHasherTest, HashRowViewShowsTheKeysInKeyOrder)
{
    RhSpyRow row(RhIntegers(3));
    row.Set<vireo_int32>(0, 10);
    row.Set<vireo_int32>(1, 11);
    row.Set<vireo_int32>(2, 12);
    const std::vector<vireo_uint16> keys = { 2, 0 };
    HashRowView view(&row, keys);
    EXPECT_EQ((std::vector<vireo_uint16>{ 0, 1 }), view.GetHashColumns());
    vireo_uint32 length = 0;
    vireo_int32 value = 0;
    std::memcpy(&value, view.GetColumn(length, 0), sizeof(value));
    EXPECT_EQ(12, value);
    EXPECT_EQ(4u, length);
    std::memcpy(&value, view.GetColumn(length, 1), sizeof(value));
    EXPECT_EQ(10, value);
    EXPECT_EQ(row.GetColumn(2), view.GetColumn(0));

    view.SetHashValue(77);
    EXPECT_EQ(77u, row.m_info);
    EXPECT_EQ(77u, view.GetHashValue());
    view.SetIsInfoStale(false);
    EXPECT_FALSE(view.GetIsInfoStale());
    EXPECT_EQ(&row, view.GetWrapped());

    view.SetRowView(nullptr);
    ExpectAssertion([&] { view.GetColumn(length, 0); }, "m_rowView");
    ExpectAssertion([&] { view.GetColumn(0); }, "m_rowView");

    const Vireo::Support::SqlTypeMetadata* type = HashRowView::GetMetadata();
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(SQL_BIGINT, type->GetSqlType());
    EXPECT_TRUE(type->IsUnsigned());
    EXPECT_EQ(type, HashRowView::GetMetadata());
}
