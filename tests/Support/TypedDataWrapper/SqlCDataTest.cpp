/*
 * Checks how a C-side value gets its metadata from a factory, what survives when it is re-typed,
 * and how a pool recycles such values. The fixture's factory asks a utilities object that logs the
 * codes it is asked about, so a test can see whether a code got as far as the custom-type query.
 * Unknown codes end in an exception, which ErrorOf turns into text for comparison. The pool tests
 * build on the re-typing rules, since a recycled entry is re-typed on its way out.
 */
#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/SqlCData.h"
#include "Support/SqlCDataPool.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/vireo_wstring.h"
#include "ValueErrorCapture.h"

using namespace Vireo::Support;
using TypedDataTestHelpers::ErrorOf;

namespace
{
    // Records which codes were asked about; 20000 is the one custom type.
    class RecordingUtilities : public SqlCDataTypeUtilities
    {
    public:
        bool IsSupportedCustomType(vireo_int16 in_cType) const override
        {
            m_asked.push_back(in_cType);
            return 20000 == in_cType;
        }

        // Mutable because the overridden query is const but still has to log its argument.
        mutable std::vector<vireo_int16> m_asked;
    };

    // Describes its one custom type as a 3-byte buffer.
    class CustomFactory : public SqlCTypeMetadataFactory
    {
    public:
        explicit CustomFactory(SqlCDataTypeUtilities* in_utilities)
            : SqlCTypeMetadataFactory(in_utilities)
        {
        }

    protected:
        // The metadata constructor only records the C code, so the ZUZ type and the capacity have
        // to be set here before the object is handed back.
        AutoPtr<SqlCTypeMetadata> CreateNewCustomSqlCTypeMetadata(vireo_int16 in_cType) override
        {
            AutoPtr<SqlCTypeMetadata> metadata(new SqlCTypeMetadata(in_cType));
            metadata->SetZUZType(ZUZ_C_CUSTOM);
            metadata->SetFixedCapacity(3);
            return metadata;
        }
    };

    class SqlCDataTest : public testing::Test
    {
    protected:
        SqlCDataTest() : m_factory(&m_utilities)
        {
            // Latin-1 is set for narrow text only, so the SQL_C_CHAR case can be told apart from
            // the other codes, which keep the driver manager's encoding.
            m_factory.SetCCharEncoding(ENC_LATIN1);
        }

        // Declared before m_factory, which keeps working with its address: members are built in
        // this order and destroyed in reverse, so the utilities outlive the factory.
        RecordingUtilities m_utilities;
        SqlCTypeMetadataFactory m_factory;
    };

    // One bit per family, so a type can belong to several and a single comparison also catches a
    // family that should have answered no. SQL_C_TYPE_TIME is both DATETIME and TIME, which gives
    // 64 + 128 = 192.
    enum Flag
    {
        NONE = 0,
        CHARACTER = 1,
        WIDE = 2,
        BINARY = 4,
        EXACT = 8,
        INTEGER = 16,
        APPROXIMATE = 32,
        DATETIME = 64,
        TIME = 128,
        INTERVAL = 256
    };

    // Folds the answers of the family queries into one number. The LOB bit, 512, has no name in
    // Flag because no case expects it: a character type that reported itself as LOB would give 513
    // instead of 1 and fail.
    int FlagsOf(const SqlCTypeMetadata& in_metadata)
    {
        return (in_metadata.IsCharacterType() ? CHARACTER : 0) |
               (in_metadata.IsWideCharacterType() ? WIDE : 0) |
               (in_metadata.IsBinaryType() ? BINARY : 0) |
               (in_metadata.IsExactNumericType() ? EXACT : 0) |
               (in_metadata.IsIntegerType() ? INTEGER : 0) |
               (in_metadata.IsApproximateNumericType() ? APPROXIMATE : 0) |
               (in_metadata.IsDatetimeType() ? DATETIME : 0) | (in_metadata.IsTimeType() ? TIME : 0) |
               (in_metadata.IsIntervalType() ? INTERVAL : 0) |
               (in_metadata.IsLOBType() ? 512 : 0);
    }
}

// Builds a value for each listed code and compares the defaults that the factory filled in. Codes
// that are neither standard nor in the custom range have to be refused.
TEST_F(SqlCDataTest, EveryCTypeGetsItsStandardDefaults)
{
    // Capacity -1 stands for an open capacity.
    const struct
    {
        // The code is kept as given even when it is a generic one: SQL_C_LONG stays SQL_C_LONG
        // although its ZUZ type is the signed ZUZ_C_SLONG.
        vireo_int16 m_cType;
        ZUZType m_zuzType;
        vireo_int32 m_capacity;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        // The base that the precision counts in: 10 for the 38 decimal digits of a numeric, 2 for
        // the 24 and 53 bits of float and double, and 0 for the other types.
        vireo_int32 m_radix;
        vireo_uint64 m_length;
        vireo_int32 m_intervalPrecision;
        int m_flags;
    } cases[] = {
        {SQL_C_CHAR, ZUZ_C_CHAR, -1, 1, 0, 0, 1, 0, CHARACTER},
        {SQL_C_WCHAR, ZUZ_C_WCHAR, -1, 0, 0, 0, 0, 0, WIDE},
        {SQL_C_BINARY, ZUZ_C_BINARY, -1, 1, 0, 0, 1, 0, BINARY},
        {SQL_C_BIT, ZUZ_C_BIT, 1, 0, 0, 0, 0, 0, NONE},
        {SQL_C_NUMERIC, ZUZ_C_NUMERIC, 19, 38, 0, 10, 38, 0, EXACT},
        {SQL_C_STINYINT, ZUZ_C_STINYINT, 1, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_TINYINT, ZUZ_C_STINYINT, 1, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_UTINYINT, ZUZ_C_UTINYINT, 1, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_SSHORT, ZUZ_C_SSHORT, 2, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_SHORT, ZUZ_C_SSHORT, 2, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_USHORT, ZUZ_C_USHORT, 2, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_SLONG, ZUZ_C_SLONG, 4, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_LONG, ZUZ_C_SLONG, 4, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_ULONG, ZUZ_C_ULONG, 4, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_SBIGINT, ZUZ_C_SBIGINT, 8, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_UBIGINT, ZUZ_C_UBIGINT, 8, 0, 0, 0, 0, 0, INTEGER},
        {SQL_C_FLOAT, ZUZ_C_FLOAT, 4, 24, 0, 2, 24, 0, APPROXIMATE},
        {SQL_C_DOUBLE, ZUZ_C_DOUBLE, 8, 53, 0, 2, 53, 0, APPROXIMATE},
        {SQL_C_DATE, ZUZ_C_TYPE_DATE, 6, 0, 0, 0, 0, 0, DATETIME},
        {SQL_C_TYPE_DATE, ZUZ_C_TYPE_DATE, 6, 0, 0, 0, 0, 0, DATETIME},
        {SQL_C_TIME, ZUZ_C_TYPE_TIME, 6, 0, 0, 0, 0, 0, DATETIME | TIME},
        {SQL_C_TYPE_TIME, ZUZ_C_TYPE_TIME, 6, 0, 0, 0, 0, 0, DATETIME | TIME},
        {SQL_C_TIMESTAMP, ZUZ_C_TYPE_TIMESTAMP, 16, 6, 6, 0, 0, 0, DATETIME | TIME},
        {SQL_C_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIMESTAMP, 16, 6, 6, 0, 0, 0, DATETIME | TIME},
        {SQL_C_GUID, ZUZ_C_GUID, 16, 16, 0, 0, 16, 0, NONE},
        {SQL_C_DEFAULT, ZUZ_C_DEFAULT, -1, 0, 0, 0, 0, 0, NONE},
        {SQL_C_INTERVAL_YEAR, ZUZ_C_INTERVAL_YEAR, 28, 0, 0, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_MONTH, ZUZ_C_INTERVAL_MONTH, 28, 0, 0, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_DAY, ZUZ_C_INTERVAL_DAY, 28, 0, 0, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_HOUR, ZUZ_C_INTERVAL_HOUR, 28, 0, 0, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_MINUTE, ZUZ_C_INTERVAL_MINUTE, 28, 0, 0, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_YEAR_TO_MONTH, ZUZ_C_INTERVAL_YEAR_TO_MONTH, 28, 0, 0, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_DAY_TO_HOUR, ZUZ_C_INTERVAL_DAY_TO_HOUR, 28, 0, 0, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_DAY_TO_MINUTE, ZUZ_C_INTERVAL_DAY_TO_MINUTE, 28, 0, 0, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_HOUR_TO_MINUTE, ZUZ_C_INTERVAL_HOUR_TO_MINUTE, 28, 0, 0, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_SECOND, ZUZ_C_INTERVAL_SECOND, 28, 6, 6, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_DAY_TO_SECOND, ZUZ_C_INTERVAL_DAY_TO_SECOND, 28, 6, 6, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_HOUR_TO_SECOND, ZUZ_C_INTERVAL_HOUR_TO_SECOND, 28, 6, 6, 0, 0, 2, INTERVAL},
        {SQL_C_INTERVAL_MINUTE_TO_SECOND, ZUZ_C_INTERVAL_MINUTE_TO_SECOND, 28, 6, 6, 0, 0, 2,
         INTERVAL},
    };
    // A code listed twice fails to insert, which shows a copied row whose code was not changed.
    std::set<vireo_int16> seen;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_cType);
        EXPECT_TRUE(seen.insert(c.m_cType).second);
        SqlCData data(m_factory, c.m_cType);
        const SqlCTypeMetadata& m = *data.GetMetadata();
        EXPECT_EQ(c.m_cType, m.GetCType());
        EXPECT_EQ(c.m_zuzType, m.GetZUZType());
        EXPECT_EQ(c.m_capacity >= 0, m.HasFixedCapacity());
        // An open capacity reads as 0, so HasFixedCapacity is needed to interpret it. For
        // SQL_C_CHAR the -1 becomes an expected 0, for SQL_C_LONG the 4 is compared as it stands.
        EXPECT_EQ((c.m_capacity >= 0) ? c.m_capacity : 0, m.GetFixedCapacity());
        EXPECT_EQ(c.m_precision, m.GetPrecision());
        EXPECT_EQ(c.m_scale, m.GetScale());
        EXPECT_EQ(c.m_radix, m.GetNumPrecRadix());
        EXPECT_EQ(c.m_length, m.GetLength());
        EXPECT_EQ(c.m_intervalPrecision, m.GetIntervalPrecision());
        EXPECT_EQ(c.m_flags, FlagsOf(m));
        EXPECT_EQ((SQL_C_CHAR == c.m_cType) ? ENC_LATIN1 : vireo_wstring::GetDriverManagerEncoding(),
                  m.GetEncoding());
        EXPECT_EQ(0u, m.GetOctetLength());
    }
    // None of the standard codes may reach the custom-type query.
    EXPECT_TRUE(m_utilities.m_asked.empty());

    // Both codes lie below the custom range and match no standard type, so construction throws.
    // 16383 is the last code before that range begins.
    EXPECT_EQ("InvalidArgumentParam|io_typeMetadata", ErrorOf([&] { SqlCData(m_factory, 3); }));
    EXPECT_EQ("InvalidArgumentParam|io_typeMetadata", ErrorOf([&] { SqlCData(m_factory, 16383); }));
}

// The range is tested before the utilities are asked, so the log shows which of the two steps
// refused a code.
TEST_F(SqlCDataTest, OnlyCodesFrom16384AskForCustomTypes)
{
    EXPECT_FALSE(m_factory.ShouldCallCreateNewCustomSqlCTypeMetadata(16383));
    EXPECT_TRUE(m_utilities.m_asked.empty());
    // 16384 belongs to the range, so the question is asked and logged; the answer is still no
    // because the utilities support only 20000.
    EXPECT_FALSE(m_factory.ShouldCallCreateNewCustomSqlCTypeMetadata(16384));
    EXPECT_EQ(std::vector<vireo_int16>{16384}, m_utilities.m_asked);

    // The base factory has no custom types of its own.
    EXPECT_EQ("InvalidOperation|SqlCTypeMetadataFactory::CreateNewCustomSqlCTypeMetadata",
              ErrorOf([&] { SqlCData(m_factory, 20000); }));
    // Uses the same utilities, so 20000 is accepted as before, but now the override delivers
    // metadata where the base factory throws.
    CustomFactory custom(&m_utilities);
    SqlCData data(custom, 20000);
    EXPECT_EQ(ZUZ_C_CUSTOM, data.GetMetadata()->GetZUZType());
    EXPECT_EQ(3u, data.GetMetadata()->GetCapacity());
}

// Follows one value through changes of its type. Re-typing to the same code resets the metadata
// object in place, while another code replaces it, so a pointer from GetMetadata can be kept only
// across the first kind.
TEST_F(SqlCDataTest, RetypingKeepsTheMetadataOnlyForTheSameType)
{
    SqlCData data(m_factory, SQL_C_LONG);
    SqlCTypeMetadata* const first = data.GetMetadata();
    // Not a default of SQL_C_LONG, so the later precision of 0 proves that re-typing restored the
    // defaults.
    first->SetPrecision(9);
    first->SetOctetLength(44);

    unsigned char buffer[8];
    data.SetBuffer(buffer);
    data.SetLength(5);
    data.SetOffset(2);
    data.SetConvertedLength(7);
    data.SetNull(true);
    data.SetBufferValid(false);
    // The offset counts bytes from the start of the buffer.
    EXPECT_EQ(buffer + 2, data.GetBufferAtOffset());

    // Detaching drops only the buffer pointer. The offset, both lengths and the null flag stay as
    // they were set.
    data.DetachBuffer();
    EXPECT_EQ(nullptr, data.GetBuffer());
    EXPECT_EQ(2, data.GetOffset());
    EXPECT_EQ(5, data.GetLength());
    EXPECT_EQ(7u, data.GetConvertedLength());
    EXPECT_TRUE(data.IsNull());

    // Attached again so that the null pointer seen below comes from SetSqlCType and not from the
    // detach above.
    data.SetBuffer(buffer);
    data.SetSqlCType(SQL_C_LONG);
    EXPECT_EQ(first, data.GetMetadata());
    EXPECT_EQ(0, first->GetPrecision());
    EXPECT_EQ(4, first->GetFixedCapacity());
    EXPECT_EQ(nullptr, data.GetBuffer());
    EXPECT_EQ(0, data.GetOffset());
    EXPECT_EQ(0u, data.GetConvertedLength());
    EXPECT_FALSE(data.IsNull());
    EXPECT_TRUE(data.IsBufferValid());
    // Unlike the buffer, the offset, the converted length and the flags, the length survives a
    // re-type. Whoever reuses a value has to set it anew.
    EXPECT_EQ(5, data.GetLength());

    data.SetSqlCType(SQL_C_CHAR);
    EXPECT_EQ(SQL_C_CHAR, data.GetMetadata()->GetCType());
    EXPECT_EQ(ENC_LATIN1, data.GetMetadata()->GetEncoding());
    EXPECT_FALSE(data.GetMetadata()->HasFixedCapacity());

    // A failed re-type keeps the metadata it had.
    SqlCTypeMetadata* const character = data.GetMetadata();
    EXPECT_EQ("InvalidArgumentParam|io_typeMetadata", ErrorOf([&] { data.SetSqlCType(3); }));
    EXPECT_EQ(character, data.GetMetadata());

    // The caller's metadata is used, re-typed in place, and never deleted.
    SqlCTypeMetadata mine(SQL_C_DOUBLE);
    {
        // The block ends the value's life before mine is read again, so the last check also covers
        // what the destructor does to borrowed metadata.
        SqlCData borrowed(m_factory, &mine);
        EXPECT_EQ(&mine, borrowed.GetMetadata());
        // The same code runs the factory's defaults over the caller's own object, which is how
        // mine comes to report 8 bytes.
        borrowed.SetSqlCType(SQL_C_DOUBLE);
        EXPECT_EQ(8, mine.GetFixedCapacity());
        // Another code makes the value switch to metadata of its own, so the caller's object keeps
        // describing a double.
        borrowed.SetSqlCType(SQL_C_SHORT);
        EXPECT_NE(&mine, borrowed.GetMetadata());
    }
    EXPECT_EQ(SQL_C_DOUBLE, mine.GetCType());
}

// The pool behaves as a stack. The entry for a goes in first and the one for b second, so the next
// Get returns b's entry, then a's, and after that a new one.
TEST_F(SqlCDataTest, PoolHandsBackTheLastReleasedFirst)
{
    SqlCDataPool pool(m_factory);
    AutoPtr<SqlCData> a = pool.Get(SQL_C_LONG);
    AutoPtr<SqlCData> b = pool.Get(SQL_C_CHAR);
    ASSERT_FALSE(a.IsNull());
    SqlCData* const rawA = a.Get();
    SqlCData* const rawB = b.Get();
    SqlCTypeMetadata* const metadataB = b->GetMetadata();
    // Release takes the entry over and leaves the caller's pointer null, so the caller cannot go
    // on using an entry that the pool may hand to someone else.
    pool.Release(a);
    pool.Release(b);
    EXPECT_TRUE(a.IsNull());
    EXPECT_TRUE(b.IsNull());

    AutoPtr<SqlCData> empty;
    // An empty pointer adds nothing to the pool; otherwise the next Get would not return b's
    // entry.
    pool.Release(empty);

    AutoPtr<SqlCData> first = pool.Get(SQL_C_CHAR);
    EXPECT_EQ(rawB, first.Get());
    // The entry was a SQL_C_CHAR before and is asked for as one again, so it keeps its metadata
    // object.
    EXPECT_EQ(metadataB, first->GetMetadata());
    AutoPtr<SqlCData> second = pool.Get(SQL_C_DOUBLE);
    // This entry held a SQL_C_LONG and is re-typed to a double while it is taken out.
    EXPECT_EQ(rawA, second.Get());
    EXPECT_EQ(ZUZ_C_DOUBLE, second->GetMetadata()->GetZUZType());
    AutoPtr<SqlCData> third = pool.Get(SQL_C_DOUBLE);
    // Both earlier entries are still held by first and second, so the pool is empty and has to
    // create one.
    EXPECT_NE(rawA, third.Get());
    EXPECT_NE(rawB, third.Get());

    // An entry that cannot be re-typed is deleted, not handed out.
    pool.Release(third);
    // The entry just released is the only one in the pool. Get takes it out, the re-type to code 3
    // throws, and the next Get has to work without it.
    EXPECT_EQ("InvalidArgumentParam|io_typeMetadata", ErrorOf([&] { pool.Get(3); }));
    AutoPtr<SqlCData> fresh = pool.Get(SQL_C_BIT);
    EXPECT_EQ(ZUZ_C_BIT, fresh->GetMetadata()->GetZUZType());
    pool.Release(first);
    pool.Release(second);
    pool.Release(fresh);
}

// Six threads take and return entries of changing types. A thread never holds more than five at
// once, so at most 30 entries are ever in use together.
TEST_F(SqlCDataTest, PoolServesManyThreads)
{
    SqlCDataPool pool(m_factory);
    const vireo_int16 types[] = {SQL_C_LONG, SQL_C_CHAR, SQL_C_DOUBLE, SQL_C_TYPE_TIMESTAMP};
    // The threads only count mismatches here; the test compares the total once they have all
    // ended.
    std::atomic<int> wrong(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
    {
        // The loop variable is copied because it changes while the threads run. The locals
        // captured by reference live until after the joins.
        threads.emplace_back([&, t] {
            std::vector<AutoPtr<SqlCData>> held;
            for (int i = 0; i < 2000; ++i)
            {
                // The start is shifted by the thread number, so threads ask for different types at
                // the same step and entries get re-typed as they move between them. Thread 1 at
                // step 0 and thread 0 at step 1 both pick index 1.
                const vireo_int16 type = types[(t + i) % 4];
                AutoPtr<SqlCData> entry = pool.Get(type);
                // An entry has to arrive with the requested type and without the buffer of its
                // previous user.
                if ((type != entry->GetMetadata()->GetCType()) || (nullptr != entry->GetBuffer()))
                {
                    ++wrong;
                }
                // Any non-null address will do. It marks the entry as used, so one that is later
                // handed out without a reset is counted, whichever thread gets it.
                entry->SetBuffer(&held);
                held.push_back(entry);
                // Returns entries in batches. At i = 0 the single entry goes back; from then on
                // the size equals i % 5 until i reaches a multiple of 5, when five entries are
                // returned together.
                if (held.size() > static_cast<size_t>(i % 5))
                {
                    for (AutoPtr<SqlCData>& back : held)
                    {
                        pool.Release(back);
                    }
                    held.clear();
                }
            }
            // The last step, i = 1999, has a remainder of 4 and leaves four entries held, which go
            // back here.
            for (AutoPtr<SqlCData>& back : held)
            {
                pool.Release(back);
            }
        });
    }
    // All joins come before the counter is read and the pool is inspected, so no thread is still
    // changing either.
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0, wrong.load());

    // Every entry came back once: handing them all out again finds no entry
    // twice.
    std::set<SqlCData*> distinct;
    // Holding the entries keeps them alive. If they were dropped, a later one could reappear at
    // the same address and look like a duplicate.
    std::vector<AutoPtr<SqlCData>> all;
    // 40 is more than the 30 entries the threads can have created, so the pool is emptied
    // completely and then has to create new ones.
    for (int i = 0; i < 40; ++i)
    {
        all.push_back(pool.Get(SQL_C_LONG));
        EXPECT_TRUE(distinct.insert(all.back().Get()).second);
    }
}
